#pragma once
// The real SDL app on the dummy video driver with SDL's software renderer, an in-memory
// store and one canvas stretched over the window to put pictures and texts on; what it
// draws is read back from the renderer.
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/SceneObject.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {

class SdlCanvasFixture : public ::testing::Test {
protected:
    // `clear` is the colour the window shows where nothing is drawn.
    explicit SdlCanvasFixture(platform::Color clear) : _clear(clear) {}

    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void SetUp() override {
        ASSERT_TRUE(app.isOpen());
        app.drawer()->setClearColor(_clear);
        auto root = platform::SceneObject::create("Canvas");
        root->addComponent<platform::Canvas>();
        root->rect().setStretched();
        canvas = &app.engine().scenes().addRoot(std::move(root));
    }

    // A picture (an empty name draws a plain rectangle) centred at `at` in its parent,
    // `size` canvas units large, in `tint`.
    platform::SceneObject& picture(platform::SceneObject& parent, platform::Vec2 at, platform::Vec2 size,
                                   std::string sprite, platform::Color tint = {1, 1, 1, 1}) {
        auto& o = parent.createChild("picture");
        o.rect().setCentered(at, size);
        platform::Image& image = o.addComponent<platform::Image>();
        image.setSprite({std::move(sprite)});
        image.setColor(tint);
        return o;
    }

    platform::sdl::SdlApp app{std::make_unique<platform::MemoryPreferenceStore>()};
    platform::SceneObject* canvas = nullptr;

private:
    platform::Color _clear;
};

} // namespace testsupport
