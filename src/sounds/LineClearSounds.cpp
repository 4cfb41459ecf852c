/*
 * Renders the clips for cleared lines, in two variants for each of three sizes. Each builder takes
 * the common fade and echo from reward(), adds chimes and a sparkle moved by the variant's shift,
 * and renders the whole clip before it returns. The bigger the clear, the more voices are stacked.
 * Nothing is cached here, so each call renders afresh.
 */
#include "sounds/LineClearSounds.h"

#include <string>

#include "platform/audio/Synth.h"
#include "sounds/SoundVoices.h"

namespace sounds {

using platform::audio::AudioClipPtr;
using platform::audio::Envelope;
using platform::audio::Synth;
using platform::audio::SynthRecipe;
using platform::audio::Wave;

namespace {

// Variant 0 is in C, variant 1 a whole tone up, so the two are clearly related.
constexpr int kVariantShift[] = {0, 2};

// Reverb is left alone here; the double and multi clips set their own after this call.
SynthRecipe reward(std::string name, double tail) {
    SynthRecipe recipe;
    recipe.name = std::move(name);
    recipe.tail = tail;
    recipe.fadeSeconds = 0.02;
    recipe.echo = {0.11, 0.3f, 0.2f, 0.2f};
    return recipe;
}

AudioClipPtr singleLine(int variant) {
    // The variant indexes the table unchecked, so it must be 0 or 1. Every pitched note below
    // needs the shift added, or variant 1 would clash with itself: 88 becomes 90 while the
    // sparkle's 100 becomes 102.
    const int shift = kVariantShift[variant];
    SynthRecipe recipe = reward(variant == 0 ? "line_single" : "line_single_2", 0.04);
    addChime(recipe.voices, noteHz(88 + shift), 0, 0.42, 0.8f, 0);
    addSparkle(recipe.voices, {100 + shift, 103 + shift, 107 + shift}, 0.05, 0.06, 0.18f);
    return Synth().render(recipe);
}

AudioClipPtr doubleLine(int variant) {
    const int shift = kVariantShift[variant];
    SynthRecipe recipe = reward(variant == 0 ? "line_double" : "line_double_2", 0.05);
    addChime(recipe.voices, noteHz(84 + shift), 0, 0.45, 0.7f, -0.25f);
    // The second chime enters 0.13 s after the first, on the opposite side, and the sparkle
    // follows at 0.16 s.
    addChime(recipe.voices, noteHz(91 + shift), 0.13, 0.5, 0.7f, 0.25f);
    addSparkle(recipe.voices, {100 + shift, 103 + shift, 105 + shift, 108 + shift}, 0.16, 0.055, 0.18f);
    recipe.reverb = {0.7, 0.15f, 0.3f};
    return Synth().render(recipe);
}

AudioClipPtr multiLine(int variant) {
    const int shift = kVariantShift[variant];
    SynthRecipe recipe = reward(variant == 0 ? "line_multi" : "line_multi_2", 0.05);
    const int chord[] = {72, 76, 79, 83, 86};
    // Starts run from 0 to 0.14 s and pan from -0.5 to 0.5, so the chord is strummed across the
    // stereo field.
    for (int i = 0; i < 5; ++i)
        addChime(recipe.voices, noteHz(chord[i] + shift), 0.035 * i, 0.6, 0.45f, -0.5f + 0.25f * static_cast<float>(i));
    for (int note : {60, 67, 76}) {
        Voice swell;
        swell.wave = Wave::Saw;
        swell.frequency = noteHz(note + shift);
        swell.hold = 0.35;
        swell.gain = 0.22f;
        swell.lowPass = 3200;
        // The low-pass falls from 3200 to 700, so the swell darkens as it goes.
        swell.lowPassEnd = 700;
        swell.envelope = Envelope{0.02, 0.3, 0.4f, 0.3};
        recipe.voices.push_back(swell);
    }
    addSparkle(recipe.voices, {96 + shift, 100 + shift, 103 + shift, 107 + shift, 108 + shift, 112 + shift}, 0.18,
               0.06, 0.16f);
    // Noise has no note to shift, so this layer is set up alike in both variants.
    Voice shimmer;
    shimmer.wave = Wave::Noise;
    shimmer.hold = 0.25;
    shimmer.gain = 0.12f;
    shimmer.highPass = 5000;
    shimmer.seed = 41;
    shimmer.envelope = Envelope{0.01, 0.25, 0.0f, 0.2};
    recipe.voices.push_back(shimmer);
    recipe.reverb = {1.0, 0.18f, 0.3f};
    return Synth().render(recipe);
}

} // namespace

// Variant 0 comes first in each list.
std::vector<AudioClipPtr> singleLineClips() { return {singleLine(0), singleLine(1)}; }
std::vector<AudioClipPtr> doubleLineClips() { return {doubleLine(0), doubleLine(1)}; }
std::vector<AudioClipPtr> multiLineClips() { return {multiLine(0), multiLine(1)}; }

} // namespace sounds
