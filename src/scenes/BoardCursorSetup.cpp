#include "scenes/BoardCursorSetup.h"

#include "board/BlockManager.h"
#include "platform/ui/Image.h"
#include "play/BoardCursor.h"
#include "scenes/GameLayout.h"
#include "scenes/PanelParts.h"
#include "screens/ThemedGraphic.h"

namespace scenes {

BoardCursor& addBoardCursor(platform::SceneObject& area, BlockManager& board) {
    auto& root = area.createChild("BoardCursor");
    root.rect().setStretched();
    auto& cursor = root.addComponent<BoardCursor>();
    cursor.board = board;
    cursor.frameSide = layout::kCellPitch + 10;
    cursor.cellSide = layout::kCellSize;
    auto& ghost = root.createChild("Ghost");
    ghost.rect().setStretched();
    cursor.ghostLayer = ghost;
    cursor.ghostSprite = {"ui/cell.svg"};
    // Drawn in its own black and white, which read over every cell and piece colour.
    cursor.blockedSprite = {"ui/cell_blocked.svg"};
    cursor.blockedTint = {1, 1, 1, 0.95f};
    auto& frame = root.createChild("Frame");
    frame.rect().setCentered({0, 0}, {cursor.frameSide, cursor.frameSide});
    auto& image = frame.addComponent<platform::Image>();
    image.setSprite({"ui/cell_cursor.svg"});
    image.setColor(parts::kGold);
    image.setRaycastTarget(false);
    // Gold in every look: its black edges carry it over the light colours, the gold over the
    // dark ones.
    auto& themed = frame.addComponent<ThemedGraphic>();
    themed.darkColor = themed.lightColor = themed.darkHighContrast = themed.lightHighContrast = parts::kGold;
    frame.setActive(false);
    cursor.frame = frame;
    return cursor;
}

} // namespace scenes
