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

} // namespace
