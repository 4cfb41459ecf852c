// Runs the real game (runApp over the SDL back-end) in one of its benchmark modes and
// prints what it measured as "key value" lines for bench/run_bench.py:
//   startup <data folder>        the first presented frame that shows the menu's content
//                                (its Play button, no opaque cover over it), how many frames
//                                were presented before it, and the first with the cover
//                                gone; prints their CLOCK_MONOTONIC times and quits
//   idle <data folder> menu|board|minimised <seconds>
//                                the menu, a resumed game board, or the menu minimised,
//                                left alone; prints the whole process's CPU time and the
//                                frames run meanwhile
//   clear <data folder> [callgrind|fullscreen]
//                                drags a 3 x 3 square into the gap of three full rows and
//                                three full columns; prints the CPU time (whole process) of
//                                each presented frame, the frames in between counted with
//                                the next presented one; full screen (as a player who left
//                                it so), prints the window's size; under callgrind, dumps the
//                                counts of each of the first 40 frames
//   drag <data folder> [outside] a tray piece dragged over the whole board, row after row,
//                                by 400 moves at 120 Hz and let go, by another thread or
//                                (outside) by the runner through the X server, told where the
//                                piece and the board are; prints the times of the presented
//                                frames
//   exit <data folder> settled|soon [self]
//                                a resumed game board two seconds after it came up, or the
//                                menu at its first presented frame, while start-up work may
//                                still run; prints "ready", and with "self" (the dummy
//                                driver) asks the window to close itself, printing when (on
//                                x11 the runner closes it through the window manager)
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

// A resumed game with its sound (effects and music) on; full screen, as a player who left
// the window so.
bool storeGame(const std::string& folder, const std::string& document, bool fullScreen = false) {
    auto store = platform::SqlitePreferenceStore::open(folder);
    if (!store) return false;
    store->setString("GAME_DATA", document);
    store->setString("LAST_MOVE_DATA", "");
    store->setInt("IsEnableSfx", 1);
    if (fullScreen) {
        store->setInt("WINDOW_X", 0);
        store->setInt("WINDOW_Y", 0);
        store->setInt("WINDOW_WIDTH", 540);
        store->setInt("WINDOW_HEIGHT", 960);
        store->setInt("WINDOW_FULL_SCREEN", 1);
    }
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

// The menu's content is on screen: its Play button is live and no opaque cover lies over it.
bool menuContentShown(platform::Engine& engine) {
    SceneObject* play = nullptr;
    for (auto& root : engine.scenes().roots())
        if ((play = findObject(*root, "PlayButton"))) break;
    if (!play || !play->activeInHierarchy()) return false;
    const std::optional<float> alpha = coverAlpha(engine);
    return !alpha || *alpha < 0.999f;
}

int runStartup(const std::string& folder) {
    double contentAt = 0, completeAt = 0;
    int presentedBefore = 0;
    vornel::AppOptions options;
    options.dataFolder = folder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        platform::Application::requestFrame();
        if (!frame.presented) return;
        const double now = clockSeconds(CLOCK_MONOTONIC);
        if (contentAt == 0) {
            if (!menuContentShown(frame.engine)) {
                ++presentedBefore;
                return;
            }
            contentAt = now;
        }
        const std::optional<float> alpha = coverAlpha(frame.engine);
        if (alpha && *alpha > 0.001f) return;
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
    std::printf("first_present_ns %lld\nmenu_complete_ns %lld\npresented_before_content %d\n",
                static_cast<long long>(contentAt * 1e9), static_cast<long long>(completeAt * 1e9), presentedBefore);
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

// The sweep of the drag: 400 moves at 120 Hz, row after row across the board (five passes
// from side to side, down from its top row to its bottom one). The runner makes the same.
constexpr int kSweepMoves = 400;
constexpr double kSweepRate = 120;
constexpr int kSweepPasses = 5;

// Move `i` of the sweep (1 ... kSweepMoves) over the board from `first` (cell 0, 0) to
// `last` (cell 9, 9).
Vec2 sweepPoint(int i, Vec2 first, Vec2 last) {
    const float t = static_cast<float>(i) / static_cast<float>(kSweepMoves);
    const float pass = t * kSweepPasses;
    const int index = std::min(static_cast<int>(pass), kSweepPasses - 1);
    const float along = pass - static_cast<float>(index);
    const float x = index % 2 == 0 ? along : 1.0f - along;
    return {first.x + (last.x - first.x) * x, first.y + (last.y - first.y) * t};
}

// The first tray piece is dragged over the board at 120 Hz, as a fast mouse does, and let
// go: by another thread through SDL's queue, or ("outside") by the runner through the X
// server (xdotool), told where the piece and the board's first and last cells are (window
// points, y down) by a "ready" line and ending the run with a line on stdin. Prints the
// times of the frames presented meanwhile, and of the press and the release when this
// program made them.
int runDrag(const std::string& folder, bool outside) {
    if (!storeGame(folder, bench::sixLineBoard())) return 1;
    constexpr double kAfterSeconds = 1.0;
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
        BlockManager* board = BlockManager::Instance.get();
        if (now - loadedAt < 2.0 || !tray || !tray->pieceIn(0) || !board) return;
        started = true;
        const Vec2 from = screenOf(tray->blockContainer->child(0));
        const Vec2 first = screenOf(*board->sceneObject().findChild(BlockManager::cellName(0, 0)));
        const Vec2 last = screenOf(*board->sceneObject().findChild(BlockManager::cellName(9, 9)));
        const float height = platform::Canvas::screenSizePixels().y;
        if (outside) {
            auto point = [height](Vec2 p) {
                return std::to_string(static_cast<int>(p.x + 0.5f)) + " " +
                       std::to_string(static_cast<int>(height - p.y + 0.5f));
            };
            std::printf("ready %s %s %s\n", point(from).c_str(), point(first).c_str(), point(last).c_str());
            std::fflush(stdout);
            timer = std::thread([&engine = frame.engine] {
                char line[16];
                if (!std::fgets(line, sizeof line, stdin)) {}
                engine.queue().push(std::function<void()>([] { platform::Application::quit(); }));
            });
            return;
        }
        feeder = std::thread([&, from, first, last, height] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            pressedAt = clockSeconds(CLOCK_MONOTONIC);
            pushMouse(SDL_MOUSEBUTTONDOWN, from, height);
            // On a grid of the rate in real time, so that 400 moves take their 3.3 s.
            const auto start = std::chrono::steady_clock::now();
            for (int i = 1; i <= kSweepMoves; ++i) {
                std::this_thread::sleep_until(start + std::chrono::duration<double>(i / kSweepRate));
                pushMouse(SDL_MOUSEMOTION, sweepPoint(i, first, last), height);
            }
            pushMouse(SDL_MOUSEBUTTONUP, sweepPoint(kSweepMoves, first, last), height);
            releasedAt = clockSeconds(CLOCK_MONOTONIC);
        });
        timer = postLater(frame.engine, 0.3 + kSweepMoves / kSweepRate + kAfterSeconds + 0.3,
                          [] { platform::Application::quit(); });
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

// "settled": the game board two seconds after it came up; "soon": the menu at the first
// presented frame, while the work deferred after it may still run on workers.
int runExit(const std::string& folder, bool soon, bool closeItself) {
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
        if (soon) {
            if (!frame.presented) return;
        } else {
            if (frame.index < 2) return;
            if (loadedAt == 0) {
                frame.engine.scenes().requestLoad("MainGame");
                loadedAt = now;
                return;
            }
            if (now - loadedAt < 2.0) return;
        }
        ready = true;
        std::printf("ready\n");
        std::fflush(stdout);
        if (!closeItself) return;
        // As the window system sends it: from another thread, to a resting loop.
        closer = std::thread([soon] {
            if (!soon) std::this_thread::sleep_for(std::chrono::milliseconds(500));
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
    double sinceShown = 0; // CPU of the frames since the last presented one
    std::size_t frames = 0;
    std::vector<double> shownCpu; // each presented frame's, the frames before it included
    Vec2 window;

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
    sinceShown += cpu - lastCpu;
    lastCpu = cpu;
    ++frames;
    window = platform::Canvas::screenSizePixels();
    // A frame that changed nothing on screen costs the player nothing to see: its CPU is
    // part of the next frame that is shown.
    if (frame.presented) {
        shownCpu.push_back(sinceShown);
        sinceShown = 0;
    }
    if (callgrind) CALLGRIND_DUMP_STATS_AT("clear frame");
    // Two seconds of frames: the bursts, the score count-up and the tray refill.
    if (frames < (callgrind ? 40u : 120u)) return;
    if (callgrind) CALLGRIND_TOGGLE_COLLECT;
    frame.engine.requestQuit();
}

void ClearRun::report() const {
    std::printf("clear_window %d %d\n", static_cast<int>(window.x), static_cast<int>(window.y));
    std::printf("clear_frames %zu\n", shownCpu.size());
    std::printf("clear_frame_cpu_ms");
    for (double v : shownCpu) std::printf(" %.4f", v * 1e3);
    std::printf("\n");
}

int runClear(const std::string& folder, const char* how) {
    const bool fullScreen = how && std::strcmp(how, "fullscreen") == 0;
    if (!storeGame(folder, bench::sixLineBoard(), fullScreen)) return 1;
    ClearRun run;
    run.callgrind = how && std::strcmp(how, "callgrind") == 0;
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
    if (argc > 3 && mode == "exit")
        return runExit(argv[2], std::strcmp(argv[3], "soon") == 0, argc > 4 && std::strcmp(argv[4], "self") == 0);
    std::fprintf(stderr, "usage: vornel_bench_app startup|idle|clear|drag|exit <data folder> ... (see the top of AppBench.cpp)\n");
    return 2;
}
