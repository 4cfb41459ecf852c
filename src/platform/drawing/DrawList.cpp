/*
 * Works out which screen rectangles changed between two frames' draw lists. dirtyRegions() pairs
 * commands by key, collects the bounds of whatever was added, removed, altered or reordered, and
 * merges rectangles lying close together. An empty result means nothing changed, while nullopt
 * asks for a full redraw, so callers must keep the two apart.
 */
#include "platform/drawing/DrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace platform::drawing {
namespace {

// Rects closer than this are merged: one clipped pass over the list costs more than
// redrawing a thin strip twice.
constexpr float kMergeGap = 8;
// Above this share of the screen a full redraw is no slower and needs no clipping.
constexpr float kFullRedrawShare = 0.7f;

bool sameQuad(const DrawQuad& a, const DrawQuad& b) {
    return a.center == b.center && a.size == b.size && a.rotationDegrees == b.rotationDegrees &&
           a.rasterSize == b.rasterSize;
}

bool sameRun(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.pixelSize == b.pixelSize && a.bold == b.bold && a.align == b.align &&
           a.wrapWidth == b.wrapWidth && a.lineSpacing == b.lineSpacing && a.boxSize == b.boxSize;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool isEmpty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Unites rects until none is within the merge gap of another.
void merge(std::vector<Rect>& rects) {
    // Starts over after each union, because the larger rect may now reach one that was already
    // passed. Each half of the gap is added to one rect, so strips 7 pixels apart merge and strips
    // 8 apart do not. Every union removes a rect, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (overlaps(grown(rects[i], kMergeGap / 2), grown(rects[j], kMergeGap / 2))) {
                    rects[i] = unite(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
}

} // namespace

bool DrawCommand::sameDrawingAs(const DrawCommand& o) const {
    return kind == o.kind && key == o.key && sprite == o.sprite && sameRun(run, o.run) && points == o.points &&
           lineWidth == o.lineWidth &&
           sameQuad(quad, o.quad) && tint == o.tint && clipped == o.clipped && sameRect(clip, o.clip) &&
           sameRect(bounds, o.bounds);
}

// Rounds outwards so partly covered pixels count: x 10.3, width 5.2 and margin 1 span 9.3 to 16.5,
// giving x 9 and width 8. A rect wholly off screen comes back empty.
Rect pixelBounds(const Rect& r, float margin, Vec2 screenSize) {
    const float x0 = std::max(0.0f, std::floor(r.x - margin));
    const float y0 = std::max(0.0f, std::floor(r.y - margin));
    const float x1 = std::min(screenSize.x, std::ceil(r.x + r.width + margin));
    const float y1 = std::min(screenSize.y, std::ceil(r.y + r.height + margin));
    if (!(x1 > x0 && y1 > y0)) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so rects that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

std::optional<std::vector<Rect>> DrawList::dirtyRegions(const DrawList& previous, Vec2 screenSize) const {
    const auto& before = previous._commands;
    std::unordered_map<const void*, std::size_t> indexBefore;
    // A key used twice cannot be paired reliably, so it forces a full redraw; the seen check below
    // does the same for this list. Clip commands have no key and are skipped, as each drawing
    // carries its own clip for comparison.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].key && !indexBefore.emplace(before[i].key, i).second) return std::nullopt;
    std::vector<bool> seen(before.size(), false);
    std::vector<Rect> dirty;
    const auto touch = [&dirty](const Rect& r) {
        if (!isEmpty(r)) dirty.push_back(r);
    };
    // A drawing kept as it was stays clean only while the kept ones stay in their order;
    // one drawn out of order is redrawn, which puts it back on top where it now belongs.
    std::size_t lastKept = 0;
    bool anyKept = false;
    for (const DrawCommand& now : _commands) {
        if (!now.key) continue;
        const auto it = indexBefore.find(now.key);
        if (it == indexBefore.end()) {
            touch(now.bounds);
            continue;
        }
        const std::size_t i = it->second;
        if (seen[i]) return std::nullopt;
        seen[i] = true;
        // With A, B, C before and B, C, A now, B and C are kept at indexes 1 and 2, while A at
        // index 0 falls behind lastKept and is redrawn.
        if (now.sameDrawingAs(before[i]) && (!anyKept || i > lastKept)) {
            lastKept = i;
            anyKept = true;
            continue;
        }
        // The old place needs redrawing too, to uncover what lay beneath.
        touch(before[i].bounds);
        touch(now.bounds);
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].key && !seen[i]) touch(before[i].bounds);
    merge(dirty);
    // Merged rects do not overlap, so their areas add up without counting a pixel twice. On a 1000
    // by 500 screen, more than about 350000 dirty pixels means a full redraw.
    float area = 0;
    for (const Rect& r : dirty)
        area += r.width * r.height;
    if (area > kFullRedrawShare * screenSize.x * screenSize.y) return std::nullopt;
    return dirty;
}

} // namespace platform::drawing
