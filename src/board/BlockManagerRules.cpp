// BlockManager: the rules of the board: fitting a piece, covering its cells, full lines.
#include "board/BlockManager.h"

#include "board/BlockShape.h"

namespace {

bool isFull(const BlockManager::Line& line) {
    // Without this check a row or column with no cells would pass the loop and count as full.
    if (line.empty()) return false;
    for (const auto& cell : line)
        if (!cell->isFilled) return false;
    return true;
}

CellAddress offsetOf(const BlockShapeDetails& cell) { return {cell.rowID, cell.columnId}; }

} // namespace

// Each offset is added to the anchor: with anchor (4, 5), an offset of (1, 0) tests cell (5, 5).
// One missing or covered cell rejects the whole piece, and nothing is changed.
bool BlockManager::pieceFitsAt(const BlockShape& piece, CellAddress anchor) const {
    // The anchor cell must be empty even for a piece whose reference cell is not one of its
    // own cells.
    const BlockData* anchorCell = cellAt(anchor);
    if (!anchorCell || anchorCell->isFilled) return false;
    for (const BlockShapeDetails& offset : piece.objectBlocksids) {
        const BlockData* cell = cellAt(anchor + offsetOf(offset));
        if (!cell || cell->isFilled) return false;
    }
    return true;
}

bool BlockManager::pieceFitsAnywhere(const BlockShape& piece) const {
    // A cell whose image is gone is not tried as an anchor, though pieceFitsAt itself looks only
    // at the records.
    for (const auto& cell : BlockList)
        if (!cell->isFilled && cell->block && pieceFitsAt(piece, cell->address())) return true;
    return false;
}

// Tests only the anchor, so true does not mean every cell was covered; a caller that needs the
// whole piece down asks pieceFitsAt first. The anchor is covered only if the piece lists a zero
// offset.
bool BlockManager::placePiece(const BlockShape& piece, CellAddress anchor) {
    const BlockData* anchorCell = cellAt(anchor);
    if (!anchorCell || anchorCell->isFilled) return false;
    for (const BlockShapeDetails& offset : piece.objectBlocksids) {
        const BlockData* cell = cellAt(anchor + offsetOf(offset));
        if (cell && !cell->isFilled) setCell(cell->rowId, cell->columnId, true, piece.blockColor);
    }
    return true;
}

BlockManager::Line BlockManager::rowCells(int rowId) const {
    Line line;
    for (const auto& cell : BlockList)
        if (cell->rowId == rowId) line.push_back(cell);
    return line;
}

BlockManager::Line BlockManager::columnCells(int columnId) const {
    Line line;
    for (const auto& cell : BlockList)
        if (cell->columnId == columnId) line.push_back(cell);
    return line;
}

// The lines share the board's records: with row 3 and column 7 full on a 10 x 10 board, the column
// comes first and the two lines hold 20 entries for 19 cells.
std::vector<BlockManager::Line> BlockManager::fullLines() const {
    std::vector<Line> lines;
    for (int c = 0; c < TotalColumns; ++c)
        if (Line line = columnCells(c); isFull(line)) lines.push_back(std::move(line));
    for (int r = 0; r < TotalRows; ++r)
        if (Line line = rowCells(r); isFull(line)) lines.push_back(std::move(line));
    return lines;
}
