#pragma once
// Easing curves: map a tween's linear progress t (0..1) to the eased progress that is
// applied to its property. The standard Penner curves; the Back curves overshoot by
// kBackOvershoot, so their result leaves 0..1 on the way. Every curve gives exactly 0 at
// t <= 0 and exactly 1 at t >= 1. Pure functions; any thread.
namespace platform {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack, InBack, OutSine, InSine, OutCubic };

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kBackOvershoot = 1.70158f;

float evaluate(Ease ease, float t);

} // namespace platform
