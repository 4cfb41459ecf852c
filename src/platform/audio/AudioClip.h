#pragma once
// A sound held in memory as 16-bit interleaved PCM, or made as it plays: then it holds no
// samples but its stream at its first frame (AudioStream.h), one pass of streamFrames
// frames, and each play reads a copy of that. Clips are shared, immutable once made, and
// owned by whoever holds the last pointer (the scene settings that name them).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioStream.h"

namespace platform::audio {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples; // interleaved frames
    std::shared_ptr<const AudioStream> stream;
    std::size_t streamFrames = 0;

    bool playable() const { return !samples.empty() || stream; }

    double seconds() const {
        const double frames = stream ? static_cast<double>(streamFrames)
                                     : channels > 0 ? static_cast<double>(samples.size()) / channels : 0.0;
        return sampleRate > 0 ? frames / sampleRate : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace platform::audio
