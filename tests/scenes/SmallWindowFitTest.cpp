// In the smallest window and in a tall phone-shaped one, in every look, what shows over the
// screens fits it: the name a round button shows on hover covers no other button and stays
// inside the window, and the title of the list of keys takes one line. Beside them, the
// statistics screen with a long history (a best of 9999999 over 2000 games) in those windows
// and in landscape ones: no text's ink runs into another's, into a chart's plot or a
// button, or off the card. Drawn by the real renderer, whose fonts decide where a text wraps.
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "scenes/RenderedLookFixture.h"
#include "screens/GameOver.h"
#include "screens/GameSetting.h"
#include "screens/KeysOverlay.h"
#include "screens/MainScreen.h"
#include "screens/StatisticsOverlay.h"
#include "scenes/StatisticsHistory.h"
#include "support/SceneQueries.h"
#include "support/SdlMouseEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using testsupport::canvasBox;

// One look of the desktop under test. `name` may hold spaces and hyphens, since caseName turns
// them into underscores for the test's name.
struct Look {
    const char* name;
    platform::AppearancePreference desktop;
};

// The parameter of both suites: one look in one window, whose size SetUp hands to the SDL window.
struct Case {
    Look look;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup and prints a case as "dark 320x480"; without
// it a failing case would show as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.look.name << ' ' << c.width << 'x' << c.height; }

// Strict comparisons, so boxes that merely share an edge do not cross: with x 0 to 10 against 10
// to 20, the test 10 < 10 fails.
bool cross(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Edges are included, so a box flush with the outer one still counts as inside; there is no
// tolerance for rounding.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The window in canvas units, with the origin in its middle: a canvas of 400 x 600 runs from
// (-200, -300) to (200, 300). It can only be compared with other canvas boxes, not with pixels.
Rect window() {
    const Vec2 size = platform::Canvas::canvasSize();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

// An inactive object ends the walk for its whole subtree, so buttons of closed panels are left
// out. The parents of the starting object are not looked at.
void collectButtons(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.activeSelf()) return;
    if (object.getComponent<platform::Button>()) out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectButtons(object.child(i), out);
}

void collectNamedButtons(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.activeSelf()) return;
    if (object.findChild("NameTag") && object.getComponent<platform::Button>()) out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectNamedButtons(object.child(i), out);
}

// Opens the menu at the case's size in the case's look before each test. StatisticsFit inherits
// this setup but runs with its own list of windows.
class SmallWindowFit : public ::testing::TestWithParam<Case>, public testsupport::RenderedLook {
  protected:
    void SetUp() override {
        platform::sdl::SdlWindowOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        openApp(GetParam().look.desktop, options);
        app->engine().scenes().requestLoad("MainMenu");
        frames(40);
        // Every fit is measured against the canvas of this window, so a window opened at another
        // size would make the results meaningless.
        ASSERT_EQ(platform::Canvas::screenSizePixels(), (Vec2{float(options.width), float(options.height)}));
    }
    void TearDown() override { closeApp(); }

    // Rests the mouse on each named button of `part` in turn: the one name shown lies inside
    // the window and crosses no other button's box.
    void expectNamesFit(SceneObject& part, const char* where) {
        // `named` is a subset of `buttons`: a name is tried for each button with a tag, but must
        // keep clear of the buttons without one too.
        std::vector<SceneObject*> named, buttons;
        collectNamedButtons(part, named);
        collectButtons(part, buttons);
        // With no named button the loop below would pass without having checked anything.
        ASSERT_FALSE(named.empty()) << where;
        for (SceneObject* button : named) {
            const Vec2 at = testsupport::screenOf(*button);
            // SDL counts y from the top while the screen position counts from the bottom, hence
            // the flip: in a window 480 high, a y of 100 is sent as 380.
            testsupport::pushSdlMouse(SDL_MOUSEMOTION, static_cast<int>(at.x),
                                      static_cast<int>(platform::Canvas::screenSizePixels().y - at.y));
            // The event only waits in SDL's queue until frames run; the tag is read after them.
            frames(3);
            SceneObject& tag = *button->findChild("NameTag");
            ASSERT_TRUE(tag.activeInHierarchy()) << button->name() << " on " << where;
            const Rect box = canvasBox(tag);
            EXPECT_TRUE(inside(box, window())) << button->name() << "'s name leaves the window on " << where;
            for (SceneObject* other : buttons) {
                // The tag belongs to this button, so lying over it is allowed.
                if (other == button) continue;
                EXPECT_FALSE(cross(box, canvasBox(*other)))
                    << button->name() << "'s name covers " << other->name() << " on " << where;
            }
        }
        // Takes the pointer off the last button, so that its name does not linger into what the
        // caller does next.
        testsupport::pushSdlMouse(SDL_MOUSEMOTION, 1, 1);
        frames(3);
    }
};

TEST_P(SmallWindowFit, ARoundButtonsNameCoversNoOtherButtonAndStaysInTheWindow) {
    expectNamesFit(*testsupport::findObject(app->engine(), "MainMenu"), "the menu");
    find<MainScreen>()->OnPlayBtnClick();
    // The game scene takes some frames to come up, so wait until its GameSetting exists, for 300
    // frames at most.
    for (int i = 0; i < 300 && !find<GameSetting>(); ++i) frames(1);
    ASSERT_NE(find<GameOver>(), nullptr);
    // The panel is opened directly with a made-up score, without playing a game to its end.
    find<GameOver>()->Show(1234, false);
    frames(120); // the entrance is over
    expectNamesFit(find<GameOver>()->sceneObject(), "the game-over panel");
}

TEST_P(SmallWindowFit, TheTitleOfTheListOfKeysTakesOneLine) {
    KeysOverlay::Instance->Open();
    frames(10);
    SceneObject* title = testsupport::findIn(*testsupport::findObject(app->engine(), "KeysPanel"), "Title");
    ASSERT_NE(title, nullptr);
    platform::Text& text = *title->getComponent<platform::Text>();
    const float width = title->rect().sizeDelta().x;
    const float drawn = platform::textmetrics::drawnHeight(text, width);
    const std::string kept = text.text();
    // The one-line height is measured on the same text with one short word, so font, size and
    // width are equal. If one line is 20 high the limit is 30, which a second line at about 40
    // exceeds.
    text.setText("Keys");
    const float oneLine = platform::textmetrics::drawnHeight(text, width);
    // The title is put back before the check, so a failure leaves the screen as it was.
    text.setText(kept);
    EXPECT_LT(drawn, oneLine * 1.5f) << "\"" << kept << "\" wraps";
}

// Empty texts are skipped because they draw no ink. Colour is not looked at, so a text that is
// already transparent is collected too.
void collectTexts(SceneObject& object, std::vector<platform::Text*>& out) {
    if (!object.activeSelf()) return;
    if (auto* text = object.getComponent<platform::Text>(); text && !text->text().empty()) out.push_back(text);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectTexts(object.child(i), out);
}

// Where a rect lies on the drawing, whatever its anchors and pivot.
testsupport::Box drawnBox(const SceneObject& object, const testsupport::Pixels& p) {
    const Rect r = canvasBox(object);
    // `low` is the bottom left corner and `high` the top right, as screen y grows upwards. Pixel
    // rows grow downwards, so `high` gives the top: on a drawing 480 high, y from 100 to 150
    // becomes rows 330 to 380. Parts beyond the drawing are clamped to its edge.
    const Vec2 low = platform::Canvas::canvasToScreen({r.x, r.y});
    const Vec2 high = platform::Canvas::canvasToScreen({r.x + r.width, r.y + r.height});
    auto x = [&](float v) { return std::clamp(static_cast<int>(v), 0, p.width); };
    auto y = [&](float v) { return std::clamp(p.height - static_cast<int>(v), 0, p.height); };
    return {x(low.x), y(high.y), x(high.x), y(low.y)};
}

// Right and bottom are excluded, so inks in neighbouring pixel columns do not cross. An empty ink
// box from inkOf, with right and bottom 0, crosses nothing.
bool cross(const testsupport::Box& a, const testsupport::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string str(const testsupport::Box& b) {
    return "(" + std::to_string(b.left) + "," + std::to_string(b.top) + ")-(" + std::to_string(b.right) + "," +
           std::to_string(b.bottom) + ")";
}

// More than the renderer's rounding: a text's ink, however faint its edge.
bool differs(std::uint32_t a, std::uint32_t b) {
    // Compares blue, green and red and leaves alpha out. The casts to int keep the subtraction
    // from wrapping around; a channel that is 24 apart still counts as equal, 25 as ink.
    for (int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 24) return true;
    return false;
}

// Finds where each text really leaves pixels, since its rect may be larger or smaller than its
// ink.
class StatisticsFit : public SmallWindowFit {
  protected:
    // The pixels `text` inks: the drawing with it alone shown against the one with none.
    testsupport::Box inkOf(platform::Text& text, const testsupport::Pixels& bare) {
        // Expects every text, this one included, to be transparent already, as in `bare`;
        // otherwise the difference would hold more than this text.
        const platform::Color color = text.color();
        text.setColor(color.withAlpha(1));
        const testsupport::Pixels shown = draw();
        // Left transparent, not restored, so that the next text is drawn alone; the caller puts
        // the true colours back.
        text.setColor(color.withAlpha(0));
        // The box starts inside out, so the first inked pixel sets all four sides: ink in columns
        // 10 to 14 gives left 10 and right 15. If nothing is inked, right stays 0, which the
        // caller tests for.
        testsupport::Box ink{shown.width, shown.height, 0, 0};
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (differs(shown.at(x, y), bare.at(x, y))) {
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
                }
        return ink;
    }
};

TEST_P(StatisticsFit, ALongHistoryLeavesEveryTextClearOfTheOthersAndOnTheCard) {
    // Recorded before the screen opens, so that it opens with the long history in place.
    testsupport::recordStatisticsHistory(2000, 9999999);
    ASSERT_TRUE(StatisticsOverlay::openLive());
    frames(60);
    SceneObject& screen = *testsupport::findObject(app->engine(), "StatisticsOverlay");
    StatisticsOverlay& overlay = *StatisticsOverlay::Instance;
    // Makes sure that the long numbers are really on the screen; shorter ones would fit without
    // proving anything. Only the first seven characters are compared, so more may follow the
    // number.
    ASSERT_EQ(overlay._best->text().substr(0, 7), "9999999");
    ASSERT_EQ(overlay._games->text(), "2000");
    std::vector<platform::Text*> texts;
    collectTexts(screen, texts);
    // Runs parallel to `texts`: colors[i] belongs to texts[i], and the restoring loop relies on
    // that order.
    std::vector<platform::Color> colors;
    for (platform::Text* t : texts) {
        colors.push_back(t->color());
        t->setColor(t->color().withAlpha(0));
    }
    // Taken only once every text is transparent; it is the background that each text's drawing is
    // compared with.
    const testsupport::Pixels bare = draw();
    std::vector<testsupport::Box> inks;
    for (platform::Text* t : texts) inks.push_back(inkOf(*t, bare));
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->setColor(colors[i]);

    const testsupport::Box card = drawnBox(*overlay._card, bare);
    std::vector<std::pair<const char*, testsupport::Box>> others;
    for (const char* name : {"Plot", "Columns", "CloseButton", "ClearStatsButton"})
        others.emplace_back(name, drawnBox(*testsupport::findIn(screen, name), bare));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string what = "\"" + texts[i]->text() + "\" " + str(inks[i]);
        if (inks[i].right == 0) continue; // drew nothing: hidden under the axis' best label
        EXPECT_TRUE(inks[i].left >= card.left && inks[i].right <= card.right && inks[i].top >= card.top &&
                    inks[i].bottom <= card.bottom)
            << what << " runs off the card " << str(card);
        // Starting at i + 1 checks each pair once, which is enough because crossing is symmetric.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(cross(inks[i], inks[j]))
                << what << " runs into \"" << texts[j]->text() << "\" " << str(inks[j]);
        for (const auto& [name, box] : others) {
            const SceneObject* owner = testsupport::findIn(screen, name);
            bool inside = false;
            // Walks up from the text to the root. A text that belongs to the plot or button may
            // lie on it, such as a button's own caption, but is still checked against the other
            // three.
            for (const SceneObject* o = &texts[i]->sceneObject(); o; o = o->parent()) inside |= o == owner;
            if (!inside) {
                EXPECT_FALSE(cross(inks[i], box)) << what << " runs into " << name << " " << str(box);
            }
        }
    }
}

using platform::ColorScheme;
// The order matters: statisticsWindows takes the first two entries as the plain dark and light
// looks.
constexpr Look kLooks[] = {{"dark", {ColorScheme::Dark, false, false}},
                           {"light", {ColorScheme::Light, false, false}},
                           {"dark high-contrast", {ColorScheme::Dark, true, false}},
                           {"light high-contrast", {ColorScheme::Light, true, false}}};

// Four looks in two windows make eight cases.
std::vector<Case> everyLookAndWindow() {
    std::vector<Case> cases;
    for (const Look& look : kLooks)
        for (const Vec2 size : {Vec2{320, 480}, Vec2{360, 740}})
            cases.push_back({look, static_cast<int>(size.x), static_cast<int>(size.y)});
    return cases;
}

// Two looks in six windows make twelve cases; the high-contrast looks are not among them.
std::vector<Case> statisticsWindows() {
    std::vector<Case> cases;
    for (const Look& look : {kLooks[0], kLooks[1]})
        for (const Vec2 size : {Vec2{320, 480}, Vec2{360, 740}, Vec2{540, 960}, Vec2{960, 540}, Vec2{1366, 749},
                                Vec2{1200, 800}})
            cases.push_back({look, static_cast<int>(size.x), static_cast<int>(size.y)});
    return cases;
}

// GoogleTest allows only letters, digits and underscores here and needs each name to be unique:
// "dark high-contrast" at 320 by 480 becomes dark_high_contrast_320x480.
std::string caseName(const ::testing::TestParamInfo<Case>& c) {
    std::string name = c.param.look.name;
    for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
    return name + "_" + std::to_string(c.param.width) + "x" + std::to_string(c.param.height);
}

INSTANTIATE_TEST_SUITE_P(EveryLookAndWindow, SmallWindowFit, ::testing::ValuesIn(everyLookAndWindow()), caseName);
INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, StatisticsFit, ::testing::ValuesIn(statisticsWindows()), caseName);

} // namespace
