/*
 * Checks the arithmetic that places a window on the desktop, without opening one. firstWindowRect
 * sizes and centres a new window in a usable area, and fitOnDisplays moves, shrinks or grows a
 * remembered rectangle to suit the displays. Both are run over tables of named cases and compared
 * exactly, so a change in rounding shows up. In a placed rectangle x and y are the outer corner of
 * the frame, while width and height leave the frame out; y grows downwards.
 */
#include "platform/backend/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

using platform::firstWindowRect;
using platform::fitOnDisplays;
using platform::WindowFrame;
using platform::WindowMinimum;
using platform::WindowRect;

namespace platform {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// WindowRect. A failure then reads like 473,0 417x743.
void PrintTo(const WindowRect& r, std::ostream* out) { *out << r.x << "," << r.y << " " << r.width << "x" << r.height; }
} // namespace platform

namespace {

constexpr WindowMinimum kMinimum{320, 480};
// Openbox's frame: a title bar of 20 points, borders of 1 and a bottom handle of 5.
constexpr WindowFrame kOpenbox{20, 1, 5, 1};
// Two displays side by side, the second one smaller and a little lower.
const std::vector<WindowRect> kTwoDisplays{{0, 0, 1920, 1080}, {1920, 100, 1280, 720}};

// Whether `r` with its frame lies wholly in `usable`.
bool inside(const WindowRect& r, const WindowFrame& f, const WindowRect& usable) {
    // The frame is added to the size but not to the corner. On the 1366 x 768 laptop the height is
    // 0 + 20 + 743 + 5 = 768, which just fits.
    return r.x >= usable.x && r.y >= usable.y && r.x + f.left + r.width + f.right <= usable.x + usable.width &&
           r.y + f.top + r.height + f.bottom <= usable.y + usable.height;
}

TEST(WindowPlacement, TheFirstWindowIsAsLargeAsFitsWithItsTitleBarKeepingItsShape) {
    struct Case {
        const char* name;
        WindowRect usable;
        WindowFrame frame;
        WindowRect placed;
    };
    const Case cases[] = {
        // 768 - 25 points of frame leave 743; 743 x 540 / 960 = 417.9.
        {"a 1366 x 768 laptop", {0, 0, 1366, 768}, kOpenbox, {473, 0, 417, 743}},
        {"the laptop with a panel of 32 at the top", {0, 32, 1366, 736}, {37, 0, 0, 0}, {486, 32, 393, 699}},
        {"a 1920 x 1080 display: the whole default, centred", {0, 0, 1920, 1080}, kOpenbox, {689, 47, 540, 960}},
        {"a second display to the left", {-1280, 0, 1280, 1024}, kOpenbox, {-911, 19, 540, 960}},
        {"a short display", {0, 0, 500, 600}, {}, {81, 0, 337, 600}},
        {"a narrow display", {0, 0, 400, 900}, {}, {0, 94, 400, 711}},
        {"a display below the minimum: the display's size", {0, 0, 300, 400}, {}, {0, 0, 300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Centring counts the frame and rounds down: (1366 - 419) / 2 = 473.5 gives x = 473.
        const WindowRect got = firstWindowRect(c.usable, 540, 960, c.frame, kMinimum);
        EXPECT_EQ(got, c.placed);
        // The 300 x 400 display is left out, since there the window takes the display's own shape.
        if (c.usable.height >= kMinimum.height) {
            EXPECT_TRUE(inside(got, c.frame, c.usable));
            EXPECT_NEAR(static_cast<double>(got.width) / got.height, 540.0 / 960.0, 0.005) << "the portrait shape";
        }
    }
}

TEST(WindowPlacement, ARememberedRectIsPutWhollyOnADisplayThatExists) {
    struct Case {
        const char* name;
        WindowRect wanted;
        // The order matters: the first display receives a window that lies on none of them.
        std::vector<WindowRect> displays;
        WindowFrame frame;
        WindowRect fitted;
    };
    // The straddling window spans x 1500..2040, with 420 points on the first display and 120 on
    // the second, so it moves left to 1920 - 540 = 1380. The oversized one shrinks by 720 / 900 =
    // 0.8, from 1500 x 900 to 1200 x 720.
    const Case cases[] = {
        {"already on the first display", {100, 80, 540, 960}, kTwoDisplays, {}, {100, 80, 540, 960}},
        {"already on the second display", {2000, 150, 400, 600}, kTwoDisplays, {}, {2000, 150, 400, 600}},
        {"straddling: goes to the display holding most of it", {1500, 200, 540, 600}, kTwoDisplays, {},
         {1380, 200, 540, 600}},
        {"hanging off the bottom", {100, 900, 540, 960}, kTwoDisplays, {}, {100, 120, 540, 960}},
        {"hanging off the bottom by its frame only", {100, 100, 540, 960}, kTwoDisplays, kOpenbox,
         {100, 95, 540, 960}},
        {"above the top: the title bar comes down onto the display", {100, -56, 540, 960}, kTwoDisplays, kOpenbox,
         {100, 0, 540, 960}},
        {"taller than the display with its frame: shrunk keeping its shape", {300, 0, 540, 960},
         {{0, 0, 1366, 768}}, kOpenbox, {300, 0, 417, 743}},
        {"on a display that is gone: centred on the first", {2000, 150, 400, 600}, {{0, 0, 1920, 1080}}, {},
         {760, 240, 400, 600}},
        {"far off every display", {-9000, -9000, 540, 960}, kTwoDisplays, {}, {690, 60, 540, 960}},
        {"larger than its display: shrunk keeping its shape", {1950, 120, 1500, 900}, kTwoDisplays, {},
         {1950, 100, 1200, 720}},
        {"below the minimum: grown to it", {10, 10, 100, 100}, kTwoDisplays, {}, {10, 10, 320, 480}},
        {"a display smaller than the minimum: the display's size", {0, 0, 540, 960}, {{0, 0, 300, 400}}, {},
         {0, 0, 300, 400}},
        {"no displays known: as it was", {5, 6, 7, 8}, {}, {}, {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitOnDisplays(c.wanted, c.displays, c.frame, kMinimum), c.fitted);
    }
}

} // namespace
