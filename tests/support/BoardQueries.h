#pragma once
// What a test asks of the live board: how many cells are filled, and which, with the colour
// each shows.
#include "board/BlockManager.h"

#include <map>
#include <utility>

namespace testsupport {

inline int filledCells(const BlockManager& board) {
    int filled = 0;
    for (const auto& cell : board.BlockList) filled += cell->isFilled ? 1 : 0;
    return filled;
}

// Row and column of every filled cell, with the colour its picture shows.
inline std::map<std::pair<int, int>, platform::Color> filledCellColours(const BlockManager& board) {
    std::map<std::pair<int, int>, platform::Color> cells;
    for (const auto& cell : board.BlockList)
        if (cell->isFilled) cells[{cell->rowId, cell->columnId}] = cell->block ? cell->block->color() : platform::Color{};
    return cells;
}

} // namespace testsupport
