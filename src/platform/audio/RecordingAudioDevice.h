#pragma once
// RecordingAudioDevice: an audio device that plays nothing and remembers what it was asked
// to play, so tests can check the sounds of a move (or play them through a mixer later).
// Owned by the test; main thread only.
#include "platform/audio/AudioDevice.h"

#include <map>
#include <string>
#include <vector>

namespace platform::audio {

class RecordingAudioDevice : public AudioDevice {
public:
    struct Play {
        int sourceId;
        std::string clip;
        float volume;
        bool loop;
        AudioClipPtr sound;
    };

    bool available() const override { return true; }
    void playOneShot(int sourceId, const AudioClipPtr& clip, float volume) override {
        _plays.push_back({sourceId, clip ? clip->name : std::string(), volume, false, clip});
    }
    void playLoop(int sourceId, const AudioClipPtr& clip, float volume) override {
        _plays.push_back({sourceId, clip ? clip->name : std::string(), volume, true, clip});
        _loops[sourceId] = volume;
    }
    void stop(int sourceId) override { _loops.erase(sourceId); }
    void setLoopVolume(int sourceId, float volume) override {
        if (auto it = _loops.find(sourceId); it != _loops.end()) it->second = volume;
    }
    bool isPlaying(int sourceId) const override { return _loops.count(sourceId) > 0; }
    void setPaused(bool paused) override { _paused = paused; }
    bool paused() const { return _paused; }

    const std::vector<Play>& plays() const { return _plays; }
    std::vector<std::string> oneShotNames() const {
        std::vector<std::string> names;
        for (auto& p : _plays)
            if (!p.loop) names.push_back(p.clip);
        return names;
    }
    float loopVolume(int sourceId) const {
        auto it = _loops.find(sourceId);
        return it == _loops.end() ? -1.0f : it->second;
    }
    void clear() { _plays.clear(); }

private:
    std::vector<Play> _plays;
    std::map<int, float> _loops;
    bool _paused = false;
};

} // namespace platform::audio
