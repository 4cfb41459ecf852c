/*
 * Works out each conversion afresh from the window size and one shared reference resolution, so a
 * resize needs no update call.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {
namespace {
Vec2 g_reference{720, 1280};
}

void Canvas::setReferenceResolution(Vec2 units) { g_reference = units; }
Vec2 Canvas::referenceResolution() { return g_reference; }

Vec2 Canvas::screenSizePixels() {
    if (Engine* engine = Engine::currentOrNull()) {
        const Vec2 s = engine->backend().screenSizePixels();
        if (s.x > 0 && s.y > 0) return s;
    }
    return g_reference;
}

// The smaller ratio wins: a 1440x1280 window at reference 720x1280 gives min(2, 1) = 1, and so a
// canvas 1440 units wide.
float Canvas::scaleFactor() {
    const Vec2 s = screenSizePixels();
    return std::min(s.x / g_reference.x, s.y / g_reference.y);
}

Vec2 Canvas::canvasSize() { return screenSizePixels() / scaleFactor(); }

Vec2 Canvas::screenToCanvas(Vec2 px) { return (px - screenSizePixels() / 2) / scaleFactor(); }

Vec2 Canvas::canvasToScreen(Vec2 units) { return units * scaleFactor() + screenSizePixels() / 2; }

} // namespace platform
