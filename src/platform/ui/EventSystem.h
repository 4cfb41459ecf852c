#pragma once
// EventSystem: turns the frame's raw pointer input into press, drag and release calls on
// the UI's handler components (see PointerEvents.h). One pointer owns a gesture: the
// first to go down; others are ignored until it is released.
//   press:   hit-test the UI (raycastUi); the press goes to the nearest object, from the hit
//            element up its ancestors, with an IPointerDownHandler (all of that object's
//            down handlers get it). The drag and click handlers are chosen the same way now.
//   move:    once the pointer is kDragThresholdPixels from the press and a drag handler
//            exists, onBeginDrag, then onDrag on that and every later move.
//   release: onPointerUp to the press object wherever the pointer is; onEndDrag if a drag
//            began; otherwise onPointerClick if the pointer is still over the element that
//            takes the click.
//   wheel:   onScroll to the nearest object with an IScrollHandler, from the element under
//            the pointer up; a gesture under way goes on undisturbed.
//   cancel:  (the window lost the pointer) onPointerCancel to the press object and the drag
//            object; no release, end of drag or click. The next press starts afresh.
// Handlers on inactive or disabled components are skipped. Every engine owns one among its
// modules (EngineModules) and routes each frame's pointer input through it. Main thread only.
#include "platform/core/Input.h"
#include "platform/ui/PointerEvents.h"

#include <memory>
#include <vector>

namespace platform {

class Component;
class SceneObject;

class EventSystem {
public:
    static constexpr float kDragThresholdPixels = 10.0f;

    // The running engine's event system, or null when no engine runs.
    static EventSystem* current();

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void route(const std::vector<PointerInput>& inputs);
    void handle(const PointerInput& input);

    bool pressed() const { return _active; }
    const PointerEventData& eventData() const { return _data; }

private:
    void press(const PointerInput& input);
    void move(const PointerInput& input);
    void release(const PointerInput& input);
    void cancel();
    void endGesture();
    static void scroll(const PointerInput& input);

    PointerEventData _data;
    Ref<SceneObject> _dragObject;
    Ref<SceneObject> _clickObject;
    bool _active = false;
};

} // namespace platform
