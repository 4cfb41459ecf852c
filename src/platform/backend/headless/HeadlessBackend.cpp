#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>

namespace platform {

void HeadlessBackend::pollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

void HeadlessBackend::waitUntil(double deadlineSeconds) { _now = std::max(_now, deadlineSeconds); }

void HeadlessBackend::pointer(PointerPhase phase, Vec2 screenPixels, int pointerId) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Pointer;
    e.pointer = {phase, pointerId, screenPixels};
    queue(e);
}

void HeadlessBackend::key(Key k) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Key;
    e.key = k;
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
