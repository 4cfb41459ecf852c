#pragma once
// BoardCell: the address of a board cell, kept on the cell's own object so that whatever
// finds the object (the hit-test under a dropped piece) knows the cell without reading its
// name. The board puts it on each of its cells when it builds its grid. Main thread only.
#include "board/CellAddress.h"
#include "platform/core/Component.h"

#include <optional>

namespace platform {
class SceneObject;
}

class BoardCell : public platform::ComponentOf<BoardCell> {
public:
    CellAddress address;

    // The address of `object` when it is a cell of a board, else none.
    static std::optional<CellAddress> addressOf(const platform::SceneObject* object);
};
