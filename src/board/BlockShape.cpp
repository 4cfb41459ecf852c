/*
 * Fills a shape from its parts, where the colour passed in survives only if the reference cell is
 * missing or has no image.
 */
#include "board/BlockShape.h"

#include "platform/ui/Image.h"

BlockShape::BlockShape(int objectId, int totalBlocks_, int totalRows_, int totalColumns_,
                       std::vector<BlockShapeDetails> objectBlocksids_,
                       platform::Ref<platform::SceneObject> colliderObject, platform::Color blockColor_)
    : blockID(objectId), totalBlocks(totalBlocks_), totalRows(totalRows_), totalColumns(totalColumns_),
      objectBlocksids(std::move(objectBlocksids_)), blockColor(blockColor_), ColliderObject(std::move(colliderObject)) {
    // Tests the member, since the parameter was already moved from.
    if (auto* collider = ColliderObject.get())
        if (auto* image = collider->getComponent<platform::Image>()) blockColor = image->color();
}
