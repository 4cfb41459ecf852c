// Every control on every screen, in every look, stands out 3 : 1 from what lies next to it,
// read from the pixels SDL's software renderer draws on the dummy video driver.
//
// A player finds a control by its outline: a ring round its edge, or a face that stands out
// from the ground all the way round. So each control (every interactable button: round and
// pill buttons, close buttons, the switches, the sliders' tracks, the rating stars) is drawn
// with its art alone, its icon, caption and knob hidden, and once more without itself; the
// outline's contrast (OutlineContrast.h) is that of the art's outer band of pixels against the
// ground right outside it, at its weakest place round the control, so a lit top does not
// make up for a foot that melts into the ground. What tells a control's state apart is read
// against what lies next to it: the switches' icons, on and off, against their face; a
// slider's filled part against its empty part; its knob against the track; the stars empty,
// and lit, against the card; the focus ring against the ground round the button it is on.
// The statistics' charts are read the same way: their bars, the average and the best line
// against the card, and the average where it crosses a tall bar against what lies round it
// there, so it parts from the bar by more than its hue.
#include "gameservices/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "play/GamePlay.h"
#include "scenes/OutlineContrast.h"
#include "scenes/RenderedLookFixture.h"
#include "screens/GameOver.h"
#include "screens/GameSetting.h"
#include "screens/KeysOverlay.h"
#include "screens/LeaderboardOverlay.h"
#include "screens/MainScreen.h"
#include "screens/NotificationButton.h"
#include "screens/RatingPopup.h"
#include "screens/StatisticsOverlay.h"
#include "scenes/StatisticsHistory.h"
#include "support/SceneQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

constexpr double kLeast = 3.0;

void collectControls(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.activeSelf()) return;
    if (auto* button = object.getComponent<platform::Button>(); button && button->isInteractable())
        out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        collectControls(object.child(i), out);
}

// What is drawn on a control's face rather than being its art: icons, captions, the knob.
void collectMarks(SceneObject& object, std::vector<SceneObject*>& out) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        if (!child.activeSelf()) continue;
        const std::string& name = child.name();
        if (child.getComponent<platform::Text>() || name == "Icon" || name == "Knob" || name == "NameTag")
            out.push_back(&child);
        else
            collectMarks(child, out);
    }
}

struct Look {
    const char* name;
    platform::AppearancePreference desktop;
};

struct Screen {
    const char* name;
    std::function<void()> goThere;
    std::function<SceneObject*()> part;
    std::function<void(const char*)> alsoRead = {}; // the states this screen shows besides its first
    bool focusRing = true;                          // keys move the board's cursor in play, not a ring
};

class ControlContrast : public ::testing::TestWithParam<Look>, public testsupport::RenderedLook {
  protected:
    void SetUp() override { openApp(GetParam().desktop); }
    void TearDown() override { closeApp(); }

    // Draws with `hidden` hidden, and again without `shape` too.
    std::pair<testsupport::Pixels, testsupport::Pixels>
    withAndWithout(SceneObject& shape, const std::vector<SceneObject*>& hidden) {
        for (SceneObject* o : hidden)
            o->setActive(false);
        testsupport::Pixels shown = draw();
        shape.setActive(false);
        testsupport::Pixels bare = draw();
        shape.setActive(true);
        for (SceneObject* o : hidden)
            o->setActive(true);
        return {std::move(shown), std::move(bare)};
    }

    testsupport::Box around(const SceneObject& object, const testsupport::Pixels& p, int margin = 8) {
        const testsupport::Box b = boxOf(object, p);
        return {std::max(0, b.left - margin), std::max(0, b.top - margin),
                std::min(p.width, b.right + margin), std::min(p.height, b.bottom + margin)};
    }

    // The outline of `shape` against what lies under it, with `hidden` (and its marks) out of the way.
    void expectOutline(const std::string& where, SceneObject& shape, std::vector<SceneObject*> hidden = {}) {
        collectMarks(shape, hidden);
        const auto [shown, bare] = withAndWithout(shape, hidden);
        const testsupport::Outline outline = testsupport::outlineContrast(around(shape, shown), shown, bare);
        ASSERT_GE(outline.ratio, 0) << where << ": " << shape.name() << " left no mark to read";
        EXPECT_GE(outline.ratio, kLeast) << where << ": " << shape.name() << " in the " << GetParam().name
                                         << " look, weakest " << outline.weakest;
        lowest = std::min(lowest, outline.ratio);
    }

    // A mark on a control (a switch's icon) against the face it is drawn on.
    void expectMark(const std::string& where, SceneObject& mark) {
        const auto [shown, bare] = withAndWithout(mark, {});
        const double ratio = testsupport::strokeContrast(around(mark, shown, 0), shown, bare);
        ASSERT_GE(ratio, 0) << where << ": " << mark.name() << " left no mark to read";
        EXPECT_GE(ratio, kLeast) << where << ": " << mark.parent()->name() << "'s " << mark.name()
                                 << " in the " << GetParam().name << " look";
        lowest = std::min(lowest, ratio);
    }

    void expectControlsStandOut(const Screen& screen, const char* state = "") {
        SceneObject* part = screen.part();
        ASSERT_NE(part, nullptr) << screen.name;
        std::vector<SceneObject*> controls;
        collectControls(*part, controls);
        ASSERT_FALSE(controls.empty()) << "no control on " << screen.name;
        for (SceneObject* control : controls)
            expectOutline(std::string(screen.name) + state, *control);
    }

    // The first key shows the focus ring on the screen's first focus.
    void expectFocusRingStandsOut(const Screen& screen) {
        app->engine().input().keyEvent(platform::Key::Tab, {}, true, false);
        app->engine().input().keyEvent(platform::Key::Tab, {}, false, false);
        frames(20);
        SceneObject* part = screen.part();
        SceneObject* ring = part ? part->findChild("FocusRing") : nullptr;
        for (SceneObject* o = part; !ring && o && o->parent(); o = o->parent())
            ring = o->parent()->findChild("FocusRing");
        ASSERT_NE(ring, nullptr) << "no focus ring on " << screen.name;
        const auto [shown, bare] = withAndWithout(*ring, {});
        const testsupport::Outline outline =
            testsupport::outlineContrast({0, 0, shown.width, shown.height}, shown, bare);
        EXPECT_GE(outline.ratio, kLeast) << screen.name << ": the focus ring in the " << GetParam().name
                                         << " look, weakest " << outline.weakest;
        lowest = std::min(lowest, outline.ratio);
    }

    SceneObject* named(const char* name) { return testsupport::findObject(app->engine(), name); }

    void readSettingsStates(const char* screen) {
        SceneObject* music = named("MusicSlider");
        SceneObject* knob = music->findChild("Knob");
        SceneObject* fill = music->findChild("Fill");
        expectOutline(std::string(screen) + ", the music half way", *fill, {knob});
        expectOutline(std::string(screen) + ", the knob", *knob);
        for (const char* name : {"SoundButton", "NotificationButton"}) {
            SceneObject* button = named(name);
            if (!button) continue;
            expectMark(std::string(screen) + ", on", *button->findChild("Icon"));
        }
        SoundManager::Instance->SetIsEnableSfx(false);
        if (SceneObject* reminders = named("NotificationButton"))
            reminders->getComponent<NotificationButton>()->OnNotificationClick();
        frames(3);
        for (const char* name : {"SoundButton", "NotificationButton"})
            if (SceneObject* button = named(name)) {
                expectMark(std::string(screen) + ", off", *button->findChild("Icon"));
                expectOutline(std::string(screen) + ", off", *button);
            }
        SoundManager::Instance->SetIsEnableSfx(true);
        if (SceneObject* reminders = named("NotificationButton"))
            reminders->getComponent<NotificationButton>()->OnNotificationClick();
        frames(3);
    }

    // `marks` against what lies under them, read over `box`.
    void expectMarks(const std::string& where, const std::vector<SceneObject*>& marks, testsupport::Box box) {
        ASSERT_FALSE(marks.empty()) << where << ": nothing to read";
        const testsupport::Pixels shown = draw();
        for (SceneObject* o : marks)
            o->setActive(false);
        const testsupport::Pixels bare = draw();
        for (SceneObject* o : marks)
            o->setActive(true);
        const double ratio = testsupport::strokeContrast(box, shown, bare);
        ASSERT_GE(ratio, 0) << where << " left no mark to read";
        EXPECT_GE(ratio, kLeast) << where << " in the " << GetParam().name << " look";
        lowest = std::min(lowest, ratio);
    }

    // Where `object`'s rect lies on the drawing, whatever its anchors and pivot.
    static testsupport::Box drawnBox(const SceneObject& object, const testsupport::Pixels& p) {
        const platform::Rect r = testsupport::canvasBox(object);
        const platform::Vec2 low = platform::Canvas::canvasToScreen({r.x, r.y});
        const platform::Vec2 high = platform::Canvas::canvasToScreen({r.x + r.width, r.y + r.height});
        auto x = [&](float v) { return std::clamp(static_cast<int>(v), 0, p.width); };
        auto y = [&](float v) { return std::clamp(p.height - static_cast<int>(v), 0, p.height); };
        return {x(low.x), y(high.y), x(high.x), y(low.y)};
    }

    static std::vector<SceneObject*> childrenNamed(SceneObject& parent, const std::string& name) {
        std::vector<SceneObject*> found;
        for (std::size_t i = 0; i < parent.childCount(); ++i)
            if (parent.child(i).name() == name && parent.child(i).activeSelf()) found.push_back(&parent.child(i));
        return found;
    }

    void readCharts(const char* screen) {
        SceneObject& overlay = *named("StatisticsOverlay");
        SceneObject& plot = *testsupport::findIn(overlay, "Plot");
        const testsupport::Pixels p = draw();
        std::vector<SceneObject*> bars, best;
        for (SceneObject* bar : childrenNamed(plot, "Bar"))
            (bar->rect().anchorMax().y > 0.79f ? best : bars).push_back(bar);
        const std::string where = std::string(screen) + ": the scores' ";
        expectMarks(where + "bars", bars, drawnBox(plot, p));
        expectMarks(where + "best bar", best, drawnBox(plot, p));
        SceneObject& bestLine = *testsupport::findIn(plot, "BestLine");
        expectMarks(where + "best line", childrenNamed(bestLine, "Dash"), drawnBox(bestLine, p));
        SceneObject& average = *testsupport::findIn(plot, "MovingAverage");
        expectMarks(where + "average", {&average}, drawnBox(plot, p));
        // A tall bar late in the chart, where the average runs well inside it.
        const std::size_t late = bars.size() * 3 / 4;
        SceneObject* tall = *std::max_element(bars.begin() + static_cast<std::ptrdiff_t>(late) - 2,
                                              bars.begin() + static_cast<std::ptrdiff_t>(late) + 2,
                                              [](SceneObject* a, SceneObject* b) {
                                                  return a->rect().anchorMax().y < b->rect().anchorMax().y;
                                              });
        expectMarks(where + "average across a tall bar", {&average}, drawnBox(*tall, p));
        SceneObject& columns = *testsupport::findIn(overlay, "Columns");
        std::vector<SceneObject*> lineBars;
        for (int i = 0; i < 4; ++i)
            lineBars.push_back(columns.findChild("Band" + std::to_string(i))->findChild("Bar"));
        expectMarks(std::string(screen) + ": the lines' bars", lineBars, drawnBox(columns, p));
    }

    double lowest = 100;
};

TEST_P(ControlContrast, EveryControlAndItsStatesStandOutOnEveryScreen) {
    RatingPopup* popup = nullptr;
    const Screen screens[] = {
        {"the menu", [] {}, [this] { return named("MainMenu"); }},
        {"the settings",
         [this] {
             SoundManager::Instance->SetMusicVolume(0.5f);
             find<MainScreen>()->OnSettingBtnClick();
         },
         [this] { return named("SettingPanel"); },
         [this](const char* screen) { readSettingsStates(screen); }},
        {"how to play",
         [this] {
             find<MainScreen>()->OnCloseSettingBtnClick();
             frames(40);
             find<MainScreen>()->OnInfoBtnClick();
         },
         [this] { return named("InfoPanel"); }},
        {"the keys", [] { KeysOverlay::Instance->Open(); }, [this] { return named("KeysOverlay"); }},
        {"the leaderboard",
         [this] {
             KeysOverlay::Instance->Close();
             find<MainScreen>()->gameInfoPanel->Hide();
             frames(40);
             LeaderboardOverlay::Instance->showScores(std::vector<platform::ScoreEntry>(
                 LeaderboardOverlay::kRows, platform::ScoreEntry{1234, {}}));
         },
         [this] { return named("LeaderboardOverlay"); }},
        {"the statistics",
         [] {
             LeaderboardOverlay::Instance->Close();
             testsupport::recordStatisticsHistory(30, 800);
             StatisticsOverlay::openLive();
         },
         [this] { return named("StatisticsOverlay"); },
         [this](const char* screen) { readCharts(screen); }},
        {"the game",
         [this] {
             StatisticsOverlay::Instance->Close();
             frames(40);
             find<MainScreen>()->OnPlayBtnClick();
             for (int i = 0; i < 300 && !find<GameSetting>(); ++i)
                 frames(1);
         },
         [this] { return named("Canvas"); },
         {},
         false},
        {"the pause panel", [this] { find<GameSetting>()->Show(); }, [this] { return named("PausePanel"); }},
        {"the revive offer",
         [this] {
             find<GameSetting>()->OnContinueBtnClick();
             frames(40);
             GamePlay::Instance->showReviveDialog();
         },
         [this] { return named("ReviveDialog"); }},
        {"the game-over panel",
         [this] {
             frames(700); // the offer runs out
             find<GameOver>()->Show(1234, false);
         },
         [this] { return named("GameOverPanel"); }},
        {"the rating popup", [&] { popup = RatingPopup::Show(*find<GameOver>()->sceneObject().parent()); },
         [&]() -> SceneObject* { return popup ? &popup->sceneObject() : nullptr; },
         [&](const char*) {
             popup->updateListStars(2);
             frames(60);
             expectControlsStandOut({"the rating popup", {}, [&] { return &popup->sceneObject(); }},
                                    " with three stars lit");
         }},
    };
    app->engine().scenes().requestLoad("MainMenu");
    frames(40);
    for (const Screen& screen : screens) {
        screen.goThere();
        frames(100);
        expectControlsStandOut(screen);
        if (screen.alsoRead) screen.alsoRead(screen.name);
        if (screen.focusRing) expectFocusRingStandsOut(screen);
    }
    std::printf("the lowest ratio of the %s look: %.2f\n", GetParam().name, lowest);
}

using platform::ColorScheme;
INSTANTIATE_TEST_SUITE_P(ScreensByLook, ControlContrast,
                         ::testing::Values(Look{"dark", {ColorScheme::Dark, false, false}},
                                           Look{"light", {ColorScheme::Light, false, false}},
                                           Look{"dark high-contrast", {ColorScheme::Dark, true, false}},
                                           Look{"light high-contrast", {ColorScheme::Light, true, false}}),
                         [](const auto& look) {
                             std::string name = look.param.name;
                             for (char& c : name)
                                 if (c == ' ' || c == '-') c = '_';
                             return name;
                         });

} // namespace
