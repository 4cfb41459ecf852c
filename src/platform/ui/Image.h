#pragma once
// Image: draws a sprite stretched over its element's rect, multiplied by its colour.
#include "platform/drawing/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image : public ComponentOf<Image, Graphic> {
public:
    const Sprite& sprite() const { return _sprite; }
    void setSprite(Sprite sprite);
    // Shows only this share of the picture (Sprite::radialShare), clamped to 0..1.
    void setRadialShare(float share);
    // A template's picture, whose copies show at any moment: while its element is hidden
    // under a shown parent, the drawer has the renderer keep the picture ready at the size
    // the copies are drawn (Renderer::keepReady).
    bool keptReady() const { return _keptReady; }
    void setKeptReady(bool ready) { _keptReady = ready; }

private:
    Sprite _sprite;
    bool _keptReady = false;
};

} // namespace platform
