#pragma once
// Time: the frame clock. Game time is real time x the global time scale; "one frame" is
// one frame whatever the scale. A frame's real step is clamped (maximumDeltaTime) so a
// stall, such as a debugger break, does not fast-forward the game. While the application is
// in the background (its window unfocused or minimised) game time stands still, as a phone
// game's does, and real time goes on. The static accessors read the running engine's
// clock. Main thread only.
#include <cstdint>

namespace platform {

class Time {
public:
    static constexpr double kMaximumDeltaTime = 0.25;

    // Static accessors for game code.
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static std::uint64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);

    // The engine's side.
    void beginFrame(double realStep, bool inForeground = true);
    float delta() const { return _delta; }
    float unscaledDelta() const { return _unscaledDelta; }
    double gameTime() const { return _gameTime; }
    double realTime() const { return _realTime; }
    std::uint64_t frame() const { return _frame; }
    float scale() const { return _scale; }
    void setScale(float scale) { _scale = scale < 0 ? 0 : scale; }

private:
    float _delta = 0, _unscaledDelta = 0, _scale = 1;
    double _gameTime = 0, _realTime = 0;
    std::uint64_t _frame = 0;
};

} // namespace platform
