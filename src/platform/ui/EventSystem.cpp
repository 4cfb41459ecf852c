/*
 * Turns raw pointer inputs into handler calls, following one gesture at a time. press() picks the
 * press, drag and click targets by walking up from the element hit; move() and release() then work
 * on those targets, wherever the pointer is. The gesture lives in `_data`, `_active` and the two
 * target references, and ends in endGesture(). Wheel input stands apart and leaves the gesture
 * alone.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRaycast.h"

namespace platform {
namespace {

// The system constructed last; the destructor clears it only if it still points to the one dying.
EventSystem* g_current = nullptr;

template <class Handler> bool hasHandler(const SceneObject& o) {
    for (auto& c : o.components())
        if (c->isActiveAndEnabled() && componentCast<Handler>(c.get())) return true;
    return false;
}

// Nearest object, from `element` up, with a live component implementing any of Handlers.
template <class... Handlers> SceneObject* findHandlerObject(SceneObject* element) {
    for (SceneObject* o = element; o; o = o->parent())
        if ((hasHandler<Handlers>(*o) || ...)) return o;
    return nullptr;
}

// Calls every live Handler on the object. A handler may deactivate or destroy things, so
// the list is taken first and each component is checked again just before its call.
template <class Handler, class Call> void send(const Ref<SceneObject>& target, Call call) {
    SceneObject* o = target.get();
    if (!o) return;
    std::vector<Ref<Component>> components;
    for (auto& c : o->components())
        if (componentCast<Handler>(c.get())) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) call(*componentCast<Handler>(c));
    }
}

} // namespace

EventSystem::EventSystem() { g_current = this; }

EventSystem* EventSystem::current() {
    return g_current;
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

void EventSystem::route(const std::vector<PointerInput>& inputs) {
    for (const PointerInput& input : inputs)
        handle(input);
}

void EventSystem::handle(const PointerInput& input) {
    // A cancel ends the gesture whichever pointer it names.
    if (input.phase == PointerPhase::Cancel) {
        if (_active) cancel();
        return;
    }
    // Handled before the pointer check, so the wheel works during a drag.
    if (input.phase == PointerPhase::Wheel) {
        scroll(input);
        return;
    }
    // The first pointer down owns the gesture: a second finger is ignored until the first is
    // released or cancelled.
    if (_active && input.pointerId != _data.pointerId) return;
    switch (input.phase) {
    case PointerPhase::Down:
        // A press from the owner without a release in between: the release was lost
        // (the window lost the pointer), so close that gesture first.
        if (_active) release({PointerPhase::Up, input.pointerId, _data.position, {}});
        press(input);
        break;
    case PointerPhase::Move:
        if (_active) move(input);
        break;
    case PointerPhase::Up:
        if (_active) release(input);
        break;
    case PointerPhase::Cancel:
    case PointerPhase::Wheel: break;
    }
}

void EventSystem::press(const PointerInput& input) {
    _active = true;
    _data = PointerEventData{};
    _data.pointerId = input.pointerId;
    _data.position = _data.pressPosition = input.screenPosition;
    SceneObject* element = raycastUi(input.screenPosition);
    _data.pointerCurrentRaycast = element;
    SceneObject* pressObject = findHandlerObject<IPointerDownHandler>(element);
    // With no down handler on the way up, the hit element itself is kept, so its own up or cancel
    // handlers can still be called.
    _data.pointerPress = pressObject ? pressObject : element;
    // Drag and click targets are sought separately: for a button inside a draggable list, the list
    // can take the drag and the button the click.
    _dragObject = findHandlerObject<IDragHandler, IBeginDragHandler>(element);
    _clickObject = findHandlerObject<IPointerClickHandler>(element);
    // Sent last, when the targets are already chosen, since a handler may change the scene.
    send<IPointerDownHandler>(_data.pointerPress, [this](IPointerDownHandler& h) { h.onPointerDown(_data); });
}

void EventSystem::move(const PointerInput& input) {
    _data.delta = input.screenPosition - _data.position;
    _data.position = input.screenPosition;
    // Without a drag target `dragging` stays unset, so a press that wanders off and returns can
    // still click.
    if (!_dragObject) return;
    if (!_data.dragging) {
        // Measured from the press position, so slow movement adds up. The move that reaches the
        // threshold sends both the begin and the first drag.
        if ((_data.position - _data.pressPosition).length() < kDragThresholdPixels) return;
        _data.dragging = true;
        send<IBeginDragHandler>(_dragObject, [this](IBeginDragHandler& h) { h.onBeginDrag(_data); });
    }
    send<IDragHandler>(_dragObject, [this](IDragHandler& h) { h.onDrag(_data); });
}

// The up event goes first, then either the end of the drag or a click, not both.
void EventSystem::release(const PointerInput& input) {
    _data.delta = input.screenPosition - _data.position;
    _data.position = input.screenPosition;
    send<IPointerUpHandler>(_data.pointerPress, [this](IPointerUpHandler& h) { h.onPointerUp(_data); });
    if (_data.dragging) {
        send<IEndDragHandler>(_dragObject, [this](IEndDragHandler& h) { h.onEndDrag(_data); });
    } else if (_clickObject) {
        // The scene is hit-tested again after the up handlers ran. Handler objects are compared,
        // not elements, so pressing a button's label and releasing on its background is a click.
        SceneObject* over = findHandlerObject<IPointerClickHandler>(raycastUi(input.screenPosition));
        if (over == _clickObject.get())
            send<IPointerClickHandler>(_clickObject,
                                       [this](IPointerClickHandler& h) { h.onPointerClick(_data); });
    }
    endGesture();
}

void EventSystem::scroll(const PointerInput& input) {
    SceneObject* element = raycastUi(input.screenPosition);
    const Ref<SceneObject> target(findHandlerObject<IScrollHandler>(element));
    // A local event, so `_data` of a gesture in progress is not overwritten.
    PointerEventData data;
    data.pointerId = input.pointerId;
    data.position = data.pressPosition = input.screenPosition;
    data.pointerCurrentRaycast = element;
    data.wheel = input.wheel;
    send<IScrollHandler>(target, [&data](IScrollHandler& h) { h.onScroll(data); });
}

void EventSystem::cancel() {
    // Copies, because endGesture() drops the drag reference. The gesture is closed before the
    // handlers run, and they get no up, end-drag or click.
    const Ref<SceneObject> press = _data.pointerPress;
    const Ref<SceneObject> drag = _dragObject;
    endGesture();
    send<IPointerCancelHandler>(press, [this](IPointerCancelHandler& h) { h.onPointerCancel(_data); });
    // An object that is both press and drag target is told once.
    if (drag.get() != press.get())
        send<IPointerCancelHandler>(drag, [this](IPointerCancelHandler& h) { h.onPointerCancel(_data); });
}

// `_data` is left as it is: cancel() still passes it to handlers, and the next press replaces it.
void EventSystem::endGesture() {
    _active = false;
    _dragObject.reset();
    _clickObject.reset();
}

} // namespace platform
