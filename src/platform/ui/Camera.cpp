/*
 * Converts between screen pixels and world points by way of canvas units, using the window size at
 * the moment of the call.
 */
#include "platform/ui/Camera.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Vec3 Camera::screenToWorld(Vec2 screenPixels) {
    const Vec2 c = Canvas::screenToCanvas(screenPixels) / RectTransform::kCanvasUnitsPerWorldUnit;
    return {c.x, c.y, 0};
}

Vec2 Camera::worldToScreen(Vec3 worldPoint) {
    return Canvas::canvasToScreen(worldPoint.xy() * RectTransform::kCanvasUnitsPerWorldUnit);
}

} // namespace platform
