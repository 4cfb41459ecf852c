#pragma once
// Oscillator: the waveform of one voice, its frames one after another: its pitch and glide,
// the detuned pair beating against each other, the noise of its seed. A voice rendered whole
// or block by block gets the same frames. One thread at a time each.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/SynthRecipe.h"

namespace platform::audio {

class Oscillator {
public:
    // `frames` is the voice's whole length (its glide ends there at the latest); `voiceIndex`
    // its place in the recipe, which seeds its noise apart from its neighbours'.
    Oscillator(const Voice& voice, std::size_t frames, int rate, std::size_t voiceIndex);

    // Writes the voice's next out.size() frames.
    void render(std::span<float> out);

private:
    struct Phase {
        std::uint32_t phase = 0;
        double increment = 0; // phase units per frame
    };

    template <bool Add, typename Shape> void run(Phase& p, std::span<float> out, float gain, Shape shape) const;
    template <typename Shape> void runVoice(std::span<float> out, Shape shape);

    Wave _wave;
    bool _pair;
    Phase _sharp, _flat; // _sharp alone when not detuned
    double _ratio = 1;   // glide factor per frame
    std::size_t _glideFrames = 0, _done = 0;
    std::uint32_t _noise;
};

} // namespace platform::audio
