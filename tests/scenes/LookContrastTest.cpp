// Every text on every screen, in every look, read from the pixels SDL's software renderer
// draws on the dummy video driver: each text against what lies under it must reach 4.5 : 1
// (7 : 1 in high contrast). A text's pixels are found by drawing the screen once more with
// every text hidden; the contrast is taken where the text differs most from what it
// covers, the cores of its strokes. Every screen is drawn in the look: what its texts stand
// on is, as a rule, light in the light looks and dark in the dark ones.
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/OutlineContrast.h"
#include "scenes/RenderedLookFixture.h"
#include "play/GamePlay.h"
#include "screens/GameOver.h"
#include "screens/GameSetting.h"
#include "screens/LeaderboardOverlay.h"
#include "screens/MainScreen.h"
#include "screens/RatingPopup.h"
#include "screens/StatisticsOverlay.h"
#include "scenes/StatisticsHistory.h"
#include "support/PixelContrast.h"
#include "support/SceneQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

void collectTexts(SceneObject& object, std::vector<platform::Text*>& out) {
    if (!object.activeSelf()) return;
    if (auto* text = object.getComponent<platform::Text>(); text && !text->text().empty()) out.push_back(text);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectTexts(object.child(i), out);
}

struct Look {
    const char* name;
    platform::AppearancePreference desktop;
    double least; // the ratio every text must reach
    bool light;
};

bool onButtonFace(const SceneObject& text) {
    for (const SceneObject* o = &text; o; o = o->parent())
        if (o->getComponent<platform::Button>()) return true;
    return false;
}

// The mean luminance of `box` on the drawing.
double meanLuminance(testsupport::Box box, const testsupport::Pixels& p) {
    double sum = 0;
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x, ++n) sum += testsupport::luminance(p.at(x, y));
    return n ? sum / n : 0;
}

struct Screen {
    const char* name;
    std::function<void(platform::sdl::SdlApp&)> goThere;
    const char* readBelow; // the object whose texts are read: the open panel, or the scene's root
    std::function<SceneObject*()> part = {}; // instead, for a panel made as it opens
};

class LookContrast : public ::testing::TestWithParam<Look>, public testsupport::RenderedLook {
  protected:
    void SetUp() override { openApp(GetParam().desktop); }
    void TearDown() override { closeApp(); }

    // Each shown text's contrast; a text that leaves no mark (covered, faded out) is not read.
    void expectReadable(const char* screen, const char* readBelow, SceneObject* made = nullptr) {
        std::vector<platform::Text*> texts;
        SceneObject* part = made ? made : testsupport::findObject(app->engine(), readBelow);
        ASSERT_NE(part, nullptr) << screen;
        collectTexts(*part, texts);
        const testsupport::Pixels shown = draw();
        std::vector<platform::Color> colors;
        for (platform::Text* t : texts) {
            colors.push_back(t->color());
            t->setColor(t->color().withAlpha(0));
        }
        const testsupport::Pixels bare = draw();
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->setColor(colors[i]);
        std::vector<double> grounds;
        for (platform::Text* t : texts) {
            const double ratio = testsupport::strokeContrast(boxOf(t->sceneObject(), shown), shown, bare);
            if (ratio < 0) continue;
            ++measured;
            if (!onButtonFace(t->sceneObject())) grounds.push_back(meanLuminance(boxOf(t->sceneObject(), bare), bare));
            EXPECT_GE(ratio, GetParam().least) << screen << ": \"" << t->text() << "\" (" << t->sceneObject().name()
                                              << ") in the " << GetParam().name << " look";
        }
        ASSERT_FALSE(grounds.empty()) << "no text was read on " << screen;
        // Most texts off the buttons' faces (which are alike in every look) stand on the
        // screen's own ground.
        std::nth_element(grounds.begin(), grounds.begin() + grounds.size() / 2, grounds.end());
        const double ground = grounds[grounds.size() / 2];
        if (GetParam().light)
            EXPECT_GT(ground, 0.5) << screen << " is not drawn in the " << GetParam().name << " look";
        else
            EXPECT_LT(ground, 0.25) << screen << " is not drawn in the " << GetParam().name << " look";
    }

    int measured = 0;
};

TEST_P(LookContrast, EveryTextOnEveryScreenStandsOutFromWhatLiesUnderIt) {
    RatingPopup* popup = nullptr;
    const Screen screens[] = {
        {"the menu", [](auto&) {}, "MainMenu"},
        {"the settings", [this](auto&) { find<MainScreen>()->OnSettingBtnClick(); }, "SettingPanel"},
        {"how to play",
         [this](auto&) {
             find<MainScreen>()->OnCloseSettingBtnClick();
             frames(40);
             find<MainScreen>()->OnInfoBtnClick();
         },
         "InfoPanel"},
        {"the game",
         [this](auto&) {
             find<MainScreen>()->OnPlayBtnClick();
             for (int i = 0; i < 300 && !find<GameSetting>(); ++i) frames(1);
         },
         "PlayArea"},
        {"the pause panel", [this](auto&) { find<GameSetting>()->Show(); }, "PausePanel"},
        {"the revive offer",
         [this](auto&) {
             find<GameSetting>()->OnContinueBtnClick();
             frames(40);
             GamePlay::Instance->showReviveDialog();
         },
         "ReviveDialog"},
        {"the game-over panel",
         [this](auto&) {
             frames(700); // the offer runs out
             find<GameOver>()->Show(1234, false);
         },
         "GameOverPanel"},
        {"the rating popup",
         [&](auto&) { popup = RatingPopup::Show(*find<GameOver>()->sceneObject().parent()); }, "",
         [&]() -> SceneObject* { return popup ? &popup->sceneObject() : nullptr; }},
        {"the leaderboard",
         [&](auto&) {
             if (popup) popup->OnCloseRating();
             frames(60);
             LeaderboardOverlay::Instance->showScores(
                 std::vector<platform::ScoreEntry>(LeaderboardOverlay::kRows, platform::ScoreEntry{1234, {}}));
         },
         "LeaderboardOverlay"},
        {"the statistics",
         [](auto&) {
             LeaderboardOverlay::Instance->Close();
             testsupport::recordStatisticsHistory(30, 800);
             StatisticsOverlay::openLive();
         },
         "StatisticsOverlay"},
    };
    app->engine().scenes().requestLoad("MainMenu");
    frames(40);
    for (const Screen& screen : screens) {
        screen.goThere(*app);
        frames(70);
        expectReadable(screen.name, screen.readBelow, screen.part ? screen.part() : nullptr);
    }
    EXPECT_GT(measured, 20) << "too few texts were read to trust the table";
}

using platform::ColorScheme;
INSTANTIATE_TEST_SUITE_P(
    ScreensByLook, LookContrast,
    ::testing::Values(Look{"dark", {ColorScheme::Dark, false, false}, 4.5, false},
                      Look{"light", {ColorScheme::Light, false, false}, 4.5, true},
                      Look{"dark high-contrast", {ColorScheme::Dark, true, false}, 7.0, false},
                      Look{"light high-contrast", {ColorScheme::Light, true, false}, 7.0, true}),
    [](const auto& look) {
        std::string name = look.param.name;
        for (char& c : name)
            if (c == ' ' || c == '-') c = '_';
        return name;
    });

} // namespace
