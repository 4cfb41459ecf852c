#pragma once
// ScrollView: a vertically scrolling area. `content` (usually a child of the viewport,
// taller than it) moves up and down behind `viewport`, which defaults to the scroll
// view's own object and should carry a RectMask so the content is clipped to it. Dragging
// anywhere inside moves the content with the finger (canvas units = pixels / the canvas
// scale factor), held between the top and the bottom; the mouse's wheel over it moves the
// content by wheelStep units a notch. Elements below it that take drags themselves keep the
// drag from reaching it. Owned by its scene object; main thread only.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class SceneObject;

class ScrollView : public ComponentOf<ScrollView>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<SceneObject> content;
    Ref<SceneObject> viewport; // absent: this object
    float wheelStep = 100; // viewport units a notch of the wheel moves the content

    // 1 = content's top at the viewport's top, 0 = its bottom at the viewport's bottom.
    // Content no taller than the viewport cannot scroll and reads 1.
    float verticalNormalizedPosition() const;
    // Places the content exactly at `position`, also outside 0..1: that over-scrolls past
    // the end by that share of the scroll range (and reads back as set), so a caller that
    // steps below 0 sees it got there. Dragging brings the content back within the ends.
    void setVerticalNormalizedPosition(float position);
    // Moves the view `units` (viewport units) towards the content's top (negative: towards
    // its bottom), held between the ends; an over-scrolled view comes back within them.
    void scrollBy(float units);
    // The viewport's height, in its own units: what a page of scrolling moves.
    float viewHeight() const;

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void onScroll(PointerEventData& data) override;
    void remapRefs(const RefRemap& remap) override;

private:
    struct Span {
        float contentMin = 0, viewMin = 0, range = 0; // viewport-local y
    };
    SceneObject& viewportObject() const;
    bool measure(Span& span) const; // false when there is no content
    void moveContent(float viewportDy);

    Vec2 _dragStartPointer;
    float _dragStartContentMin = 0;
    bool _dragging = false;
};

} // namespace platform
