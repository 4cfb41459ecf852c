#pragma once
// Engine: owns the frame loop and the subsystems every component reaches through static
// accessors (Time, Random, Input, SceneManager, Application, Prefs, MainThreadQueue).
// One engine runs at a time; it is built by the app (SDL back-end) or a test (headless).
//
// The order of one frame (tick), which the game's timing relies on:
//   1. platform events: focus and pause reach every live component; keys and pointer
//      input are recorded; a quit request first tells the back-end the game is closing,
//      then delivers focus lost and paused, and the frame ends there
//   2. the main-thread queue: actions run, routines start, in posting order
//   3. first runs (start) of components that have not run yet
//   4. pointer handlers (press, drag start, drag, release, click), then navigation
//      handlers (focus ring, board cursor), which may take actions before updates read them
//   5. every-frame updates, in hierarchy order
//   6. routines whose waits are due, then delayed calls that are due
//   7. tweens
//   8. first runs of objects made during this frame, so they are never drawn unstarted
//   9. draw (after the first one, the work that waited for it, afterFirstFrame, is queued
//      for the next frame's step 2)
//  10. end-of-frame waits
//  11. destruction, then a requested scene change
//
// Pacing (run): frames start on a grid of the target period in real time (FramePacer);
// input waits for the next slot, so the frame rate never follows the input's rate. When
// nothing is due for the next frame (see nextDueSeconds) the loop rests: it blocks until
// input, a post to the main-thread queue, or the earliest timed wait, so a still game
// costs nothing. While the application is paused (minimised) it rests until input alone.
#include "platform/core/Backend.h"
#include "platform/core/FrameModules.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Input.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

class PreferenceStore;

// Hears of every frame right after its drawing step, with whether it was presented: the
// app's frame reports and tests that look at a frame at that point. It draws nothing.
using FrameObserver = std::function<void(bool presented)>;

class Engine {
public:
    Engine(Backend& backend, std::unique_ptr<PreferenceStore> store);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // Back to the state of an engine just made on the same back-end, with `store` as its
    // store: no scenes and no scene builders, no routines, delayed calls, tweens, posts,
    // input, frame observer or overrides; the clocks at zero, the time scale at 1, the
    // random source seeded anew and the frame modules made anew (a renderer handed to the
    // old ones must be handed over again). The back-end and the services are the caller's
    // to reset. Lets a harness run many games in one process for the price of one engine.
    // Not from inside a frame.
    void reset(std::unique_ptr<PreferenceStore> store);

    void tick();
    void run(); // ticks at the target frame rate until quit, resting when nothing is due
    // Runs frames until quit or until `maxFrames` frames have run (0 = no limit, as run()).
    // A counted run keeps the frame rate without resting: its caller wants the frames.
    void runFrames(std::uint64_t maxFrames);
    // When the next frame is needed, in the back-end's clock: the start of the last frame
    // when something moved or changed in it, a tween runs, a frame was requested, a load
    // or a post waits, a pointer is held down, or a routine waits for a frame, polls or
    // waits on a finished operation; else the earliest timed
    // wait or delayed call; infinity when only input can change anything.
    double nextDueSeconds();
    // Asks for the next frame even if nothing else is due (see Application::requestFrame).
    void requestFrame() { _frameRequested = true; }
    bool quitRequested() const { return _quit; }
    void requestQuit() { _quitPending = true; }

    Backend& backend() { return _backend; }
    Time& time() { return _time; }
    Scheduler& scheduler() { return _scheduler; }
    MainThreadQueue& queue() { return _queue; }
    Random& random() { return _random; }
    Input& input() { return _input; }
    SceneManager& scenes() { return _scenes; }
    PreferenceStore& store() { return *_store; }
    FrameModules& modules() { return *_modules; }
    // Work the first frame does not need: runs in the order given at the second frame, once
    // its events are in (through the main-thread queue, as does work given later), so a
    // close that comes with the first frame shown meets none of it.
    void afterFirstFrame(std::function<void()> work);
    // Runs as a quit is delivered, before the components hear of it, so what it stores lands
    // with their last saves. One at a time: a later one replaces it.
    void whenClosing(std::function<void()> work) { _whenClosing = std::move(work); }
    // Replaces any earlier observer; an empty one stops the reports.
    void setFrameObserver(FrameObserver observer) { _frameObserver = std::move(observer); }

    int targetFrameRate() const { return _targetFrameRate; }
    void setTargetFrameRate(int fps) { _targetFrameRate = fps; }
    std::optional<RuntimePlatform> platformOverride;
    std::optional<NetworkReachability> reachabilityOverride;

    void broadcastFocus(bool hasFocus);
    void broadcastPause(bool paused);
    void broadcastQuit();

private:
    void handleEvents();
    void drainQueue();
    void runFirstRuns();
    void runUpdates();
    void deliverQuit();
    void waitForNextFrame(bool mayRest);
    double framePeriod() const;

    Backend& _backend;
    std::unique_ptr<PreferenceStore> _store;
    Time _time;
    Scheduler _scheduler{_time};
    MainThreadQueue _queue;
    Random _random;
    Input _input;
    SceneManager _scenes;
    FrameObserver _frameObserver;
    std::vector<std::function<void()>> _afterFirstFrame;
    std::function<void()> _whenClosing;
    bool _firstFrameDrawn = false;
    // After the scenes: the modules hold references into the world and go first.
    std::unique_ptr<FrameModules> _modules;
    std::vector<PlatformEvent> _events;
    std::vector<Ref<Component>> _scratch;
    std::vector<Ref<Component>> _updateList;
    std::uint64_t _updateListAt = ~std::uint64_t{0};
    std::uint64_t _nothingToStartAt = ~std::uint64_t{0};
    FramePacer _pacer;
    double _lastNow = -1;
    double _restedSeconds = 0; // of the time since the last frame
    std::uint64_t _changesAtFrameStart = 0;
    bool _frameRequested = false;
    int _targetFrameRate = 60;
    bool _quit = false;
    bool _quitPending = false;
    bool _focused = true;
    bool _paused = false;
};

} // namespace platform
