/*
 * Turns anchors, pivot, offset and size into rects and matrices, and positions back into offsets.
 * Nothing derived is stored: a size is worked out from the parent's rect, which asks its own
 * parent, up to the canvas, so a change higher up shows at the next read. Edits to the layout
 * values end in touch(), which marks the change. Canvas and world positions are set by solving for
 * anchoredPosition, leaving the anchors as they are.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Changes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::copyLayoutFrom(const RectTransform& o) {
    _anchorMin = o._anchorMin;
    _anchorMax = o._anchorMax;
    _pivot = o._pivot;
    _anchoredPosition = o._anchoredPosition;
    _sizeDelta = o._sizeDelta;
    _localScale = o._localScale;
    _rotationZ = o._rotationZ;
    _layoutScale = o._layoutScale;
    touch();
}

void RectTransform::touch() { markChanged(); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    touch();
}
void RectTransform::setPivot(Vec2 pivot) {
    _pivot = pivot;
    touch();
}
void RectTransform::setAnchoredPosition(Vec2 position) {
    // Writing the same position again marks no change, so it causes no redraw by itself.
    if (_anchoredPosition == position) return;
    _anchoredPosition = position;
    touch();
}
void RectTransform::setSizeDelta(Vec2 size) {
    _sizeDelta = size;
    touch();
}
void RectTransform::setLocalScale(Vec3 scale) {
    if (_localScale == scale) return;
    _localScale = scale;
    touch();
}
void RectTransform::setLocalEulerAngles(Vec3 degrees) {
    if (_rotationZ == degrees.z) return;
    _rotationZ = degrees.z;
    touch();
}

void RectTransform::setCentered(Vec2 position, Vec2 size) {
    _anchorMin = _anchorMax = _pivot = {0.5f, 0.5f};
    _anchoredPosition = position;
    _sizeDelta = size;
    touch();
}

void RectTransform::setStretched(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 200 wide, sizeDelta.x is -40 and the width 160; the
    // centre moves by (10 - 30) / 2 = -10, which leaves exactly those insets.
    _sizeDelta = {-(left + right), -(bottom + top)};
    _anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    touch();
}

Rect RectTransform::parentRect() const {
    // A root object is laid out in the canvas itself, a rect centred on the origin.
    if (SceneObject* parent = _owner->parent()) return parent->rect().rect();
    const Vec2 canvas = Canvas::canvasSize();
    return {-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
}

Vec2 RectTransform::size() const {
    const Rect p = parentRect();
    return {p.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            p.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::localPosition() const {
    const Rect p = parentRect();
    const Vec2 anchorMin{p.x + p.width * _anchorMin.x, p.y + p.height * _anchorMin.y};
    const Vec2 anchorMax{p.x + p.width * _anchorMax.x, p.y + p.height * _anchorMax.y};
    // The pivot also picks the point between the anchors from which anchoredPosition counts; when
    // both anchors coincide, it is that one point whatever the pivot.
    const Vec2 reference{lerp(anchorMin.x, anchorMax.x, _pivot.x), lerp(anchorMin.y, anchorMax.y, _pivot.y)};
    return reference + _anchoredPosition;
}

Affine2 RectTransform::localMatrix() const {
    // Applied right to left: scale, then rotation, both about the pivot at the origin, then the
    // move. Another order would shift the pivot away from localPosition().
    return Affine2::translation(localPosition()) * Affine2::rotationDegrees(_rotationZ) *
           Affine2::scaling({_localScale.x, _localScale.y});
}

Affine2 RectTransform::canvasMatrix() const {
    Affine2 m = localMatrix();
    for (SceneObject* p = _owner->parent(); p; p = p->parent()) m = p->rect().localMatrix() * m;
    return m;
}

void RectTransform::setCanvasPosition(Vec2 position) {
    const Affine2 parent = _owner->parent() ? _owner->parent()->rect().canvasMatrix() : Affine2{};
    const Vec2 local = parent.inverse().apply(position);
    // localPosition() is a reference point plus anchoredPosition, and the reference does not
    // depend on the offset, so adding the missing distance lands the pivot exactly on the target.
    setAnchoredPosition(_anchoredPosition + (local - localPosition()));
}

Vec3 RectTransform::position() const {
    const Vec2 c = canvasPosition();
    return {c.x / kCanvasUnitsPerWorldUnit, c.y / kCanvasUnitsPerWorldUnit, 0};
}

void RectTransform::setPosition(Vec3 worldPosition) {
    setCanvasPosition({worldPosition.x * kCanvasUnitsPerWorldUnit, worldPosition.y * kCanvasUnitsPerWorldUnit});
}

} // namespace platform
