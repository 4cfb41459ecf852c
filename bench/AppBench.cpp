// Runs the real game (runApp over the SDL back-end) in one of three benchmark modes and
// prints what it measured as "key value" lines for bench/run_bench.py:
//   startup <data folder>        quits at the first presented frame of the first scene;
//                                prints its time
//   idle <data folder> <seconds> a resumed game board with no input; prints the CPU used
//   clear <data folder> [callgrind]
//                                drags a 3 x 3 square into the gap of three full rows and
//                                three full columns; prints each frame's CPU time; under
//                                callgrind, dumps the counts of each of the first 40 frames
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
#include "play/GameController.h"

#include <SDL.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <algorithm>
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

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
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

void pushMouse(Uint32 type, Vec2 screen) {
    // Screen pixels have y up; SDL window points have y down (the dummy window is 1:1).
    const int x = static_cast<int>(screen.x + 0.5f);
    const int y = static_cast<int>(platform::Canvas::screenSizePixels().y - screen.y + 0.5f);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

int runStartup(const std::string& folder) {
    double presentedAt = 0;
    vornel::AppOptions options;
    options.dataFolder = folder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        // Frame 0 presents before the first scene has loaded (at its end); count the first
        // frame that shows the scene.
        if (!frame.presented || presentedAt > 0 || frame.engine.scenes().roots().empty()) return;
        presentedAt = clockSeconds(CLOCK_MONOTONIC);
        frame.engine.requestQuit();
    };
    const int result = vornel::runApp(options);
    std::printf("first_present_ns %lld\n", static_cast<long long>(presentedAt * 1e9));
    return result;
}

int runIdle(const std::string& folder, double seconds) {
    if (!storeGame(folder, bench::sixLineBoard())) return 1;
    constexpr double kSettle = 3.0; // the scene's entrance animations end well before this
    double loadedAt = 0, startWall = 0, startCpu = 0, startThread = 0;
    std::uint64_t presented = 0, frames = 0;
    std::thread timer;
    const auto report = [&] {
        const double wall = clockSeconds(CLOCK_MONOTONIC) - startWall;
        std::printf("idle_wall_s %.3f\nidle_process_cpu_s %.6f\nidle_main_thread_cpu_s %.6f\n", wall,
                    processCpuSeconds() - startCpu, clockSeconds(CLOCK_THREAD_CPUTIME_ID) - startThread);
        std::printf("idle_frames %llu\nidle_frames_presented %llu\n", static_cast<unsigned long long>(frames),
                    static_cast<unsigned long long>(presented));
        platform::Application::quit();
    };
    vornel::AppOptions options;
    options.dataFolder = folder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        const double now = clockSeconds(CLOCK_MONOTONIC);
        if (startWall > 0) {
            ++frames;
            presented += frame.presented;
            return;
        }
        platform::Application::requestFrame(); // until the measurement starts
        if (frame.index < 2) return;
        if (frame.index == 2) {
            frame.engine.scenes().requestLoad("MainGame");
            loadedAt = now;
            return;
        }
        if (now - loadedAt < kSettle) return;
        startWall = now;
        startCpu = processCpuSeconds();
        startThread = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
        // A resting loop has no frames to end the measurement in: a post wakes it.
        timer = std::thread([&engine = frame.engine, &report, seconds] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            engine.queue().push(std::function<void()>(report));
        });
    };
    const int result = vornel::runApp(options);
    if (timer.joinable()) timer.join();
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
    double lastThreadCpu = 0;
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
        lastThreadCpu = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
        stage = 7;
        return;
    default: measure(frame);
    }
}

void ClearRun::measure(const vornel::AppFrame& frame) {
    const double cpu = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    frameCpu.push_back(cpu - lastThreadCpu);
    framePresented.push_back(frame.presented);
    lastThreadCpu = cpu;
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
    if (argc > 3 && mode == "idle") return runIdle(argv[2], std::atof(argv[3]));
    if (argc > 2 && mode == "clear") return runClear(argv[2], argc > 3 ? argv[3] : nullptr);
    std::fprintf(stderr, "usage: vornel_bench_app startup|idle|clear <data folder> [seconds|callgrind]\n");
    return 2;
}
