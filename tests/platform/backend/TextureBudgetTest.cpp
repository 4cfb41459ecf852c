// The textures a window's frames need grow with the window, and so does the room the
// renderer keeps for them: a few windows' worth of pixels, not a fixed ceiling. A session
// that keeps drawing new pictures stays inside it, the least recently drawn going first.
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/SceneObject.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace platform;
using namespace platform::sdl;

namespace {

struct Window {
    int width, height;
};

TEST(TextureBudget, FollowsTheWindowAndHoldsEveryPictureDrawnInsideIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::size_t smaller = 0;
    for (const Window window : {Window{540, 960}, Window{1280, 800}, Window{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        SdlWindowOptions options;
        options.width = window.width;
        options.height = window.height;
        SdlApp app(std::make_unique<MemoryPreferenceStore>(), options);
        ASSERT_TRUE(app.isOpen());
        auto root = SceneObject::create("Canvas");
        root->addComponent<Canvas>();
        root->rect().setStretched();
        SceneObject& canvas = app.engine().scenes().addRoot(std::move(root));
        SceneObject& card = canvas.createChild("card");
        card.addComponent<Image>().setSprite({"ui/card.svg"});
        SdlRenderer& renderer = *app.backend().sdlRenderer();
        const std::size_t windowBytes = std::size_t(window.width) * std::size_t(window.height) * 4;
        std::size_t drawn = 0;
        for (int frame = 0; frame < 60; ++frame) {
            // A new size each frame, so a new raster, some larger than the window.
            card.rect().setCentered({0, 0}, {300.0f + 15.0f * float(frame), 500.0f + 12.0f * float(frame)});
            const std::uint64_t made = renderer.texturesMade();
            app.drawer()->drawNow(UiDrawer::Redraw::Whole);
            ASSERT_EQ(renderer.texturesMade(), made + 1);
            drawn += std::size_t(card.rect().size().x * Canvas::scaleFactor() + 1) *
                     std::size_t(card.rect().size().y * Canvas::scaleFactor() + 1) * 4;
            EXPECT_LE(renderer.textureBytes(), renderer.textureBudget()) << "frame " << frame;
        }
        EXPECT_GT(drawn, 2 * renderer.textureBudget()) << "the frames made more than the cache keeps";
        // Room for the pictures of a frame and of the screen left behind, no more.
        EXPECT_GE(renderer.textureBudget(), 2 * windowBytes);
        EXPECT_LE(renderer.textureBudget(), std::max<std::size_t>(4 * windowBytes, 8u << 20));
        EXPECT_GT(renderer.textureBudget(), smaller);
        smaller = renderer.textureBudget();
    }
}

} // namespace
