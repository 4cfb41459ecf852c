/*
 * Moves a component through its life and hands its routines and delayed calls to the engine's
 * scheduler. settleLife and endLife compare the wanted state with the flags and make only the
 * callbacks that are due, so repeated calls do no harm. Stopping and asking work without an
 * engine; starting a routine or a delayed call needs one.
 */
#include "platform/core/Component.h"

#include "platform/core/Changes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

Component::~Component() {
    if (auto* engine = Engine::currentOrNull()) {
        engine->scheduler().stopAllOf(*this);
        engine->scheduler().cancelInvokesOf(*this);
    }
}

namespace detail {
// Numbers run 0, 1, 2 without gaps, so componentCast can use them as vector indexes.
std::size_t nextComponentTypeNumber() {
    static std::size_t next = 0;
    return next++;
}
} // namespace detail

RectTransform& Component::rectTransform() const { return _owner->rect(); }

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    markChanged(); // an enabled graphic is drawn, a disabled one is not
    markStructureChanged();
    // Off a live, active object only the flag is kept; settleLife reads it later.
    if (!_owner || !_owner->isLive() || !_owner->activeInHierarchy()) return;
    settleLife(Ref<Component>(this), true, false);
}

void Component::settleLife(const Ref<Component>& self, bool objectActive, bool stopRoutinesOnDisable) {
    Component* c = self.get();
    if (!c) return;
    if (objectActive && !c->_awoken) {
        c->_awoken = true;
        c->awake();
        // awake() may have destroyed the component, which leaves `c` dangling.
        if (!self) return;
    }
    // Read after awake(): if that called setEnabled(false), live is false, equals _live, and
    // onEnable() never runs.
    const bool live = objectActive && c->_enabled;
    if (live == c->_live) return;
    // Set before the callback, so an onEnable() that disables its own component gets its
    // onDisable() from the nested call.
    c->_live = live;
    if (live) {
        c->onEnable();
        return;
    }
    c->onDisable();
    if (stopRoutinesOnDisable && self) c->stopAllRoutines();
}

void Component::endLife(const Ref<Component>& self) {
    Component* c = self.get();
    if (!c) return;
    if (c->_live) {
        c->_live = false;
        c->onDisable();
    }
    c->stopAllRoutines();
    if (auto* engine = Engine::currentOrNull()) engine->scheduler().cancelInvokesOf(*c);
    if (c->_awoken) {
        // Cleared first, so a second endLife cannot repeat onDestroy().
        c->_awoken = false;
        c->onDestroy();
    }
}

void Component::runStart() {
    if (_started) return;
    // Never cleared here, so enabling again does not start again.
    _started = true;
    start();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _owner && _owner->isLive() && _owner->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    if (!_owner || !_owner->isLive() || !_owner->activeInHierarchy()) {
        logLine("A routine could not start: '" + (_owner ? _owner->name() : std::string("?")) +
                "' is not active");
        return 0;
    }
    return Engine::current().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (auto* engine = Engine::currentOrNull()) engine->scheduler().stop(id);
}

void Component::stopAllRoutines() {
    if (auto* engine = Engine::currentOrNull()) engine->scheduler().stopAllOf(*this);
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> call) {
    Engine::current().scheduler().invoke(*this, std::move(name), delaySeconds, std::move(call));
}

bool Component::isInvoking(std::string_view name) const {
    auto* engine = Engine::currentOrNull();
    return engine && engine->scheduler().isInvoking(*this, name);
}

void Component::cancelInvoke(std::string_view name) {
    if (auto* engine = Engine::currentOrNull()) engine->scheduler().cancelInvoke(*this, name);
}

} // namespace platform
