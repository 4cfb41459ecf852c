// The desktop's leaderboard list over the real game scene: it is the first thing the back
// key closes, and it does not follow the player into another scene.
#include "platform/services/DesktopGamesService.h"
#include "support/TempFolder.h"
#include "scenarios/GameFixture.h"
#include "scenes/BuildSettings.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/LeaderboardOverlay.h"
#include "platform/ui/Text.h"
#include "support/fakes/FakeToast.h"

#include <chrono>
#include <memory>
#include <thread>

using namespace platform;

namespace {

class LeaderboardScenario : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Services::setGamesService(std::make_unique<DesktopGamesService>(folder.path(), scenes::build::kLeaderboardId));
    }
    // Plays into a game over (the revive offer declined) and opens the list from its panel.
    void openTheListFromTheGameOverPanel() {
        startGame();
        ASSERT_TRUE(inGame());
        step(60);
        fillWholeBoard();
        failADrop();
        tapIn(GamePlay::Instance->_gameReviveController->sceneObject(), "CloseButton");
        ASSERT_TRUE(gameOver().IsOpen);
        stepSeconds(3); // the panel's entrance
        tapIn(gameOver().sceneObject(), "RankingButton");
        stepUntilTheListOpens();
        ASSERT_TRUE(list().IsOpen());
    }
    // The scores are read on a worker; the list opens in the first frame after the read.
    void stepUntilTheListOpens() {
        for (int i = 0; i < 2000 && !list().IsOpen(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    GameOver& gameOver() { return *GamePlay::Instance->_gameOverController; }
    LeaderboardOverlay& list() { return *LeaderboardOverlay::Instance; }

    testsupport::TempFolder folder;
};

TEST_F(LeaderboardScenario, TheBackKeyClosesTheListBeforeItActsOnThePanelUnderIt) {
    openTheListFromTheGameOverPanel();
    pressKey(Key::Escape);
    EXPECT_FALSE(list().IsOpen());
    stepSeconds(0.5);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainGame") << "the game-over panel's home did not run";
    EXPECT_TRUE(gameOver().IsOpen);
    pressKey(Key::Escape);
    stepSeconds(0.5);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu") << "the next press reaches the panel";
}

TEST_F(LeaderboardScenario, TheListClosesWhenItsSceneIsLeft) {
    openTheListFromTheGameOverPanel();
    SceneManager::loadScene("MainMenu");
    step(2);
    ASSERT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_FALSE(list().IsOpen());
}

TEST_F(LeaderboardScenario, TheBackKeyInTheMenuClosesTheListWithoutTheExitNotice) {
    engine->scenes().requestLoad("MainMenu");
    step(30);
    tap(findObject("RankButton"));
    stepUntilTheListOpens();
    ASSERT_TRUE(list().IsOpen());
    pressKey(Key::Escape);
    EXPECT_FALSE(list().IsOpen());
    EXPECT_TRUE(fakes.toast->shown.empty()) << "the press did not reach the menu's back key";
}

// With no network the first-run sign-in is not tried; the local board opens all the same,
// from the menu and from the game-over panel, with the scores kept on this computer.
TEST_F(LeaderboardScenario, WithNoNetworkBothRankingButtonsOpenTheLocalBoard) {
    backend.setReachability(NetworkReachability::NotReachable);
    testsupport::writeFile(folder.path() / DesktopGamesService::kFileName,
                           std::string("2026-12-01 10:00:00\t120\t") + scenes::build::kLeaderboardId + "\n" +
                               "2026-12-02 10:00:00\t340\t" + scenes::build::kLeaderboardId + "\n");
    engine->scenes().requestLoad("MainMenu");
    step(30);
    tap(findObject("RankButton"));
    stepUntilTheListOpens();
    ASSERT_TRUE(list().IsOpen());
    EXPECT_EQ(list()._scoreRows[0]->text(), "1.  340");
    EXPECT_EQ(list()._scoreRows[1]->text(), "2.  120");
    pressKey(Key::Escape);
    ASSERT_FALSE(list().IsOpen());

    openTheListFromTheGameOverPanel();
    EXPECT_EQ(list()._scoreRows[0]->text(), "1.  340");
}

} // namespace
