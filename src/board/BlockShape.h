#pragma once
// BlockShape: a piece's cells as offsets from its reference cell, its colour and the
// reference cell itself (where the board is hit-tested at a drop). Copied with the piece.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

struct BlockShapeDetails {
    int rowID = 0;
    int columnId = 0;
};

struct BlockShape {
    BlockShape() = default;
    // Takes blockColor from the image on colliderObject, as the templates are edited.
    BlockShape(int objectId, int totalBlocks, int totalRows, int totalColumns,
               std::vector<BlockShapeDetails> objectBlocksids, platform::Ref<platform::SceneObject> colliderObject,
               platform::Color blockColor);

    int blockID = 0;
    int totalBlocks = 0;
    int totalRows = 0;
    int totalColumns = 0;
    std::vector<BlockShapeDetails> objectBlocksids;
    platform::Color blockColor;
    platform::Ref<platform::SceneObject> ColliderObject;
};
