/*
 * Stands in for a real window and clock by letting its owner script them. The input methods each
 * build a PlatformEvent and append it to one queue, which pollEvents hands over in the order it
 * was filled, followed by what the added sources report for the manual time. Time moves only
 * through waitUntil and advance, and restart sets it back to zero.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

namespace platform {

void HeadlessBackend::pollEvents(std::vector<PlatformEvent>& out) {
    // Appended to what `out` already holds; the queue is emptied, so an event is delivered once.
    out.insert(out.end(), _queued.begin(), _queued.end());
    _queued.clear();
    for (EventSource* source : _sources) source->poll(_now, out);
}

void HeadlessBackend::restart() {
    // The buffer is moved out before the assignment below replaces every member, then moved back
    // empty; clear keeps its capacity.
    std::vector<PlatformEvent> queued = std::move(_queued);
    queued.clear();
    *this = HeadlessBackend();
    _queued = std::move(queued);
}

void HeadlessBackend::waitUntil(double deadlineSeconds, bool wakeOnEvent) {
    // Queued events are already there when the wait begins; with nothing due, the clock
    // stays where it is rather than jumping to the end of time.
    if (wakeOnEvent && !_queued.empty()) return;
    // A deadline already past leaves the clock alone, so time never runs backwards: at 5.0, a wait
    // until 4.0 stays at 5.0.
    if (std::isfinite(deadlineSeconds)) _now = std::max(_now, deadlineSeconds);
}

void HeadlessBackend::pointer(PointerPhase phase, Vec2 screenPixels, int pointerId) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Pointer;
    e.pointer = {phase, pointerId, screenPixels, {}};
    queue(e);
}

void HeadlessBackend::key(Key k, KeyMods mods) {
    keyDown(k, mods);
    keyUp(k, mods);
}

void HeadlessBackend::keyDown(Key k, KeyMods mods, bool repeat) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Key;
    e.key = k;
    e.mods = mods;
    e.repeat = repeat;
    queue(e);
}

void HeadlessBackend::keyUp(Key k, KeyMods mods) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Key;
    e.key = k;
    e.mods = mods;
    e.pressed = false;
    queue(e);
}

void HeadlessBackend::gamepad(GamepadButton button) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Gamepad;
    e.button = button;
    queue(e);
    // queue stored a copy of the press, so the same event can be turned into its release.
    e.pressed = false;
    queue(e);
}

void HeadlessBackend::navigate(NavAction action) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Navigate;
    e.action = action;
    queue(e);
    e.pressed = false;
    queue(e);
}

void HeadlessBackend::pointerHover(Vec2 screenPixels) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::PointerHover;
    e.pointer = {PointerPhase::Move, 0, screenPixels, {}};
    queue(e);
}

void HeadlessBackend::wheel(Vec2 screenPixels, Vec2 notches) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Pointer;
    e.pointer = {PointerPhase::Wheel, 0, screenPixels, notches};
    queue(e);
}

void HeadlessBackend::focus(bool hasFocus) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Focus;
    e.flag = hasFocus;
    queue(e);
}

void HeadlessBackend::pause(bool paused) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Pause;
    e.flag = paused;
    queue(e);
}

void HeadlessBackend::quit() {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Quit;
    queue(e);
}

} // namespace platform
