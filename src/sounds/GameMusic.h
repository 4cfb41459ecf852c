#pragma once
// GameMusic: the two background loops, calm pad chords under a soft plucked arpeggio.
// Each clip is exactly a whole number of bars long with its reverb tail wrapped onto its
// start, so a looping source plays it without a seam. Quiet (peak -9 dBFS) so effects
// stay on top. Any thread.
#include "platform/audio/AudioClip.h"

namespace sounds {

platform::audio::AudioClipPtr menuMusic();     // "music_menu": D lydian, 84 bpm, 8 bars
platform::audio::AudioClipPtr gamePlayMusic(); // "music_game": F major, 90 bpm, 8 bars

} // namespace sounds
