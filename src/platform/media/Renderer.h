#pragma once
// Renderer: the drawing device the UI walk draws through, one frame at a time:
// beginFrame, sprites, texts and clips in painter's order, endFrame (which presents).
// Every position is in screen pixels with the origin at the bottom-left and y up; an
// implementation that draws y-down flips. Owned by the back-end that made it, which
// outlives the engine; main thread only.
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <string>

namespace platform::media {

// Where a picture lands: its centre and size on screen and its rotation (degrees,
// counter-clockwise on screen). `rasterSize` is the pixel size to rasterize the picture
// at, which stays put while a scale animation runs so the picture is not re-rasterized
// every frame; zero means "the drawn size".
struct DrawQuad {
    Vec2 center;
    Vec2 size;
    float rotationDegrees = 0;
    Vec2 rasterSize;
};

// A block of text laid out in a box of `boxSize` pixels (the element's rect at its
// unscaled size); drawText maps that box onto a quad, so a scale animation stretches the
// laid-out text instead of laying it out again. `wrapWidth` 0 keeps lines unwrapped.
struct TextRun {
    std::string text;
    float pixelSize = 32;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    float wrapWidth = 0;
    float lineSpacing = 1.2f;
    Vec2 boxSize;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color clear) = 0;
    // An empty sprite draws a plain rectangle in the tint.
    virtual void drawSprite(const Sprite& sprite, const DrawQuad& quad, Color tint) = 0;
    virtual void drawText(const TextRun& run, const DrawQuad& box, Color color) = 0;
    // Clips are axis-aligned and nest: each one narrows the one below it.
    virtual void pushClip(Rect screenPixels) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
};

} // namespace platform::media
