#pragma once
// GameMusic: the two background loops, calm pad chords under a soft plucked arpeggio.
// Each is exactly a whole number of bars long and made as it plays (SynthStream.h), the end
// of each pass ringing into the next, so a looping source plays it without a seam and no
// loop is held in memory. Quiet (peak -9 dBFS) so effects stay on top. Any thread.
#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthRecipe.h"

namespace sounds {

platform::audio::SynthRecipe menuMusicRecipe();
platform::audio::SynthRecipe gamePlayMusicRecipe();

platform::audio::AudioClipPtr menuMusic();     // "music_menu": D lydian, 84 bpm, 8 bars
platform::audio::AudioClipPtr gamePlayMusic(); // "music_game": F major, 90 bpm, 8 bars

} // namespace sounds
