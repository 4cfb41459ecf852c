#pragma once
// Pointer events as the UI event system delivers them, and the handler interfaces that
// components implement (by multiple inheritance next to their Component base) to receive
// them. One PointerEventData lives for one gesture, from press to release, and is owned by
// the EventSystem; handlers get it by reference during the call only. Main thread only.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class SceneObject;

struct PointerEventData {
    Vec2 position;      // screen pixels, origin bottom-left, y up
    Vec2 pressPosition; // where the gesture's press happened
    Vec2 delta;         // movement since the previous event of this gesture, pixels
    int pointerId = 0;
    Ref<SceneObject> pointerCurrentRaycast; // the UI element under the pointer when pressed
    Ref<SceneObject> pointerPress;          // the object that took the press
    bool dragging = false;
    // Pressed through the focus ring (a key or a gamepad button): no pointer, so the
    // positions mean nothing.
    bool byNavigation = false;
    Vec2 wheel; // a wheel turn: notches, y > 0 away from the player
};

class IPointerDownHandler {
public:
    virtual void onPointerDown(PointerEventData& data) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void onPointerUp(PointerEventData& data) = 0;

protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
public:
    virtual void onPointerClick(PointerEventData& data) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void onBeginDrag(PointerEventData& data) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
public:
    virtual void onDrag(PointerEventData& data) = 0;

protected:
    ~IDragHandler() = default;
};

// The gesture ended without a release (the window lost the pointer): whatever the press
// or the drag started is undone. Sent to the press object and, when another, the drag object.
class IPointerCancelHandler {
public:
    virtual void onPointerCancel(PointerEventData& data) = 0;

protected:
    ~IPointerCancelHandler() = default;
};

// The mouse's wheel turned over the element: sent to the nearest object, from the element
// under the pointer up, with a live handler, apart from any gesture (PointerEventData::wheel).
class IScrollHandler {
public:
    virtual void onScroll(PointerEventData& data) = 0;

protected:
    ~IScrollHandler() = default;
};

class IEndDragHandler {
public:
    virtual void onEndDrag(PointerEventData& data) = 0;

protected:
    ~IEndDragHandler() = default;
};

} // namespace platform
