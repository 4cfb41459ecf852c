// The real app on the dummy driver, started again and again on one data folder: a start
// whose window opens at the size of the last one draws its first frame from pictures made
// before the window opened, from what the last first frame kept; a window of another size
// makes none ahead, and its first frame still draws them all.
#include "app/VornelApp.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct FirstFrame {
    std::size_t pictures = 0;
    std::size_t madeAhead = 0;
};

FirstFrame start(const std::filesystem::path& dataFolder) {
    FirstFrame seen;
    vornel::AppOptions options;
    options.dataFolder = dataFolder;
    options.maxFrames = 3;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        platform::Application::requestFrame();
        if (frame.index != 0) return;
        auto& backend = dynamic_cast<platform::sdl::SdlBackend&>(frame.engine.backend());
        if (platform::sdl::SdlRenderer* renderer = backend.sdlRenderer()) {
            seen.pictures = renderer->firstFramePictureCount();
            seen.madeAhead = renderer->firstFramePicturesMadeAhead();
        }
    };
    EXPECT_EQ(vornel::runApp(options), 0);
    return seen;
}

// A window the player left at this size, well inside the dummy driver's display, so that
// it opens at that size.
void keepWindow(const std::filesystem::path& dataFolder, int width) {
    auto store = platform::SqlitePreferenceStore::open(dataFolder);
    ASSERT_TRUE(store);
    store->setInt("WINDOW_X", 20);
    store->setInt("WINDOW_Y", 20);
    store->setInt("WINDOW_WIDTH", width);
    store->setInt("WINDOW_HEIGHT", 700);
    ASSERT_TRUE(store->save());
}

TEST(FirstFramePictures, AreMadeAheadForAWindowOfTheLastFirstFramesSize) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempFolder folder;
    keepWindow(folder.data(), 400);

    const FirstFrame first = start(folder.data());
    EXPECT_GT(first.pictures, 3u) << "the menu draws its background, logo, buttons and icons";
    EXPECT_EQ(first.madeAhead, 0u) << "nothing was kept before";

    const FirstFrame again = start(folder.data());
    EXPECT_EQ(again.pictures, first.pictures);
    EXPECT_EQ(again.madeAhead, again.pictures) << "each was made before the window opened";

    keepWindow(folder.data(), 480);
    const FirstFrame wider = start(folder.data());
    EXPECT_GT(wider.pictures, 3u);
    EXPECT_EQ(wider.madeAhead, 0u) << "pictures made for another window size";

    const FirstFrame widerAgain = start(folder.data());
    EXPECT_EQ(widerAgain.madeAhead, widerAgain.pictures) << "the wider window's own pictures were kept";
}

} // namespace
