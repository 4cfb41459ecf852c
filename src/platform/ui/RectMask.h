#pragma once
// RectMask: clips the drawing and the pointer hits of everything below its object to its
// own rect (axis-aligned on screen). Used by scroll views.
#include "platform/core/Component.h"

namespace platform {

class RectMask : public ComponentOf<RectMask> {};

} // namespace platform
