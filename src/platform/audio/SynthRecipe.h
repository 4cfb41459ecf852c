#pragma once
// The plain records a Synth renders: notes (voices) placed in time, the room they sound
// in, and how loud the finished clip peaks. Value types, freely copied; any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Envelope.h"

namespace platform::audio {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One note. It sounds from `start` for `hold` seconds, then its envelope releases.
struct Voice {
    Wave wave = Wave::Sine;
    double start = 0;
    double hold = 0.1;
    float frequency = 440;
    float endFrequency = 0; // glide target in Hz; 0 keeps the pitch steady
    double glide = 0;       // seconds to reach endFrequency; 0 glides over the whole hold
    float detune = 0;       // cents; above 0 a second, sharper oscillator beats against a flatter one
    float gain = 1;
    float pan = 0;      // -1 left .. 1 right, equal power
    float lowPass = 0;    // one-pole cutoff in Hz, applied after the envelope; 0 = open
    float lowPassEnd = 0; // cutoff reached at the end of the voice; 0 = steady
    float highPass = 0;   // one-pole cutoff in Hz; 0 = open
    Envelope envelope;
    std::uint32_t seed = 1; // noise only; the same seed always gives the same noise
};

// A feedback delay: audible repeats, each `feedback` times quieter and a little darker.
struct Echo {
    double delay = 0; // seconds; 0 = off
    float feedback = 0.3f;
    float mix = 0.25f;
    float spread = 0.15f; // the right channel's delay is this fraction longer, for width
};

// A small room: a diffuse tail that decays by 60 dB in `decay` seconds.
struct ReverbSettings {
    double decay = 0; // seconds; 0 = off
    float mix = 0.2f;
    float damping = 0.35f; // 0 bright .. 1 dark
};

struct SynthRecipe {
    std::string name;
    std::vector<Voice> voices;
    double length = 0;       // seconds; 0 = until the last voice has released
    double tail = 0.3;       // extra seconds left for echo and room to ring out
    bool loop = false;       // the clip is exactly `length` long, its tail wrapped onto the start
    bool halfRate = false;   // render and keep at half rate, doubled as it plays: half the work
                             // and memory, for dark material with nothing above ~8 kHz (music)
    float drive = 0;         // soft saturation before normalising; 0 = clean
    float peakDb = -3;       // the finished clip's peak in dBFS
    float mixPeak = 0;       // a loop played as a stream: its loudest frame before it is brought
                             // to peakDb, which a stream cannot know before it plays (as found
                             // by a whole render); 0 = found by one silent pass when it is made
    double fadeSeconds = 0.003; // one-shots only: ramps at both ends so they never click
    Echo echo;
    ReverbSettings reverb;
};

} // namespace platform::audio
