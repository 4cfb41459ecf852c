#include "platform/backend/WindowPlacement.h"

#include <algorithm>

namespace platform {
namespace {

long long overlapArea(const WindowRect& a, const WindowRect& b) {
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
}

WindowRect withFrame(const WindowRect& r, const WindowFrame& f) {
    return {r.x, r.y, r.width + f.left + f.right, r.height + f.top + f.bottom};
}

// Most of `wanted` on it; none when the rect is on no display at all.
const WindowRect* bestDisplay(const WindowRect& wanted, const std::vector<WindowRect>& displays) {
    const WindowRect* best = nullptr;
    long long bestArea = 0;
    for (const WindowRect& d : displays) {
        const long long area = overlapArea(wanted, d);
        // The strict test keeps the earlier display on a tie and never picks one with zero
        // overlap.
        if (area > bestArea) best = &d, bestArea = area;
    }
    return best;
}

struct Size {
    int width = 0, height = 0;
};

// `wanted` scaled down, keeping its shape, to fit `room` (whole points, never more than the
// room); then raised to the minimum, which a room smaller than the minimum caps.
Size shrunkToFit(Size wanted, Size room, WindowMinimum minimum) {
    room = {std::max(room.width, 1), std::max(room.height, 1)};
    Size size = wanted;
    if (size.width > room.width || size.height > room.height) {
        const long long w = wanted.width, h = wanted.height;
        if (room.width * h <= room.height * w)
            size = {room.width, static_cast<int>(room.width * h / w)};
        else
            size = {static_cast<int>(room.height * w / h), room.height};
    }
    size.width = std::max(size.width, std::min(minimum.width, room.width));
    size.height = std::max(size.height, std::min(minimum.height, room.height));
    return size;
}

// The frame's corner kept in the display; a window wider than the display starts at its edge.
int clampedStart(int wanted, int start, int room, int side) { return std::max(start, std::min(wanted, start + room - side)); }

Size roomInside(const WindowRect& usable, const WindowFrame& f) {
    return {usable.width - f.left - f.right, usable.height - f.top - f.bottom};
}

} // namespace

WindowRect firstWindowRect(const WindowRect& usable, int width, int height, const WindowFrame& frame,
                           WindowMinimum minimum) {
    const Size size = shrunkToFit({width, height}, roomInside(usable, frame), minimum);
    WindowRect r{0, 0, size.width, size.height};
    const WindowRect outer = withFrame(r, frame);
    r.x = usable.x + std::max(0, (usable.width - outer.width) / 2);
    r.y = usable.y + std::max(0, (usable.height - outer.height) / 2);
    return r;
}

WindowRect fitOnDisplays(WindowRect wanted, const std::vector<WindowRect>& displays, const WindowFrame& frame,
                         WindowMinimum minimum) {
    if (displays.empty() || wanted.width <= 0 || wanted.height <= 0) return wanted;
    const WindowRect* on = bestDisplay(withFrame(wanted, frame), displays);
    if (!on) return firstWindowRect(displays.front(), wanted.width, wanted.height, frame, minimum);
    const WindowRect& d = *on;
    const Size size = shrunkToFit({wanted.width, wanted.height}, roomInside(d, frame), minimum);
    WindowRect fitted{0, 0, size.width, size.height};
    const WindowRect outer = withFrame(fitted, frame);
    fitted.x = clampedStart(wanted.x, d.x, d.width, outer.width);
    fitted.y = clampedStart(wanted.y, d.y, d.height, outer.height);
    return fitted;
}

} // namespace platform
