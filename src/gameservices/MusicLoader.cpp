#include "gameservices/MusicLoader.h"

#include "gameservices/SoundManager.h"
#include "platform/core/Application.h"

#include <chrono>

namespace {

// The clip once its rendering has finished; null while it runs or when there is none.
platform::audio::AudioClipPtr takeIfReady(MusicLoader::PendingClip& pending) {
    if (!pending.valid() || pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    platform::audio::AudioClipPtr clip = pending.get();
    pending = {};
    return clip;
}

} // namespace

void MusicLoader::update() {
    SoundManager* manager = SoundManager::liveOn(sceneObject());
    if (!manager) return;
    if (auto clip = takeIfReady(menuMusic)) manager->_menuMusic = std::move(clip);
    if (auto clip = takeIfReady(gamePlayMusic)) {
        manager->_gamePlayMusic = clip;
        platform::audio::AudioSource* music = manager->_musicAudioSource.get();
        // A track asked for meanwhile keeps playing.
        if (music && !music->clip) manager->playMusic(std::move(clip));
    }
    if (!menuMusic.valid() && !gamePlayMusic.valid()) setEnabled(false);
    else platform::Application::requestFrame(); // the workers do not wake the loop
}
