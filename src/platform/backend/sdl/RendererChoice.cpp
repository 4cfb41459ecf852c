/*
 * Decides between drawing on the CPU and on the GPU, asking the cheapest question first. An
 * environment setting wins; without one, the video driver's name is checked, then the render
 * nodes, and only then is a probe window opened to ask OpenGL. Each check that finds no usable GPU
 * ends in Software, so a failed probe does too.
 */
#include "platform/backend/sdl/RendererChoice.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::sdl {
namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

bool hasRenderNode() {
    std::error_code error;
    // With the error code passed, a missing directory gives an empty range instead of an
    // exception, and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

// Asks OpenGL who it is through a hidden window that is never mapped.
std::string glRendererName() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        // Creating the context also made it current, which glGetString needs to return a name.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        // Copied now, because the text belongs to OpenGL and the context is deleted next.
        if (text) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

RendererKind machineRenderer() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "dummy") return RendererKind::Software;
    // Without a render node there is no GPU for OpenGL to use.
    if (!hasRenderNode()) return RendererKind::Software;
    const std::string gl = glRendererName();
    if (gl.empty() || isSoftwareRasterizer(gl)) return RendererKind::Software;
    return RendererKind::Accelerated;
}

} // namespace

// The match is exact and case-sensitive: "software" forces the CPU, while "Software" is logged and
// the machine decides.
std::optional<RendererKind> rendererFromSetting(const char* value) {
    if (!value || !*value) return std::nullopt;
    const std::string_view text(value);
    if (text == "software") return RendererKind::Software;
    if (text == "accelerated") return RendererKind::Accelerated;
    if (text != "auto") logLine("VORNEL_RENDERER: '" + std::string(text) + "' is not software, accelerated or auto");
    return std::nullopt;
}

bool isSoftwareRasterizer(std::string_view glRenderer) {
    // Searches within the name, since drivers add details around it: "llvmpipe (LLVM, 256 bits)"
    // still matches the first entry.
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

bool hasOwnWindowSurface(std::string_view videoDriver) {
    return videoDriver == "x11" || videoDriver == "dummy" || videoDriver == "offscreen";
}

RendererKind chooseRenderer() {
    if (auto forced = rendererFromSetting(std::getenv("VORNEL_RENDERER"))) return *forced;
    return machineRenderer();
}

} // namespace platform::sdl
