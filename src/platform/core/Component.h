#pragma once
// Component: behaviour attached to a scene object. The engine calls, in this order of a
// life: awake() when the object first becomes live and active, onEnable()/onDisable() as it
// becomes active or inactive, start() once before its first update and before it is first
// drawn, update() every frame while active (a still game rests between frames: see
// Application::requestFrame), onDestroy() when it is destroyed (end of frame).
// Application focus and pause events reach every live component, and so does the notice that
// the application closes (the window closed, a quit signal), before the focus loss and pause
// that closing brings. Routines and delayed
// calls started by a component belong to it: they stop when it is destroyed or its object
// is deactivated. Owned by its scene object; main thread only.
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class SceneObject;
class RectTransform;

// Old -> new object pairs made by copying a subtree; components rewrite their Ref fields
// through it so that links inside the original point inside the copy.
class RefRemap {
public:
    void add(const Object* from, Object* to) { _map[from] = to; }
    template <class T> void operator()(Ref<T>& ref) const {
        if (T* target = ref.get()) {
            auto it = _map.find(static_cast<const Object*>(target));
            if (it != _map.end()) ref.reset(dynamic_cast<T*>(it->second));
        }
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& sceneObject() const { return *_owner; }
    RectTransform& rectTransform() const;
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return _started; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    virtual std::unique_ptr<Component> clone() const = 0;
    // The number of the concrete class, counted from 0 in the order classes are first met;
    // what componentCast reads its answers by.
    virtual std::size_t typeNumber() const = 0;
    virtual void remapRefs(const RefRemap& /*remap*/) {}

    // Runs the routine at once up to its first wait; it then goes on inside the frame loop.
    // Logs and drops it when the object is not active.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Calls `call` after `delaySeconds` of game time (a delayed call by name).
    void invoke(std::string name, float delaySeconds, std::function<void()> call);
    bool isInvoking(std::string_view name) const;
    void cancelInvoke(std::string_view name);

private:
    friend class SceneObject;
    friend class Engine;

    // The one place a component's life moves on. Brings it in line with whether its object
    // is live and active in the hierarchy: woken the first time it is, then enabled while it
    // is and the component is enabled, disabled otherwise (its routines stop when the object
    // went inactive, not when only the component was disabled). `self` may read absent
    // after any callback.
    static void settleLife(const Ref<Component>& self, bool objectActive, bool stopRoutinesOnDisable);
    // Disabled, its routines and delayed calls stopped, then destroyed if it was ever woken.
    static void endLife(const Ref<Component>& self);
    // The first run, once.
    void runStart();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false; // onEnable has run and onDisable has not
    bool _started = false;
};

namespace detail {
std::size_t nextComponentTypeNumber();
template <class Derived> std::size_t componentTypeNumber() {
    static const std::size_t number = nextComponentTypeNumber();
    return number;
}
} // namespace detail

// Base for concrete components: gives them a settings-copying clone() and their class's number.
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::size_t typeNumber() const override { return detail::componentTypeNumber<Derived>(); }
};

} // namespace platform
