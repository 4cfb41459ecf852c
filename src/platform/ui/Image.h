#pragma once
// Image: draws a sprite stretched over its element's rect, multiplied by its colour.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Image : public ComponentOf<Image, Graphic> {
public:
    const Sprite& sprite() const { return _sprite; }
    void setSprite(Sprite sprite);

private:
    Sprite _sprite;
};

} // namespace platform
