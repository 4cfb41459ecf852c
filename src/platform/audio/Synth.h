#pragma once
// Synth: renders a SynthRecipe into a stereo AudioClip at 44.1 kHz, or at half that rate
// for a half-rate recipe (the audio device doubles it as it plays). Voices are rendered
// one by one, shaped by their envelopes, filtered, panned and mixed; then echo and room
// are added, a loop's tail is wrapped onto its start, and the mix is softly saturated,
// freed of DC and normalised to the recipe's peak. The same recipe always gives the same
// samples. A Synth owns its scratch buffers and may be reused; one thread at a time per
// Synth, any number of Synths at once.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthRecipe.h"

namespace platform::audio {

class Synth {
public:
    static constexpr int kSampleRate = 44100;

    // Never null. A recipe without voices gives silence of its length (or an empty clip).
    AudioClipPtr render(const SynthRecipe& recipe);

    // For a process nobody listens to (a fuzz run): from now on every Synth gives each clip
    // its name and rate but no samples, and synthesizes nothing. Any thread.
    static void renderNamesOnly();
    static bool namesOnly();

private:
    // Voices with the same steady filter are summed first and filtered once: filters are
    // linear, so this sounds the same and saves most of the filtering of chords. A bus
    // covers frames [begin, begin + left.size()) and exists only where the voices in it
    // are longer, together, than twice its span, and the span is a few seconds at most;
    // other voices are filtered one by one.
    struct Bus {
        float lowPass = 0, highPass = 0;
        std::size_t begin = 0, end = 0, voiceFrames = 0;
        std::vector<float> left, right;
    };

    std::size_t frames(double seconds) const;
    std::size_t contentFrames(const SynthRecipe& recipe) const;
    void renderVoice(const Voice& voice, std::size_t voiceIndex);
    void oscillate(const Voice& voice, std::size_t voiceIndex, std::size_t count);
    void planBuses(const SynthRecipe& recipe);
    void renderVoices(const SynthRecipe& recipe);
    Bus* busFor(const Voice& voice);
    void mixIn(const Voice& voice, std::size_t count, float* left, float* right);
    void mixBus(Bus& bus);
    void addEcho(const Echo& echo);
    void wrapLoop(std::size_t loopFrames);
    void shape(const SynthRecipe& recipe);
    void releaseBuffers();
    std::vector<std::int16_t> quantise(float peakDb) const;

    int _rate = kSampleRate;
    std::vector<float> _left, _right, _voice;
    std::vector<Bus> _buses;
};

} // namespace platform::audio
