/*
 * Picks the display that holds most of the remembered rect, limits the size to it, then moves the
 * rect inside; with no overlap it centres on the first display.
 */
#include "platform/backend/WindowPlacement.h"

#include <algorithm>

namespace platform {
namespace {

long long overlapArea(const WindowRect& a, const WindowRect& b) {
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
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

// The display limit comes last and beats the minimum: wanted 300, minimum 400, available 350 gives
// 350.
int fitSide(int wanted, int minimum, int available) { return std::min(std::max(wanted, minimum), available); }

} // namespace

WindowRect fitOnDisplays(WindowRect wanted, const std::vector<WindowRect>& displays, int minWidth, int minHeight) {
    if (displays.empty()) return wanted;
    const WindowRect* on = bestDisplay(wanted, displays);
    const WindowRect& d = on ? *on : displays.front();
    WindowRect fitted;
    fitted.width = fitSide(wanted.width, minWidth, d.width);
    fitted.height = fitSide(wanted.height, minHeight, d.height);
    if (!on) {
        fitted.x = d.x + (d.width - fitted.width) / 2;
        fitted.y = d.y + (d.height - fitted.height) / 2;
        return fitted;
    }
    // The size already fits, so the upper bound can't fall below the lower, as std::clamp
    // requires. On a display from 0 to 1920, x 1800 with width 800 becomes 1120.
    fitted.x = std::clamp(wanted.x, d.x, d.x + d.width - fitted.width);
    fitted.y = std::clamp(wanted.y, d.y, d.y + d.height - fitted.height);
    return fitted;
}

} // namespace platform
