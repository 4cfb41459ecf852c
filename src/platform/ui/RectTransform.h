#pragma once
// RectTransform: where a scene object sits on the canvas. Every scene object has one.
// Layout follows the usual anchor model: the anchors pick a region of the parent's rect,
// the pivot is the point that anchoredPosition places relative to the anchors, and
// sizeDelta adds to the anchors' span. Positions are in canvas units (the reference
// resolution's); "world" positions are canvas units / kCanvasUnitsPerWorldUnit with the
// origin at the canvas centre. Owned by its scene object; main thread only.
#include "platform/core/Math.h"

namespace platform {

class SceneObject;

class RectTransform {
public:
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

    explicit RectTransform(SceneObject& owner) : _owner(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;
    // Copies the layout values, not the owner.
    void copyLayoutFrom(const RectTransform& other);

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 anchoredPosition() const { return _anchoredPosition; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    Vec3 localScale() const { return _localScale; }
    Vec3 localEulerAngles() const { return {0, 0, _rotationZ}; }

    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    void setAnchoredPosition(Vec2 position);
    void setSizeDelta(Vec2 size);
    void setLocalScale(Vec3 scale);
    void setLocalEulerAngles(Vec3 degrees); // only the in-plane angle (z) is used
    // A scale that a layout sets and that rests while the window keeps its size (a play
    // area fitted to the window): what is drawn under it is rasterized at the size this
    // scale gives it, where an animated scale is rasterized at the next raster step above
    // and drawn scaled from that (UiDrawer).
    void setLayoutScale(bool layout) { _layoutScale = layout; }
    bool layoutScale() const { return _layoutScale; }

    // Fixed-size element centred on a point of the parent (anchors and pivot at the middle).
    void setCentered(Vec2 position, Vec2 size);
    // Stretches over the whole parent rect, with optional insets.
    void setStretched(float left = 0, float bottom = 0, float right = 0, float top = 0);

    Vec2 size() const;           // this element's width and height
    Rect rect() const;           // in local space: the pivot is the origin
    Vec2 localPosition() const;  // the pivot, in the parent's local space
    Affine2 localMatrix() const; // local space -> parent's local space
    Affine2 canvasMatrix() const; // local space -> canvas space

    Vec2 canvasPosition() const { return canvasMatrix().apply({0, 0}); }
    void setCanvasPosition(Vec2 position);
    Vec3 position() const; // world position of the pivot
    void setPosition(Vec3 worldPosition);

    SceneObject& sceneObject() const { return *_owner; }

private:
    Rect parentRect() const;
    void touch();

    SceneObject* _owner;
    Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{}, _sizeDelta{100, 100};
    Vec3 _localScale{1, 1, 1};
    float _rotationZ = 0;
    bool _layoutScale = false;
};

} // namespace platform
