// Stored saved games that are damaged in ways the game itself never writes: each is
// discarded whole at start (nothing resumed, the keys deleted, an empty board), and the
// next save stores a document that reads back.
#include "board/Block.h" // GameFixture.h uses it without including it
#include "board/BlockManager.h"
#include "platform/core/SceneObject.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/SavedGameDocument.h"
#include "scenarios/GameFixture.h"

#include <string>

namespace {

struct DamagedGame {
    const char* name;
    std::string text;
};

void PrintTo(const DamagedGame& damaged, std::ostream* out) {
    *out << damaged.name;
}

const std::string kScoresAndTray =
    "<totalScore score=\"10\" /><currentScore score=\"10\" /><suggestedObject1 objectName=\"\" />"
    "<suggestedObject2 objectName=\"\" /><suggestedObject3 objectName=\"\" />";
const std::string kFilledCell =
    "<block row=\"1\" col=\"4\" isFill=\"True\"><color r=\"0.97\" g=\"0.45\" b=\"0.73\" /></block>";

std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return open + close;
}

const DamagedGame kDamaged[] = {
    // Two elements for one cell: the board showed the first, play updated only that one and
    // every later save carried both.
    {"TwoElementsForOneCell",
     "<resources>" + kScoresAndTray + kFilledCell +
         "<block row=\"1\" col=\"4\" isFill=\"True\"><color r=\"0.45\" g=\"0.92\" b=\"0.76\" /></block>"
         "</resources>"},
    // Deeper than root, block and colour.
    {"NestedDeeperThanASavedGame", "<resources>" + kScoresAndTray + kFilledCell + nested(3) + "</resources>"},
    // Its indented text form, made at once for the current move, would have run to some
    // twenty billion tabs: the start ran out of memory.
    {"NestedAHundredThousandDeep",
     "<resources>" + kScoresAndTray + kFilledCell + nested(100000) + "</resources>"},
};

class DamagedSavedGame : public testsupport::GameFixture,
                         public ::testing::WithParamInterface<DamagedGame> {};

TEST_P(DamagedSavedGame, IsDiscardedWholeAtStart) {
    EXPECT_FALSE(SavedGameDocument::parse(GetParam().text).has_value());
    memoryStore->setString("GAME_DATA", GetParam().text);
    memoryStore->setString("LAST_MOVE_DATA", GetParam().text);
    memoryStore->save();

    engine->scenes().requestLoad("MainMenu");
    step(3); // loaded, first shown, and the discard saved at the frame after
    GameDataManager& data = *GameDataManager::Instance;
    EXPECT_FALSE(data.PlayFromLastStatus);
    EXPECT_FALSE(data.GameDoc.hasBlock());
    EXPECT_EQ(data.LastMoveData, "");
    EXPECT_FALSE(memoryStore->savedValues().count("GAME_DATA"));
    EXPECT_FALSE(memoryStore->savedValues().count("LAST_MOVE_DATA"));
    EXPECT_EQ(GameController::Instance->Score(), 0);

    engine->scenes().requestLoad("MainGame");
    step(2);
    ASSERT_EQ(BlockManager::Instance->BlockList.size(), 100u);
    for (const auto& cell : BlockManager::Instance->BlockList)
        EXPECT_FALSE(cell->isFilled);

    backend.focus(false);
    step();
    EXPECT_FALSE(memoryStore->savedValues().count("GAME_DATA"))
        << "the fresh board is no game to keep, and nothing of the damaged one came back";

    // A piece placed: the board stored is the fresh one, without the damaged cells.
    backend.focus(true);
    step();
    GameDataManager::Instance->CreateBlockElement(7, 7, platform::Color{0.2f, 0.6f, 0.9f, 1}, true);
    GameController::Instance->SetScore(9);
    backend.focus(false);
    step();
    const std::string saved = platform::stringOr(memoryStore->savedValues(), "GAME_DATA", "");
    const auto doc = SavedGameDocument::parse(saved);
    ASSERT_TRUE(doc.has_value()) << saved;
    EXPECT_FALSE(doc->readBlock(1, 4)->isFill);
    EXPECT_TRUE(doc->readBlock(7, 7)->isFill);
}

INSTANTIATE_TEST_SUITE_P(Texts, DamagedSavedGame, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedGame>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
