// Numbers read back from storage at the very end of int's range: the score of a resumed
// game, the launch count, the total of all scores. Play goes on with them held at the
// end instead of overflowing (which UBSan stops the test for).
#include "board/Block.h" // GameFixture.h uses it without including it
#include "save/GameController.h"
#include "save/SavedGameDocument.h"
#include "scenarios/GameFixture.h"
#include "support/StoredValues.h"

#include <limits>
#include <string>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

class StoredExtremes : public testsupport::GameFixture {
  protected:
    void startFrom(const platform::PreferenceMap& stored) {
        testsupport::writeValues(*memoryStore, stored);
        memoryStore->save();
        engine->scenes().requestLoad("MainMenu");
        step(2);
        engine->scenes().requestLoad("MainGame");
        step(3);
    }
};

std::string gameScored(int score) {
    SavedGameDocument doc = SavedGameDocument::startUpShape();
    doc.writeScores(score, score);
    doc.writeBlock(0, 0, {0.5f, 0.25f, 1, 1}, true);
    return doc.textForm();
}

TEST_F(StoredExtremes, AResumedScoreAtTheTopStaysThereThroughAPlacement) {
    startFrom({{"GAME_DATA", gameScored(kMax)}, {"BEST_SCORE", kMax}});
    ASSERT_EQ(GameController::Instance->Score(), kMax);
    ASSERT_NE(piece(0), nullptr);
    dragPieceTo(0, 4, 4);
    ASSERT_EQ(piece(0), nullptr) << "the piece was placed";
    step(60);
    EXPECT_EQ(GameController::Instance->Score(), kMax);
    EXPECT_EQ(platform::intOr(memoryStore->values(), "LAST_SCORE", 0), kMax);

    backend.focus(false);
    step();
    const auto saved =
        SavedGameDocument::parse(platform::stringOr(memoryStore->savedValues(), "GAME_DATA", ""));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->currentScore(), kMax);
}

// No game reaches a score below 0; one read back from storage is damage and counts as 0.
TEST_F(StoredExtremes, ANegativeStoredScoreStartsANewGameAtZero) {
    startFrom({{"GAME_DATA", gameScored(-20)}, {"BEST_SCORE", 30}});
    EXPECT_EQ(GameController::Instance->Score(), 0);
    step(60);
    EXPECT_EQ(GamePlay::Instance->txtScore->text(), "0");
    for (const auto& cell : BlockManager::Instance->BlockList) EXPECT_FALSE(cell->isFilled);
    EXPECT_FALSE(memoryStore->hasKey("GAME_DATA")) << "the stored game was discarded";
}

TEST_F(StoredExtremes, ANegativeStoredBestScoreShowsAsZeroOnTheMenuAndInTheGame) {
    memoryStore->setInt("BEST_SCORE", -7);
    memoryStore->save();
    engine->scenes().requestLoad("MainMenu");
    step(30);
    platform::SceneObject* menuBest = findObject("BestScore");
    ASSERT_NE(menuBest, nullptr);
    EXPECT_EQ(menuBest->getComponent<platform::Text>()->text(), "0");
    startGame();
    ASSERT_TRUE(inGame());
    EXPECT_EQ(GameController::Instance->BestScore(), 0);
    EXPECT_EQ(GamePlay::Instance->txtBestScore->text(), "0");
}

// A cell the document calls empty is drawn empty, whatever colour it is stored with, so it
// never looks like a placed piece that play then treats as free.
TEST_F(StoredExtremes, AStoredColourOfAnEmptyCellIsNotDrawn) {
    SavedGameDocument doc = SavedGameDocument::startUpShape();
    doc.writeScores(50, 50);
    const platform::Color red{0.9f, 0.2f, 0.2f, 1};
    doc.writeBlock(0, 0, red, true);
    doc.writeBlock(0, 1, red, false);
    startFrom({{"GAME_DATA", doc.textForm()}});
    ASSERT_EQ(GameController::Instance->Score(), 50);
    const platform::Color empty = GamePlay::Instance->BlockColor();
    const auto colourOf = [this](int row, int column) {
        return cell(row, column).getComponent<platform::Image>()->color();
    };
    EXPECT_NEAR(colourOf(0, 0).r, red.r, 0.01f) << "a covered cell keeps its colour";
    EXPECT_EQ(colourOf(0, 1), empty);
    EXPECT_EQ(colourOf(0, 2), empty);
    EXPECT_FALSE(BlockManager::Instance->cellAt(0, 1)->isFilled);
}

TEST_F(StoredExtremes, ALaunchCountAtTheTopStaysThere) {
    startFrom({{"LAUNCH_COUNT", kMax}});
    EXPECT_EQ(platform::intOr(memoryStore->savedValues(), "LAUNCH_COUNT", 0), kMax);
}

TEST_F(StoredExtremes, ATotalScoreAtTheTopStaysThereWhenTheRatingRuleAddsAGame) {
    startFrom({{"GAME_DATA", gameScored(50)}, {"TOTAL_SCORE", kMax}, {"1_1_1", std::string("1_1_1")}});
    ASSERT_EQ(GameController::Instance->Score(), 50);
    GamePlay::Instance->isShowRating();
    EXPECT_EQ(platform::intOr(memoryStore->savedValues(), "TOTAL_SCORE", 0), kMax);
}

} // namespace
