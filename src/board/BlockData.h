#pragma once
// BlockData: one board cell of the model: its running number, row and column, whether a
// placed piece covers it, and its image (whose colour is what the player sees). Records are
// made by the board and shared with the line clearing that empties them; a cell changes
// through BlockManager::setCell, which keeps the saved game document in step.
#include "board/CellAddress.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

struct BlockData {
    BlockData(int blockId_, int rowId_, int columnId_, bool isFilled_, platform::Ref<platform::Image> block_)
        : blockId(blockId_), rowId(rowId_), columnId(columnId_), isFilled(isFilled_), block(std::move(block_)) {}

    CellAddress address() const { return {rowId, columnId}; }

    int blockId;
    int rowId;
    int columnId;
    bool isFilled;
    platform::Ref<platform::Image> block;
};
