#include "platform/core/FramePacer.h"

#include <algorithm>

namespace platform {

double FramePacer::slotAfter(double now, double periodSeconds) const {
    // The clamp is what keeps input from piling deadlines up ahead of the clock, and a
    // stall from being paid back with a burst of frames.
    return std::clamp(_slot + periodSeconds, now, now + periodSeconds);
}

} // namespace platform
