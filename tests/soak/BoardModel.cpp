/*
 * Plays the board rules on a flat array of cells, without reaching into the live game. A caller
 * asks fits whether a move is possible and then calls place, which fills, clears and scores in one
 * step; place itself checks no bounds. revive and adopt change the cells outside that path and
 * award no points.
 */
#include "soak/BoardModel.h"

namespace soak {

void BoardModel::newGame(platform::Color empty) {
    _empty = empty;
    for (ModelCell& cell : _cells) cell = ModelCell{false, empty};
    _score = 0;
    _reviveUsed = false;
}

bool BoardModel::fits(const Shape& shape, int row, int column) const {
    // The anchor cell itself must be on the board and empty, even when no offset of the shape
    // covers it.
    if (!onBoard(row, column) || at(row, column).filled) return false;
    for (const BlockShapeDetails& offset : shape) {
        const int r = row + offset.rowID;
        const int c = column + offset.columnId;
        if (!onBoard(r, c) || at(r, c).filled) return false;
    }
    return true;
}

bool BoardModel::fitsAnywhere(const Shape& shape) const {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (fits(shape, r, c)) return true;
    return false;
}

int BoardModel::clearFullLines() {
    std::array<bool, kSize> fullRow{}, fullColumn{};
    int lines = 0;
    // Full lines are marked before any cell is emptied, so a full row and a full column that cross
    // both count as lines.
    for (int i = 0; i < kSize; ++i) {
        bool row = true, column = true;
        for (int j = 0; j < kSize; ++j) {
            row = row && at(i, j).filled;
            column = column && at(j, i).filled;
        }
        fullRow[static_cast<std::size_t>(i)] = row;
        fullColumn[static_cast<std::size_t>(i)] = column;
        lines += row + column;
    }
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (fullRow[static_cast<std::size_t>(r)] || fullColumn[static_cast<std::size_t>(c)])
                _cells[index(r, c)] = ModelCell{false, _empty};
    return lines;
}

int BoardModel::place(const Shape& shape, int row, int column, platform::Color color) {
    for (const BlockShapeDetails& offset : shape)
        _cells[index(row + offset.rowID, column + offset.columnId)] = ModelCell{true, color};
    const int lines = clearFullLines();
    const int points = static_cast<int>(shape.size()) + (lines > 0 ? 10 * (lines * lines - lines) + 10 : 0);
    _score += points;
    return points;
}

void BoardModel::revive() {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < kSize; ++c) _cells[index(r, c)] = ModelCell{false, _empty};
    _reviveUsed = true;
}

// The empty colour and the revive flag stay as they were.
void BoardModel::adopt(const std::array<ModelCell, kSize * kSize>& cells, int score) {
    _cells = cells;
    _score = score;
}

} // namespace soak
