#pragma once
// BlockManager: the board. Owns the model of the 10 x 10 grid (BlockList, one record per
// cell in row-major order) and builds it when the game scene starts: empty for a new game,
// from the saved game document for a resumed one; rebuilds it empty for a new game. Cells
// are its direct children named "Block_<row>_<column>". One per game scene.
#include "board/BlockData.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

class BlockManager : public platform::ComponentOf<BlockManager> {
public:
    static inline platform::Ref<BlockManager> Instance;

    int TotalRows = 10;
    int TotalColumns = 10;
    std::vector<std::shared_ptr<BlockData>> BlockList;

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
    static std::string cellName(int rowId, int columnId);

private:
    // The cell's index in BlockList, or its size when there is none.
    std::size_t cellIndex(int rowId, int columnId) const;
    platform::Ref<platform::Image> cellImage(int rowId, int columnId) const;
};
