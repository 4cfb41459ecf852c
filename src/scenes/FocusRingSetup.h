#pragma once
// The look of the keyboard's and gamepad's focus ring: a gold rounded outline drawn from
// quarter-ring corners and straight sides, so it hugs pill and round buttons alike. Applied
// to the running engine's navigator when the scenes are registered; main thread only.

namespace scenes {

void applyFocusRingStyle();

} // namespace scenes
