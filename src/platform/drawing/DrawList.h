#pragma once
// DrawList: one frame's drawing as the UI walk produced it, in painter's order, with the
// screen pixels each drawing covers. Comparing it with the previous frame's list tells
// which parts of the screen changed, so a renderer that keeps the last frame redraws only
// those. Plain value, built and owned by the UiDrawer; main thread only.
#include "platform/core/Math.h"
#include "platform/drawing/Renderer.h"

#include <optional>
#include <vector>

namespace platform::drawing {

struct DrawCommand {
    enum class Kind { Sprite, Text, Polyline, PushClip, PopClip };
    Kind kind = Kind::Sprite;
    // The graphic drawn, matched across frames; null for clips.
    const void* key = nullptr;
    Sprite sprite;
    TextRun run;
    DrawQuad quad;
    Color tint;
    // A polyline's points (screen pixels) and width in pixels.
    std::vector<Vec2> points;
    float lineWidth = 0;
    // A pushed clip's rect; for a drawing, the intersection of the clips around it.
    Rect clip;
    bool clipped = false;
    // Whole screen pixels (y up) the drawing may touch; empty when nothing shows.
    Rect bounds;

    bool sameDrawingAs(const DrawCommand& other) const;
};

class DrawList {
public:
    void clear() { _commands.clear(); }
    void add(DrawCommand command) { _commands.push_back(std::move(command)); }
    const std::vector<DrawCommand>& commands() const { return _commands; }

    // The screen rectangles (whole pixels, y up, merged, never overlapping the others'
    // merge margin) whose pixels may differ between `previous` and this list; nullopt
    // when redrawing everything is cheaper or the lists cannot be matched.
    std::optional<std::vector<Rect>> dirtyRegions(const DrawList& previous, Vec2 screenSize) const;

private:
    std::vector<DrawCommand> _commands;
};

// Whole pixels covering `r` grown by `margin` on each side, cut to the screen.
Rect pixelBounds(const Rect& r, float margin, Vec2 screenSize);
bool overlaps(const Rect& a, const Rect& b);
// The common part of two rects; empty (all zero) when they do not overlap.
Rect intersection(const Rect& a, const Rect& b);

} // namespace platform::drawing
