/*
 * Computes the screen rects that turned quads and polylines cover, and supplies the fallback that
 * draws a polyline as one rotated rectangle per segment.
 */
#include "platform/drawing/Renderer.h"

#include <cmath>

namespace platform::drawing {

// Projects both sides onto each axis; absolute values make every quadrant work alike. A 100 by 20
// quad turned 90 degrees covers about 20 by 100.
Rect quadBounds(const DrawQuad& quad) {
    const float radians = quad.rotationDegrees * 3.14159265358979f / 180.0f;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const float w = quad.size.x * c + quad.size.y * s, h = quad.size.x * s + quad.size.y * c;
    return {quad.center.x - w / 2, quad.center.y - h / 2, w, h};
}

Rect polylineBounds(const std::vector<Vec2>& points, float width) {
    if (points.empty()) return {};
    Vec2 lo = points.front(), hi = points.front();
    for (Vec2 p : points) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    // A mitred corner reaches at most twice the half width beyond its point.
    const float reach = width;
    return {lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach};
}

void Renderer::drawPolyline(const std::vector<Vec2>& points, float width, Color color) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        const Vec2 d{b.x - a.x, b.y - a.y};
        DrawQuad quad;
        quad.center = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        // Half a width is added at each end to cover the corners: (0,0) to (30,40) at width 4
        // gives 54 by 4. Fewer than two points draw nothing.
        quad.size = {std::sqrt(d.x * d.x + d.y * d.y) + width, width};
        quad.rotationDegrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f;
        drawSprite(Sprite{}, quad, color);
    }
}

} // namespace platform::drawing
