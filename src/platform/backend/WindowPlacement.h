#pragma once
// WindowPlacement: where a desktop window sits, as a player left it: its normal rect (not
// maximised, not full screen) in desktop points, and whether it was maximised or full
// screen. A rect's x and y are the top-left corner of the window manager's frame around
// the window (its title bar), its width and height the size of the game's own area.
// firstWindowRect places the first window, fitOnDisplays puts a remembered rect back on
// the displays there are now, since a display may have gone or shrunk since the last run;
// both keep the window and its frame wholly inside a display's usable area (without its
// panels). Plain values and pure functions; any thread.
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

// The window manager's frame around the game's area: the title bar and borders, in points.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const WindowFrame&) const = default;
};

// The smallest size a window is made; a display smaller than that gets the display's size.
struct WindowMinimum {
    int width = 0, height = 0;
};

// The first window: `width` x `height` as large as it fits, up to that size, keeping its
// shape, centred with its frame in `usable`.
WindowRect firstWindowRect(const WindowRect& usable, int width, int height, const WindowFrame& frame,
                           WindowMinimum minimum);

// `wanted` moved, and shrunk keeping its shape if need be, so that it lies with its frame
// wholly in the usable area of the display it overlaps most; a rect on no display is
// centred on the first one. With no displays known, `wanted` comes back as it is.
WindowRect fitOnDisplays(WindowRect wanted, const std::vector<WindowRect>& displays, const WindowFrame& frame,
                         WindowMinimum minimum);

} // namespace platform
