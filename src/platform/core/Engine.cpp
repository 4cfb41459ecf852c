#include "platform/core/Engine.h"

#include "platform/core/Changes.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferenceStore.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Backend& backend, std::unique_ptr<PreferenceStore> store)
    : _backend(backend), _store(std::move(store)) {
    assert(!g_current && "one engine at a time");
    g_current = this;
    _queue.setWaker([&backend = _backend] { backend.wake(); });
    _modules = makeFrameModules(*this);
}

Engine::~Engine() {
    _queue.setWaker(nullptr);
    _scenes.destroyAll();
    _scheduler.clear();
    g_current = nullptr;
}

void Engine::reset(std::unique_ptr<PreferenceStore> store) {
    // The world goes as in the destructor: scenes, then routines, then the modules that
    // held references into it.
    _scenes.reset();
    _scheduler.reset();
    _queue.takeAll();
    _modules.reset();
    _store = std::move(store);
    _time = Time{};
    _random = Random{};
    _input = Input{};
    _frameObserver = nullptr;
    _afterFirstFrame.clear();
    _firstFrameDrawn = false;
    _whenClosing = nullptr;
    platformOverride.reset();
    reachabilityOverride.reset();
    _events.clear();
    _scratch.clear();
    _updateList.clear();
    _updateListAt = ~std::uint64_t{0};
    _nothingToStartAt = ~std::uint64_t{0};
    _pacer = FramePacer{};
    _lastNow = -1;
    _restedSeconds = 0;
    _changesAtFrameStart = 0;
    _frameRequested = false;
    _targetFrameRate = 60;
    _quit = false;
    _quitPending = false;
    _focused = true;
    _paused = false;
    _modules = makeFrameModules(*this);
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

void Engine::broadcastFocus(bool hasFocus) {
    _focused = hasFocus;
    _scratch.clear();
    for (auto& root : _scenes.roots()) root->collectComponents(_scratch, false);
    auto components = std::move(_scratch);
    for (auto& c : components)
        if (c && c->sceneObject().isLive()) c->onApplicationFocus(hasFocus);
}

void Engine::broadcastPause(bool paused) {
    _paused = paused;
    _scratch.clear();
    for (auto& root : _scenes.roots()) root->collectComponents(_scratch, false);
    auto components = std::move(_scratch);
    for (auto& c : components)
        if (c && c->sceneObject().isLive()) c->onApplicationPause(paused);
}

void Engine::broadcastQuit() {
    _scratch.clear();
    for (auto& root : _scenes.roots()) root->collectComponents(_scratch, false);
    auto components = std::move(_scratch);
    for (auto& c : components)
        if (c && c->sceneObject().isLive()) c->onApplicationQuit();
}

void Engine::deliverQuit() {
    _backend.closing();
    if (_whenClosing) _whenClosing();
    broadcastQuit();
    // Closing on a desktop must save like leaving an app on a phone.
    if (_focused) broadcastFocus(false);
    if (!_paused) broadcastPause(true);
    _quit = true;
}

void Engine::handleEvents() {
    _input.beginFrame();
    _events.clear();
    _backend.pollEvents(_events);
    for (const PlatformEvent& e : _events) {
        switch (e.kind) {
        case PlatformEvent::Kind::Focus:
            // A window without focus may never hear of the button's release.
            if (!e.flag && _focused) _input.cancelPointer();
            if (e.flag != _focused) broadcastFocus(e.flag);
            break;
        case PlatformEvent::Kind::Pause:
            if (e.flag && !_paused) _input.cancelPointer();
            if (e.flag != _paused) broadcastPause(e.flag);
            break;
        case PlatformEvent::Kind::Quit: _quitPending = true; break;
        case PlatformEvent::Kind::Pointer: _input.pushPointer(e.pointer); break;
        case PlatformEvent::Kind::PointerHover: _input.pointerHover(e.pointer.screenPosition); break;
        case PlatformEvent::Kind::Key: _input.keyEvent(e.key, e.mods, e.pressed, e.repeat); break;
        case PlatformEvent::Kind::Gamepad: _input.gamepadEvent(e.button, e.pressed, e.repeat); break;
        case PlatformEvent::Kind::Navigate:
            _input.navEvent({e.action, e.pressed, e.repeat, NavSource::Injected});
            break;
        case PlatformEvent::Kind::Resize: break;
        }
    }
}

void Engine::drainQueue() {
    for (auto& item : _queue.takeAll()) {
        if (auto* action = std::get_if<std::function<void()>>(&item)) {
            if (*action) (*action)();
        } else if (auto* make = std::get_if<std::function<Routine()>>(&item)) {
            if (*make) _scheduler.start(nullptr, (*make)());
        }
    }
}

void Engine::runFirstRuns() {
    // What may be started changes only with the structure: when it has not changed since a
    // pass that found nothing to start, there is nothing to start now either.
    if (structureCount() == _nothingToStartAt) return;
    // Starting may create more objects; they are started in the same pass.
    for (int round = 0; round < 8; ++round) {
        const std::uint64_t structure = structureCount();
        _scratch.clear();
        for (auto& root : _scenes.roots()) root->collectUnstarted(_scratch);
        auto components = std::move(_scratch);
        bool startedAny = false;
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->hasStarted() || !c->isActiveAndEnabled()) continue;
            c->runStart();
            startedAny = true;
        }
        if (!startedAny) {
            _nothingToStartAt = structure;
            return;
        }
    }
}

void Engine::runUpdates() {
    // The components are gathered again only after the structure changed; the list is taken
    // before the first update, so what an update adds waits for the next frame, and what it
    // destroys reads as absent.
    if (structureCount() != _updateListAt) {
        _updateList.clear();
        for (auto& root : _scenes.roots()) root->collectComponents(_updateList, true);
        _updateListAt = structureCount();
    }
    for (const Ref<Component>& ref : _updateList) {
        Component* c = ref.get();
        if (c && c->hasStarted() && c->isActiveAndEnabled()) c->update();
    }
}

void Engine::tick() {
    const double now = _backend.nowSeconds();
    const double step = _lastNow < 0 ? 1.0 / 60.0 : now - _lastNow;
    _lastNow = now;
    // The frame that brings the focus back still counts as background: the time away is
    // not played at once.
    _time.beginFrame(step, std::exchange(_restedSeconds, 0.0), _focused && !_paused);
    _changesAtFrameStart = changeCount();
    _frameRequested = false;

    handleEvents();                                               // 1
    if (_quitPending && !_quit) {
        // The closing game's last frame ends with its last saves: nothing more is run or
        // drawn for a window that is going.
        deliverQuit();
        return;
    }
    drainQueue();                                                 // 2
    runFirstRuns();                                               // 3
    {                                                             // 4
        auto pointer = _input.takePointer();
        _modules->routePointer(pointer);
    }
    _modules->routeNavigation(_input.navEvents());
    runUpdates();                                                 // 5
    _scheduler.runDue();                                          // 6
    _modules->advanceTweens(_time.delta(), _time.unscaledDelta()); // 7
    runFirstRuns();                                               // 8
    const bool presented = _modules->draw();                      // 9
    if (_frameObserver) _frameObserver(presented);
    if (!_firstFrameDrawn) {
        _firstFrameDrawn = true;
        // The next frame's step 2, after its events: a close at the first frame meets none of it.
        for (auto& work : std::exchange(_afterFirstFrame, {})) _queue.push(std::move(work));
    }
    _scheduler.runEndOfFrame();                                   // 10
    _scenes.endOfFrame();                                         // 11
    if (_quitPending && !_quit) deliverQuit();
}

void Engine::afterFirstFrame(std::function<void()> work) {
    if (_firstFrameDrawn)
        _queue.push(std::move(work));
    else
        _afterFirstFrame.push_back(std::move(work));
}

double Engine::framePeriod() const { return _targetFrameRate > 0 ? 1.0 / _targetFrameRate : 0.0; }

double Engine::nextDueSeconds() {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double lastFrame = _lastNow < 0 ? _backend.nowSeconds() : _lastNow;
    if ((_quitPending && !_quit) || _queue.hasItems()) return lastFrame;
    // A phone gives a paused app no frames; neither do we, so a minimised game is free.
    if (_paused) return kNever;
    if (_frameRequested || changeCount() != _changesAtFrameStart || _scenes.hasLoadInProgress()) return lastFrame;
    // A held pointer is a drag under way: its next move is taken at the next slot, not
    // after a rest that a back-end which polls for input wakes from late.
    if (_input.pointerHeld()) return lastFrame;
    return lastFrame + _scheduler.secondsUntilDue();
}

void Engine::waitForNextFrame(bool mayRest) {
    const double now = _backend.nowSeconds();
    const double slot = _pacer.slotAfter(now, framePeriod());
    const double due = mayRest ? nextDueSeconds() : slot;
    if (due <= slot) {
        _backend.waitUntil(slot, false);
        _pacer.startFrame(slot);
        return;
    }
    _backend.waitUntil(due, true);
    const double woke = _backend.nowSeconds();
    // Input just after a frame still waits for the next slot.
    if (woke < slot) _backend.waitUntil(slot, false);
    _pacer.startFrame(std::max(woke, slot));
    // Time spent paused is not rested time: a paused game's clock stands still.
    if (!_paused) _restedSeconds = std::max(0.0, woke - now);
}

void Engine::runFrames(std::uint64_t maxFrames) {
    const bool mayRest = maxFrames == 0;
    std::uint64_t frames = 0;
    _pacer.startFrame(_backend.nowSeconds());
    while (!_quit && (maxFrames == 0 || frames < maxFrames)) {
        tick();
        ++frames;
        if (!_quit && (maxFrames == 0 || frames < maxFrames)) waitForNextFrame(mayRest);
    }
}

void Engine::run() { runFrames(0); }

} // namespace platform
