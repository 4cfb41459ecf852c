// The stored text of a saved game is a file format: a game played by a fixed script must
// store exactly the text kept under tests/save/golden/. Set VORNEL_WRITE_GOLDEN=1 to write
// the copies afresh after a deliberate change of the format.
#include "board/Block.h"
#include "board/BlockTrayManager.h"
#include "save/GameController.h"
#include "platform/core/Random.h"
#include "scenarios/GameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

using namespace platform;

namespace {

class StoredGameText : public testsupport::GameFixture {
protected:
    // A retry with a sorted draw pool and a fixed seed: the tray it draws is the same on every run.
    void startScriptedGame() {
        startGame();
        BlockTrayManager& tray = *BlockTrayManager::Instance;
        tray.ResetGame();
        std::sort(tray.ProbabilityPool.begin(), tray.ProbabilityPool.end());
        Random::seed(20261223);
        stepSeconds(1.0);
    }

    bool fits(const Block& piece, int row, int column) const {
        for (const BlockShapeDetails& offset : piece.ObjectDetails.objectBlocksids) {
            const BlockData* cell = BlockManager::Instance->cellAt(row + offset.rowID, column + offset.columnId);
            if (!cell || cell->isFilled) return false;
        }
        return true;
    }

    // The first slot holding a piece that fits goes to the first cell, row by row, where it
    // fits; the number of cells it covered, or 0 when no piece fits.
    int placeFirstFit() {
        for (int k = 0; k < BlockTrayManager::kSlots; ++k) {
            SceneObject* held = piece(k);
            if (!held) continue;
            const Block& block = *held->getComponent<Block>();
            for (int row = 0; row < 10; ++row)
                for (int column = 0; column < 10; ++column)
                    if (fits(block, row, column)) {
                        const int cells = static_cast<int>(block.ObjectDetails.objectBlocksids.size());
                        dragPieceTo(k, row, column);
                        stepSeconds(1.5); // the burst, the refill and the placement's save step
                        return cells;
                    }
        }
        return 0;
    }

    // Loses focus, which stores the game, and starts a new engine over what was stored, with
    // the draw pool sorted and the seed fixed again.
    void leaveAndResume() {
        backend.focus(false);
        step();
        restartOnWhatWasSaved();
        BlockTrayManager& tray = *BlockTrayManager::Instance;
        std::sort(tray.ProbabilityPool.begin(), tray.ProbabilityPool.end());
        Random::seed(20261224);
        stepSeconds(1.5);
    }

    std::string stored(const char* key) const {
        const PreferenceMap saved = memoryStore->savedValues();
        const auto at = saved.find(key);
        if (at == saved.end()) return {};
        const std::string* text = std::get_if<std::string>(&at->second);
        return text ? *text : std::string();
    }

    static std::string goldenPath(const char* name) { return std::string(VORNEL_TEST_DIR) + "/save/golden/" + name; }

    static void compareWithGolden(const char* name, const std::string& text) {
        if (std::getenv("VORNEL_WRITE_GOLDEN")) {
            std::ofstream(goldenPath(name), std::ios::binary) << text;
            return;
        }
        std::ifstream file(goldenPath(name), std::ios::binary);
        ASSERT_TRUE(file) << "no golden copy " << goldenPath(name);
        std::stringstream golden;
        golden << file.rdbuf();
        EXPECT_EQ(text, golden.str()) << name << " differs from its golden copy";
    }
};

// Placements until a line has cleared and the tray has been refilled, one more after
// that, then the application loses focus, which stores the game.
TEST_F(StoredGameText, AScriptedGameStoresTheGoldenText) {
    startScriptedGame();
    ASSERT_TRUE(inGame());
    int placedCells = 0;
    int placements = 0;
    bool cleared = false;
    while (placements < 30 && !(cleared && placements > BlockTrayManager::kSlots)) {
        const int cells = placeFirstFit();
        ASSERT_GT(cells, 0) << "the script ran out of room after " << placements << " placements";
        placedCells += cells;
        ++placements;
        cleared = cleared || GameController::Instance->Score() > placedCells;
    }
    ASSERT_TRUE(cleared) << "the script cleared no line";
    backend.focus(false);
    step();
    const std::string game = stored("GAME_DATA");
    const std::string lastMove = stored("LAST_MOVE_DATA");
    ASSERT_FALSE(game.empty());
    ASSERT_FALSE(lastMove.empty());
    EXPECT_NE(game, lastMove);
    compareWithGolden("GAME_DATA.xml", game);
    compareWithGolden("LAST_MOVE_DATA.xml", lastMove);

    // The next start resumes that game; two more placements, the first of which empties
    // the tray, and the game is stored again.
    backend.focus(true);
    step();
    leaveAndResume();
    ASSERT_TRUE(inGame());
    ASSERT_EQ(GameController::Instance->Score(), 33);
    ASSERT_GT(placeFirstFit(), 0);
    ASSERT_GT(placeFirstFit(), 0);
    backend.focus(false);
    step();
    compareWithGolden("GAME_DATA_RESUMED.xml", stored("GAME_DATA"));
    compareWithGolden("LAST_MOVE_DATA_RESUMED.xml", stored("LAST_MOVE_DATA"));
}

} // namespace
