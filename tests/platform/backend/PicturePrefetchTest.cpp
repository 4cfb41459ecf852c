// Pictures rasterized ahead on a worker thread are the pictures the renderer would have
// rasterized itself, handed over once each.
#include "platform/backend/sdl/PicturePrefetch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace platform::sdl;

namespace {

// A file that cannot be opened gives an empty string, which the first test rules out before it
// compares pictures.
std::string assetSource(const std::string& path) {
    std::ifstream in(std::string(VORNEL_ASSET_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    // A null surface on either side counts as a difference, so two failed rasterizations do not
    // pass for a match.
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    // Rows are compared one by one over their visible bytes, since the pitch may add padding with
    // arbitrary content.
    const auto rowBytes = static_cast<std::size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, rowBytes) != 0)
            return false;
    return true;
}

TEST(PicturePrefetch, APrefetchedPictureMatchesOneRasterizedOnTheSpotAndIsHandedOverOnce) {
    for (const char* path : {"ui/background.svg", "ui/pixel.svg", "icons/icon_play.svg"}) {
        SCOPED_TRACE(path);
        const std::string source = assetSource(path);
        ASSERT_FALSE(source.empty());
        PicturePrefetch prefetch;
        prefetch.start(path, source, 90, 160);
        prefetch.start(path, "not a picture", 90, 160); // already on its way: kept
        SDL_Surface* ahead = nullptr;
        // Asked for right after the start, when the worker may still be busy; the picture must
        // come all the same.
        ASSERT_TRUE(prefetch.take(path, ahead));
        SDL_Surface* here = rasterizeSvg(source, 90, 160);
        EXPECT_TRUE(samePixels(ahead, here));
        EXPECT_EQ(ahead ? ahead->w : 0, 90);
        EXPECT_EQ(ahead ? ahead->h : 0, 160);
        SDL_Surface* again = nullptr;
        EXPECT_FALSE(prefetch.take(path, again));
        // A taken surface belongs to the caller, who frees it.
        SDL_FreeSurface(ahead);
        SDL_FreeSurface(here);
    }
}

TEST(PicturePrefetch, NothingStartedFailedOrUnclaimed) {
    PicturePrefetch prefetch;
    SDL_Surface* surface = nullptr;
    EXPECT_FALSE(prefetch.take("ui/background.svg", surface));
    prefetch.start("broken", "no svg root here", 10, 10);
    // True with a null surface means that the picture was started but could not be rasterized;
    // false, as above, means that it was never started.
    EXPECT_TRUE(prefetch.take("broken", surface));
    EXPECT_EQ(surface, nullptr);
    // Never taken: the prefetch frees it when it dies (the leak checker would say otherwise).
    prefetch.start("pixel", assetSource("ui/pixel.svg"), 32, 32);
}

} // namespace
