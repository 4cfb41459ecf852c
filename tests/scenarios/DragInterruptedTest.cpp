// A drag the window loses in the real game scene: the focus goes to another window, or the
// game is minimised, while a piece is held. The piece must go back to its slot, not stay on
// the board looking placed, and what the player does next must start afresh.
#include "board/Block.h"
#include "play/BoardCursor.h"
#include "scenarios/GameFixture.h"
#include "scenarios/KnownGame.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class DragInterrupted : public testsupport::GameFixture {
protected:
    // Slot 1 holds a single cell, slot 3 a 2 x 2 square; only (9, 0) is filled.
    void startKnownGame() { enterStoredGame({{"Piece_Single", "", "Piece_Square2"}, {{9, 0}}}); }
    // Picks the piece of slot k up and drags it until its reference cell lies over the cell:
    // it is drawn there, held, not dropped.
    Vec2 holdOver(int k, int row, int column) {
        SceneObject& held = *piece(k);
        Vec2 finger = screenOf(slot(k));
        backend.pointer(PointerPhase::Down, finger);
        step(testsupport::kLiftFrames);
        finger = finger + Vec2{0, 20};
        backend.pointer(PointerPhase::Move, finger);
        step();
        const Block& block = *held.getComponent<Block>();
        finger = finger + (screenOf(cell(row, column)) - screenOf(*block.ObjectDetails.ColliderObject));
        backend.pointer(PointerPhase::Move, finger);
        step();
        return finger;
    }
    void leave(bool minimised, bool away) {
        if (minimised) backend.pause(away);
        else backend.focus(!away);
    }
    bool restsInItsSlot(const SceneObject& p) {
        return p.rect().anchoredPosition() == Vec2{0, 0} && p.rect().localScale() == Vec3{0.5f, 0.5f, 1};
    }
};

TEST_F(DragInterrupted, LosingTheWindowDuringADragPutsThePieceBackAndLeavesNothingHeld) {
    struct Case {
        const char* name;
        bool minimised; // else the focus goes to another window
    };
    const Case cases[] = {{"focus lost", false}, {"minimised", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        startKnownGame();
        SceneObject* single = piece(0);
        ASSERT_TRUE(single);
        const Vec2 finger = holdOver(0, 4, 4);
        ASSERT_GT(screenOf(*single).y, screenOf(slot(0)).y) << "the piece is up over the board";
        ASSERT_TRUE(GamePlay::Instance->IsBlockSelected);
        step(); // the pick's sound
        audio.clear();

        leave(c.minimised, true);
        step();
        // The window hears the button's release late, or the pointer moves on, once back.
        leave(c.minimised, false);
        backend.pointer(PointerPhase::Move, finger + Vec2{40, 0});
        backend.pointer(PointerPhase::Up, finger + Vec2{40, 0});
        stepSeconds(0.5);
        EXPECT_EQ(piece(0), single) << "the piece stays in its slot";
        EXPECT_TRUE(restsInItsSlot(*single)) << "and is back at rest there";
        EXPECT_EQ(filledCells(), 1) << "nothing was dropped";
        EXPECT_FALSE(GamePlay::Instance->IsBlockSelected);
        EXPECT_FALSE(GamePlay::Instance->SelectedObject);
        EXPECT_TRUE(audio.oneShotNames().empty()) << "no fail sound: the player dropped nothing";


        // The keys act again: 3 picks the square and Enter drops it at the cursor.
        pressKey(Key::Digit3);
        EXPECT_EQ(GamePlay::Instance->keyPickedSlot(), 2) << "the keys pick a piece";
        pressKey(Key::Enter);
        step(2);
        EXPECT_EQ(filledCells(), 1 + 4) << "and drop it";

        // The next drag is a new one and moves the piece it picked up.
        dragPieceTo(0, 8, 8);
        EXPECT_EQ(filledCells(), 1 + 4 + 1);
        EXPECT_TRUE(BlockManager::Instance->cellAt(8, 8)->isFilled);
    }
}

} // namespace
