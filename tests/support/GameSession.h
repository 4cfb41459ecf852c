#pragma once
// GameSession: one run of the whole game on the headless back-end, started from what an
// earlier run left in the preference store. It goes the way a player's start does: the
// first scene (the long-lived components and the start-up decision), then the game scene
// (board and tray restored or drawn), moves through the play controller, and the save when
// the window loses focus.
//
// A session builds an engine of its own and destroys it at its end, or runs on a
// SessionEngine kept by its caller for many sessions and reset at the start of each to the
// state of a fresh start (Engine::reset, a new back-end clock, fresh service fakes), so a
// fuzz input pays for no engine of its own; either way the scenes are gone when the session
// ends, and the random source is seeded with `seed`. One session at a time (the engine and
// the services are process-wide); main thread only.
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceValues.h"
#include "support/fakes/FakeServices.h"

#include <cstdint>
#include <memory>

namespace testsupport {

// An engine on the headless back-end for one session after another. While it lives it is
// the running engine, so no other can be made meanwhile.
struct SessionEngine {
    SessionEngine();
    ~SessionEngine();
    SessionEngine(const SessionEngine&) = delete;
    SessionEngine& operator=(const SessionEngine&) = delete;

    platform::HeadlessBackend backend;
    std::unique_ptr<platform::Engine> engine;
};

class GameSession {
  public:
    static constexpr std::uint32_t kSeed = 20270102;

    // The store starts with `stored` as its saved contents; the session runs on `reused`
    // when given, else on an engine of its own.
    explicit GameSession(const platform::PreferenceMap& stored, SessionEngine* reused = nullptr,
                         std::uint32_t seed = kSeed);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // "MainMenu": runs the first scene's first frames, so the start-up decision is made
    // and stored (the start saves at the frame after the first).
    void startUp();
    // "MainGame", let in as Play lets it (the menu's background load): the board and tray
    // come up, and the tray's one-second follow-up has run.
    void enterGame();
    // Places the first tray piece that fits, at its first free anchor in board order, the
    // way a drop does, and lets the placement's timed steps finish. False when none fits.
    bool playMove();
    // The retry of the game-over and pause panels: a new game, and its tray refilled.
    void retry();
    // Focus lost (the saved game is written to the store), then gained again.
    void loseFocus();
    void step(int frames);
    // Runs the game for at most `seconds` of its time, in as few frames as keep every wait
    // on time, and stops as soon as nothing is due before that time is up: the game has
    // settled, and the clock stays at its last frame.
    void runFor(double seconds);

    // What a restart would find.
    const platform::PreferenceMap& savedValues() const { return _store->savedValues(); }
    platform::Engine& engine() { return *_engine; }
    platform::HeadlessBackend& backend() { return *_backend; }
    const platform::FakeServices& fakes() const { return _fakes; }

  private:
    std::unique_ptr<platform::HeadlessBackend> _ownBackend;
    std::unique_ptr<platform::Engine> _ownEngine;
    platform::HeadlessBackend* _backend = nullptr;
    platform::Engine* _engine = nullptr;
    platform::MemoryPreferenceStore* _store = nullptr;
    platform::FakeServices _fakes;
};

} // namespace testsupport
