/*
 * Turns pitches, start times and gains into synth voices, rendering no sound itself. The chime,
 * pad and sparkle builders append to the caller's vector and leave what it holds, so calls in turn
 * layer one sound; the pluck is returned for the caller to add. Pad and sparkle take MIDI notes
 * and convert them through noteHz, while chime and pluck take hertz.
 */
#include "sounds/SoundVoices.h"

#include <cmath>
#include <cstddef>

namespace sounds {

using platform::audio::Envelope;
using platform::audio::Wave;

// Note 81 gives 440 * 2^(12/12) = 880 Hz. The division must be in float: in integers, notes 58 to
// 80 would all give 440.
float noteHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

void addChime(std::vector<Voice>& voices, float hz, double start, double ring, float gain, float pan) {
    // Ratios of a free bar's modes: what makes it read as a bell rather than a tone.
    struct Partial {
        float ratio, level;
        double ringShare;
    };
    // A 440 Hz chime with a ring of 1 gets partials near 440, 1213 and 2378 Hz, decaying over 1,
    // 0.45 and 0.22.
    constexpr Partial kPartials[] = {{1.0f, 1.0f, 1.0}, {2.756f, 0.35f, 0.45}, {5.404f, 0.15f, 0.22}};
    for (const Partial& partial : kPartials) {
        Voice voice;
        voice.wave = Wave::Sine;
        voice.start = start;
        voice.frequency = hz * partial.ratio;
        voice.gain = gain * partial.level;
        voice.pan = pan;
        const double decay = ring * partial.ringShare;
        voice.hold = decay;
        voice.envelope = Envelope{0.002, decay, 0.0f, 0.04};
        voices.push_back(voice);
    }
}

Voice pluck(float hz, double start, double ring, float gain, float pan) {
    Voice voice;
    voice.wave = Wave::Triangle;
    voice.start = start;
    voice.frequency = hz;
    voice.gain = gain;
    voice.pan = pan;
    // Both cutoffs follow the pitch, so high and low plucks darken alike: 440 Hz goes from 2640 to
    // 660.
    voice.lowPass = hz * 6;
    voice.lowPassEnd = hz * 1.5f;
    voice.hold = ring;
    voice.envelope = Envelope{0.004, ring, 0.0f, ring * 0.5};
    return voice;
}

void addPad(std::vector<Voice>& voices, const std::vector<int>& midiNotes, double start, double hold,
            float gain) {
    for (std::size_t i = 0; i < midiNotes.size(); ++i) {
        Voice voice;
        voice.wave = Wave::Saw;
        voice.start = start;
        voice.hold = hold;
        voice.frequency = noteHz(midiNotes[i]);
        voice.detune = 12; // a slow, gentle beating between the pair
        voice.gain = gain;
        // Three notes lie at -0.6, 0 and 0.6; a lone note is centred, as the spread would divide
        // by zero.
        voice.pan = midiNotes.size() > 1
                        ? -0.6f + 1.2f * static_cast<float>(i) / static_cast<float>(midiNotes.size() - 1)
                        : 0.0f;
        voice.lowPass = 650;
        voice.envelope = Envelope{hold * 0.35, hold * 0.4, 0.75f, hold * 0.3};
        voices.push_back(voice);
    }
}

void addSparkle(std::vector<Voice>& voices, const std::vector<int>& midiNotes, double start, double spacing,
                float gain) {
    float pan = -0.5f;
    double at = start;
    for (int note : midiNotes) {
        Voice voice;
        voice.wave = Wave::Sine;
        voice.start = at;
        voice.frequency = noteHz(note);
        voice.gain = gain;
        voice.pan = pan;
        voice.hold = 0.05;
        voice.envelope = Envelope{0.001, 0.05, 0.0f, 0.12};
        voices.push_back(voice);
        // Glints alternate sides and close in on the centre: -0.5, 0.4, -0.32, 0.256.
        pan = -pan * 0.8f;
        at += spacing;
    }
}

} // namespace sounds
