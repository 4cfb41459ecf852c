/*
 * Checks the arithmetic that moves and resizes a remembered window rect to fit the displays at
 * hand. It works on plain rects, so no window or video driver is needed. Each row of one table
 * gives a rect, a list of displays and the exact result expected from fitOnDisplays().
 */
#include "platform/backend/WindowPlacement.h"

#include <gtest/gtest.h>

using platform::WindowRect;
using platform::fitOnDisplays;

namespace {

// Two displays side by side, the second one smaller and a little lower.
const std::vector<WindowRect> kTwoDisplays{{0, 0, 1920, 1080}, {1920, 100, 1280, 720}};

TEST(WindowPlacement, ARememberedRectIsPutWhollyOnADisplayThatExists) {
    struct Case {
        const char* name;
        WindowRect wanted;
        std::vector<WindowRect> displays;
        WindowRect fitted;
    };
    // The straddling rect spans x 1500..2040, 420 of it on the first display and 120 on the
    // second, so it moves left to 1920 - 540 = 1380. Centring gives (1920 - 400) / 2 = 760.
    const Case cases[] = {
        {"already on the first display", {100, 80, 540, 960}, kTwoDisplays, {100, 80, 540, 960}},
        {"already on the second display", {2000, 150, 400, 600}, kTwoDisplays, {2000, 150, 400, 600}},
        {"straddling: goes to the display holding most of it", {1500, 200, 540, 600}, kTwoDisplays,
         {1380, 200, 540, 600}},
        {"hanging off the bottom", {100, 900, 540, 960}, kTwoDisplays, {100, 120, 540, 960}},
        {"on a display that is gone: centred on the first", {2000, 150, 400, 600}, {{0, 0, 1920, 1080}},
         {760, 240, 400, 600}},
        {"far off every display", {-9000, -9000, 540, 960}, kTwoDisplays, {690, 60, 540, 960}},
        {"larger than its display: shrunk to it", {1950, 120, 1500, 900}, kTwoDisplays, {1920, 100, 1280, 720}},
        {"below the minimum: grown to it", {10, 10, 100, 100}, kTwoDisplays, {10, 10, 320, 480}},
        {"a display smaller than the minimum: the display's size", {0, 0, 540, 960}, {{0, 0, 300, 400}},
         {0, 0, 300, 400}},
        {"no displays known: as it was", {5, 6, 7, 8}, {}, {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        // The minimum is 320 x 480, but the display's size wins over it, as the 300 x 400 row
        // shows.
        const WindowRect got = fitOnDisplays(c.wanted, c.displays, 320, 480);
        EXPECT_EQ(got, c.fitted) << c.name << ": got " << got.x << "," << got.y << " " << got.width << "x"
                                 << got.height;
    }
}

} // namespace
