#include "board/Block.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "platform/ui/Camera.h"
#include "scenarios/GameFixture.h"

#include <algorithm>

using namespace platform;

namespace {

using PlayScenario = testsupport::GameFixture;

TEST_F(PlayScenario, DraggingATrayPieceOntoFreeCellsPlacesIt) {
    startGame();
    ASSERT_TRUE(inGame());
    SceneObject* first = piece(0);
    ASSERT_NE(first, nullptr);
    const int cells = static_cast<int>(first->getComponent<Block>()->ObjectDetails.objectBlocksids.size());
    dragPieceTo(0, 4, 4);
    EXPECT_EQ(filledCells(), cells);
    EXPECT_EQ(GameController::Instance->Score(), cells);
    step(60);
    EXPECT_EQ(piece(0), nullptr) << "the used slot stays empty until all three are used";
}

TEST_F(PlayScenario, APressInTheFrameAfterADropLiftsAndMovesThePressedPiece) {
    startGame();
    ASSERT_TRUE(inGame());
    step(60); // the tray's pieces have come in
    SceneObject* second = piece(1);
    SceneObject* third = piece(2);
    ASSERT_TRUE(second && third);
    const Vec3 restingScale = second->rect().localScale();
    dragPieceTo(0, 4, 4);
    // The frame after the release: the end-of-game check runs after this press, and its
    // search stops at the first piece that fits, the second one.
    const Vec2 start = screenOf(slot(2));
    backend.pointer(PointerPhase::Down, start);
    step();
    EXPECT_EQ(GamePlay::Instance->SelectedObject.get(), third);
    backend.pointer(PointerPhase::Move, start + Vec2{0, 40});
    step(15);
    const Vec2 heldAt = third->rect().anchoredPosition();
    backend.pointer(PointerPhase::Move, start + Vec2{-120, 100});
    step();
    EXPECT_NE(third->rect().anchoredPosition(), heldAt) << "the pressed piece follows the pointer";
    EXPECT_EQ(second->rect().anchoredPosition(), (Vec2{0, 0})) << "the other piece stays in its slot";
    EXPECT_EQ(second->rect().localScale(), restingScale);
}

TEST_F(PlayScenario, AHeldPieceFloatsTheSameHeightAboveThePointerHoweverSoonItIsMoved) {
    startGame();
    ASSERT_TRUE(inGame());
    step(60);
    // The lowest cell's height above the pointer where the lift last placed the piece: at the
    // press when the lift runs its course, at the pointer of the jump when it is moved during it.
    const auto heightAbovePointer = [&](bool moveDuringTheLift) {
        const Vec2 start = screenOf(slot(0));
        Vec2 pointer = start;
        backend.pointer(PointerPhase::Down, start);
        step();
        if (moveDuringTheLift) {
            backend.pointer(PointerPhase::Move, start + Vec2{0, 20}); // the drag starts
            step();
            pointer = start + Vec2{0, 60};
            backend.pointer(PointerPhase::Move, pointer);
        }
        step(20);
        SceneObject& cells = GamePlay::Instance->SelectedObject->child(0);
        float lowest = cells.child(0).rect().position().y;
        for (std::size_t i = 0; i < cells.childCount(); ++i) lowest = std::min(lowest, cells.child(i).rect().position().y);
        backend.pointer(PointerPhase::Up, pointer);
        step(30);
        return lowest - Camera::screenToWorld(pointer).y;
    };
    EXPECT_NEAR(heightAbovePointer(true), 1.2f, 1e-3);
    EXPECT_NEAR(heightAbovePointer(false), 1.2f, 1e-3);
}

} // namespace
