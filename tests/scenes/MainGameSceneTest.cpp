// The game scene as built from its settings: the board's cells, the tray's slots, the piece
// templates and their colours, and a real move on the composed scene.
#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "board/GameBlockColors.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "save/GameController.h"
#include "play/GamePlay.h"
#include "scenes/GameColors.h"
#include "scenes/GameLayout.h"
#include "scenes/PieceSet.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;
using platform::Vec2;
using testsupport::canvasBox;

// The comparisons are strict, so boxes that only share an edge do not overlap: one spanning x from
// 0 to 10 and the next starting at 10 pass.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Starts each test in the loaded game scene, reached through the menu. The two pointers are plain
// views of objects the scene holds, so they are good only while that scene stays loaded.
class MainGameScene : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The size is set before the scenes are registered and loaded, so everything is laid out
        // for this window from its first frame.
        backend.setScreenSize({720, 1280});
        scenes::registerScenes(engine->scenes());
        // The first scene brings the long-lived components; the game scene relies on them.
        engine->scenes().requestLoad("MainMenu");
        // A request alone does not finish a load. These frames let the menu come up before the
        // game scene is asked for.
        step(2);
        engine->scenes().requestLoad("MainGame");
        step(2);
        ASSERT_EQ(engine->scenes().activeName(), "MainGame");
        // Taken only once the game scene is active, since both singletons are expected to come
        // from it.
        board = &BlockManager::Instance->sceneObject();
        tray = BlockTrayManager::Instance.get();
    }

    // The lookup goes by name and its result is dereferenced at once, so row and column must name
    // a cell of the board, 0 to 9 each.
    SceneObject& cell(int row, int column) { return *board->findChild(BlockManager::cellName(row, column)); }
    static Vec2 screenOf(const SceneObject& o) { return testsupport::screenOf(o); }
    // Runs one frame after each event, so that a press, a move and a release are handled in
    // separate frames, in the order sent.
    void send(platform::PointerPhase phase, Vec2 at) {
        backend.pointer(phase, at, 0);
        step();
    }

    SceneObject* board = nullptr;
    BlockTrayManager* tray = nullptr;
};

TEST_F(MainGameScene, TheBoardHasOneHundredCellsOnAGridWithoutOverlaps) {
    ASSERT_EQ(board->childCount(), 100u);
    std::set<std::string> names;
    std::vector<platform::Rect> boxes;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            SceneObject& c = cell(row, column);
            names.insert(c.name());
            ASSERT_NE(c.getComponent<platform::Collider2D>(), nullptr);
            ASSERT_NE(c.getComponent<platform::Image>(), nullptr);
            EXPECT_FALSE(c.getComponent<platform::Image>()->raycastTarget());
            const Vec2 at = c.rect().canvasPosition();
            const Vec2 origin = cell(0, 0).rect().canvasPosition();
            // Positions are taken relative to cell (0, 0), so the test does not depend on where
            // the board stands. Column 3 must lie three pitches to the right.
            EXPECT_NEAR(at.x - origin.x, static_cast<float>(column) * scenes::layout::kCellPitch, 1e-3);
            // The subtraction is turned round because canvas y grows upward while row numbers grow
            // downward: row 2 lies two pitches below the origin cell.
            EXPECT_NEAR(origin.y - at.y, static_cast<float>(row) * scenes::layout::kCellPitch,
                        1e-3); // row 0 on top
            boxes.push_back(canvasBox(c));
        }
    }
    // The set drops duplicates, so a size of 100 means that each lookup found a cell with a name
    // of its own.
    EXPECT_EQ(names.size(), 100u);
    // Starting j after i compares each pair once and no box with itself: 100 * 99 / 2 = 4950
    // pairs.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << i << " " << j;
    EXPECT_EQ(BlockManager::Instance->BlockList.size(), 100u);
    EXPECT_EQ(cell(3, 7).getComponent<platform::Image>()->color(), scenes::layout::kEmptyCellColor);
}

TEST_F(MainGameScene, TheTrayHasThreeSlotsThatTakePressesAndStartsFull) {
    SceneObject* container = tray->blockContainer.get();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->childCount(), 3u);
    // The play logic and the tray manager each hold a reference to the container; both must lead
    // to the same object, or one would act on slots the other does not fill.
    EXPECT_EQ(GamePlay::Instance->nextBlocks.get(), container);
    ASSERT_EQ(tray->listBlockAdd.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SceneObject& slot = container->child(static_cast<std::size_t>(k));
        // Slot names count from 1 while indices count from 0, so index 0 must be called
        // objcontainer1.
        EXPECT_EQ(slot.name(), "objcontainer" + std::to_string(k + 1));
        EXPECT_EQ(tray->listBlockAdd[static_cast<std::size_t>(k)].get(), &slot);
        // The slot's own image takes the press. The images of the board cells and of the template
        // pieces are tested to have raycastTarget off, so they do not catch it instead.
        EXPECT_TRUE(slot.getComponent<platform::Image>()->raycastTarget());
        EXPECT_TRUE(slot.isDescendantOf(GamePlay::Instance->sceneObject()));
        ASSERT_NE(tray->pieceIn(k), nullptr);
        EXPECT_TRUE(tray->pieceIn(k)->activeInHierarchy());
    }
    EXPECT_TRUE(board->isDescendantOf(GamePlay::Instance->sceneObject()));
}

TEST_F(MainGameScene, TheNineteenTemplatesHaveUniqueNamesAndAreNeverWoken) {
    ASSERT_EQ(tray->blockList.size(), 19u);
    std::set<std::string> names;
    for (std::size_t kind = 0; kind < tray->blockList.size(); ++kind) {
        SceneObject* piece = tray->blockList[kind].get();
        ASSERT_NE(piece, nullptr);
        names.insert(piece->name());
        EXPECT_EQ(piece->name().find("Block_"), std::string::npos) << piece->name();
        // A template is switched on itself but inactive in the hierarchy, so something above it
        // keeps it asleep. That is why its Block must not have started.
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_FALSE(piece->activeInHierarchy());
        Block* block = piece->getComponent<Block>();
        ASSERT_NE(block, nullptr);
        EXPECT_FALSE(block->hasStarted());
        EXPECT_GT(block->blockProbability, 0);
        // The ID doubles as the position in blockList, so reordering the list without renumbering
        // the pieces fails here.
        EXPECT_EQ(block->ObjectDetails.blockID, static_cast<int>(kind));
        // The cells hang under the piece's first child, one for each listed offset. The layout
        // tests below pair child i with offset i and rely on these counts being equal.
        EXPECT_EQ(block->_container.get(), &piece->child(0));
        EXPECT_EQ(block->_container->childCount(), block->ObjectDetails.objectBlocksids.size());
        for (std::size_t i = 0; i < block->_container->childCount(); ++i)
            EXPECT_FALSE(block->_container->child(i).getComponent<platform::Image>()->raycastTarget());
    }
    EXPECT_EQ(names.size(), 19u);
}

TEST_F(MainGameScene, EveryColourUsedHasADarkAndALightEntry) {
    // A set, so the nineteen templates collapse to the distinct colour names they use.
    std::set<BlockColorName> used;
    for (const auto& entry : tray->blockList)
        used.insert(entry->getComponent<Block>()->_blockColorName);
    EXPECT_EQ(used.size(), 9u); // every colour of the tables shows up in the piece set
    // Each name is looked up in both tables, so a colour added to one theme alone is caught as
    // soon as a piece uses it.
    for (BlockColorName name : used) {
        EXPECT_TRUE(GameBlockColors::find(GameBlockColors::Instance->DarkThemeBlockColorData(), name));
        EXPECT_TRUE(GameBlockColors::find(GameBlockColors::Instance->LightThemeBlockColorData(), name));
    }
}

// Cell 0 is the reference, with offset (0, 0), and the other cells are measured from it. An offset
// of row 1, column 2 must lie at x = 2 * pitch and y = -pitch.
TEST_F(MainGameScene, EachTemplatesCellsAreLaidOutFromItsReferenceCell) {
    const float pitch = scenes::layout::kPiecePitch;
    for (const auto& entry : tray->blockList) {
        Block& block = *entry->getComponent<Block>();
        const BlockShape& shape = block.ObjectDetails;
        ASSERT_NE(shape.ColliderObject.get(), nullptr);
        ASSERT_FALSE(shape.objectBlocksids.empty());
        EXPECT_EQ(shape.objectBlocksids[0].rowID, 0) << entry->name();
        EXPECT_EQ(shape.objectBlocksids[0].columnId, 0) << entry->name();
        EXPECT_EQ(shape.ColliderObject.get(), &block._container->child(0)) << entry->name();
        const Vec2 reference = shape.ColliderObject->rect().localPosition();
        for (std::size_t i = 0; i < shape.objectBlocksids.size(); ++i) {
            const Vec2 at = block._container->child(i).rect().localPosition() - reference;
            EXPECT_NEAR(at.x, static_cast<float>(shape.objectBlocksids[i].columnId) * pitch, 1e-3)
                << entry->name();
            EXPECT_NEAR(at.y, -static_cast<float>(shape.objectBlocksids[i].rowID) * pitch, 1e-3)
                << entry->name();
        }
    }
}

TEST_F(MainGameScene, ALiftedPieceCoversTheBoardCellsOfItsOffsets) {
    SceneObject& holder = tray->blockContainer->child(0);
    for (const auto& entry : tray->blockList) {
        // Works on a copy under a tray slot, so the template keeps its scale and position for the
        // other tests' expectations; the copy is destroyed before the next piece is tried.
        SceneObject& copy = platform::instantiate(*entry, &holder);
        // The scale is applied before the shift is measured, because it changes how far the
        // reference cell lies from the piece's own position.
        copy.rect().setLocalScale({scenes::layout::kLiftedScale, scenes::layout::kLiftedScale, 1});
        Block& block = *copy.getComponent<Block>();
        const Vec2 shift =
            cell(3, 4).rect().canvasPosition() - block.ObjectDetails.ColliderObject->rect().canvasPosition();
        // Moving the whole piece by the shift puts its reference cell on board cell (3, 4). A cell
        // with offset (1, 2) must then cover (4, 6). From this anchor, row offsets of -3 to 6 and
        // column offsets of -4 to 5 still name a board cell.
        copy.rect().setCanvasPosition(copy.rect().canvasPosition() + shift);
        for (std::size_t i = 0; i < block.ObjectDetails.objectBlocksids.size(); ++i) {
            const BlockShapeDetails offset = block.ObjectDetails.objectBlocksids[i];
            const platform::Rect target = canvasBox(cell(3 + offset.rowID, 4 + offset.columnId));
            const platform::Rect image = canvasBox(block._container->child(i));
            EXPECT_NEAR(image.center().x, target.center().x, 1e-2) << entry->name();
            EXPECT_NEAR(image.center().y, target.center().y, 1e-2) << entry->name();
            // Equal widths show that the lifted scale brings a tray cell to the size of a board
            // cell; matching centres alone would not.
            EXPECT_NEAR(image.width, target.width, 1e-2) << entry->name();
        }
        platform::destroy(copy);
    }
}

TEST_F(MainGameScene, DraggingATrayPieceOntoTheBoardPlacesIt) {
    step(30);
    SceneObject& piece = *tray->pieceIn(0);
    // Counted before the drag, because the slot no longer holds the piece once it has been placed.
    const auto cells = static_cast<int>(piece.getComponent<Block>()->ObjectDetails.objectBlocksids.size());
    SceneObject& reference = *piece.getComponent<Block>()->ObjectDetails.ColliderObject;
    Vec2 finger = screenOf(tray->blockContainer->child(0));
    send(platform::PointerPhase::Down, finger);
    step(15);
    finger = finger + Vec2{0, 20};
    send(platform::PointerPhase::Move, finger);
    // The distance is measured only now, after the press and the first small move, so whatever
    // shift the lift gave the piece is already in it. Adding it to the finger carries the
    // reference cell onto (2, 5).
    finger = finger + (screenOf(cell(2, 5)) - screenOf(reference));
    send(platform::PointerPhase::Move, finger);
    send(platform::PointerPhase::Up, finger);
    int filled = 0;
    // Adding the flags counts the filled cells. The board starts empty, so the sum must equal the
    // piece's own cells, and so must the score: four cells give 4.
    for (const auto& record : BlockManager::Instance->BlockList)
        filled += record->isFilled;
    EXPECT_EQ(filled, cells);
    EXPECT_TRUE(BlockManager::Instance->findCell(2, 5)->isFilled);
    EXPECT_EQ(GameController::Instance->Score(), cells);
    // The board and the score are read right after the release; the slot gets two more frames
    // before it must be empty.
    step(2);
    EXPECT_EQ(tray->pieceIn(0), nullptr);
}

} // namespace
