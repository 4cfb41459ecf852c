/*
 * Checks that a window's rectangle and state survive a trip through the preference store, and that
 * a stored rectangle no display shows any more is brought back into view. The first test uses the
 * store alone; the second passes the stored placement to a real SDL backend on the dummy video
 * driver and stores what the backend reports.
 */
#include "app/WindowMemory.h"

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(WindowMemory, APlacementIsKeptUnderTheWindowKeysAndReadBackAsItWas) {
    MemoryPreferenceStore store;
    EXPECT_FALSE(vornel::readWindowPlacement(store)) << "a first run opens the default window";
    for (const WindowPlacement& p : {WindowPlacement{{-1200, 40, 1280, 720}, true, false},
                                     WindowPlacement{{300, 200, 540, 960}, false, true}}) {
        vornel::storeWindowPlacement(store, p);
        EXPECT_EQ(vornel::readWindowPlacement(store), p);
    }
    // The second placement of the loop has overwritten the first under the same keys.
    EXPECT_EQ(store.getInt("WINDOW_X"), 300);
    EXPECT_EQ(store.getInt("WINDOW_HEIGHT"), 960);
    EXPECT_EQ(store.getInt("WINDOW_FULL_SCREEN"), 1);
    // The other keys still hold good values, so the negative width alone makes the placement
    // unreadable.
    store.setInt("WINDOW_WIDTH", -5);
    EXPECT_FALSE(vornel::readWindowPlacement(store)) << "a damaged size is no placement";
}

// The whole way: a window left on a display that is gone since is stored, read back at
// the next start and opened where it can be seen.
TEST(WindowMemory, AWindowLeftOnAGoneDisplayOpensOnTheOneThereIs) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    MemoryPreferenceStore store;
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Rect d{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &d), 0);
        // Starts 400 past the right edge: on a display 1024 wide at x 0, that is x 1424, wholly
        // out of sight.
        vornel::storeWindowPlacement(store, {{d.x + d.w + 400, d.y + 100, 500, 700}, false, false});
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    sdl::SdlWindowOptions options;
    options.placement = vornel::readWindowPlacement(store);
    ASSERT_TRUE(options.placement);
    sdl::SdlBackend backend(options);
    ASSERT_TRUE(backend.isOpen());
    SDL_Rect d{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &d), 0);
    const WindowRect now = backend.placement().rect;
    EXPECT_EQ(now.width, 500);
    // The size is kept where it fits; a display lower than 700 cuts the height to its own.
    EXPECT_EQ(now.height, std::min(700, d.h));
    EXPECT_GE(now.x, d.x);
    EXPECT_LE(now.x + now.width, d.x + d.w);
    EXPECT_GE(now.y, d.y);
    EXPECT_LE(now.y + now.height, d.y + d.h);
    vornel::storeWindowPlacement(store, backend.placement());
    EXPECT_EQ(store.getInt("WINDOW_X"), now.x) << "the next run keeps the place it was shown at";
}

} // namespace
