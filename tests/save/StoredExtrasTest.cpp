// A stored game that carries what no game writes besides a sound game (a large text, a
// comment, foreign elements and attributes, cells off the board): the game resumes what it
// reads, and the first save stores only that, as the game writes it, so the extra is not
// carried on from save to save. The real scenes over the store, as a start and a focus loss
// drive them.
#include "board/Block.h" // GameFixture.h uses it without including it
#include "platform/store/Prefs.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/PlayerKeys.h"
#include "save/SavedGameDocument.h"
#include "scenarios/GameFixture.h"

#include <string>

namespace {

struct Extra {
    const char* name;
    std::string inside; // put inside the root, after the sound game's elements
};

void PrintTo(const Extra& extra, std::ostream* out) {
    *out << extra.name;
}

std::string offBoardCells(int count) {
    std::string cells;
    for (int i = 0; i < count; ++i)
        cells += "<block row=\"" + std::to_string(10 + i / 1000) + "\" col=\"" + std::to_string(i % 1000) +
                 "\" isFill=\"True\"><color r=\"1\" g=\"0\" b=\"0\" /></block>";
    return cells;
}

const Extra kExtras[] = {
    {"FiftyMegabytesOfText", "<notes>" + std::string(50'000'000, 'x') + "</notes>"},
    {"TwoHundredThousandCellsOffTheBoard", offBoardCells(200'000)},
    {"ACommentAndForeignAttributes",
     "<!--" + std::string(1'000'000, 'c') + "--><theme extra=\"" + std::string(1'000'000, 'a') +
         "\" /><block row=\"09\" col=\"1\" isFill=\"True\"><color r=\"1\" g=\"1\" b=\"1\" /></block>"},
};

class StoredExtras : public testsupport::GameFixture, public ::testing::WithParamInterface<Extra> {
protected:
    // A sound game of 12 points: three filled cells in the top row, a tray of two pieces.
    static std::string soundGame(const std::string& extra) {
        SavedGameDocument doc = SavedGameDocument::startUpShape();
        doc.writeScores(12, 12);
        doc.writeSuggestedObject(0, "Piece_Square2(Clone)");
        doc.writeSuggestedObject(2, "Piece_Line4V(Clone)");
        for (int column = 0; column < 3; ++column) doc.writeBlock(0, column, {0.25f, 0.58f, 0.98f, 1}, true);
        std::string text = doc.textForm();
        text.insert(text.rfind("</resources>"), extra);
        return text;
    }
    std::string stored(const PlayerKey& key) const {
        const auto saved = memoryStore->savedValues();
        const auto at = saved.find(key.key);
        const std::string* text = at == saved.end() ? nullptr : std::get_if<std::string>(&at->second);
        return text ? *text : std::string();
    }
};

TEST_P(StoredExtras, AreLeftOutOfTheFirstSave) {
    const PlayerKeys& keys = PlayerKeys::Instance();
    platform::Prefs::setString(keys.GAME_DATA, soundGame(GetParam().inside));
    platform::Prefs::setString(keys.LAST_MOVE_DATA, soundGame(GetParam().inside));
    ASSERT_TRUE(platform::Prefs::save());
    startGame();
    ASSERT_TRUE(inGame());
    EXPECT_EQ(GameController::Instance->Score(), 12);
    EXPECT_EQ(filledCells(), 3);

    backend.focus(false);
    step();
    const std::string game = stored(keys.GAME_DATA);
    EXPECT_EQ(game, GameDataManager::Instance->GameDoc.textForm());
    EXPECT_LT(game.size(), 20'000u);
    EXPECT_EQ(game.find("block row=\"1"), std::string::npos) << "a cell off the board";
    EXPECT_EQ(game.find("extra"), std::string::npos);
    auto resumed = SavedGameDocument::parse(game);
    ASSERT_TRUE(resumed.has_value());
    EXPECT_LE(resumed->blockCount(), 100);
    EXPECT_TRUE(resumed->readBlock(0, 2)->isFill);
    EXPECT_EQ(resumed->currentScore(), 12);
    // The move before it is the same format and is trimmed alike.
    EXPECT_EQ(stored(keys.LAST_MOVE_DATA), soundGame(""));
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredExtras, ::testing::ValuesIn(kExtras),
                         [](const ::testing::TestParamInfo<Extra>& param) { return std::string(param.param.name); });

} // namespace
