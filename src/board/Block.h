#pragma once
// Block: the component on the root of every piece. Holds the piece's weight in the random
// draw, its shape and its colour name; a copy takes its colour from the dark theme table
// when it is created and paints its cells before it is first drawn.
#include "board/BlockColorName.h"
#include "board/BlockShape.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace platform {
class Image;
}

class Block : public platform::ComponentOf<Block> {
public:
    int blockProbability = 1;
    BlockShape ObjectDetails;
    platform::Vec3 _origionalScale{1, 1, 1};
    platform::Ref<platform::SceneObject> _container;
    BlockColorName _blockColorName = BlockColorName::RED;
    colorData DarkColorData;
    colorData LightColorData;

    void awake() override;
    void start() override;
    void remapRefs(const platform::RefRemap& remap) override;

    // Eases the cell container back to its resting scale (a piece returning to the tray).
    void ResetScaling();
    // Gives every cell of the piece `color`, and the piece's details with it.
    void paint(platform::Color color);
    // The pictures of the piece's cells.
    std::vector<platform::Image*> cellImages() const;
};
