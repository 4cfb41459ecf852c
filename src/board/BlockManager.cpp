#include "board/BlockManager.h"

#include "board/BoardCell.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"

void BlockManager::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::StaysWithout, Lifetime::EndsWithScene);
}

void BlockManager::start() {
    // The board is always 10 x 10, whatever the scene says.
    TotalRows = 10;
    TotalColumns = 10;
    initializeBlocks();
}

std::string BlockManager::cellName(int rowId, int columnId) {
    return "Block_" + std::to_string(rowId) + "_" + std::to_string(columnId);
}

platform::Ref<platform::Image> BlockManager::takeCell(int rowId, int columnId) {
    // The one place a cell's name is read: from here on the cell is known by its address.
    platform::SceneObject* cell = sceneObject().findChild(cellName(rowId, columnId));
    platform::Image* image = cell ? cell->getComponent<platform::Image>() : nullptr;
    if (!image) return nullptr;
    BoardCell* address = cell->getComponent<BoardCell>();
    if (!address) address = &cell->addComponent<BoardCell>();
    address->address = {rowId, columnId};
    return platform::Ref<platform::Image>(image);
}

std::shared_ptr<BlockData> BlockManager::findCell(int rowId, int columnId) const {
    const std::size_t at = cellIndex(rowId, columnId);
    return at < BlockList.size() ? BlockList[at] : nullptr;
}

const BlockData* BlockManager::cellAt(int rowId, int columnId) const {
    const std::size_t at = cellIndex(rowId, columnId);
    return at < BlockList.size() ? BlockList[at].get() : nullptr;
}

platform::SceneObject* BlockManager::cellObject(CellAddress address) const {
    const BlockData* cell = cellAt(address);
    const platform::Image* image = cell ? cell->block.get() : nullptr;
    return image ? &image->sceneObject() : nullptr;
}

std::size_t BlockManager::cellIndex(int rowId, int columnId) const {
    // The list is built in row-major order, so the cell is almost always at its index; the
    // scan stays for a list that is not (a partly built board).
    const auto matches = [&](std::size_t i) {
        return BlockList[i]->rowId == rowId && BlockList[i]->columnId == columnId;
    };
    if (rowId >= 0 && columnId >= 0 && columnId < TotalColumns) {
        // With 10 columns, row 3 column 4 is tried at 34. If one earlier cell has no image, the
        // record sits at 33; the check at 34 fails and the scan finds it.
        const std::size_t at = static_cast<std::size_t>(rowId * TotalColumns + columnId);
        if (at < BlockList.size() && matches(at)) return at;
    }
    for (std::size_t i = 0; i < BlockList.size(); ++i)
        if (matches(i)) return i;
    return BlockList.size();
}

void BlockManager::initializeBlocks() {
    const platform::Color empty = blockColor;
    GameDataManager* data = GameDataManager::Instance.get();
    GameController* scores = GameController::Instance.get();
    const bool resumed = scores && scores->Score() > 0;
    int running = 0;
    for (int row = 0; row < TotalRows; ++row) {
        for (int column = 0; column < TotalColumns; ++column, ++running) {
            platform::Ref<platform::Image> image = takeCell(row, column);
            if (!image) continue;
            if (!resumed) {
                BlockList.push_back(std::make_shared<BlockData>(running, row, column, false, image));
                setCell(row, column, false, empty);
                continue;
            }
            // A resumed cell is read from the document, which already holds it as it is. Only
            // a covered cell shows its stored colour: an empty one is drawn empty, whatever
            // colour a damaged document gives it.
            image->setColor(empty);
            bool filled = false;
            if (data) {
                if (auto saved = data->GameDoc.readBlock(row, column)) {
                    filled = saved->isFill;
                    if (filled) image->setColor(saved->color);
                    platform::logInfo("Block Filled: i = " + std::to_string(row) + " j = " + std::to_string(column) +
                                      " isFill: " + (filled ? "True" : "False"));
                }
            }
            BlockList.push_back(std::make_shared<BlockData>(running, row, column, filled, image));
        }
    }
}

void BlockManager::ReInitializeBlocks() {
    BlockList.clear();
    const platform::Color empty = blockColor;
    int running = 0;
    for (int row = 0; row < TotalRows; ++row) {
        for (int column = 0; column < TotalColumns; ++column) {
            platform::Ref<platform::Image> image = takeCell(row, column);
            if (!image) continue;
            BlockList.push_back(std::make_shared<BlockData>(running++, row, column, false, image));
            setCell(row, column, false, empty);
        }
    }
}

void BlockManager::setCell(int rowId, int columnId, bool isFilled, platform::Color color) {
    const std::size_t at = cellIndex(rowId, columnId);
    // A cell outside the list changes nothing, not even the saved document.
    if (at >= BlockList.size()) return;
    BlockData& cell = *BlockList[at];
    cell.isFilled = isFilled;
    if (platform::Image* image = cell.block.get()) image->setColor(color);
    if (GameDataManager* data = GameDataManager::Instance.get()) data->CreateBlockElement(rowId, columnId, color, isFilled);
}
