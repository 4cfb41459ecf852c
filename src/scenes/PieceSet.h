#pragma once
// The 19 piece kinds of the game and the templates made from them: for each kind its
// template name, its cells (row-major, in its bounding box, row 0 at the top), its colour
// and its weight in the random draw. A template's reference cell is the top-left cell of
// its box when that is a piece cell, otherwise its first cell; offsets count from it.
// Plain data and a scene-building function; main thread for the building.
#include "board/BlockColorName.h"
#include "board/BlockShape.h"
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

namespace scenes {

struct PieceKind {
    std::string name;
    int rows = 1;
    int columns = 1;
    std::vector<BlockShapeDetails> cells; // in the box, row-major
    BlockColorName color = BlockColorName::RED;
    int weight = 1;
};

// The kinds in kind order: the index is the piece kind number.
const std::vector<PieceKind>& pieceKinds();

// The offsets of a kind's cells from its reference cell (the first of them is the
// reference cell itself).
std::vector<BlockShapeDetails> pieceOffsets(const PieceKind& kind);

// Makes one active template per kind under `parent`, in kind order, and returns them.
std::vector<platform::Ref<platform::SceneObject>> addPieceTemplates(platform::SceneObject& parent);

} // namespace scenes
