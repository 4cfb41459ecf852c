#pragma once
// Physics2D: point queries over the scene's 2D colliders, in world units (canvas units /
// 100, origin at the canvas centre; see RectTransform). Objects waiting for destruction at
// the end of the frame still count, as everything else of theirs does. Reads the running
// engine's scene; main thread only.
#include "platform/core/Math.h"

#include <vector>

namespace platform {

class Collider2D;

class Physics2D {
public:
    Physics2D() = delete;

    // The first collider, in hierarchy order, of an active live object that is enabled and
    // contains the point; null if none does. z is ignored.
    static Collider2D* overlapPoint(Vec3 worldPoint);
    // Every such collider, in hierarchy order.
    static std::vector<Collider2D*> overlapPointAll(Vec3 worldPoint);
};

} // namespace platform
