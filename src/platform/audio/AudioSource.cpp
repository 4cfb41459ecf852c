/*
 * Forwards play, stop and volume calls to the engine's audio device under the source's own number.
 * The device is looked up afresh on each call, so no pointer to it is kept and a source may
 * outlive the engine.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace platform::audio {
namespace {
int g_nextSource = 1;

AudioDevice* device() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->backend().audio() : nullptr;
}
} // namespace

AudioSource::AudioSource() : _id(g_nextSource++) {}
// The copy takes a new number; with a shared one, stopping or destroying either source would also
// stop the other.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other), clip(other.clip), loop(other.loop), playOnAwake(other.playOnAwake), _id(g_nextSource++),
      _volume(other._volume) {}

AudioSource::~AudioSource() {
    if (AudioDevice* d = device()) d->stop(_id);
}

void AudioSource::awake() {
    // A copy that removes itself at creation (a second sound manager) must not start a track.
    if (playOnAwake && !sceneObject().isBeingDestroyed()) play();
}

void AudioSource::setVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* d = device()) d->setLoopVolume(_id, _volume);
}

void AudioSource::play() {
    AudioDevice* d = device();
    if (!d || !clip) return;
    if (loop) d->playLoop(_id, clip, _volume);
    else d->playOneShot(_id, clip, _volume);
}

void AudioSource::stop() {
    if (AudioDevice* d = device()) d->stop(_id);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = device();
    return d && d->isPlaying(_id);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    AudioDevice* d = device();
    // Only the product is clamped, so a scale above 1 can lift a quiet source: 0.5 times 1.5 plays
    // at 0.75, 0.5 times 3 at 1.
    if (d && oneShot) d->playOneShot(_id, oneShot, std::clamp(_volume * volumeScale, 0.0f, 1.0f));
}

} // namespace platform::audio
