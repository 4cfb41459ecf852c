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

private:
    Sprite _sprite;
};

} // namespace platform
