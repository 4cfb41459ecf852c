#pragma once
// How the synth turns its float mix into 16-bit samples: rounded to nearest by truncating a
// value shifted positive (branch-free, so it vectorises), within one step of full scale.
// Pure; any thread.
#include <algorithm>
#include <cstdint>

namespace platform::audio {

inline std::int16_t toPcm16(float x) {
    const float shifted = std::clamp(x, -32767.0f, 32767.0f) + 32768.5f;
    return static_cast<std::int16_t>(static_cast<int>(shifted) - 32768);
}

} // namespace platform::audio
