#pragma once
// MusicLoader: hands the background music, rendered on worker threads while the game
// starts, to the SoundManager on its own object: each clip as it becomes ready, and the
// game loop is started on the music source then (it would have started as the scene
// loaded). A copy on its way out (a second sound manager) hands nothing over. Lives on the
// SoundManager's object; main thread only (the futures are the only thing shared).
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <future>

class MusicLoader : public platform::ComponentOf<MusicLoader> {
public:
    using PendingClip = std::shared_future<platform::audio::AudioClipPtr>;

    // Scene settings.
    PendingClip menuMusic;
    PendingClip gamePlayMusic;

    void update() override;
};
