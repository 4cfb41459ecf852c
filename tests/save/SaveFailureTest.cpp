// The whole game over the real SQLite store while another connection holds the file locked:
// a save that does not land is shown with its reason, tried again until it lands (every few
// seconds and when the game closes), and a game-over reset that failed never lets the
// finished game come back at the next start.
#include "board/Block.h" // GameFixture.h uses it without including it
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/SavedGameDocument.h"
#include "scenarios/GameFixture.h"
#include "screens/GameOver.h"
#include "support/fakes/FakeToast.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SaveFailure : public testsupport::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        restart();
    }

    // A new start of the game over the same data folder.
    void restart() { restartOnStoreIn(folder.data()); }
    fs::path file() const { return folder.data() / platform::SqlitePreferenceStore::kFileName; }
    std::string gameOnDisk() const { return storetest::storedText(file(), "GAME_DATA"); }
    bool gameOnDiskHasBlocks() const {
        const auto doc = SavedGameDocument::parse(gameOnDisk());
        return doc && doc->hasBlock();
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& shown : fakes.toast->shown)
            texts.push_back(shown.text);
        return texts;
    }
    GameDataManager& data() { return *GameDataManager::Instance; }
    void playOneMove() {
        startGame();
        ASSERT_NE(piece(0), nullptr);
        dragPieceTo(0, 4, 4);
        ASSERT_EQ(piece(0), nullptr) << "the piece was placed";
        step(60);
    }
    void leaveWhileLocked() {
        storetest::HeldLock lock(file());
        ASSERT_TRUE(lock.held());
        backend.focus(false);
        step();
    }

    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

TEST_F(SaveFailure, IsShownOnceWithItsReasonAndLandsAtALaterTry) {
    playOneMove();
    {
        storetest::HeldLock lock(file());
        backend.focus(false);
        step();
        EXPECT_TRUE(data().IsSaveOwed());
        stepSeconds(GameDataManager::kSaveRetrySeconds + 0.1);
        EXPECT_TRUE(data().IsSaveOwed()) << "the lock outlasted a retry";
    }
    EXPECT_EQ(toasts(), std::vector<std::string>{"Your game could not be saved: database is locked"});
    EXPECT_EQ(gameOnDisk(), "");

    stepSeconds(GameDataManager::kSaveRetrySeconds + 0.1);
    EXPECT_FALSE(data().IsSaveOwed());
    EXPECT_EQ(gameOnDisk(), data().GameDoc.textForm());
    EXPECT_TRUE(gameOnDiskHasBlocks());
    EXPECT_EQ(toasts().back(), "Your game is saved again");
}

TEST_F(SaveFailure, OwedAtCloseIsTriedOnceMoreAndTheGameResumes) {
    playOneMove();
    const int score = GameController::Instance->Score();
    ASSERT_GT(score, 0);
    leaveWhileLocked();
    ASSERT_TRUE(data().IsSaveOwed());

    restart(); // the window closes before the next timed try
    EXPECT_TRUE(gameOnDiskHasBlocks());
    startGame();
    EXPECT_TRUE(data().PlayFromLastStatus);
    EXPECT_EQ(GameController::Instance->Score(), score);
}

TEST_F(SaveFailure, AGameOverResetThatFailedIsRetriedSoTheFinishedGameIsNotResumed) {
    playOneMove();
    backend.focus(false);
    step();
    backend.focus(true);
    step();
    ASSERT_TRUE(gameOnDiskHasBlocks()) << "a game worth resuming is on disk";
    {
        storetest::HeldLock lock(file());
        GamePlay::Instance->_gameOverController->Show(GameController::Instance->Score(), false);
        step();
    }
    EXPECT_TRUE(data().IsSaveOwed());
    EXPECT_TRUE(gameOnDiskHasBlocks());

    stepSeconds(GameDataManager::kSaveRetrySeconds + 0.1);
    EXPECT_FALSE(data().IsSaveOwed());
    EXPECT_FALSE(gameOnDiskHasBlocks());
    restart();
    startGame();
    EXPECT_FALSE(data().PlayFromLastStatus);
    for (const auto& cell : BlockManager::Instance->BlockList)
        EXPECT_FALSE(cell->isFilled);
}

} // namespace
