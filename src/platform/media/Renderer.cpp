/*
 * Finds the upright box around a turned rectangle by projecting its sides onto the screen axes.
 */
#include "platform/media/Renderer.h"

#include <cmath>

namespace platform::media {

Rect quadBounds(const DrawQuad& quad) {
    const float radians = quad.rotationDegrees * 3.14159265358979f / 180.0f;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    // A 100 by 20 quad turned 90 degrees gives w = 20 and h = 100.
    const float w = quad.size.x * c + quad.size.y * s, h = quad.size.x * s + quad.size.y * c;
    return {quad.center.x - w / 2, quad.center.y - h / 2, w, h};
}

} // namespace platform::media
