#pragma once
// SdlApp: the SDL back-end, its renderer and an engine over a given preference store whose
// drawing module draws through that renderer, built together in the right order and torn
// down in reverse (engine first). The caller registers scenes through engine() and
// runs frames; what the first frame does not need (SdlBackend::finishOpening) opens right
// after it. Also reads back what is on screen, for tests and for screenshots.
// Owned by main() or a test; main thread only.
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/ui/UiDrawer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace platform::sdl {

class SdlApp {
public:
    explicit SdlApp(std::unique_ptr<PreferenceStore> store, SdlWindowOptions options = {});
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    bool isOpen() const { return _backend.isOpen(); }
    Engine& engine() { return *_engine; }
    SdlBackend& backend() { return _backend; }
    UiDrawer* drawer() { return EngineModules::of(*_engine).drawer(); } // null when no window opened

    // Runs frames at the target frame rate until quit or `maxFrames` frames (0 = no limit).
    void runFrames(std::uint64_t maxFrames);
    // Draws the current state once more and reads it back: ARGB8888, rows top to bottom.
    bool readPixels(std::vector<std::uint32_t>& argb, int& width, int& height);
    // PNG unless the path ends in ".bmp". Logs and returns false on failure.
    bool saveScreenshot(const std::filesystem::path& path);

private:
    SdlBackend _backend;
    std::unique_ptr<Engine> _engine;
};

} // namespace platform::sdl
