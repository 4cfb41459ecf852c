// Runs the real game (runApp over the SDL back-end) in one of its benchmark modes and
// prints what it measured as "key value" lines for bench/run_bench.py:
//   startup <data folder>        the first presented frame that shows the menu (its cover
//                                begun to fade) and the first with the cover gone; prints
//                                their CLOCK_MONOTONIC times and quits
//   idle <data folder> menu|board|minimised <seconds>
//                                the menu, a resumed game board, or the menu minimised,
//                                left alone; prints the whole process's CPU time and the
//                                frames run meanwhile
//   clear <data folder> [callgrind]
//                                drags a 3 x 3 square into the gap of three full rows and
//                                three full columns; prints each frame's CPU time (whole
//                                process); under callgrind, dumps the counts of each of the
//                                first 40 frames
//   drag <data folder> [outside] a tray piece dragged about at 120 Hz for 1.5 s and let go,
//                                by another thread or (outside) by the runner through the
//                                X server; prints the times of the presented frames
//   exit <data folder>           a resumed game board; prints "ready", and on the dummy
//                                driver asks the window to close itself, printing when
//                                (on x11 the runner closes it through the window manager)
// Mouse input goes in as SDL events, so it takes the game's own input path.
#include "BenchBoards.h"

#include "app/VornelApp.h"
#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "save/GameController.h"
#include "support/SdlMouseEvents.h"
#include "platform/ui/Image.h"

#include <SDL.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::SceneObject;
using platform::Vec2;

double clockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every thread of the process: the renderer's and the audio device's count too.
double processCpuSeconds() { return clockSeconds(CLOCK_PROCESS_CPUTIME_ID); }

SceneObject* findObject(SceneObject& from, std::string_view name) {
    if (from.name() == name) return &from;
    for (std::size_t i = 0; i < from.childCount(); ++i)
        if (SceneObject* found = findObject(from.child(i), name)) return found;
    return nullptr;
}

// The menu's cover: its opacity while it fades; absent once the menu has gone.
std::optional<float> coverAlpha(platform::Engine& engine) {
    for (auto& root : engine.scenes().roots())
        if (SceneObject* cover = findObject(*root, "Cover"))
            if (auto* image = cover->getComponent<platform::Image>())
                return cover->activeInHierarchy() ? image->color().a : 0.0f;
    return std::nullopt;
}

// Which of SDL's renderers the game's window got: "software" or "accelerated".
const char* rendererName() {
    for (Uint32 id = 1; id < 8; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
        SDL_RendererInfo info{};
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
            return (info.flags & SDL_RENDERER_SOFTWARE) ? "software" : "accelerated";
    }
    return "software";
}

void minimiseWindow() {
    for (Uint32 id = 1; id < 8; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) SDL_MinimizeWindow(window);
}

// Posts `action` to the main thread after `seconds`: a resting loop has no frame to do it in.
std::thread postLater(platform::Engine& engine, double seconds, std::function<void()> action) {
    return std::thread([&engine, seconds, action = std::move(action)] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        engine.queue().push(action);
    });
}

bool storeGame(const std::string& folder, const std::string& document) {
    auto store = platform::SqlitePreferenceStore::open(folder);
    if (!store) return false;
    store->setString("GAME_DATA", document);
    store->setString("LAST_MOVE_DATA", "");
    store->setInt("IsEnableSfx", 1);
    return store->save();
}

Vec2 screenOf(const SceneObject& object) {
    return platform::Canvas::canvasToScreen(object.rect().canvasPosition());
}

// Any thread: `screenHeight` is read on the main thread beforehand.
void pushMouse(Uint32 type, Vec2 screen, float screenHeight) {
    // Screen pixels have y up; SDL window points have y down (the window is 1:1).
    const int x = static_cast<int>(screen.x + 0.5f);
    const int y = static_cast<int>(screenHeight - screen.y + 0.5f);
    testsupport::pushSdlMouse(type, x, y);
}

void pushMouse(Uint32 type, Vec2 screen) { pushMouse(type, screen, platform::Canvas::screenSizePixels().y); }

int runStartup(const std::string& folder) {
    double contentAt = 0, completeAt = 0;
    vornel::AppOptions options;
    options.dataFolder = folder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        platform::Application::requestFrame();
        const std::optional<float> alpha = coverAlpha(frame.engine);
        if (!frame.presented || !alpha) return;
        const double now = clockSeconds(CLOCK_MONOTONIC);
        if (contentAt == 0 && *alpha < 0.999f) contentAt = now;
        if (*alpha > 0.001f) return;
        completeAt = now;
        frame.engine.requestQuit();
    };
    const char* renderer = "software";
    options.afterDraw = [&, measure = std::move(options.afterDraw)](const vornel::AppFrame& frame) {
        if (frame.index == 0) renderer = rendererName();
        measure(frame);
    };
    const int result = vornel::runApp(options);
    std::printf("renderer %s\n", renderer);
    std::printf("first_present_ns %lld\nmenu_complete_ns %lld\n", static_cast<long long>(contentAt * 1e9),
                static_cast<long long>(completeAt * 1e9));
    return result;
}

// The measurement is timed by another thread: a minimised game takes no frames at all.
int runIdle(const std::string& folder, const std::string& where, double seconds) {
    if (where == "board" && !storeGame(folder, bench::sixLineBoard())) return 1;
    constexpr double kSettle = 3.0; // the scene's entrance animations end well before this
    std::atomic<bool> measuring{false};
    std::uint64_t presented = 0, frames = 0;
    std::thread timer;
    vornel::AppOptions options;
    options.dataFolder = folder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        if (measuring) {
            ++frames;
            presented += frame.presented;
            return;
        }
        if (timer.joinable()) return;
        platform::Application::requestFrame(); // until the scene is there
        if (frame.index < 2) return;
        if (where == "board") frame.engine.scenes().requestLoad("MainGame");
        if (where == "minimised") minimiseWindow();
        timer = std::thread([&, &engine = frame.engine] {
            std::this_thread::sleep_for(std::chrono::duration<double>(kSettle));
            const double startWall = clockSeconds(CLOCK_MONOTONIC), startCpu = processCpuSeconds();
            measuring = true;
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            const double cpu = processCpuSeconds() - startCpu, wall = clockSeconds(CLOCK_MONOTONIC) - startWall;
            engine.queue().push(std::function<void()>([&, cpu, wall] {
                measuring = false;
                std::printf("idle_wall_s %.3f\nidle_process_cpu_s %.6f\n", wall, cpu);
                std::printf("idle_frames %llu\nidle_frames_presented %llu\n", static_cast<unsigned long long>(frames),
                            static_cast<unsigned long long>(presented));
                platform::Application::quit();
            }));
        });
    };
    const int result = vornel::runApp(options);
    if (timer.joinable()) timer.join();
    return result;
}

// The first tray piece is dragged about over the board at 120 Hz, as a fast mouse does,
// and let go: by another thread through SDL's queue, or ("outside") by the runner through
// the X server (xdotool), told where the piece is by a "ready" line and ending the run
// with a line on stdin. Prints the times of the frames presented meanwhile, and of the
// press and the release when this program made them.
int runDrag(const std::string& folder, bool outside) {
    if (!storeGame(folder, bench::sixLineBoard())) return 1;
    constexpr double kDragSeconds = 1.5, kAfterSeconds = 1.0, kRate = 120;
    double loadedAt = 0;
    bool started = false;
    std::atomic<double> pressedAt{0}, releasedAt{0};
    std::vector<double> presents;
    std::thread feeder, timer;
    vornel::AppOptions options;
    options.dataFolder = folder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        const double now = clockSeconds(CLOCK_MONOTONIC);
        if (frame.presented) presents.push_back(now);
        // From here on the game paces itself: no frame is asked for.
        if (started) return;
        platform::Application::requestFrame();
        if (frame.index < 2) return;
        if (loadedAt == 0) {
            frame.engine.scenes().requestLoad("MainGame");
            loadedAt = now;
            return;
        }
        BlockTrayManager* tray = BlockTrayManager::Instance.get();
        if (now - loadedAt < 2.0 || !tray || !tray->pieceIn(0)) return;
        started = true;
        const Vec2 from = screenOf(tray->blockContainer->child(0));
        const float height = platform::Canvas::screenSizePixels().y;
        if (outside) {
            std::printf("ready %d %d\n", static_cast<int>(from.x + 0.5f), static_cast<int>(height - from.y + 0.5f));
            std::fflush(stdout);
            timer = std::thread([&engine = frame.engine] {
                char line[16];
                if (!std::fgets(line, sizeof line, stdin)) {}
                engine.queue().push(std::function<void()>([] { platform::Application::quit(); }));
            });
            return;
        }
        feeder = std::thread([&, from, height] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            pressedAt = clockSeconds(CLOCK_MONOTONIC);
            pushMouse(SDL_MOUSEBUTTONDOWN, from, height);
            const int moves = static_cast<int>(kDragSeconds * kRate);
            for (int i = 1; i <= moves; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(moves);
                pushMouse(SDL_MOUSEMOTION, from + Vec2{100.0f + 100.0f * std::sin(t * 9.0f), 500.0f * t}, height);
                std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / kRate));
            }
            pushMouse(SDL_MOUSEBUTTONUP, from + Vec2{100.0f + 100.0f * std::sin(9.0f), 500.0f}, height);
            releasedAt = clockSeconds(CLOCK_MONOTONIC);
        });
        timer = postLater(frame.engine, 0.3 + kDragSeconds + kAfterSeconds + 0.3, [] { platform::Application::quit(); });
    };
    const int result = vornel::runApp(options);
    if (feeder.joinable()) feeder.join();
    if (timer.joinable()) timer.join();
    if (!outside)
        std::printf("press_ns %lld\nrelease_ns %lld\n", static_cast<long long>(pressedAt * 1e9),
                    static_cast<long long>(releasedAt * 1e9));
    std::printf("present_ns");
    for (double t : presents) std::printf(" %lld", static_cast<long long>(t * 1e9));
    std::printf("\n");
    return result;
}

int runExit(const std::string& folder, bool closeItself) {
    if (!storeGame(folder, bench::sixLineBoard())) return 1;
    double loadedAt = 0;
    bool ready = false;
    std::thread closer;
    vornel::AppOptions options;
    options.dataFolder = folder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        if (ready) return;
        platform::Application::requestFrame();
        const double now = clockSeconds(CLOCK_MONOTONIC);
        if (frame.index < 2) return;
        if (loadedAt == 0) {
            frame.engine.scenes().requestLoad("MainGame");
            loadedAt = now;
            return;
        }
        if (now - loadedAt < 2.0) return;
        ready = true;
        std::printf("ready\n");
        std::fflush(stdout);
        if (!closeItself) return;
        // As the window system sends it: from another thread, to a resting loop.
        closer = std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            const double at = clockSeconds(CLOCK_MONOTONIC);
            SDL_PushEvent(&event);
            std::printf("close_request_ns %lld\n", static_cast<long long>(at * 1e9));
            std::fflush(stdout);
        });
    };
    const int result = vornel::runApp(options);
    if (closer.joinable()) closer.join();
    return result;
}

// The drag, one step per frame once the scene has settled: press on the first tray slot,
// lift, move the piece's reference cell over cell (0, 0), release.
struct ClearRun {
    bool callgrind = false;
    int stage = 0;
    double loadedAt = 0;
    Vec2 finger;
    int scoreBefore = 0;
    std::uint64_t releaseFrame = 0;
    double lastCpu = 0;
    std::vector<double> frameCpu;
    std::vector<bool> framePresented;

    void step(const vornel::AppFrame& frame);
    void measure(const vornel::AppFrame& frame);
    void report() const;
};

void ClearRun::step(const vornel::AppFrame& frame) {
    // Every frame is wanted, the still ones included: the drag takes one step a frame.
    platform::Application::requestFrame();
    const double now = clockSeconds(CLOCK_MONOTONIC);
    BlockTrayManager* tray = BlockTrayManager::Instance.get();
    BlockManager* board = BlockManager::Instance.get();
    switch (stage) {
    case 0:
        // The first scene (with the long-lived components) loads at the end of frame 0.
        if (frame.index < 2) return;
        frame.engine.scenes().requestLoad("MainGame");
        loadedAt = now;
        stage = 1;
        return;
    case 1:
        if (now - loadedAt < 2.0 || !tray || !board || !tray->pieceIn(0)) return;
        scoreBefore = GameController::Instance ? GameController::Instance->Score() : 0;
        finger = screenOf(tray->blockContainer->child(0));
        pushMouse(SDL_MOUSEBUTTONDOWN, finger);
        stage = 2;
        return;
    case 2:
    case 3:
        finger = finger + Vec2{0, 20};
        pushMouse(SDL_MOUSEMOTION, finger);
        ++stage;
        return;
    case 4:
    case 5: {
        SceneObject* piece = tray ? tray->pieceIn(0) : nullptr;
        if (!piece) return;
        SceneObject& reference = *piece->getComponent<Block>()->ObjectDetails.ColliderObject;
        SceneObject& target = *board->sceneObject().findChild(BlockManager::cellName(0, 0));
        finger = finger + (screenOf(target) - screenOf(reference));
        pushMouse(SDL_MOUSEMOTION, finger);
        ++stage;
        return;
    }
    case 6:
        pushMouse(SDL_MOUSEBUTTONUP, finger);
        if (callgrind) CALLGRIND_TOGGLE_COLLECT;
        releaseFrame = frame.index;
        lastCpu = processCpuSeconds();
        stage = 7;
        return;
    default: measure(frame);
    }
}

void ClearRun::measure(const vornel::AppFrame& frame) {
    const double cpu = processCpuSeconds();
    frameCpu.push_back(cpu - lastCpu);
    framePresented.push_back(frame.presented);
    lastCpu = cpu;
    if (callgrind) CALLGRIND_DUMP_STATS_AT("clear frame");
    // Two seconds of frames: the bursts, the score count-up and the tray refill.
    if (frameCpu.size() < (callgrind ? 40u : 120u)) return;
    if (callgrind) CALLGRIND_TOGGLE_COLLECT;
    frame.engine.requestQuit();
}

void ClearRun::report() const {
    // The measured window ends at the last frame that changed the screen.
    std::size_t last = 0;
    for (std::size_t i = 0; i < framePresented.size(); ++i)
        if (framePresented[i]) last = i + 1;
    std::vector<double> window(frameCpu.begin(), frameCpu.begin() + static_cast<std::ptrdiff_t>(last));
    std::printf("clear_frames %zu\n", window.size());
    std::printf("clear_frame_cpu_ms");
    for (double v : window) std::printf(" %.4f", v * 1e3);
    std::printf("\n");
}

int runClear(const std::string& folder, const char* callgrind) {
    if (!storeGame(folder, bench::sixLineBoard())) return 1;
    ClearRun run;
    run.callgrind = callgrind && std::strcmp(callgrind, "callgrind") == 0;
    int scoreAfter = 0;
    vornel::AppOptions options;
    options.dataFolder = folder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        run.step(frame);
        if (GameController::Instance) scoreAfter = GameController::Instance->Score();
    };
    const int result = vornel::runApp(options);
    run.report();
    // 9 cells and the bonus for six lines at once.
    std::printf("clear_score_gain %d\n", scoreAfter - run.scoreBefore);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc > 2 && mode == "startup") return runStartup(argv[2]);
    if (argc > 4 && mode == "idle") return runIdle(argv[2], argv[3], std::atof(argv[4]));
    if (argc > 2 && mode == "clear") return runClear(argv[2], argc > 3 ? argv[3] : nullptr);
    if (argc > 2 && mode == "drag") return runDrag(argv[2], argc > 3 && std::strcmp(argv[3], "outside") == 0);
    if (argc > 2 && mode == "exit") return runExit(argv[2], argc > 3 && std::strcmp(argv[3], "self") == 0);
    std::fprintf(stderr, "usage: vornel_bench_app startup|idle|clear|drag|exit <data folder> ...\n");
    return 2;
}
