// One table of moves played three times in the real game scene: by mouse drags, by keys
// only and by a virtual gamepad only (through SDL's controller API). The board, the
// scores, the sounds of the rules and the stored game must come out the same.
#include "board/Block.h"
#include "board/BlockTrayManager.h"
#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/core/Random.h"
#include "play/BoardCursor.h"
#include "save/GameController.h"
#include "save/SavedGameDocument.h"
#include "scenarios/GameFixture.h"
#include "scenarios/KnownGame.h"
#include "support/VirtualGamepad.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

enum class Way { Mouse, Keys, Gamepad };

struct Move {
    int slot;
    BoardCursor::Cell topLeft;   // where the keys put the cursor: the piece's box's top-left
    BoardCursor::Cell reference; // where the mouse drops the piece's reference cell
    bool fits;
};

// The stored game: row 9 filled in columns 0 to 6, column 9 in rows 0 to 6, and (4, 4).
// The tray holds a 2 x 2 square, a vertical line of five and the large corner whose
// reference cell is its top-right one, two columns right of its box's left edge.
const char* const kTray[] = {"Piece_Square2", "Piece_Line5V", "Piece_Corner3BR"};
const Move kMoves[] = {
    // The corner completes row 9 and column 9 at once: 5 cells + 30 for two lines.
    {2, {7, 7}, {7, 9}, true},
    // The square on the filled (4, 4) does not fit.
    {0, {4, 4}, {4, 4}, false},
    {0, {0, 0}, {0, 0}, true},
    // The line runs down column 0 through the emptied row 9; the tray then refills.
    {1, {5, 0}, {5, 0}, true},
};
constexpr int kStartScore = 100;
constexpr int kStartBest = 120;
constexpr int kMovePoints = 35 + 4 + 5;

struct Outcome {
    std::vector<std::string> cells; // "filled r g b" per cell, row-major
    int score = 0;
    int best = 0;
    std::vector<std::string> ruleSounds;
    std::string stored;
    std::string lastMove;
    bool operator==(const Outcome&) const = default;
};

class SameMovesEveryInput : public testsupport::GameFixture {
protected:
    void TearDown() override {
        if (pads) backend.removeSource(*pads);
        pads.reset();
        pad.reset();
        GameFixture::TearDown();
    }

    Outcome play(Way way) {
        startFromStoredGame(way);
        for (const Move& move : kMoves) {
            if (way == Way::Mouse) dragPieceTo(move.slot, move.reference.row, move.reference.column);
            else playByNavigation(way, move);
            stepSeconds(1.5); // the bursts, the count-up, the placement's save step, a refill
        }
        return outcome();
    }

    void startFromStoredGame(Way way) {
        testsupport::KnownGame game{{kTray[0], kTray[1], kTray[2]}, {{4, 4}}, kStartScore, kStartBest};
        for (int i = 0; i < 7; ++i) {
            game.filled.emplace_back(9, i);
            game.filled.emplace_back(i, 9);
        }
        testsupport::storeGame(*memoryStore, game);
        if (way == Way::Gamepad) {
            pad = std::make_unique<testsupport::VirtualGamepad>();
            ASSERT_TRUE(pad->plugged()) << SDL_GetError();
            pads = std::make_unique<sdl::SdlGamepads>();
            backend.addSource(*pads);
        }
        // Into the game by the same input: Play is where the menu's focus starts, and the
        // first key or button after start only shows the ring on it.
        engine->scenes().requestLoad("MainMenu");
        step(30);
        if (way == Way::Mouse) tap(findObject("PlayButton"));
        else for (int i = 0; i < 2; ++i) press(way, Dir::Drop);
        for (int i = 0; i < 600 && !inGame(); ++i) step();
        ASSERT_TRUE(inGame());
        step(30);
        // The refill after the last move draws from a pool shuffled by the clock.
        std::sort(BlockTrayManager::Instance->ProbabilityPool.begin(), BlockTrayManager::Instance->ProbabilityPool.end());
        Random::seed(20261223);
        audio.clear();
    }

    void playByNavigation(Way way, const Move& move) {
        pick(way, move.slot);
        ASSERT_EQ(GamePlay::Instance->keyPickedSlot(), move.slot);
        BoardCursor& cursor = *GamePlay::Instance->_boardCursor;
        const BoardCursor::Cell at = cursor.cell();
        const int rows = move.topLeft.row - at.row, columns = move.topLeft.column - at.column;
        for (int i = 0; i < std::abs(rows); ++i) press(way, rows > 0 ? Dir::Down : Dir::Up);
        for (int i = 0; i < std::abs(columns); ++i) press(way, columns > 0 ? Dir::Right : Dir::Left);
        ASSERT_EQ(cursor.cell(), move.topLeft);
        press(way, Dir::Drop);
        EXPECT_EQ(GamePlay::Instance->keyPickedSlot(), move.fits ? -1 : move.slot)
            << "a piece that does not fit stays picked";
    }

    enum class Dir { Up, Down, Left, Right, Drop, Next };
    void press(Way way, Dir dir) {
        if (way == Way::Keys) {
            static constexpr Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::Tab};
            backend.key(keys[static_cast<int>(dir)]);
            step();
            return;
        }
        static constexpr SDL_GameControllerButton buttons[] = {
            SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
            SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
        pad->press(buttons[static_cast<int>(dir)]);
        step();
        pad->release(buttons[static_cast<int>(dir)]);
        step();
    }
    void pick(Way way, int slot) {
        if (way == Way::Keys) {
            static constexpr Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3};
            backend.key(digits[slot]);
            step();
            return;
        }
        // The gamepad has no slot numbers: the right shoulder steps to the next piece.
        for (int i = 0; i < 3 && GamePlay::Instance->keyPickedSlot() != slot; ++i) press(way, Dir::Next);
    }

    Outcome outcome() {
        Outcome o;
        for (const auto& c : BlockManager::Instance->BlockList) {
            const Color k = c->block->color();
            o.cells.push_back(std::to_string(c->isFilled) + " " + std::to_string(k.r) + " " + std::to_string(k.g) +
                              " " + std::to_string(k.b));
        }
        o.score = GameController::Instance->Score();
        o.best = GameController::Instance->BestScore();
        // Picking up sounds differ by input (a mouse picks the missed piece up again).
        for (const std::string& name : audio.oneShotNames())
            if (name != "select_block") o.ruleSounds.push_back(name);
        backend.focus(false);
        step();
        o.stored = stringOr(memoryStore->savedValues(), "GAME_DATA", "");
        o.lastMove = stringOr(memoryStore->savedValues(), "LAST_MOVE_DATA", "");
        return o;
    }

    // A fresh engine over a fresh store, as a new start of the program.
    void restart() {
        if (pads) backend.removeSource(*pads);
        pads.reset();
        pad.reset();
        startEngine();
        scenes::registerScenes(engine->scenes());
    }

    std::unique_ptr<testsupport::VirtualGamepad> pad;
    std::unique_ptr<sdl::SdlGamepads> pads;
};

TEST_F(SameMovesEveryInput, PlaceClearScoreAndSaveAlike) {
    const Outcome byMouse = play(Way::Mouse);
    EXPECT_EQ(byMouse.score, kStartScore + kMovePoints);
    EXPECT_EQ(byMouse.best, kStartScore + kMovePoints) << "the best score was beaten";
    EXPECT_EQ(byMouse.cells[9 * 10 + 3].substr(0, 1), "0") << "row 9 was cleared";
    EXPECT_EQ(byMouse.cells[3 * 10 + 9].substr(0, 1), "0") << "column 9 was cleared";
    ASSERT_TRUE(SavedGameDocument::parse(byMouse.stored).has_value());
    EXPECT_EQ(SavedGameDocument::parse(byMouse.stored)->currentScore(), kStartScore + kMovePoints);
    ASSERT_FALSE(byMouse.ruleSounds.empty());

    for (Way way : {Way::Keys, Way::Gamepad}) {
        SCOPED_TRACE(way == Way::Keys ? "keys" : "gamepad");
        restart();
        const Outcome other = play(way);
        EXPECT_EQ(other.cells, byMouse.cells);
        EXPECT_EQ(other.score, byMouse.score);
        EXPECT_EQ(other.best, byMouse.best);
        EXPECT_EQ(other.ruleSounds, byMouse.ruleSounds);
        EXPECT_EQ(other.stored, byMouse.stored);
        EXPECT_EQ(other.lastMove, byMouse.lastMove);
    }
}

} // namespace
