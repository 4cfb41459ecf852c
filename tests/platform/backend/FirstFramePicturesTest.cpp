// The first frame's pictures kept as text read back as they were written, and a text that
// is not one of ours (damaged, edited to reach outside the game's pictures) starts nothing;
// a kept picture made ahead from its file is the one the renderer would rasterize.
#include "platform/backend/sdl/FirstFramePictures.h"
#include "platform/backend/sdl/PicturePrefetch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace platform::sdl;

namespace {

TEST(FirstFramePictures, ReadBackAsWritten) {
    const FirstFramePictures written{540, 960,
                                     {{"ui/background.svg", 270, 480, true}, {"icons/icon_play.svg", 44, 44, false}}};
    // Writing and reading are checked as a pair, so the text format can change as long as both
    // sides change together.
    const std::optional<FirstFramePictures> read = readFirstFramePictures(describeFirstFramePictures(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->windowWidth, 540);
    EXPECT_EQ(read->windowHeight, 960);
    EXPECT_EQ(read->rasters, written.rasters);
    // The first line holds the window's width and height. Alone it is a valid text, so an empty
    // list of rasters must be told apart from an empty optional, which means the text was refused.
    const std::optional<FirstFramePictures> none = readFirstFramePictures("800 600\n");
    ASSERT_TRUE(none) << "a frame without pictures";
    EXPECT_TRUE(none->rasters.empty());
}

// After the window line, each picture takes one line: path, width, height and a cover flag of 0 or
// 1. Most cases spoil a single thing in an otherwise good text. The cut one lacks just its final
// newline, which matters because a line cut within a number, 480 to 48, could still look well
// formed.
TEST(FirstFramePictures, ATextThatIsNotOneOfOursReadsAsNone) {
    std::string tooMany = "540 960\n";
    // Every line here is valid by itself, so the count of 65 is the one reason left to refuse the
    // text.
    for (int i = 0; i < 65; ++i) tooMany += "ui/p" + std::to_string(i) + ".svg 10 10 0\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no window size", "ui/background.svg 270 480 1\n"},
        {"a window of no size", "0 960\nui/background.svg 270 480 1\n"},
        {"the last line cut", "540 960\nui/background.svg 270 480 1"},
        {"a path out of the asset folder", "540 960\n../../etc/passwd.svg 10 10 0\n"},
        {"a path from the root", "540 960\n/tmp/x.svg 10 10 0\n"},
        {"not an SVG picture", "540 960\nui/background.png 270 480 1\n"},
        {"a raster of no size", "540 960\nui/background.svg 0 480 1\n"},
        {"a raster too large", "540 960\nui/background.svg 270 99999 1\n"},
        {"a size not a number", "540 960\nui/background.svg 27x 480 1\n"},
        {"a cover flag not 0 or 1", "540 960\nui/background.svg 270 480 yes\n"},
        {"a word too many", "540 960\nui/background.svg 270 480 1 1\n"},
        {"more pictures than a frame draws", tooMany},
    };
    for (const auto& c : cases) EXPECT_FALSE(readFirstFramePictures(c.text)) << c.what;
}

// Reads in binary mode so the bytes reach the rasterizer unchanged. A file that cannot be opened
// gives an empty string rather than an error.
std::string assetSource(const std::string& path) {
    std::ifstream in(std::string(VORNEL_ASSET_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FirstFramePictures, AreMadeFromTheirFilesUnderTheKeysTheRendererAsksFor) {
    const FirstFramePictures kept{540, 960, {{"icons/icon_play.svg", 44, 44, false}, {"ui/missing.svg", 10, 10, false}}};
    PicturePrefetch prefetch;
    startFirstFramePictures(kept, VORNEL_ASSET_DIR, prefetch);
    SDL_Surface* made = nullptr;
    // The key is built from path, width, height and cover flag, and has to match the one used when
    // the work was started, or take finds nothing. The surface it hands over belongs to the test,
    // which frees it below.
    ASSERT_TRUE(prefetch.take(pictureRasterKey("icons/icon_play.svg", 44, 44, false), made));
    SDL_Surface* onTheSpot = rasterizeSvg(assetSource("icons/icon_play.svg"), 44, 44);
    ASSERT_TRUE(made && onTheSpot);
    EXPECT_EQ(made->w, onTheSpot->w);
    EXPECT_EQ(made->h, onTheSpot->h);
    // Compares whole rows, pitch times height in bytes, so the picture made ahead must equal the
    // one made on the spot exactly, not just in size.
    EXPECT_EQ(SDL_memcmp(made->pixels, onTheSpot->pixels, static_cast<std::size_t>(made->pitch) * made->h), 0);
    SDL_FreeSurface(made);
    SDL_FreeSurface(onTheSpot);
    SDL_Surface* missing = nullptr;
    // For a file that does not exist take still returns true, meaning the key was dealt with, and
    // the null surface says there is no picture. Checking the pointer alone would prove nothing,
    // as it starts out null.
    ASSERT_TRUE(prefetch.take(pictureRasterKey("ui/missing.svg", 10, 10, false), missing));
    EXPECT_EQ(missing, nullptr) << "a missing file is no picture";
}

} // namespace
