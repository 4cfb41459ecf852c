#pragma once
// LineClearSounds: the rewards for clearing rows and columns, louder and longer the more
// lines go at once. Each comes in two variants (different pitches) that the game draws
// from at random, so repeated clears do not sound mechanical. Any thread.
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sounds {

std::vector<platform::audio::AudioClipPtr> singleLineClips(); // "line_single", "line_single_2"
std::vector<platform::audio::AudioClipPtr> doubleLineClips(); // "line_double", "line_double_2"
std::vector<platform::audio::AudioClipPtr> multiLineClips();  // "line_multi", "line_multi_2"

} // namespace sounds
