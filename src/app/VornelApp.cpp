#include "app/VornelApp.h"

#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlSystem.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BuildSettings.h"
#include "scenes/Scenes.h"

namespace vornel {
namespace {

platform::DesktopServiceOptions desktopOptions() {
    platform::DesktopServiceOptions options;
    options.allowedUrls = {scenes::build::kStorePageUrl, scenes::build::kDeveloperPageUrl,
                           scenes::build::kSocialPageUrl};
    options.setClipboardText = [](std::string text) { return platform::sdl::setClipboardText(text); };
    options.openUrl = [](std::string url) { return platform::sdl::openUrl(url); };
    return options;
}

// Wraps the draw step so the caller hears of every frame, and whether it was presented.
void reportFrames(platform::sdl::SdlApp& app, std::function<void(const AppFrame&)> afterDraw) {
    platform::Engine& engine = app.engine();
    // The app tears its engine (and so this hook) down before its drawer.
    platform::media::UiDrawer* drawer = app.drawer();
    engine.hooks().draw = [&engine, drawer, afterDraw = std::move(afterDraw), frame = std::uint64_t{0}]() mutable {
        const bool presented = drawer && drawer->drawIfChanged();
        afterDraw(AppFrame{engine, frame++, presented});
    };
}

} // namespace

int runApp(const AppOptions& options) {
    const std::filesystem::path dataFolder =
        options.dataFolder.value_or(platform::SqlitePreferenceStore::defaultDataFolder());
    auto store = platform::SqlitePreferenceStore::open(dataFolder);
    if (!store) {
        platform::logLine("The preference store could not be opened in " + dataFolder.string());
        return 1;
    }
    // The audio device outlives the engine: the engine's sources stop their voices on the way out.
    platform::sdl::SdlAudioDevice audio;
    platform::Services::installDesktop(dataFolder, desktopOptions());
    bool opened = false;
    {
        platform::sdl::SdlApp app(std::move(store));
        opened = app.isOpen();
        if (opened) {
            app.backend().setAudio(&audio);
            platform::Engine& engine = app.engine();
            platform::EventSystem::install(engine);
            if (options.afterDraw) reportFrames(app, options.afterDraw);
            scenes::registerScenes(engine.scenes());
            engine.scenes().requestLoad("MainMenu");
            app.runFrames(options.maxFrames);
        }
    }
    // The services outlive every component that might still call them on the way out.
    platform::Services::reset();
    return opened ? 0 : 1;
}

} // namespace vornel
