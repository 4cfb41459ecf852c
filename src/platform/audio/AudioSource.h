#pragma once
// AudioSource: a component that plays clips through the back-end's audio device: one-shots
// that overlap, or its own clip looping (music). With playOnAwake its clip starts when the
// object comes to life. Without a device it does nothing. Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform::audio {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    float volume() const { return _volume; }
    void setVolume(float volume);
    void play();
    void stop();
    bool isPlaying() const;
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    void awake() override;
    int sourceId() const { return _id; }

private:
    int _id;
    float _volume = 1;
};

} // namespace platform::audio
