#pragma once
// BlockManager: the board. Owns the model of the 10 x 10 grid (BlockList, one record per
// cell in row-major order) and its rules: the addresses of its cells, whether a piece fits
// at an address, covering the cells a placed piece takes, and which columns and rows are
// full. Builds the grid when the game scene starts: empty for a new game, from the saved
// game document for a resumed one; rebuilds it empty for a new game. Cells are its direct
// children named "Block_<row>_<column>"; the board reads those names once, when it builds
// the grid, and puts each cell's address on its object (BoardCell). One per game scene.
#include "board/BlockData.h"
#include "board/CellAddress.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct BlockShape;

class BlockManager : public platform::ComponentOf<BlockManager> {
public:
    // A column or a row: its cells in board-list order (row, or column, ascending).
    using Line = std::vector<std::shared_ptr<BlockData>>;
    static inline platform::Ref<BlockManager> Instance;

    int TotalRows = 10;
    int TotalColumns = 10;
    std::vector<std::shared_ptr<BlockData>> BlockList;
    static constexpr platform::Color kDefaultBlockColor{0.12f, 0.15f, 0.25f, 1};
    // Scene setting: the colour an empty cell shows, which follows the look.
    platform::Color blockColor = kDefaultBlockColor;

    platform::Color BlockColor() const { return blockColor; }
    void SetBlockColor(platform::Color color) { blockColor = color; }

    void awake() override;
    void start() override;

    void initializeBlocks();
    void ReInitializeBlocks();

    // The one way a cell changes during play: whether a piece covers it and its colour, in
    // the model, on screen and in the saved game document together. Nothing for a cell the
    // board does not have.
    void setCell(int rowId, int columnId, bool isFilled, platform::Color color);

    // The record of a cell, or null when the board has none there.
    std::shared_ptr<BlockData> findCell(int rowId, int columnId) const;
    // The same record without sharing it, for searches that look at many cells.
    const BlockData* cellAt(int rowId, int columnId) const;
    const BlockData* cellAt(CellAddress address) const { return cellAt(address.row, address.column); }
    // The scene object of the cell at `address`, or null when the board has none there.
    platform::SceneObject* cellObject(CellAddress address) const;
    // The name the scene gives the cell object at (rowId, columnId).
    static std::string cellName(int rowId, int columnId);

    // Rules (BlockManagerRules.cpp).
    // The piece's cells, counted from `anchor`, and the anchor cell itself are all on the
    // board and empty.
    bool pieceFitsAt(const BlockShape& piece, CellAddress anchor) const;
    // Some empty cell of the board takes the piece as its anchor.
    bool pieceFitsAnywhere(const BlockShape& piece) const;
    // Covers the cells the piece takes from `anchor` in the piece's colour, when the anchor
    // is an empty cell of the board; a cell off the board or already covered is skipped.
    // Whether the piece was placed.
    bool placePiece(const BlockShape& piece, CellAddress anchor);
    // Every full column, then every full row, each in ascending order: the order in which
    // a move's lines burst. A cell where a full row crosses a full column is in both.
    std::vector<Line> fullLines() const;
    // The board's cells of one row, column ascending; empty for a row the board lacks.
    Line rowCells(int rowId) const;
    Line columnCells(int columnId) const;

private:
    // The cell's index in BlockList, or its size when there is none.
    std::size_t cellIndex(int rowId, int columnId) const;
    // The cell object's picture, with the cell's address put on the object; null when the
    // scene has no cell there.
    platform::Ref<platform::Image> takeCell(int rowId, int columnId);
};
