// The board by keys and gamepad in the real game scene: the cursor, picking a tray piece,
// its ghost, putting it back, and how the keys and the mouse take turns.
#include "board/Block.h"
#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/store/Prefs.h"
#include "play/BoardCursor.h"
#include "scenarios/GameFixture.h"
#include "scenarios/KnownGame.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "support/VirtualGamepad.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;
using Cell = BoardCursor::Cell;

namespace {

// Drives a stored game through the headless back-end with key, pointer and gamepad events, then
// reads the live GamePlay and BoardCursor to see what they did. Each test first calls
// startKnownGame(), because the helpers reach through GamePlay::Instance, which exists once the
// game scene is in. Input takes effect when a frame is stepped, so events and steps alternate,
// with longer waits where a piece or panel has to travel. Inside a test the state carries over
// from check to check: table rows start from the cell and the pick that the row before left.
class BoardByKeys : public testsupport::GameFixture {
protected:
    // Slot 1 holds a 2 x 2 square, slot 2 is empty, slot 3 holds a vertical line of three;
    // (0, 1) is filled.
    void startKnownGame() { enterStoredGame({{"Piece_Square2", "", "Piece_Line3V"}, {{0, 1}}}); }
    BoardCursor& cursor() { return *GamePlay::Instance->_boardCursor; }
    // Slots count from 0 here while the digit keys count from 1: Digit3 gives 2, and -1 means that
    // no piece is picked by keys.
    int picked() { return GamePlay::Instance->keyPickedSlot(); }
    void keys(std::initializer_list<Key> list, KeyMods mods = {}) {
        // One frame for each key, so that a list acts as separate presses in order and not as
        // several keys arriving in the same frame.
        for (Key k : list) {
            backend.key(k, mods);
            step();
        }
    }
    // Effects start a frame after they are asked for.
    std::vector<std::string> soundsAfterAFrame() {
        step();
        return audio.oneShotNames();
    }
    void hoverMouse() {
        // Two different points, so that at least one of them is a real change of position wherever
        // the pointer was before.
        backend.pointerHover({10, 10});
        backend.pointerHover({60, 60});
        step();
    }
};

TEST_F(BoardByKeys, TheCursorStartsTopLeftMovesOneCellAndStopsAtTheEdges) {
    startKnownGame();
    EXPECT_EQ(cursor().cell(), (Cell{0, 0}));
    EXPECT_FALSE(cursor().shown()) << "no key yet";
    keys({Key::Down});
    EXPECT_TRUE(cursor().shown());
    EXPECT_EQ(cursor().cell(), (Cell{0, 0})) << "the first key only shows the cursor";
    struct Case {
        std::vector<Key> presses;
        Cell after;
    };
    // The rows chain: (0, 0) goes to (2, 1), then (3, 3), then (1, 1). The last three press
    // further than the board reaches, so twelve Rights from column 0 must end at column 9 without
    // wrapping round.
    const Case cases[] = {
        {{Key::Down, Key::Down, Key::Right}, {2, 1}},
        {{Key::S, Key::D, Key::D}, {3, 3}},
        {{Key::Up, Key::W, Key::A, Key::Left}, {1, 1}},
        {{Key::Up, Key::Up, Key::Up, Key::Left, Key::Left}, {0, 0}},
        {std::vector<Key>(12, Key::Right), {0, 9}},
        {std::vector<Key>(12, Key::Down), {9, 9}},
    };
    for (const Case& c : cases) {
        for (Key k : c.presses) keys({k});
        EXPECT_EQ(cursor().cell(), c.after);
    }
    // A held key repeats the move.
    backend.keyDown(Key::Up);
    step();
    // The last argument marks a repeat of a key still down. The first press moves from row 9 to 8,
    // and the two repeats, both handled in one frame, go on to 7 and 6.
    backend.keyDown(Key::Up, {}, true);
    backend.keyDown(Key::Up, {}, true);
    step();
    backend.keyUp(Key::Up);
    step();
    EXPECT_EQ(cursor().cell(), (Cell{6, 9}));
}

TEST_F(BoardByKeys, DigitsAndTabPickTheTrayPiecesAndSkipEmptySlots) {
    startKnownGame();
    SceneObject* square = piece(0);
    SceneObject* line = piece(2);
    ASSERT_TRUE(square && line);
    // Taken from the square but compared with the line at the end: pieces at rest in the tray
    // share one scale.
    const Vec3 resting = square->rect().localScale();
    keys({Key::Digit2});
    EXPECT_EQ(picked(), -1) << "slot 2 is empty";
    EXPECT_TRUE(soundsAfterAFrame().empty());
    keys({Key::Digit1});
    EXPECT_EQ(picked(), 0);
    // The whole record since the game was entered is compared, so this also shows that the pick
    // made exactly one sound.
    EXPECT_EQ(soundsAfterAFrame(), (std::vector<std::string>{"select_block"}));
    stepSeconds(0.3);
    EXPECT_GT(square->rect().localScale().x, resting.x) << "lifted in its slot";
    EXPECT_GT(square->rect().anchoredPosition().y, 0);
    struct Case {
        Key key;
        KeyMods mods;
        int picked;
    };
    // Slot 0 is picked on entry to the table. The last row picks it again, which puts the line
    // from slot 2 back and sets up the checks after the loop.
    const Case cases[] = {
        {Key::Tab, {}, 2},           // over the empty slot
        {Key::Tab, {}, 0},           // round to the first
        {Key::Tab, {.shift = true}, 2}, // back round to the last
        {Key::Digit3, {}, 2},        // the one already picked stays picked
        {Key::Digit1, {}, 0},
    };
    for (const Case& c : cases) {
        keys({c.key}, c.mods);
        EXPECT_EQ(picked(), c.picked);
    }
    stepSeconds(0.3);
    EXPECT_EQ(line->rect().localScale(), resting) << "the piece picked before went back";
    EXPECT_EQ(line->rect().anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(BoardByKeys, TheGhostLiesOnTheCursorTintedByWhetherThePieceFits) {
    startKnownGame();
    keys({Key::Digit1});
    const Color pieceColor = piece(0)->getComponent<Block>()->ObjectDetails.blockColor;
    // Reads the first active child, since the layer can also hold inactive ones. With no ghost
    // drawn it returns a default Color.
    const auto ghostColor = [this] {
        SceneObject* layer = cursor().ghostLayer.get();
        for (std::size_t i = 0; i < layer->childCount(); ++i)
            if (layer->child(i).activeSelf()) return layer->child(i).getComponent<Image>()->color();
        return Color{};
    };
    struct Case {
        std::vector<Key> moves;
        std::vector<Cell> ghost;
        bool fits;
    };
    // Picking the piece has already brought the cursor up, so the single Down of the second row
    // moves at once, to (1, 0). Nine Rights then reach (1, 9), where the square's right half would
    // lie in column 10, and just the two cells in column 9 are left to draw.
    const Case cases[] = {
        {{}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, false},     // (0, 1) is filled
        {{Key::Down}, {{1, 0}, {1, 1}, {2, 0}, {2, 1}}, true},
        {std::vector<Key>(9, Key::Right), {{1, 9}, {2, 9}}, false}, // half off the board
    };
    for (const Case& c : cases) {
        for (Key k : c.moves) keys({k});
        std::vector<Cell> drawn = cursor().ghostCells();
        EXPECT_EQ(drawn, c.ghost);
        if (c.fits) {
            EXPECT_EQ(ghostColor().r, pieceColor.r);
            EXPECT_LT(ghostColor().a, 1.0f) << "a ghost, not a piece";
        } else {
            EXPECT_EQ(ghostColor(), cursor().blockedTint);
        }
        // The ghost's cells are drawn over the board's cells themselves.
        const SceneObject& boardCell = cell(c.ghost[0].row, c.ghost[0].column);
        // The layer's children follow the order of ghostCells(), so child 0 belongs to the first
        // cell of the list.
        const SceneObject& first = cursor().ghostLayer->child(0);
        EXPECT_NEAR((first.rect().canvasPosition() - boardCell.rect().canvasPosition()).length(), 0, 1e-3);
    }
    // A drop where it does not fit: the fail sound, and the piece stays picked.
    audio.clear();
    // The cursor is still at (1, 9) from the last row. The record was cleared just before, or the
    // sound of the pick would stand in the list as well.
    keys({Key::Enter});
    EXPECT_EQ(soundsAfterAFrame(), (std::vector<std::string>{"fail_block"}));
    EXPECT_EQ(picked(), 0);
    EXPECT_EQ(piece(0)->getComponent<Block>(), GamePlay::Instance->SelectedObject->getComponent<Block>());
}

// The element's box on the canvas: lower-left corner and upper-right corner.
std::pair<Vec2, Vec2> canvasBox(const SceneObject& o) {
    // Mapping both corners through the matrix lets a wrong size show up as well as a wrong place.
    // The names low and high hold as long as the element is neither rotated nor mirrored.
    const Rect r = o.rect().rect();
    const Affine2 m = o.rect().canvasMatrix();
    return {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y + r.height})};
}

TEST_F(BoardByKeys, InALandscapeWindowTheCursorAndTheGhostStayOnTheirCells) {
    startKnownGame();
    backend.setScreenSize({1200, 800});
    step(2);
    keys({Key::Digit1, Key::Down});
    const std::vector<Cell> ghost = cursor().ghostCells();
    // Stops here if cells are missing, since the loop below would pass on an empty ghost.
    ASSERT_EQ(ghost.size(), 4u);
    for (std::size_t i = 0; i < ghost.size(); ++i) {
        const auto [low, high] = canvasBox(cursor().ghostLayer->child(i));
        const auto [cellLow, cellHigh] = canvasBox(cell(ghost[i].row, ghost[i].column));
        EXPECT_NEAR((low - cellLow).length(), 0, 0.01) << i;
        EXPECT_NEAR((high - cellHigh).length(), 0, 0.01) << i;
    }
    const auto [low, high] = canvasBox(*cursor().frame);
    const auto [cellLow, cellHigh] = canvasBox(cell(1, 0));
    // The frame is larger than the cell, so centres are compared here, and the bounds below limit
    // its size: round a cell 60 units wide it must be wider than 60 and narrower than 90.
    EXPECT_NEAR(((low + high) / 2 - (cellLow + cellHigh) / 2).length(), 0, 0.01);
    EXPECT_LT(low.x, cellLow.x) << "the frame goes round the cell";
    EXPECT_GT(high.y, cellHigh.y);
    EXPECT_LT(high.x - low.x, (cellHigh.x - cellLow.x) * 1.5f) << "and stays close to it";
}

TEST_F(BoardByKeys, BackPutsThePickedPieceDownBeforeItPausesAndAPanelTakesTheKeys) {
    startKnownGame();
    keys({Key::Digit3, Key::Down});
    keys({Key::Escape});
    EXPECT_EQ(picked(), -1);
    EXPECT_FALSE(GamePlay::Instance->IsBlockSelected);
    GameSetting& pause = *GamePlay::Instance->_gameSettingController;
    EXPECT_FALSE(pause.IsOpen) << "the first back only put the piece down";
    keys({Key::Digit3});
    backend.gamepad(GamepadButton::B); // B is back, too
    step();
    EXPECT_EQ(picked(), -1);
    EXPECT_FALSE(pause.IsOpen);
    // With a piece picked, Start opens the pause panel, which takes the keys and the piece.
    keys({Key::Digit3});
    backend.gamepad(GamepadButton::Start);
    stepSeconds(0.5);
    ASSERT_TRUE(pause.IsOpen);
    EXPECT_EQ(picked(), -1);
    EXPECT_FALSE(cursor().shown());
    // The cell is (1, 0), from the one Down at the start; neither the backs nor the panel moved
    // the cursor.
    const Cell before = cursor().cell();
    keys({Key::Down, Key::Digit1});
    EXPECT_EQ(cursor().cell(), before);
    EXPECT_EQ(picked(), -1);
    keys({Key::Escape});
    stepSeconds(0.5);
    EXPECT_FALSE(pause.IsOpen);
    // A single press moves straight on to (2, 0). This differs from the return after a mouse move,
    // where the first key just shows the cursor.
    keys({Key::Down});
    EXPECT_EQ(cursor().cell(), (Cell{before.row + 1, before.column})) << "the cursor kept its cell";
}

TEST_F(BoardByKeys, TheMouseHidesTheCursorAndTakesOverThePiece) {
    startKnownGame();
    keys({Key::Digit1, Key::Down});
    ASSERT_TRUE(cursor().shown());
    ASSERT_FALSE(cursor().ghostCells().empty());
    hoverMouse();
    EXPECT_FALSE(cursor().shown());
    EXPECT_TRUE(cursor().ghostCells().empty());
    EXPECT_EQ(picked(), 0) << "moving the mouse leaves the piece picked";
    keys({Key::Down});
    EXPECT_TRUE(cursor().shown()) << "a key shows them again";
    EXPECT_EQ(cursor().cell(), (Cell{1, 0})) << "without moving at once";
    // A press on the third slot: the keys' piece goes back and the mouse holds the line.
    const Vec2 start = screenOf(slot(2));
    backend.pointer(PointerPhase::Down, start);
    step();
    EXPECT_EQ(picked(), -1);
    EXPECT_EQ(GamePlay::Instance->SelectedObject.get(), piece(2));
    EXPECT_FALSE(cursor().shown());
    // The pointer is still down from the press above, so neither the pick nor the drop may reach
    // the tray or the board.
    keys({Key::Digit1, Key::Enter});
    EXPECT_EQ(GamePlay::Instance->SelectedObject.get(), piece(2)) << "keys leave a piece the mouse holds alone";
    EXPECT_FALSE(cursor().shown()) << "nor does the cursor come up over the dragged piece";
    backend.pointer(PointerPhase::Up, start);
    step();
    // Gives the released line time to settle in its slot before the next drag picks it up.
    stepSeconds(0.5);
    // The line hangs down from its reference cell: dropped at (4, 4) it fills rows 4, 5 and 6, so
    // the check looks at its far end.
    dragPieceTo(2, 4, 4);
    EXPECT_TRUE(BlockManager::Instance->cellAt(6, 4)->isFilled) << "mouse play is unchanged";
}

TEST_F(BoardByKeys, AGamepadPluggedInDuringTheGamePlaysAndUnpluggingItLeavesTheGameRunning) {
    startKnownGame();
    sdl::SdlGamepads pads;
    backend.addSource(pads);
    auto pad = std::make_unique<testsupport::VirtualGamepad>();
    ASSERT_TRUE(pad->plugged()) << SDL_GetError();
    step(2);
    // Press and release get a frame each, so that the game sees the button go down and come up
    // again.
    const auto tap = [&](SDL_GameControllerButton button) {
        pad->press(button);
        step();
        pad->release(button);
        step();
    };
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); // the previous piece from none: the last
    EXPECT_EQ(picked(), 2);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // The stick, past its dead zone, moves like the d-pad.
    pad->tilt(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    step();
    pad->tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    step();
    EXPECT_EQ(cursor().cell(), (Cell{1, 2}));
    pad->press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // held as it is unplugged
    step();
    pad->unplug();
    // The press itself has moved the cursor to (2, 2). A full second is long enough for a
    // direction still taken as held to repeat and carry it further.
    stepSeconds(1);
    EXPECT_EQ(cursor().cell(), (Cell{2, 2})) << "an unplugged pad's held direction lets go";
    ASSERT_TRUE(inGame());
    // The line picked by the shoulder button is still held, so Enter at (2, 2) fills rows 2 to 4
    // of column 2.
    keys({Key::Enter});
    EXPECT_TRUE(BlockManager::Instance->cellAt(4, 2)->isFilled) << "the game goes on by keys";
    // The source is a local of this test while the back-end belongs to the fixture, so it is taken
    // out before it is destroyed.
    backend.removeSource(pads);
}

TEST_F(BoardByKeys, AKeyOrButtonDropThatMissesWhenNothingFitsEndsTheGame) {
    struct Case {
        const char* name;
        bool gamepad;
    };
    for (const Case c : {Case{"keyboard", false}, Case{"gamepad", true}}) {
        SCOPED_TRACE(c.name);
        // Each round needs a new engine and store, or the second would find the revive flag
        // written by the first. The calls stay paired with the ones the test framework makes
        // around the body.
        TearDown();
        SetUp();
        startKnownGame();
        // Every cell but one is filled: no piece of the tray fits anywhere any more.
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column)
                if (row != 9 || column != 9) BlockManager::Instance->setCell(row, column, true, {0.9f, 0.2f, 0.2f, 1});
        if (c.gamepad) {
            // With nothing picked, the next piece is the first one, so both rounds hold the square
            // of slot 0.
            backend.gamepad(GamepadButton::RightShoulder);
            step();
        } else {
            keys({Key::Digit1});
        }
        ASSERT_EQ(picked(), 0);
        // The key must be absent now, so that the 0 read after the drop can come from nothing but
        // the drop.
        ASSERT_FALSE(Prefs::hasKey("IS_CAN_REVIVE"));
        if (c.gamepad) {
            backend.gamepad(GamepadButton::A);
            step();
        } else {
            keys({Key::Enter});
        }
        // Of 100 cells just (9, 9) is free, and the cursor stands on the filled (0, 0). A
        // successful drop would have changed the count.
        EXPECT_EQ(filledCells(), 99) << "nothing was placed";
        EXPECT_EQ(Prefs::getInt("IS_CAN_REVIVE", 1), 0) << "the revive offer has been made";
        EXPECT_TRUE(GamePlay::Instance->_gameReviveController->sceneObject().activeSelf());
    }
}

} // namespace
