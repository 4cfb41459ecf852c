#include "app/VornelApp.h"

#include "app/FirstFramePicturesKept.h"
#include "app/LeaderboardImport.h"
#include "app/WindowMemory.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlSystem.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/backend/sdl/ShowWindowRequests.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/PortalSettings.h"
#include "platform/services/Services.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "scenes/Backdrop.h"
#include "scenes/BuildSettings.h"
#include "scenes/Scenes.h"
#include "sounds/GameSounds.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vornel {
namespace {

platform::DesktopServiceOptions desktopOptions() {
    platform::DesktopServiceOptions options;
    options.allowedUrls = {scenes::build::kStorePageUrl, scenes::build::kDeveloperPageUrl,
                           scenes::build::kSocialPageUrl};
    options.setClipboardText = [](std::string text) { return platform::sdl::setClipboardText(text); };
    options.openUrl = [](std::string url, platform::UrlOpened done) {
        platform::openWithDesktop(url, std::move(done));
    };
    options.leaderboardId = scenes::build::kLeaderboardId;
    options.sessionBus = platform::sessionBusAddress();
    return options;
}

// The caller hears of every frame after its draw step, and whether it was presented.
void reportFrames(platform::sdl::SdlApp& app, std::function<void(const AppFrame&)> afterDraw) {
    platform::Engine& engine = app.engine();
    engine.setFrameObserver(
        [&engine, afterDraw = std::move(afterDraw), frame = std::uint64_t{0}](bool presented) mutable {
            afterDraw(AppFrame{engine, frame++, presented});
        });
}

// The menu's full-screen background takes most of the first frame's drawing; it rasterizes
// on a worker thread while the scene is built. (The cover and blocker over it are plain
// rectangles, which need no picture.)
void prefetchFullScreenPictures(platform::sdl::SdlApp& app) {
    platform::sdl::SdlRenderer* renderer = app.backend().sdlRenderer();
    if (!renderer) return;
    const platform::Vec2 size = renderer->outputSizePixels();
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    renderer->prefetchPicture(scenes::backgroundPicture(), width, height);
}

// The store in the data folder; when it cannot be used, one in memory that knows why, so
// the game still starts and can tell the player that this run's progress is not kept.
// Without the folder's lock nothing keeps another copy off the same file, so the file is
// not opened at all and stays as it is.
std::unique_ptr<platform::PreferenceStore> openStore(const std::filesystem::path& dataFolder,
                                                     const platform::DataFolderLock& lock) {
    if (lock.state() != platform::DataFolderLock::State::Held) {
        platform::logLine("Data folder " + dataFolder.string() + ": " + lock.problem() +
                          "; running without saved preferences, its files left as they are");
        return std::make_unique<platform::MemoryPreferenceStore>(lock.problem());
    }
    std::string whyNot;
    if (auto store = platform::SqlitePreferenceStore::open(dataFolder, &whyNot)) return store;
    return std::make_unique<platform::MemoryPreferenceStore>(whyNot);
}

// How a start that found the data folder held ends its wait.
enum class HeldFolder { Freed, RunningCopyShown, RunningCopyMute, RunningCopyNotResponding };

// A copy that is opening holds the folder a moment before it listens for requests, and a
// copy that is closing holds it until its last save has landed. So a start that finds the
// folder held keeps trying both for a short while: an answered request means the running
// copy brings its window forward; the folder freed means the other copy has gone, `lock`
// now holds it and this start goes on as usual (a player who closes the game and starts it
// again at once gets a game, not "already running"). A request is sent once it can be
// delivered and never again, so a stopped copy's queue does not fill; one delivered but
// never answered, or refused by a full queue, is a copy that does not respond.
HeldFolder waitForHeldFolder(const std::filesystem::path& dataFolder, platform::DataFolderLock& lock) {
    using Sent = platform::sdl::ShowWindowRequest::Sent;
    constexpr auto kPatience = std::chrono::seconds(2);
    constexpr auto kPause = std::chrono::milliseconds(50);
    platform::sdl::ShowWindowRequest request(dataFolder / platform::sdl::ShowWindowRequests::kFileName);
    const auto giveUpAt = std::chrono::steady_clock::now() + kPatience;
    bool delivered = false, refused = false;
    while (true) {
        if (!delivered) {
            const Sent sent = request.send();
            delivered = sent == Sent::Delivered;
            refused = refused || sent == Sent::QueueFull;
        }
        if (delivered && request.answered(kPause)) return HeldFolder::RunningCopyShown;
        lock = platform::DataFolderLock::take(dataFolder);
        if (lock.state() != platform::DataFolderLock::State::HeldElsewhere) return HeldFolder::Freed;
        if (std::chrono::steady_clock::now() >= giveUpAt)
            return delivered || refused ? HeldFolder::RunningCopyNotResponding : HeldFolder::RunningCopyMute;
        if (!delivered) std::this_thread::sleep_for(kPause);
    }
}

// A second start on a data folder in use: the running copy has brought its window forward,
// or the player is told (a copy that does not respond is told apart, and that start fails).
// Either way this copy leaves the folder alone.
int leaveToRunningCopy(HeldFolder outcome) {
    const char* message = outcome == HeldFolder::RunningCopyNotResponding
                              ? "Vornel is already running but is not responding"
                              : "Vornel is already running";
    std::fprintf(stderr, "%s\n", message);
    if (outcome != HeldFolder::RunningCopyShown) platform::sdl::showMessageBox("Vornel", message);
    return outcome == HeldFolder::RunningCopyNotResponding ? 1 : 0;
}

} // namespace

int runApp(const AppOptions& options) {
    platform::setVerboseLog(options.verbose);
    platform::returnLargeBuffersOnFree();
    platform::keepThreadsOnOneHeap();
    // Before the data folder: a start that cannot show a window must not hold the folder's
    // lock (every later start would find the game "already running") nor make the folder.
    std::optional<platform::sdl::SdlVideo> video;
    video.emplace(VORNEL_APP_ID);
    if (!video->hasDisplay()) {
        platform::logLine(video->problem());
        return 1;
    }
    const std::filesystem::path dataFolder =
        options.dataFolder.value_or(platform::SqlitePreferenceStore::defaultDataFolder());
    platform::DataFolderLock lock = platform::DataFolderLock::take(dataFolder);
    if (lock.state() == platform::DataFolderLock::State::HeldElsewhere) {
        const HeldFolder outcome = waitForHeldFolder(dataFolder, lock);
        if (outcome != HeldFolder::Freed) {
            // The small window finds its window system itself, as SDL does with no video
            // started (a driver started for the game may show no such window).
            video.reset();
            return leaveToRunningCopy(outcome);
        }
    }
    // The effects and the music are made on workers once the first frame is shown (the menu
    // shows before it plays any of them); the sound manager takes them as they become ready.
    sounds::promiseGameSounds();
    sounds::promiseGameMusic();
    auto store = openStore(dataFolder, lock);
    platform::sdl::SdlWindowOptions window;
    window.placement = readWindowPlacement(*store);
    // Made on workers while the window opens and the menu is built.
    platform::sdl::PicturePrefetch firstFramePictures;
    startKeptFirstFramePictures(*store, window.placement, firstFramePictures);
    importLeaderboardOnce(*store, dataFolder);
    // The audio device outlives the engine: the engine's sources stop their voices on the way out.
    platform::sdl::SdlAudioDevice audio;
    // Stopped as the game closes: a close soon after the start waits for none of it.
    platform::BackgroundWork work;
    platform::Services::installDesktop(dataFolder, desktopOptions());
    if (const std::vector<std::string> missing = platform::Services::missing(); !missing.empty()) {
        for (const std::string& name : missing)
            platform::logLine("No " + name + " service at start; the game cannot run");
        platform::Services::reset();
        return 1;
    }
    bool opened = false;
    {
        platform::sdl::SdlApp app(std::move(store), window);
        opened = app.isOpen();
        if (opened) {
            platform::sdl::SdlRenderer* renderer = app.backend().sdlRenderer();
            if (renderer) renderer->adoptPrefetch(std::move(firstFramePictures));
            prefetchFullScreenPictures(app);
            app.backend().setAudio(&audio);
            platform::Engine& engine = app.engine();
            if (options.afterDraw) reportFrames(app, options.afterDraw);
            scenes::registerScenes(engine.scenes());
            engine.afterFirstFrame([&work] {
                // What the first frame's rasters and texts freed, before the sounds are made.
                platform::returnFreedMemory();
                sounds::startGameSounds(work);
                sounds::startGameMusic(work);
            });
            // Before the start's own save after the first frame, which it lands with.
            if (renderer)
                engine.afterFirstFrame([&engine, renderer] { keepFirstFramePictures(engine.store(), *renderer); });
            // Kept with the last saves of the game itself: one write to the store on the way out.
            engine.whenClosing([&engine, &backend = app.backend()] {
                storeWindowPlacement(engine.store(), backend.placement());
            });
            // Built before the first frame, so that the first frame shown is the menu.
            engine.scenes().loadNow("MainMenu");
            std::optional<platform::sdl::ShowWindowRequests> showRequests;
            if (lock.state() == platform::DataFolderLock::State::Held)
                showRequests.emplace(dataFolder / platform::sdl::ShowWindowRequests::kFileName,
                                     platform::sdl::pushShowWindowEvent());
            app.runFrames(options.maxFrames);
            // From here this copy is closing: a start now waits for the folder instead.
            work.stop();
            showRequests.reset();
            storeWindowPlacement(engine.store(), app.backend().placement());
            if (!engine.store().save()) platform::logLine("The window's size and place could not be kept");
        }
    }
    // The services outlive every component that might still call them on the way out.
    platform::Services::reset();
    return opened ? 0 : 1;
}

} // namespace vornel
