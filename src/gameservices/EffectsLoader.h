#pragma once
// EffectsLoader: hands the sound effects, rendered on a worker thread while the game
// starts, to the SoundManager on its own object once they are ready; until then the
// manager has no effect clips and an effect asked for is not heard. A copy on its way out
// (a second sound manager) hands nothing over. Lives on the SoundManager's object and
// turns itself off after the hand-over; main thread only (the scene's functions decide
// what crosses from the worker).
#include "platform/core/Component.h"

#include <functional>

class SoundManager;

class EffectsLoader : public platform::ComponentOf<EffectsLoader> {
public:
    // Scene settings: whether the effects are ready (asked once a frame), and how they
    // reach the manager then.
    std::function<bool()> isReady;
    std::function<void(SoundManager&)> handOver;

    void update() override;
};
