#pragma once
// The whole game drawn by SDL's software renderer on the dummy video driver, in the look
// the fake desktop asks for, to read what a player sees from its pixels: components found
// by type, a drawing of the current state, and where an element lies on it.
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "scenes/Scenes.h"
#include "support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace testsupport {

struct Pixels {
    std::vector<std::uint32_t> argb;
    int width = 0, height = 0;
    std::uint32_t at(int x, int y) const {
        return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// An element's box on the drawing, in pixel rows from the top; right and bottom excluded.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

template <class T> T* findComponentIn(platform::SceneObject& object) {
    if (T* found = object.getComponent<T>()) return found;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (T* found = findComponentIn<T>(object.child(i))) return found;
    return nullptr;
}

class RenderedLook {
  protected:
    void openApp(platform::AppearancePreference desktop, platform::sdl::SdlWindowOptions window = {}) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        fakes = installFakeServices();
        fakes.appearance->set(desktop);
        app = std::make_unique<platform::sdl::SdlApp>(std::make_unique<platform::MemoryPreferenceStore>(),
                                                      std::move(window));
        ASSERT_TRUE(app->isOpen());
        scenes::registerScenes(app->engine().scenes());
    }
    void closeApp() {
        app.reset();
        platform::Services::reset();
    }

    template <class T> T* find() {
        for (auto& root : app->engine().scenes().roots())
            if (T* found = findComponentIn<T>(*root)) return found;
        return nullptr;
    }
    Pixels draw() {
        Pixels p;
        EXPECT_TRUE(app->readPixels(p.argb, p.width, p.height));
        return p;
    }
    void frames(int n) { app->runFrames(static_cast<std::uint64_t>(n)); }

    static Box boxOf(const platform::SceneObject& object, const Pixels& p) {
        const auto& rect = object.rect();
        const platform::Vec2 scale = rect.canvasMatrix().axisScales();
        const platform::Vec2 half{rect.sizeDelta().x * scale.x / 2, rect.sizeDelta().y * scale.y / 2};
        const platform::Vec2 centre = rect.canvasPosition();
        const platform::Vec2 low = platform::Canvas::canvasToScreen({centre.x - half.x, centre.y - half.y});
        const platform::Vec2 high = platform::Canvas::canvasToScreen({centre.x + half.x, centre.y + half.y});
        auto clampX = [&](float x) { return std::clamp(static_cast<int>(x), 0, p.width); };
        auto clampY = [&](float y) { return std::clamp(p.height - static_cast<int>(y), 0, p.height); };
        return {clampX(low.x), clampY(high.y), clampX(high.x), clampY(low.y)};
    }

    platform::FakeServices fakes;
    std::unique_ptr<platform::sdl::SdlApp> app;
};

} // namespace testsupport
