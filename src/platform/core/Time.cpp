/*
 * Advances the frame clock and gives game code static access to the current engine's clock.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

float Time::deltaTime() { return Engine::current().time().delta(); }
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDelta(); }
double Time::time() { return Engine::current().time().gameTime(); }
double Time::unscaledTime() { return Engine::current().time().realTime(); }
std::uint64_t Time::frameCount() { return Engine::current().time().frame(); }
float Time::timeScale() { return Engine::current().time().scale(); }
void Time::setTimeScale(float scale) { Engine::current().time().setScale(scale); }

void Time::beginFrame(double realStep, double restedSeconds, bool inForeground) {
    const double rested = std::clamp(restedSeconds, 0.0, std::max(realStep, 0.0));
    // Only the part not rested is clamped: a step of 1.0 with 0.9 rested gives a delta of 0.1 and
    // moves the real clock by 1.0, while 1.0 without rest counts as 0.25 on both.
    const double step = std::clamp(realStep - rested, 0.0, kMaximumDeltaTime);
    _inForeground = inForeground;
    // Leaves _scale itself alone, so the chosen scale applies again in the foreground.
    const double gameScale = inForeground ? _scale : 0.0;
    _unscaledDelta = static_cast<float>(step);
    _delta = static_cast<float>(step * gameScale);
    _realTime += step + rested;
    _gameTime += (step + rested) * gameScale;
    ++_frame;
}

} // namespace platform
