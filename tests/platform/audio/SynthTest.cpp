/*
 * Renders small synth recipes and judges the resulting samples by measurement rather than against
 * stored audio. The helpers build a recipe around a flat-level voice, split the interleaved stereo
 * clip into channels, and reduce it to numbers such as peak or zero crossings. Those numbers are
 * then compared with values worked out from the recipe: frequency, length, decibels or pan. The
 * envelope is tested on its own first, at 1000 frames a second, so that a frame index reads as
 * milliseconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/Envelope.h"
#include "platform/audio/Synth.h"

namespace platform::audio {
namespace {

// Samples are interleaved left, right, left, right, so 0 picks the left channel and 1 the right.
// The fixed step of 2 makes this valid for stereo clips only.
std::vector<int> channel(const AudioClip& clip, int which) {
    std::vector<int> out;
    for (std::size_t i = static_cast<std::size_t>(which); i < clip.samples.size(); i += 2) out.push_back(clip.samples[i]);
    return out;
}

int peakOf(const AudioClip& clip) {
    int peak = 0;
    // Widening to int before abs lets -32768 become 32768, which a 16-bit value cannot hold.
    for (std::int16_t x : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return peak;
}

// Counts sign changes between neighbours, with zero counted as positive, so a run of zeros adds no
// crossings of its own. The range is half open and unchecked: `to` must not exceed the signal's
// size.
int zeroCrossings(const std::vector<int>& signal, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((signal[i - 1] < 0) != (signal[i] < 0)) ++crossings;
    return crossings;
}

Voice steadyVoice(Wave wave, float hz, double hold) {
    Voice voice;
    voice.wave = wave;
    voice.frequency = hz;
    voice.hold = hold;
    // The order is attack, decay, sustain, release. With a sustain of 1 the decay has nothing to
    // fall to, so the level stays flat from the end of the attack to the end of the hold and
    // measurements there see the wave alone.
    voice.envelope = Envelope{0.01, 0.01, 1.0f, 0.01};
    return voice;
}

SynthRecipe oneVoice(Voice voice) {
    SynthRecipe recipe;
    recipe.name = "test";
    // Without a tail the clip ends where the voice's release ends, which the tests on lengths and
    // last frames count on.
    recipe.tail = 0;
    recipe.voices.push_back(voice);
    return recipe;
}

TEST(SynthEnvelope, AttacksDecaysToSustainAndReleasesToZero) {
    const int rate = 1000;
    const Envelope envelope{0.010, 0.050, 0.5f, 0.100};
    // 0.2 s of hold and 0.1 s of release at 1000 frames a second make 200 + 100 = 300 frames;
    // attack and decay lie inside the hold.
    EXPECT_EQ(envelope.frames(0.2, rate), 300u);
    // The buffer is 100 frames longer than the envelope and filled with 7, so the last loop proves
    // that render overwrites the surplus with zeros instead of leaving it alone.
    std::vector<float> shape(400, 7.0f);
    envelope.render(shape, 0.2, rate);
    EXPECT_FLOAT_EQ(shape[0], 0.0f);
    EXPECT_NEAR(shape[5], 0.5f, 0.01f);   // halfway up the linear attack
    EXPECT_NEAR(shape[10], 1.0f, 0.01f);  // the top
    EXPECT_NEAR(shape[60], 0.5f, 0.01f);  // settled on the sustain after the decay
    EXPECT_NEAR(shape[199], 0.5f, 0.001f);
    for (std::size_t i = 201; i < 300; ++i) EXPECT_LE(shape[i], shape[i - 1]) << i;
    // Frame 250 is halfway through the release. A straight line from 0.5 would still be at 0.25
    // there, so the bound demands a curve that drops quickly at first.
    EXPECT_LT(shape[250], 0.05f);
    for (std::size_t i = 300; i < 400; ++i) EXPECT_EQ(shape[i], 0.0f) << i;
}

TEST(SynthEnvelope, ReleasesFromWhereTheAttackGotWhenLetGoEarly) {
    const int rate = 1000;
    const Envelope envelope{0.100, 0.050, 0.8f, 0.020};
    std::vector<float> shape(envelope.frames(0.040, rate));
    envelope.render(shape, 0.040, rate);
    // Letting go at 40 of the attack's 100 frames leaves the level near 0.4. The release must
    // start from there: a jump to the top or to the 0.8 sustain would break the maximum checked
    // next.
    EXPECT_NEAR(shape[40], 0.39f, 0.02f);
    EXPECT_LT(*std::max_element(shape.begin(), shape.end()), 0.41f);
    EXPECT_NEAR(shape.back(), 0.0f, 0.01f);
}

TEST(Synth, SineSoundsAtItsFrequencyAndAHalfRateRecipeKeepsItsRate) {
    for (bool halfRate : {false, true}) {
        SynthRecipe recipe = oneVoice(steadyVoice(Wave::Sine, 440, 1.0));
        recipe.halfRate = halfRate;
        const AudioClipPtr clip = Synth().render(recipe);
        const int rate = halfRate ? 22050 : 44100;
        ASSERT_EQ(clip->sampleRate, rate);
        ASSERT_EQ(clip->channels, 2);
        const std::vector<int> left = channel(*clip, 0);
        // Half a second from 0.1 s on: two crossings per cycle.
        const auto from = static_cast<std::size_t>(rate / 10);
        // At 44100 the window is frames 4410 to 26460. Half a second of 440 Hz holds 220 cycles,
        // hence 440 crossings, and the same count at 22050 shows that the pitch does not shift
        // with the rate.
        EXPECT_NEAR(zeroCrossings(left, from, from + static_cast<std::size_t>(rate / 2)), 440, 3)
            << "half rate " << halfRate;
    }
}

TEST(Synth, GlideMovesThePitch) {
    Voice voice = steadyVoice(Wave::Triangle, 200, 1.0);
    voice.endFrequency = 800;
    const std::vector<int> left = channel(*Synth().render(oneVoice(voice)), 0);
    // Both windows last 0.1 s, one from 0.05 s and one from 0.8 s. A constant 200 Hz would give
    // about 40 crossings in either, so more than doubling needs a real rise in pitch.
    const int early = zeroCrossings(left, 2205, 2205 + 4410);
    const int late = zeroCrossings(left, 39690 - 4410, 39690);
    EXPECT_GT(late, early * 2);
}

TEST(Synth, NormalisesToTheRequestedPeakWithoutClipping) {
    struct Case {
        float peakDb;
        float drive;
        int voices;
    };
    // The cases run from one voice to thirty, with and without drive, so the peak must come out
    // right however much the voices add up to before scaling.
    for (const Case& c : {Case{-3, 0, 1}, Case{-6, 0, 12}, Case{-12, 2.0f, 12}, Case{-3, 0.5f, 30}}) {
        SynthRecipe recipe;
        recipe.peakDb = c.peakDb;
        recipe.drive = c.drive;
        for (int i = 0; i < c.voices; ++i) recipe.voices.push_back(steadyVoice(Wave::Saw, 110.0f * static_cast<float>(1 + i % 5), 0.3));
        const AudioClipPtr clip = Synth().render(recipe);
        // Decibels to amplitude: -6 dB gives 10^(-0.3), about 0.501, so a peak near 16422. The
        // tolerance of 2 leaves room for rounding to 16 bits.
        const double expected = std::pow(10.0, c.peakDb / 20.0) * 32767;
        EXPECT_NEAR(peakOf(*clip), expected, 2) << c.peakDb;
        const auto fullScale = std::count_if(clip->samples.begin(), clip->samples.end(),
                                             [](std::int16_t x) { return std::abs(static_cast<int>(x)) >= 32767; });
        EXPECT_EQ(fullScale, 0);
    }
}

TEST(Synth, OneShotsStartAndEndInSilence) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
        Voice voice = steadyVoice(wave, 300, 0.2);
        voice.envelope.attack = 0; // the hardest case: full level on the first frame
        const AudioClipPtr clip = Synth().render(oneVoice(voice));
        ASSERT_GT(clip->samples.size(), 4u);
        // These four indices are the left and right samples of the first and last frames; the size
        // check above keeps the two frames apart.
        for (std::size_t i : {std::size_t{0}, std::size_t{1}, clip->samples.size() - 2, clip->samples.size() - 1})
            EXPECT_EQ(clip->samples[i], 0) << static_cast<int>(wave) << " at " << i;
    }
}

TEST(Synth, LengthIsContentPlusTailOrTheLoopLength) {
    SynthRecipe recipe = oneVoice(steadyVoice(Wave::Sine, 300, 0.2)); // 0.21 s with its release
    recipe.tail = 0.1;
    // 0.2 s hold, 0.01 s release and 0.1 s tail make 0.31 s, or 13671 frames at 44100, doubled for
    // two channels.
    EXPECT_EQ(Synth().render(recipe)->samples.size(), 2u * 13671);
    // Once the recipe loops, its length of 0.5 s alone decides the size: neither the 0.21 s of
    // content nor the tail, still set, counts.
    recipe.loop = true;
    recipe.length = 0.5;
    EXPECT_EQ(Synth().render(recipe)->samples.size(), 2u * 22050);
    recipe.halfRate = true;
    EXPECT_EQ(Synth().render(recipe)->samples.size(), 2u * 11025);
}

TEST(Synth, LoopWrapsWhatRingsPastItsEndOntoItsStart) {
    Voice late = steadyVoice(Wave::Sine, 220, 0.3);
    late.start = 0.4; // sounds until 0.71 s in a 0.5 s loop
    SynthRecipe recipe = oneVoice(late);
    recipe.loop = true;
    recipe.length = 0.5;
    const std::vector<int> left = channel(*Synth().render(recipe), 0);
    // The voice starts at 0.4 s, so the first 0.1 s (4410 frames) would be silent if the 0.21 s
    // beyond the loop's end were cut off instead of added at the start.
    int startPeak = 0;
    for (std::size_t i = 0; i < 4410; ++i) startPeak = std::max(startPeak, std::abs(left[i]));
    EXPECT_GT(startPeak, 10000);
    // The seam is as smooth as any other neighbouring pair of frames.
    int steepest = 0;
    for (std::size_t i = 1; i < left.size(); ++i) steepest = std::max(steepest, std::abs(left[i] - left[i - 1]));
    EXPECT_LE(std::abs(left.front() - left.back()), steepest);
}

TEST(Synth, SameRecipeSameSamplesAndSeedsChangeTheNoise) {
    Voice noise = steadyVoice(Wave::Noise, 0, 0.1);
    const AudioClipPtr first = Synth().render(oneVoice(noise));
    // This synth renders a different recipe first, so any state carried from one render to the
    // next, such as a noise generator's position, would show as different samples.
    Synth reused;
    reused.render(oneVoice(steadyVoice(Wave::Saw, 100, 0.5)));
    EXPECT_EQ(reused.render(oneVoice(noise))->samples, first->samples);
    noise.seed = 2;
    EXPECT_NE(Synth().render(oneVoice(noise))->samples, first->samples);
}

TEST(Synth, PanPlacesTheVoiceBetweenTheSpeakers) {
    Voice voice = steadyVoice(Wave::Sine, 300, 0.2);
    voice.pan = -1;
    const AudioClipPtr left = Synth().render(oneVoice(voice));
    const auto energy = [](const std::vector<int>& s) {
        double sum = 0;
        for (int x : s) sum += static_cast<double>(x) * x;
        return sum;
    };
    // The + 1 keeps the bound above zero when the right channel is fully silent, so a clip silent
    // on both sides still fails.
    EXPECT_GT(energy(channel(*left, 0)), 1000 * (energy(channel(*left, 1)) + 1));
    voice.pan = 0;
    const AudioClipPtr centre = Synth().render(oneVoice(voice));
    EXPECT_NEAR(energy(channel(*centre, 0)) / energy(channel(*centre, 1)), 1.0, 0.01);
}

TEST(Synth, LowPassDarkensAndEmptyRecipesGiveSilence) {
    Voice bright = steadyVoice(Wave::Saw, 220, 0.5);
    Voice dark = bright;
    dark.lowPass = 300;
    // Energy of the slope over energy of the signal: rises with the share of high partials.
    const auto brightness = [](const AudioClipPtr& clip) {
        const std::vector<int> left = channel(*clip, 0);
        double slope = 0, level = 0;
        for (std::size_t i = 1; i < left.size(); ++i) {
            slope += std::pow(left[i] - left[i - 1], 2.0);
            level += std::pow(left[i], 2.0);
        }
        return slope / level;
    };
    EXPECT_GT(brightness(Synth().render(oneVoice(bright))), 4 * brightness(Synth().render(oneVoice(dark))));

    // With no voices the tail alone gives the length, 0.1 s or 4410 frames, and scaling to a peak
    // has to cope with a signal whose peak is zero.
    SynthRecipe empty;
    empty.tail = 0.1;
    const AudioClipPtr silence = Synth().render(empty);
    EXPECT_EQ(silence->samples.size(), 2u * 4410);
    EXPECT_EQ(peakOf(*silence), 0);
}

} // namespace
} // namespace platform::audio
