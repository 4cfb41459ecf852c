#pragma once
// SoundVoices: the game's few instruments, as builders of synth voices, so effects and
// music share one palette (a glassy chime, a soft pluck, a warm pad). Pure functions;
// any thread.
#include <vector>

#include "platform/audio/SynthRecipe.h"

namespace sounds {

using platform::audio::Voice;

// Equal-tempered pitch of a MIDI note number (69 = A 440 Hz).
float noteHz(int midiNote);

// A struck glass/metal bar: a ringing fundamental and quicker, inharmonic overtones.
void addChime(std::vector<Voice>& voices, float hz, double start, double ring, float gain, float pan);

// A plucked string-like note: bright onset that darkens as it fades.
Voice pluck(float hz, double start, double ring, float gain, float pan);

// A sustained chord of slightly detuned saw pairs, darkened so it sits behind everything.
void addPad(std::vector<Voice>& voices, const std::vector<int>& midiNotes, double start, double hold,
            float gain);

// Tiny high glints scattered after `start`, for sparkle on rewards.
void addSparkle(std::vector<Voice>& voices, const std::vector<int>& midiNotes, double start, double spacing,
                float gain);

} // namespace sounds
