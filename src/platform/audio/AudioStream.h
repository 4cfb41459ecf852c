#pragma once
// AudioStream: a sound made as it plays instead of held whole (the music): whoever plays it
// asks for its next frames, 16-bit interleaved stereo at its own rate. A clip made this way
// holds its stream at its first frame, and each play reads a copy of it.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::audio {

class AudioStream {
public:
    virtual ~AudioStream() = default;

    virtual int sampleRate() const = 0;

    // The same stream from where this one stands, to be read apart from it. Allocates; the
    // thread that owns this one.
    virtual std::unique_ptr<AudioStream> copy() const = 0;

    // The next `frames` frames into `out`. Never allocates or waits, so the audio thread
    // may read it; one thread at a time.
    virtual void read(std::int16_t* out, std::size_t frames) = 0;
};

} // namespace platform::audio
