#pragma once
// WindowPlacement: where a desktop window sits, as a player left it: its normal rect (not
// maximised, not full screen) in desktop points, and whether it was maximised or full
// screen. fitOnDisplays puts a remembered rect back on the displays there are now, since
// a display may have gone or shrunk since the last run. Plain values and a pure function;
// any thread.
#include <vector>

namespace platform {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
    WindowRect rect;
    bool maximized = false;
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// `wanted` moved, and shrunk if need be, to lie wholly on the display it overlaps most
// (its usable bounds); a rect on no display is centred on the first one. The size stays
// at least `minWidth` x `minHeight` unless the display itself is smaller. With no
// displays known, `wanted` comes back as it is.
WindowRect fitOnDisplays(WindowRect wanted, const std::vector<WindowRect>& displays, int minWidth, int minHeight);

} // namespace platform
