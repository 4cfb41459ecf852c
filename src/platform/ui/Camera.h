#pragma once
// Camera: the fixed view of the game's world, which is the canvas seen from the front.
// World units are canvas units / 100 with the origin at the canvas centre (see
// RectTransform), so the conversions follow the canvas scale factor. Main thread only.
#include "platform/core/Math.h"

namespace platform {

class Camera {
public:
    Camera() = delete;

    // Screen pixels (origin bottom-left, y up) to a world point at depth 0.
    static Vec3 screenToWorld(Vec2 screenPixels);
    // World point to screen pixels; z is ignored.
    static Vec2 worldToScreen(Vec3 worldPoint);
};

} // namespace platform
