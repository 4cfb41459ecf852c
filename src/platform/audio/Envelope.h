#pragma once
// Envelope: the loudness shape of one note. A linear attack to full level, an
// exponential decay to the sustain level, held until the note is let go, then a release
// that falls exponentially and reaches exactly zero at its end, so notes never click
// off. A value type; any thread.
#include <cstddef>
#include <span>

namespace platform::audio {

struct Envelope {
    double attack = 0.005; // seconds from silence to full level
    double decay = 0.1;    // seconds to settle (within 1%) on the sustain level
    float sustain = 0.6f;  // level held while the note is down, 0..1
    double release = 0.1;  // seconds from letting go to silence

    // Frames the whole shape lasts for a note held `hold` seconds.
    std::size_t frames(double hold, int sampleRate) const;

    // Writes the shape into `out` from the note's start; frames past its end are zero.
    void render(std::span<float> out, double hold, int sampleRate) const;

    // Multiplies `signal`, which starts with the note, by the shape.
    void apply(std::span<float> signal, double hold, int sampleRate) const;
};

} // namespace platform::audio
