#pragma once
// How a half-rate clip is played at twice its rate: each frame halfway between two stored
// frames b and c is a 4-point cubic through their neighbours a and d. The synth renders its
// music beds at half rate for this interpolation (nothing in them lies above a quarter of
// the output rate, so the cubic adds no audible images). Pure; any thread.

namespace platform::audio {

constexpr float halfwayBetween(float a, float b, float c, float d) { return (9 * (b + c) - (a + d)) / 16; }

} // namespace platform::audio
