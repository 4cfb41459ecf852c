// The statistics screen in the real scenes: opened from the menu and from the game-over panel,
// closed by its button, Escape and a pad's B, its figures and charts from the store's history,
// "Clear statistics" behind a question that keys and the pad answer too, and readable text in
// the smallest window.
#include "board/Block.h" // GameFixture.h uses it without including it
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Polyline.h"
#include "save/GameController.h"
#include "play/NewBestSign.h"
#include "scenarios/GameFixture.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/StatisticsOverlay.h"

#include <string>

namespace {

using platform::GameRecord;

class StatisticsScreen : public testsupport::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Three games: the last two the history saw being played.
        memoryStore->recordGame({"2026-12-01 10:00:00", 120, std::nullopt});
        platform::GameDetails d;
        d.moves = 30;
        d.lines = 7;
        d.bestMoveLines = 3;
        d.movesByLines = {4, 0, 1, 0};
        d.reviveOffered = true;
        d.playSeconds = 300;
        memoryStore->recordGame({"2026-12-02 10:00:00", 480, d});
        d.reviveTaken = true;
        memoryStore->recordGame({"2026-12-03 10:00:00", 300, d});
        memoryStore->setInt("BEST_SCORE", 480);
        memoryStore->save();
    }
    StatisticsOverlay& overlay() { return *StatisticsOverlay::Instance; }
    std::string shown(const platform::Ref<platform::Text>& label) { return label ? label->text() : "(none)"; }
    void openFromMenu() {
        tap(findObject("StatsButton"));
        ASSERT_TRUE(overlay().IsOpen());
    }
    platform::SceneObject& panel() { return *findObject("StatisticsOverlay"); }
    // Fills the board so the next drop fails and turns the revive offer down: the game is over.
    GameOver& playToGameOver() {
        fillWholeBoard();
        failADrop();
        step();
        GameReviveController& revive = *GamePlay::Instance->_gameReviveController;
        if (revive.IsOfferOpen()) tapIn(revive.sceneObject(), "CloseButton");
        step(5);
        return *GamePlay::Instance->_gameOverController;
    }
};

TEST_F(StatisticsScreen, OpensFromTheMenuWithTheFiguresAndChartsOfTheHistory) {
    openMenu();
    openFromMenu();
    EXPECT_EQ(shown(overlay()._games), "3");
    EXPECT_EQ(shown(overlay()._bestLabel), "Best \u00b7 2 Dec 2026");
    EXPECT_EQ(shown(overlay()._best), "480");
    EXPECT_EQ(shown(overlay()._averageAll), "300");
    EXPECT_EQ(shown(overlay()._medianAll), "300");
    EXPECT_EQ(shown(overlay()._lines), "14");
    EXPECT_EQ(shown(overlay()._bestMove), "3 lines");
    EXPECT_EQ(shown(overlay()._revives), "1 of 2");
    EXPECT_EQ(shown(overlay()._timePlayed), "10 min 00 s");
    // A bar per game, the best in gold, the moving average through all three.
    platform::SceneObject* plot = findIn(panel(), "Plot");
    ASSERT_NE(plot, nullptr);
    int bars = 0;
    for (std::size_t i = 0; i < plot->childCount(); ++i) bars += plot->child(i).name() == "Bar";
    EXPECT_EQ(bars, 3);
    const platform::Polyline* average = findIn(*plot, "MovingAverage")->getComponent<platform::Polyline>();
    ASSERT_NE(average, nullptr);
    EXPECT_EQ(average->points().size(), 3u);
    EXPECT_NE(findIn(*plot, "BestLine"), nullptr);
    EXPECT_FALSE(findIn(panel(), "EmptyMessage")->activeSelf());
}

TEST_F(StatisticsScreen, ClosesByItsButtonEscapeAndThePadsBackWithoutLeavingTheMenu) {
    openMenu();
    openFromMenu();
    tapIn(panel(), "CloseButton");
    EXPECT_FALSE(overlay().IsOpen());
    openFromMenu();
    pressKey(platform::Key::Escape);
    EXPECT_FALSE(overlay().IsOpen());
    openFromMenu();
    backend.gamepad(platform::GamepadButton::B);
    step();
    EXPECT_FALSE(overlay().IsOpen());
    EXPECT_TRUE(fakes.toast->shown.empty()) << "back closed the screen; it did not arm the menu's quit";
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(StatisticsScreen, KeysAndThePadReachItFromTheMenuAndPressItsButtons) {
    openMenu();
    // The focus ring walks the menu's buttons; the statistics button is among them.
    platform::FocusNavigator* navigator = platform::FocusNavigator::current();
    ASSERT_NE(navigator, nullptr);
    pressKey(platform::Key::Tab); // shows the ring
    for (int i = 0; i < 12 && !overlay().IsOpen(); ++i) {
        if (navigator->focused() && navigator->focused()->sceneObject().name() == "StatsButton") {
            backend.gamepad(platform::GamepadButton::A);
            step(2);
            break;
        }
        pressKey(platform::Key::Tab);
    }
    ASSERT_TRUE(overlay().IsOpen());
    EXPECT_EQ(navigator->focused()->sceneObject().name(), "CloseButton") << "the screen takes the focus";
    pressKey(platform::Key::Tab);
    EXPECT_EQ(navigator->focused()->sceneObject().name(), "ClearStatsButton");
    pressKey(platform::Key::Enter);
    EXPECT_TRUE(overlay().IsConfirming());
}

TEST_F(StatisticsScreen, ClearingAsksFirstKeepsTheBestScoreAndSaysSo) {
    openMenu();
    openFromMenu();
    tapIn(panel(), "ClearStatsButton");
    ASSERT_TRUE(overlay().IsConfirming());
    EXPECT_NE(shown(overlay()._confirmMessage).find("3 games"), std::string::npos) << shown(overlay()._confirmMessage);
    EXPECT_NE(shown(overlay()._confirmMessage).find("Your best score, 480, is kept."), std::string::npos);
    platform::FocusNavigator* navigator = platform::FocusNavigator::current();
    EXPECT_EQ(navigator->focused()->sceneObject().name(), "KeepButton") << "the safe answer first";
    // Back answers "Keep": the history stays, the screen stays open.
    pressKey(platform::Key::Escape);
    EXPECT_FALSE(overlay().IsConfirming());
    EXPECT_TRUE(overlay().IsOpen());
    EXPECT_EQ(memoryStore->savedGames().size(), 3u);

    tapIn(panel(), "ClearStatsButton");
    pressKey(platform::Key::Right); // after the mouse, the first key shows the ring
    pressKey(platform::Key::Right); // from Keep to Clear
    ASSERT_EQ(navigator->focused()->sceneObject().name(), "ClearButton");
    backend.gamepad(platform::GamepadButton::A);
    step(2);
    EXPECT_FALSE(overlay().IsConfirming());
    EXPECT_TRUE(memoryStore->savedGames().empty()) << "the clearing was saved";
    EXPECT_EQ(memoryStore->getInt("BEST_SCORE"), 480);
    EXPECT_EQ(shown(overlay()._games), "0");
    EXPECT_EQ(shown(overlay()._best), "480");
    EXPECT_EQ(shown(overlay()._averageAll), "\u2013");
    EXPECT_TRUE(findIn(panel(), "EmptyMessage")->activeSelf()) << "the chart says what it will show";
}

TEST_F(StatisticsScreen, OpensFromTheGameOverPanelWithTheGameJustEndedAndSaysNewBest) {
    startGame();
    dragPieceTo(0, 4, 4);
    step(60);
    // Past the best of the earlier games: the sign plays once, within a second.
    GameController::Instance->SetScore(470);
    GamePlay::Instance->startRoutine(GamePlay::Instance->updateScore(20));
    step(2);
    NewBestSign& sign = *GamePlay::Instance->txtBestScore->sceneObject().getComponent<NewBestSign>();
    for (int i = 0; i < 30 && !sign.IsPlaying(); ++i) step();
    EXPECT_TRUE(sign.IsPlaying());
    stepSeconds(1);
    EXPECT_FALSE(sign.IsPlaying()) << "gone within a second";
    GamePlay::Instance->startRoutine(GamePlay::Instance->updateScore(20));
    stepSeconds(0.5);
    EXPECT_FALSE(sign.IsPlaying()) << "once a game";

    GameOver& over = playToGameOver();
    ASSERT_TRUE(over.IsOpen);
    EXPECT_TRUE(over._newBestLabel->activeSelf());
    stepSeconds(2);
    tapIn(over.sceneObject(), "StatsButton");
    ASSERT_TRUE(overlay().IsOpen());
    EXPECT_EQ(shown(overlay()._games), "4");
    pressKey(platform::Key::Escape);
    EXPECT_FALSE(overlay().IsOpen());
    EXPECT_TRUE(over.IsOpen) << "back closed only the screen on top";
}

TEST_F(StatisticsScreen, AFirstGameIsNoNewBest) {
    memoryStore->clearGames();
    memoryStore->deleteKey("BEST_SCORE");
    memoryStore->save();
    startGame();
    dragPieceTo(0, 4, 4);
    step(60);
    EXPECT_FALSE(GamePlay::Instance->txtBestScore->sceneObject().getComponent<NewBestSign>()->IsPlaying());
    GameOver& over = playToGameOver();
    ASSERT_TRUE(over.IsOpen);
    EXPECT_FALSE(over._newBestLabel->activeSelf());
}

// DejaVu Sans's digits stand 0.73 of its size tall; in the smallest windows, portrait and
// landscape, every text of the screen must still give digits at least 11 pixels tall.
TEST_F(StatisticsScreen, EveryTextIsReadableInTheSmallestWindow) {
    for (platform::Vec2 window : {platform::Vec2{320, 480}, platform::Vec2{800, 480}}) {
        backend.setScreenSize(window);
        openMenu();
        openFromMenu();
        step(2);
        const float scale = platform::Canvas::scaleFactor();
        int texts = 0;
        std::function<void(platform::SceneObject&)> walk = [&](platform::SceneObject& o) {
            if (!o.activeSelf()) return;
            if (const platform::Text* t = o.getComponent<platform::Text>(); t && !t->text().empty()) {
                ++texts;
                EXPECT_GE(t->fontSize() * scale * 0.73f, 11.0f) << o.name() << " '" << t->text() << "'";
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) walk(o.child(i));
        };
        walk(panel());
        EXPECT_GT(texts, 30);
        EXPECT_EQ(overlay().LandscapeArranged(), window.x > window.y);
        tapIn(panel(), "CloseButton");
    }
}

} // namespace
