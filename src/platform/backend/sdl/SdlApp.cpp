/*
 * Joins the back-end, its renderer and the engine, and reads drawn frames back as pixels. The
 * engine is built on the back-end, so it is created after it and destroyed before it. A screenshot
 * goes through readPixels, which draws a fresh frame.
 */
#include "platform/backend/sdl/SdlApp.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform::sdl {

SdlApp::SdlApp(std::unique_ptr<PreferenceStore> store, SdlWindowOptions options)
    : _backend(std::move(options)), _engine(std::make_unique<Engine>(_backend, std::move(store))) {
    // With no renderer nothing is attached, and readPixels later returns false.
    if (SdlRenderer* renderer = _backend.sdlRenderer()) EngineModules::of(*_engine).drawWith(*renderer);
    _engine->afterFirstFrame([this] { _backend.finishOpening(); });
}

SdlApp::~SdlApp() {
    _engine.reset(); // its teardown still talks to the back-end
}

void SdlApp::runFrames(std::uint64_t maxFrames) { _engine->runFrames(maxFrames); }

bool SdlApp::readPixels(std::vector<std::uint32_t>& argb, int& width, int& height) {
    SdlRenderer* renderer = _backend.sdlRenderer();
    UiDrawer* uiDrawer = drawer();
    if (!renderer || !uiDrawer) return false;
    // The capture has to be requested before drawNow, because it applies to the frame drawn next.
    renderer->captureNextFrame();
    uiDrawer->drawNow();
    return renderer->takeCapture(argb, width, height);
}

bool SdlApp::saveScreenshot(const std::filesystem::path& path) {
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    if (!readPixels(argb, w, h)) return false;
    // The surface borrows argb's memory, so the vector must outlive it. A row takes w * 4 bytes:
    // 800 pixels make 3200.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const std::string file = path.string();
    // The comparison is case-sensitive, so a path ending in ".BMP" is written as PNG.
    const bool bmp = path.extension() == ".bmp";
    const int result = bmp ? SDL_SaveBMP(surface, file.c_str()) : IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) logLine("screenshot: could not write " + file + ": " + SDL_GetError());
    return result == 0;
}

} // namespace platform::sdl
