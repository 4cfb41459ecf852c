#pragma once
// The sound component's object: SoundManager with its three audio sources (effects, louder
// effects, music looping once its clip is ready) and all of the game's clips, the effects
// handed over as soon as their worker (if one was started) has rendered them.
#include "platform/core/Scene.h"

namespace scenes {

void addSoundManager(platform::Scene& scene);

} // namespace scenes
