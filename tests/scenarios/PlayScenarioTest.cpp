#include "board/Block.h"
#include "play/GameController.h"
#include "save/GameDataManager.h"
#include "scenarios/GameFixture.h"

using namespace platform;

namespace {

using PlayScenario = testsupport::GameFixture;

int filledCells() {
    int n = 0;
    for (auto& c : BlockManager::Instance->BlockList) n += c->isFilled;
    return n;
}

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

} // namespace
