#pragma once
// RendererChoice: which of SDL's renderers draws the game. With a GPU, the accelerated
// one; without (no render node, or OpenGL answered by Mesa's llvmpipe or softpipe), SDL's
// software renderer straight to the window surface, which draws this game's pictures far
// cheaper than OpenGL emulated on the CPU. VORNEL_RENDERER=software|accelerated forces
// either. Decided before the window is made, so the window is created once with the
// flags its renderer needs and mapped once. Main thread, with SDL's video started.
#include <optional>
#include <string_view>

namespace platform::sdl {

enum class RendererKind { Software, Accelerated };

// What VORNEL_RENDERER asks for; empty for "auto" or no setting; an unknown value is
// logged and read as no setting.
std::optional<RendererKind> rendererFromSetting(const char* value);
// Whether an OpenGL renderer name is a CPU rasterizer.
bool isSoftwareRasterizer(std::string_view glRenderer);
// The setting if there is one, else what this machine has.
RendererKind chooseRenderer();
// Whether the video driver shows the software renderer's window surface itself (X11, and
// the drivers that draw into memory); elsewhere (Wayland) SDL shows it through OpenGL.
bool hasOwnWindowSurface(std::string_view videoDriver);

} // namespace platform::sdl
