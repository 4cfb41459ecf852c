/*
 * Builds the recipes of the two background loops from tables of chords and patterns. recipeOf()
 * gives each chord of a Style its pad, bass note and plucked pattern, all timed from the tempo,
 * then adds the bells and sets level, echo and reverb. The finished recipe goes to SynthStream,
 * which makes the sound as it plays. Each call builds its own Style and recipe, and nothing here
 * is kept between calls.
 */
#include "sounds/GameMusic.h"

#include <cstddef>
#include <vector>

#include "platform/audio/SynthStream.h"
#include "sounds/SoundVoices.h"

namespace sounds {

using platform::audio::AudioClipPtr;
using platform::audio::Envelope;
using platform::audio::SynthStream;
using platform::audio::SynthRecipe;
using platform::audio::Wave;

namespace {

constexpr int kBarsPerChord = 2;
// 2 bars of 8 make 16 steps. A Style's pattern needs at least that many entries, since
// addArpeggio() reads them without a size check.
constexpr int kStepsPerChord = kBarsPerChord * 8; // eighth notes
constexpr int kRest = -1;

struct Chord {
    std::vector<int> pad;      // MIDI notes held under the bars
    int root;                  // MIDI bass note
    std::vector<int> arpeggio; // MIDI notes the pluck picks from
};

struct Style {
    const char* name;
    double bpm;
    std::vector<Chord> chords;         // each lasts kBarsPerChord bars
    std::vector<int> pattern;          // kStepsPerChord indices into arpeggio, or kRest
    Wave pluckWave;
    std::vector<std::pair<int, int>> bells; // (eighth step in the loop, MIDI note)
    // Tied to the exact recipe: a change to notes, gains, tempo or effects can move the peak, and
    // this figure must then be measured again. A loop made as it plays cannot look ahead for it.
    float mixPeak; // the loudest frame of the mix before its level is set, as a whole render finds it
};

void addArpeggio(std::vector<Voice>& voices, const Style& style, const Chord& chord, double start, double step) {
    for (int i = 0; i < kStepsPerChord; ++i) {
        const int index = style.pattern[static_cast<std::size_t>(i)];
        // Must come before the lookup: cast to an unsigned index, -1 would wrap round to some note
        // and sound where a rest belongs.
        if (index == kRest) continue;
        // The remainder keeps an index within a chord of fewer notes; an empty arpeggio would
        // divide by zero. Index 4 on the first menu chord picks 76.
        const int note = chord.arpeggio[static_cast<std::size_t>(index) % chord.arpeggio.size()];
        // Downbeats a little louder, with a small fixed wobble so it does not sound typed.
        const float accent = (i % 4 == 0 ? 1.0f : 0.72f) * (0.92f + 0.08f * static_cast<float>((i * 7) % 5) / 4);
        // The remainder runs from 0 to 4, so pan stays within -0.35 and 0.35: step 0 gives -0.35,
        // step 1 gives 0.175, step 2 gives -0.175.
        const float pan = 0.35f * static_cast<float>((i * 3) % 5 - 2) / 2;
        Voice voice = pluck(noteHz(note), start + step * i, step * 1.6, 0.22f * accent, pan);
        voice.wave = style.pluckWave;
        voices.push_back(voice);
    }
}

void addBass(std::vector<Voice>& voices, const Chord& chord, double start, double length) {
    Voice bass;
    bass.wave = Wave::Sine;
    bass.frequency = noteHz(chord.root);
    bass.start = start;
    bass.hold = length * 0.85;
    bass.gain = 0.3f;
    bass.envelope = Envelope{0.25, 1.0, 0.7f, length * 0.4};
    voices.push_back(bass);
}

SynthRecipe recipeOf(const Style& style) {
    // At 84 bpm a beat is 0.714 s, an eighth 0.357 s and a chord of 8 beats 5.714 s, so four
    // chords make a loop of 22.857 s.
    const double beat = 60.0 / style.bpm;
    const double step = beat / 2;
    const double chordLength = kBarsPerChord * 4 * beat;
    SynthRecipe recipe;
    recipe.name = style.name;
    recipe.loop = true;
    recipe.halfRate = true;
    recipe.length = chordLength * static_cast<double>(style.chords.size());
    recipe.tail = 2.5;
    recipe.peakDb = -9;
    recipe.mixPeak = style.mixPeak;
    // The first figure follows the tempo, three quarters of a beat, so the echo keeps its place in
    // the rhythm when bpm changes.
    recipe.echo = {beat * 0.75, 0.35f, 0.22f, 0.12f};
    recipe.reverb = {2.2, 0.3f, 0.45f};
    for (std::size_t c = 0; c < style.chords.size(); ++c) {
        const double start = chordLength * static_cast<double>(c);
        const Chord& chord = style.chords[c];
        addPad(recipe.voices, chord.pad, start, chordLength, 0.07f);
        addBass(recipe.voices, chord, start, chordLength);
        addArpeggio(recipe.voices, style, chord, start, step);
    }
    for (auto [at, note] : style.bells) addChime(recipe.voices, noteHz(note), step * at, 1.6, 0.12f, 0.3f);
    return recipe;
}

} // namespace

SynthRecipe menuMusicRecipe() {
    // The values fill Style in the order of its fields, so a field moved or inserted there must be
    // moved here and in the game loop's table too.
    const Style style{
        "music_menu",
        84,
        {{{50, 57, 61, 64}, 38, {62, 66, 69, 73, 76}},
         {{50, 56, 59, 64}, 38, {62, 64, 68, 71, 76}},
         {{47, 54, 57, 62}, 35, {62, 66, 69, 71, 74}},
         {{43, 50, 54, 59}, 31, {59, 62, 66, 67, 71}}},
        {0, 2, 1, 3, 2, 4, kRest, 3, 0, 2, 1, 3, 4, kRest, 2, kRest},
        Wave::Triangle,
        {{2, 81}, {36, 80}, {66, 78}},
        0.517655909f,
    };
    return recipeOf(style);
}

SynthRecipe gamePlayMusicRecipe() {
    const Style style{
        "music_game",
        90,
        {{{53, 57, 60, 64}, 41, {65, 69, 72, 76, 77}},
         {{50, 57, 60, 64}, 38, {62, 65, 69, 72, 76}},
         {{46, 53, 57, 62}, 34, {62, 65, 69, 70, 74}},
         {{48, 55, 60, 65}, 36, {60, 65, 67, 72, 74}}},
        {0, kRest, 2, 1, 3, kRest, 2, 4, 0, kRest, 2, 1, 4, 3, kRest, 2},
        Wave::Sine,
        {{4, 84}, {40, 81}, {72, 79}},
        0.466090143f,
    };
    return recipeOf(style);
}

AudioClipPtr menuMusic() { return SynthStream::clip(menuMusicRecipe()); }
AudioClipPtr gamePlayMusic() { return SynthStream::clip(gamePlayMusicRecipe()); }

} // namespace sounds
