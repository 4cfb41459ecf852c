#pragma once
// AudioDevice: where audio sources play. One-shots overlap freely on any free voice; a
// looping source keeps one voice of its own whose volume can change while it plays. An
// unavailable device (no sound card) accepts every call and plays nothing. Owned by the
// back-end; main thread only.
#include "platform/audio/AudioClip.h"

namespace platform::audio {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool available() const = 0;
    virtual void playOneShot(int sourceId, const AudioClipPtr& clip, float volume) = 0;
    virtual void playLoop(int sourceId, const AudioClipPtr& clip, float volume) = 0;
    virtual void stop(int sourceId) = 0;
    virtual void setLoopVolume(int sourceId, float volume) = 0;
    virtual bool isPlaying(int sourceId) const = 0;
    // While the application is paused (minimised) nothing is heard and the device does no
    // work; what played goes on from where it was once resumed.
    virtual void setPaused(bool paused) = 0;
};

} // namespace platform::audio
