#pragma once
// GameSession: one run of the whole game on the headless back-end, started from what an
// earlier run left in the preference store. It goes the way a player's start does: the
// first scene (the long-lived components and the start-up decision), then the game scene
// (board and tray restored or drawn), moves through the play controller, and the save when
// the window loses focus. Owned by one fuzz input or one seed; main thread only; only one
// session at a time (the engine and the services are process-wide).
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceValues.h"

#include <memory>

namespace fuzzing {

class GameSession {
  public:
    // The store starts with `stored` as its saved contents.
    explicit GameSession(const platform::PreferenceMap& stored);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // "MainMenu": runs the first scene's first frames, so the start-up decision is made.
    void startUp();
    // "MainGame": the board and tray come up, and the tray's one-second follow-up has run.
    void enterGame();
    // Places the first tray piece that fits, at its first free anchor in board order, the
    // way a drop does, and lets the placement's timed steps finish. False when none fits.
    bool playMove();
    // The retry of the game-over and pause panels: a new game, and its tray refilled.
    void retry();
    // Focus lost (the saved game is written to the store), then gained again.
    void loseFocus();
    void step(int frames);
    // Runs the game for `seconds` of its time, in as few frames as keep every wait on time.
    void runFor(double seconds);

    // What a restart would find.
    const platform::PreferenceMap& savedValues() const { return _store->savedValues(); }

  private:
    platform::HeadlessBackend _backend;
    platform::MemoryPreferenceStore* _store = nullptr;
    std::unique_ptr<platform::Engine> _engine;
};

} // namespace fuzzing
