/*
 * Builds the cursor's objects under the play area and hands them to BoardCursor, which is given
 * the board, the sizes and the ghost picture as well.
 */
#include "scenes/BoardCursorSetup.h"

#include "board/BlockManager.h"
#include "platform/ui/Image.h"
#include "play/BoardCursor.h"
#include "scenes/GameLayout.h"
#include "scenes/PanelParts.h"

namespace scenes {

BoardCursor& addBoardCursor(platform::SceneObject& area, BlockManager& board) {
    auto& root = area.createChild("BoardCursor");
    root.rect().setStretched();
    auto& cursor = root.addComponent<BoardCursor>();
    cursor.board = board;
    // The frame is 66 + 10 = 76 units wide, overlapping the neighbouring cells slightly.
    cursor.frameSide = layout::kCellPitch + 10;
    cursor.cellSide = layout::kCellSize;
    // Created before the frame so that the frame is drawn over it.
    auto& ghost = root.createChild("Ghost");
    ghost.rect().setStretched();
    cursor.ghostLayer = ghost;
    cursor.ghostSprite = {"ui/cell.svg"};
    auto& frame = root.createChild("Frame");
    frame.rect().setCentered({0, 0}, {cursor.frameSide, cursor.frameSide});
    auto& image = frame.addComponent<platform::Image>();
    image.setSprite({"ui/cell_cursor.svg"});
    image.setColor(parts::kGold);
    // Pointer hits must pass through the frame to the cells beneath.
    image.setRaycastTarget(false);
    frame.setActive(false);
    cursor.frame = frame;
    return cursor;
}

} // namespace scenes
