/*
 * Finds a cell's address through its BoardCell component; a null object or one without the
 * component gives no address.
 */
#include "board/BoardCell.h"

#include "platform/core/SceneObject.h"

std::optional<CellAddress> BoardCell::addressOf(const platform::SceneObject* object) {
    const BoardCell* cell = object ? object->getComponent<BoardCell>() : nullptr;
    if (!cell) return std::nullopt;
    return cell->address;
}
