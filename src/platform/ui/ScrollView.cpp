/*
 * Scrolls by measuring the content against the viewport, in the viewport's local space, and
 * shifting the content's anchoredPosition. The measure is taken afresh on each call, so a resized
 * content or window needs no notice. Wheel and drag both end in setVerticalNormalizedPosition
 * after clamping to 0..1, which a direct caller may exceed. onBeginDrag records the starting point
 * that onDrag works from.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr float kMinimumRange = 1e-3f;
}

SceneObject& ScrollView::viewportObject() const {
    SceneObject* v = viewport.get();
    return v ? *v : sceneObject();
}

bool ScrollView::measure(Span& span) const {
    SceneObject* c = content.get();
    if (!c) return false;
    const SceneObject& view = viewportObject();
    const Affine2 toView = view.rect().canvasMatrix().inverse() * c->rect().canvasMatrix();
    const Rect r = c->rect().rect();
    float lo = INFINITY, hi = -INFINITY;
    // All four corners are taken because the content may be rotated or scaled relative to the
    // viewport.
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                        Vec2{r.x + r.width, r.y + r.height}}) {
        const float y = toView.apply(corner).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    const Rect v = view.rect().rect();
    // A content 500 high in a viewport 200 high has a range of 300; a zero or negative range means
    // that it fits, and callers then leave it in place.
    span = {lo, v.y, (hi - lo) - v.height};
    return true;
}

float ScrollView::verticalNormalizedPosition() const {
    Span s;
    if (!measure(s) || s.range < kMinimumRange) return 1;
    return (s.viewMin - s.contentMin) / s.range;
}

void ScrollView::setVerticalNormalizedPosition(float position) {
    Span s;
    if (!measure(s) || s.range < kMinimumRange || !std::isfinite(position)) return;
    moveContent((s.viewMin - position * s.range) - s.contentMin);
}

void ScrollView::scrollBy(float units) {
    Span s;
    if (!measure(s) || s.range < kMinimumRange || !std::isfinite(units)) return;
    // Clamped before the step is added, so an over-scrolled 1.2 counts as 1 and a step of -0.1
    // gives 0.9, not 1.1.
    const float now = std::clamp((s.viewMin - s.contentMin) / s.range, 0.0f, 1.0f);
    setVerticalNormalizedPosition(std::clamp(now + units / s.range, 0.0f, 1.0f));
}

float ScrollView::viewHeight() const { return viewportObject().rect().rect().height; }

void ScrollView::onScroll(PointerEventData& data) { scrollBy(data.wheel.y * wheelStep); }

void ScrollView::moveContent(float viewportDy) {
    SceneObject* c = content.get();
    if (!c || viewportDy == 0) return;
    // The shift goes through canvas space into the space of the content's parent, where
    // anchoredPosition is measured; applyVector leaves translation out.
    const Vec2 canvasDelta = viewportObject().rect().canvasMatrix().applyVector({0, viewportDy});
    const Affine2 parent = c->parent() ? c->parent()->rect().canvasMatrix() : Affine2{};
    const Vec2 local = parent.inverse().applyVector(canvasDelta);
    c->rect().setAnchoredPosition(c->rect().anchoredPosition() + local);
}

void ScrollView::onBeginDrag(PointerEventData& data) {
    Span s;
    _dragging = measure(s);
    _dragStartPointer = data.position;
    _dragStartContentMin = s.contentMin;
}

void ScrollView::onDrag(PointerEventData& data) {
    Span s;
    if (!_dragging || !measure(s) || s.range < kMinimumRange) return;
    const Vec2 canvasOffset = (data.position - _dragStartPointer) / Canvas::scaleFactor();
    const float dy = viewportObject().rect().canvasMatrix().inverse().applyVector(canvasOffset).y;
    // Counted from the drag's start, not from the last event, so a pointer that went past an end
    // and returns finds the content where it held it.
    const float wanted = (s.viewMin - (_dragStartContentMin + dy)) / s.range;
    setVerticalNormalizedPosition(std::clamp(wanted, 0.0f, 1.0f));
}

void ScrollView::onEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollView::remapRefs(const RefRemap& remap) {
    remap(content);
    remap(viewport);
}

} // namespace platform
