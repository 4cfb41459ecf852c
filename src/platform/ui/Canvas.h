#pragma once
// Canvas: the UI's coordinate system. Layout is authored in canvas units at a portrait
// reference resolution; the canvas scale factor (screen pixels per unit) makes the
// reference area fit the window, and the canvas grows in the other direction so
// stretched elements fill the whole window. Canvas space has its origin at the window
// centre, y up. The component marks a UI root; the conversions are static. Main thread.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
public:
    static void setReferenceResolution(Vec2 units);
    static Vec2 referenceResolution();
    static Vec2 screenSizePixels();
    static float scaleFactor();
    static Vec2 canvasSize();
    static Vec2 screenToCanvas(Vec2 screenPixels);
    static Vec2 canvasToScreen(Vec2 canvasUnits);

    // The scale factor of this canvas (all canvases share the window).
    float getScaleFactor() const { return scaleFactor(); }
};

} // namespace platform
