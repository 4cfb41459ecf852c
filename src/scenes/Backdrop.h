#pragma once
// The picture behind both scenes. It covers a window of any shape: cut to the window's
// aspect rather than stretched. Plain value; any thread.
#include "platform/drawing/Sprite.h"

namespace scenes {

inline platform::Sprite backgroundPicture() { return {"ui/background.svg", true}; }

} // namespace scenes
