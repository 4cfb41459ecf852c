#pragma once
// The picture behind both scenes. It covers a window of any shape: cut to the window's
// aspect rather than stretched; made of gradients and faint shapes, it is kept at half its
// drawn size (Sprite::soft). Plain value; any thread.
#include "platform/drawing/Sprite.h"

namespace scenes {

inline platform::Sprite backgroundPicture() {
    platform::Sprite picture{"ui/background.svg", true};
    picture.soft = true;
    return picture;
}

} // namespace scenes
