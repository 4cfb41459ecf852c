/*
 * Turns raw key, button and pointer events into lists that game code reads through the current
 * engine. Key presses and navigation actions last until beginFrame clears them, while pointer
 * input stays queued until takePointer empties it. Key and button actions both pass through
 * navEvent, where a press turns navigation mode on; pushed pointer input or enough hover movement
 * turns it off.
 */
#include "platform/core/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/NavBindings.h"

#include <algorithm>

namespace platform {

bool Input::getKeyDown(Key key) { return Engine::current().input().keyDown(key); }
bool Input::getActionDown(NavAction action) { return Engine::current().input().actionDown(action); }
std::vector<NavEvent>& Input::actions() { return Engine::current().input().navEvents(); }
bool Input::navigationInUse() { return Engine::current().input().usingNavigation(); }

std::optional<Vec2> Input::mousePosition() { return Engine::current().input()._mouse; }

void Input::beginFrame() {
    _down.clear();
    _nav.clear();
}

void Input::keyEvent(Key key, KeyMods mods, bool pressed, bool repeat) {
    if (pressed && !repeat) _down.push_back(key);
    // Releases are passed on too; only repeats are filtered, so a held Enter gives one Confirm
    // press while a held Up gives many.
    if (auto action = actionForKey(key, mods); action && (!repeat || repeats(*action)))
        navEvent({*action, pressed, repeat, NavSource::Keyboard});
}

void Input::gamepadEvent(GamepadButton button, bool pressed, bool repeat) {
    if (auto action = actionForButton(button); action && (!repeat || repeats(*action)))
        navEvent({*action, pressed, repeat, NavSource::Gamepad});
}

void Input::navEvent(NavEvent event) {
    if (event.pressed) {
        _navigationInUse = true;
        // Makes the next hover set a fresh anchor, so movement from before this press does not
        // count.
        _hoverAnchored = false;
    }
    _nav.push_back(event);
}

void Input::pointerHover(Vec2 screenPosition) {
    _mouse = screenPosition;
    if (!_hoverAnchored) {
        _hoverAnchored = true;
        _hoverAnchor = screenPosition;
    }
    // Distance runs from the anchor, not the last event: hovers at x 100, 103 and 106 reach 6
    // pixels and end navigation mode.
    if ((screenPosition - _hoverAnchor).length() >= kHoverPixels) _navigationInUse = false;
}

void Input::pushPointer(const PointerInput& input) {
    _navigationInUse = false;
    if (input.pointerId == 0) _mouse = input.screenPosition;
    const auto held = std::find(_held.begin(), _held.end(), input.pointerId);
    // A second Down must not add the id twice, or one Up would leave pointerHeld true.
    if (input.phase == PointerPhase::Down && held == _held.end()) _held.push_back(input.pointerId);
    if (input.phase == PointerPhase::Up && held != _held.end()) _held.erase(held);
    if (input.phase == PointerPhase::Cancel) _held.clear();
    _pointer.push_back(input);
}

void Input::cancelPointer() {
    _held.clear();
    _pointer.push_back({PointerPhase::Cancel, 0, {}, {}});
}

bool Input::keyDown(Key key) const { return std::find(_down.begin(), _down.end(), key) != _down.end(); }

bool Input::actionDown(NavAction action) const {
    return std::any_of(_nav.begin(), _nav.end(),
                       [action](const NavEvent& e) { return e.action == action && e.pressed && !e.consumed; });
}

std::vector<PointerInput> Input::takePointer() { return std::exchange(_pointer, {}); }

} // namespace platform
