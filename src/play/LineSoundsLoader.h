#pragma once
// LineSoundsLoader: hands the line-clear sounds, rendered on a worker thread while the game
// starts, to the GamePlay on its own object once they are ready, so a game scene built
// before them does not wait for them; until then a clear is not heard. Lives on the
// GamePlay's object and turns itself off after the hand-over; main thread only (the
// scene's functions decide what crosses from the worker).
#include "platform/core/Component.h"

#include <functional>

class GamePlay;

class LineSoundsLoader : public platform::ComponentOf<LineSoundsLoader> {
public:
    // Scene settings: whether the sounds are ready (asked once a frame), and how they
    // reach the controller then.
    std::function<bool()> isReady;
    std::function<void(GamePlay&)> handOver;

    void update() override;
};
