#pragma once
// Time: the frame clock. Game time is real time x the global time scale; "one frame" is
// one frame whatever the scale. A frame's real step is clamped (maximumDeltaTime) so a
// stall, such as a debugger break, does not fast-forward the game; a rest (the loop
// waiting with nothing due) is no stall and counts whole on the clocks. While the
// application is in the background (its window unfocused or minimised) game time stands
// still, as a phone game's does, and real time goes on. The static accessors read the
// running engine's clock. Main thread only.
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
    // `realStep` seconds since the last frame, `restedSeconds` of them spent resting: the
    // clocks count the rest whole, so the timed wait that ended it is due, while the
    // frame's delta is only the rest of the step, since nothing moved meanwhile.
    void beginFrame(double realStep, double restedSeconds, bool inForeground);
    float delta() const { return _delta; }
    float unscaledDelta() const { return _unscaledDelta; }
    double gameTime() const { return _gameTime; }
    double realTime() const { return _realTime; }
    std::uint64_t frame() const { return _frame; }
    float scale() const { return _scale; }
    // Game time moves: the scale is above 0 and the last frame was in the foreground.
    bool gameTimeRuns() const { return _inForeground && _scale > 0; }
    void setScale(float scale) { _scale = scale < 0 ? 0 : scale; }

private:
    float _delta = 0, _unscaledDelta = 0, _scale = 1;
    double _gameTime = 0, _realTime = 0;
    bool _inForeground = true;
    std::uint64_t _frame = 0;
};

} // namespace platform
