#pragma once
// A sound held in memory as 16-bit interleaved PCM. Clips are shared, immutable once
// made, and owned by whoever holds the last pointer (the scene settings that name them).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples; // interleaved frames

    double seconds() const {
        return channels > 0 && sampleRate > 0
                   ? static_cast<double>(samples.size()) / channels / sampleRate
                   : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace platform::audio
