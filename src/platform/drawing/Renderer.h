#pragma once
// Renderer: the drawing device the UI walk draws through, one frame at a time:
// beginFrame, sprites, texts and clips in painter's order, endFrame (which presents).
// A renderer that keeps the last frame may instead begin a partial frame, in which only
// the given regions are cleared and drawn again (the caller clips each pass to one).
// Every position is in screen pixels with the origin at the bottom-left and y up; an
// implementation that draws y-down flips. Owned by the back-end that made it, which
// outlives the engine; main thread only.
#include "platform/core/Math.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/TextAlign.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::drawing {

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

// The screen-aligned rect a (possibly turned) quad covers.
Rect quadBounds(const DrawQuad& quad);
// The screen-aligned rect a polyline of that width may touch, its corners included.
Rect polylineBounds(const std::vector<Vec2>& points, float width);

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color clear) = 0;
    // Keeps the last frame and clears only `regions` (whole screen pixels, not
    // overlapping); false, with nothing begun, when there is no kept frame of this size.
    virtual bool beginPartialFrame(Color clear, const std::vector<Rect>& regions) {
        (void)clear;
        (void)regions;
        return false;
    }
    // The screen rect drawText(run, box, ...) may touch, for telling what a frame changed.
    virtual Rect textBounds(const TextRun& run, const DrawQuad& box) {
        (void)run;
        return quadBounds(box);
    }
    // The size in pixels that drawText lays `run` out at, before it is fitted to a box;
    // none when this renderer has no font to tell.
    virtual std::optional<Vec2> textSize(const TextRun& run) {
        (void)run;
        return std::nullopt;
    }
    // Told of every picture of a whole frame before any of it is drawn, so a renderer can make
    // the pictures it lacks side by side instead of one after the other as they are drawn.
    virtual void prepareSprite(const Sprite& sprite, const DrawQuad& quad) {
        (void)sprite;
        (void)quad;
    }
    // A picture that may be drawn at `quad` in any coming frame (a template whose copies show
    // at any moment), told again at every frame: a renderer that makes pictures ahead has it
    // ready over the next frames, so the frame that first draws it makes nothing.
    virtual void keepReady(const Sprite& sprite, const DrawQuad& quad) {
        (void)sprite;
        (void)quad;
    }
    // An empty sprite draws a plain rectangle in the tint.
    virtual void drawSprite(const Sprite& sprite, const DrawQuad& quad, Color tint) = 0;
    virtual void drawText(const TextRun& run, const DrawQuad& box, Color color) = 0;
    // A line `width` pixels wide through `points` (screen pixels, y up), joined at its
    // corners. By default each segment is a turned plain rectangle (drawSprite); a renderer
    // that can draw triangles joins them without gaps or overlaps.
    virtual void drawPolyline(const std::vector<Vec2>& points, float width, Color color);
    // Clips are axis-aligned and nest: each one narrows the one below it.
    virtual void pushClip(Rect screenPixels) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
};

} // namespace platform::drawing
