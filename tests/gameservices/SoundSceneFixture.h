#pragma once
// A "Sound" scene holding one sound manager over a recording audio device; the test adds
// the manager's sources and the loader it checks in build(). Loading the scene again makes
// the copy that removes itself at creation.
#include "gameservices/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

namespace testsupport {

inline platform::audio::AudioClipPtr clipNamed(const std::string& name) {
    auto clip = std::make_shared<platform::audio::AudioClip>();
    clip->name = name;
    clip->samples.assign(64, 0);
    return clip;
}

class SoundSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        backend.setAudio(&audio);
        EngineFixture::SetUp();
        engine->scenes().registerScene("Sound", [this](platform::Scene& s) {
            auto& root = s.createRoot("SoundManager");
            build(root, root.addComponent<SoundManager>());
        });
        engine->scenes().requestLoad("Sound");
        step();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        backend.setAudio(nullptr);
    }
    virtual void build(platform::SceneObject& root, SoundManager& manager) = 0;

    platform::audio::RecordingAudioDevice audio;
};

} // namespace testsupport
