/*
 * Hit-tests a world point by carrying it back into the element's local space, so a rotated element
 * needs no special case.
 */
#include "platform/ui/Collider2D.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace platform {

Rect Collider2D::box() const {
    const Rect r = rectTransform().rect();
    if (!sizeOverride) return r;
    const Vec2 c = r.center();
    return {c.x - sizeOverride->x / 2, c.y - sizeOverride->y / 2, sizeOverride->x, sizeOverride->y};
}

bool Collider2D::containsWorldPoint(Vec3 worldPoint) const {
    const Affine2 m = rectTransform().canvasMatrix();
    // An element scaled to nothing has no inverse matrix and cannot be hit.
    if (std::fabs(m.determinant()) < 1e-12f) return false;
    const Vec2 canvas = worldPoint.xy() * RectTransform::kCanvasUnitsPerWorldUnit;
    return box().contains(m.inverse().apply(canvas));
}

} // namespace platform
