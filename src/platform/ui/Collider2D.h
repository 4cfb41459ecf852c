#pragma once
// Collider2D: a box for the 2D point hit-test (Physics2D::overlapPoint), the element's own
// rect unless `sizeOverride` gives another size (in the element's units, centred on its
// rect). It follows the element's transform. Owned by its scene object; main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

#include <optional>

namespace platform {

class Collider2D : public ComponentOf<Collider2D> {
public:
    std::optional<Vec2> sizeOverride;

    // The box in the element's local space.
    Rect box() const;
    bool containsWorldPoint(Vec3 worldPoint) const;
};

} // namespace platform
