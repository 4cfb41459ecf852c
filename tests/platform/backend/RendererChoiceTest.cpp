// Which of SDL's renderers draws the game: the setting, the names of CPU rasterizers, and
// the fallback when OpenGL is not there.
#include "platform/backend/sdl/RendererChoice.h"

#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace platform::sdl;

namespace {

TEST(RendererChoice, TheSettingForcesEitherRendererAndAnythingElseLeavesTheChoiceToTheMachine) {
    struct Case {
        const char* value;
        std::optional<RendererKind> expected;
    };
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"auto", std::nullopt},
        {"software", RendererKind::Software},
        {"accelerated", RendererKind::Accelerated},
        {"Software", std::nullopt},
        {"opengl", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(rendererFromSetting(c.value), c.expected) << (c.value ? c.value : "(none)");
}

TEST(RendererChoice, MesasCpuRasterizersAreNoGpu) {
    EXPECT_TRUE(isSoftwareRasterizer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(isSoftwareRasterizer("softpipe"));
    EXPECT_TRUE(isSoftwareRasterizer("Mesa DRI Intel(R) ... Software Rasterizer"));
    EXPECT_FALSE(isSoftwareRasterizer("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)"));
    EXPECT_FALSE(isSoftwareRasterizer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(isSoftwareRasterizer(""));
}

// The dummy driver has no OpenGL: forced or not, the window opens, drawn in software.
TEST(RendererChoice, WithoutOpenGlEveryChoiceEndsInAWindowDrawnInSoftware) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (const char* setting : {"accelerated", "software", "auto"}) {
        setenv("VORNEL_RENDERER", setting, 1);
        SdlBackend backend;
        unsetenv("VORNEL_RENDERER");
        ASSERT_TRUE(backend.isOpen()) << setting;
        EXPECT_TRUE(backend.drawsInSoftware()) << setting;
        EXPECT_EQ(backend.screenSizePixels(), (platform::Vec2{540, 960})) << setting;
    }
}

} // namespace
