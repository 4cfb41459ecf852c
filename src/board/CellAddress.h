#pragma once
// CellAddress: where a cell lies on the board, row and column from 0; row 0 is the top row.
// The board, the fit test, the line search, the cursor and both kinds of drop speak of
// cells by address; a cell's name belongs to the scene and is read once, by the board,
// when it takes its cells in.

struct CellAddress {
    int row = 0;
    int column = 0;

    bool operator==(const CellAddress&) const = default;
    CellAddress operator+(const CellAddress& offset) const { return {row + offset.row, column + offset.column}; }
};
