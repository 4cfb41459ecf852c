#pragma once
// Envelope: the loudness shape of one note. A linear attack to full level, an
// exponential decay to the sustain level, held until the note is let go, then a release
// that falls exponentially and reaches exactly zero at its end, so notes never click
// off. A value type; any thread.
#include <array>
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

// One note's envelope applied as its frames come, whole or block by block: the same shape
// either way. `frames` is how many frames of the note there are (it is let go at the
// latest there). One thread at a time.
class EnvelopeCursor {
public:
    EnvelopeCursor(const Envelope& envelope, double hold, int sampleRate, std::size_t frames);

    // Multiplies the note's next signal.size() frames by the shape.
    void apply(std::span<float> signal);

private:
    static constexpr std::size_t kLanes = 8;

    // An exponential run in kLanes independent chains, each stepping by step^kLanes, so the
    // multiplications do not wait on one another; the last frames short of a whole group
    // of lanes step one by one.
    struct Exponential {
        std::array<float, kLanes> lane{};
        float laneStep = 0, step = 0, base = 0, value = 0;
        std::size_t from = 0, whole = 0, to = 0;

        void start(std::size_t begin, std::size_t end, float baseLevel, float first, float stepBy);
        void apply(float* x, std::size_t at, std::size_t count, float rampStep, std::size_t rampFrom);
        float reached() const { return to > whole ? value : lane[0]; }
    };

    void enterRelease();

    std::size_t _attackFrames, _attackEnd, _gate, _end;
    float _sustain, _releaseStep;
    std::size_t _releaseFrames;
    std::size_t _at = 0;
    bool _released = false;
    Exponential _exp;
};

} // namespace platform::audio
