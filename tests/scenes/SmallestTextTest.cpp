// Every text of every screen and panel is drawn with digits at least 11 pixels tall in the
// smallest window, 320 x 480, in every look: each shown text is drawn once more as digits
// alone, at its own size, weight and place, over the screen with every other text hidden,
// and the rows its ink covers are counted on SDL's software renderer.
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "play/GamePlay.h"
#include "scenes/RenderedLookFixture.h"
#include "screens/GameOver.h"
#include "screens/GameSetting.h"
#include "screens/KeysOverlay.h"
#include "screens/LeaderboardOverlay.h"
#include "screens/MainScreen.h"
#include "screens/RatingPopup.h"
#include "screens/StatisticsOverlay.h"
#include "screens/ToastOverlay.h"
#include "scenes/StatisticsHistory.h"
#include "support/SceneQueries.h"
#include "support/SdlMouseEvents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

constexpr int kLeastDigitPixels = 11;

void collectTexts(SceneObject& object, std::vector<platform::Text*>& out) {
    if (!object.activeSelf()) return;
    if (auto* text = object.getComponent<platform::Text>(); text && !text->text().empty() && text->color().a > 0)
        out.push_back(text);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectTexts(object.child(i), out);
}

struct Look {
    const char* name;
    platform::AppearancePreference desktop;
};

struct Screen {
    const char* name;
    std::function<void()> goThere;
    std::function<SceneObject*()> part; // whose texts are read: the open panel, or the scene's root
};

class SmallestText : public ::testing::TestWithParam<Look>, public testsupport::RenderedLook {
  protected:
    void SetUp() override {
        platform::sdl::SdlWindowOptions window;
        window.width = 320;
        window.height = 480;
        openApp(GetParam().desktop, window);
    }
    void TearDown() override { closeApp(); }

    // The rows of ink a text leaves when it reads "0123456789", or -1 where it leaves none
    // (covered, clipped away, off the window).
    int digitRows(platform::Text& text, const testsupport::Pixels& bare) {
        // A line half scrolled out of a clipping view, or fading out at its edge, shows only
        // part of its digits: only the lines well inside are read.
        for (const SceneObject* o = text.sceneObject().parent(); o; o = o->parent())
            if (o->getComponent<platform::RectMask>()) {
                const testsupport::Box view = boxOf(*o, bare), own = boxOf(text.sceneObject(), bare);
                const int edge = (view.bottom - view.top) / 10;
                if (own.top < view.top + edge || own.bottom > view.bottom - edge) return -1;
            }
        const std::string kept = text.text();
        const platform::Color color = text.color();
        text.setText("0123456789");
        text.setColor(color.withAlpha(1));
        const testsupport::Pixels shown = draw();
        text.setText(kept);
        text.setColor(color.withAlpha(0));
        testsupport::Box box = boxOf(text.sceneObject(), shown);
        // Ink may stand a little past a small rect; the digits stay near its middle.
        const int spare = std::max(8, (box.bottom - box.top));
        box.top = std::max(0, box.top - spare);
        box.bottom = std::min(shown.height, box.bottom + spare);
        int first = -1, last = -1;
        for (int y = box.top; y < box.bottom; ++y) {
            int strongest = 0;
            for (int x = box.left; x < box.right; ++x) {
                const std::uint32_t a = shown.at(x, y), b = bare.at(x, y);
                for (int shift : {0, 8, 16})
                    strongest = std::max(strongest, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
            }
            // Half-covered edge rows count as half a row of ink: only rows at least half inked count.
            if (strongest >= 80) {
                if (first < 0) first = y;
                last = y;
            }
        }
        return first < 0 ? -1 : last - first + 1;
    }

    // The smallest digit height among the shown texts below the parts; -1 when none drew.
    int smallestOn(const Screen& screen) {
        std::vector<platform::Text*> texts;
        SceneObject* part = screen.part();
        EXPECT_NE(part, nullptr) << screen.name;
        if (part) collectTexts(*part, texts);
        std::vector<platform::Color> colors;
        for (platform::Text* t : texts) {
            colors.push_back(t->color());
            t->setColor(t->color().withAlpha(0));
        }
        const testsupport::Pixels bare = draw();
        int smallest = -1;
        for (platform::Text* t : texts) {
            const int rows = digitRows(*t, bare);
            if (rows < 0) continue;
            EXPECT_GE(rows, kLeastDigitPixels) << screen.name << ": \"" << t->text() << "\" ("
                                               << t->sceneObject().name() << ") in the " << GetParam().name
                                               << " look";
            smallest = smallest < 0 ? rows : std::min(smallest, rows);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->setColor(colors[i]);
        return smallest;
    }
};

// Rests the mouse on the button, through SDL's queue, so that it shows its name.
void hover(platform::Engine& engine, const char* button) {
    if (SceneObject* b = testsupport::findObject(engine, button)) {
        const platform::Vec2 at = testsupport::screenOf(*b);
        testsupport::pushSdlMouse(SDL_MOUSEMOTION, static_cast<int>(at.x),
                                  static_cast<int>(platform::Canvas::screenSizePixels().y - at.y));
    }
}

TEST_P(SmallestText, EveryTextOnEveryScreenHasDigitsAtLeast11PixelsTallAt320By480) {
    platform::Engine& engine = app->engine();
    const auto named = [&](const char* name) {
        return [&engine, name] { return testsupport::findObject(engine, name); };
    };
    RatingPopup* popup = nullptr;
    const Screen screens[] = {
        {"the menu", [] {}, named("MainMenu")},
        {"the menu's button names", [&] { hover(engine, "MoreGameButton"); }, named("MoreGameButton")},
        {"the settings",
         [this] {
             testsupport::pushSdlMouse(SDL_MOUSEMOTION, 1, 1);
             find<MainScreen>()->OnSettingBtnClick();
         },
         named("SettingPanel")},
        {"how to play",
         [this] {
             find<MainScreen>()->OnCloseSettingBtnClick();
             frames(40);
             find<MainScreen>()->OnInfoBtnClick();
         },
         named("InfoPanel")},
        {"the keys", [] { KeysOverlay::Instance->Open(); }, named("KeysOverlay")},
        {"the leaderboard",
         [this] {
             KeysOverlay::Instance->Close();
             find<MainScreen>()->gameInfoPanel->Hide();
             frames(40);
             LeaderboardOverlay::Instance->showScores(
                 std::vector<platform::ScoreEntry>(LeaderboardOverlay::kRows, platform::ScoreEntry{1234, {}}));
         },
         named("LeaderboardOverlay")},
        {"the statistics",
         [] {
             LeaderboardOverlay::Instance->Close();
             testsupport::recordStatisticsHistory(30, 800); // the charts' labels show too
             StatisticsOverlay::Instance->Open();
         },
         named("StatisticsOverlay")},
        {"a notice",
         [] {
             StatisticsOverlay::Instance->Close();
             ToastOverlay::Instance->showToast("Sound off (M turns it on again)", 5);
         },
         named("ToastOverlay")},
        {"the game",
         [this] {
             find<MainScreen>()->OnPlayBtnClick();
             for (int i = 0; i < 300 && !find<GameSetting>(); ++i) frames(1);
         },
         named("PlayArea")},
        {"the pause panel", [this] { find<GameSetting>()->Show(); }, named("PausePanel")},
        {"the revive offer",
         [this] {
             find<GameSetting>()->OnContinueBtnClick();
             frames(40);
             GamePlay::Instance->showReviveDialog();
         },
         named("ReviveDialog")},
        {"the game-over panel",
         [this] {
             frames(700); // the offer runs out
             find<GameOver>()->Show(1234, false);
         },
         named("GameOverPanel")},
        {"the game-over panel's button names", [&] { hover(engine, "WatchButton"); }, named("WatchButton")},
        {"the rating popup",
         [&] {
             testsupport::pushSdlMouse(SDL_MOUSEMOTION, 1, 1); popup = RatingPopup::Show(*find<GameOver>()->sceneObject().parent()); },
         [&]() -> SceneObject* { return popup ? &popup->sceneObject() : nullptr; }},
    };
    engine.scenes().requestLoad("MainMenu");
    frames(40);
    for (const Screen& screen : screens) {
        screen.goThere();
        frames(std::string(screen.name).find("names") == std::string::npos ? 100 : 3);
        const int smallest = smallestOn(screen);
        EXPECT_GT(smallest, 0) << "nothing was read on " << screen.name;
    }
}

using platform::ColorScheme;
INSTANTIATE_TEST_SUITE_P(
    EveryLook, SmallestText,
    ::testing::Values(Look{"dark", {ColorScheme::Dark, false, false}}, Look{"light", {ColorScheme::Light, false, false}},
                      Look{"dark high-contrast", {ColorScheme::Dark, true, false}},
                      Look{"light high-contrast", {ColorScheme::Light, true, false}}),
    [](const auto& look) {
        std::string name = look.param.name;
        for (char& c : name)
            if (c == ' ' || c == '-') c = '_';
        return name;
    });

} // namespace
