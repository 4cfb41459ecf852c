#pragma once
// The keyboard's and gamepad's cursor on the board: a gold frame a little larger than a
// cell, and a layer for the picked piece's ghost under it. Added to the play area right
// after the board, so both are drawn above the board's cells.
#include "platform/core/SceneObject.h"

class BlockManager;
class BoardCursor;

namespace scenes {

BoardCursor& addBoardCursor(platform::SceneObject& area, BlockManager& board);

} // namespace scenes
