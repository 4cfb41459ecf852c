#pragma once
// PlaySounds: the effects the play controller asks for, routed to the live sound component.
// Each call does nothing when no sound component is live, so the play loop runs the same in
// a scene without sound. Main thread only.
#include "gameservices/SoundManager.h"
#include "platform/core/Random.h"

#include <vector>

namespace playsounds {

inline void selectBlock() {
    if (SoundManager* s = SoundManager::Instance.get()) s->SelectBlockSfx();
}
inline void failBlock() {
    if (SoundManager* s = SoundManager::Instance.get()) s->FailBlockSfx();
}
inline void fitBlock() {
    if (SoundManager* s = SoundManager::Instance.get()) s->FitBlockSfx();
}
inline void btnClick() {
    if (SoundManager* s = SoundManager::Instance.get()) s->BtnClickSfx();
}
// One clip drawn at random from the list, on the louder effect source; silent when empty.
inline void loudRandom(const std::vector<platform::audio::AudioClipPtr>& clips) {
    if (clips.empty()) return;
    const int index = platform::Random::range(0, static_cast<int>(clips.size()));
    if (SoundManager* s = SoundManager::Instance.get()) s->PlaySfx(clips[static_cast<std::size_t>(index)], true);
}

} // namespace playsounds
