#include "screens/ImageAutoJump.h"

#include "gameservices/SoundManager.h"
#include "platform/anim/Tweens.h"
#include "screens/GameLook.h"

using platform::Ease;

void ImageAutoJump::start() {
    _rect = sceneObject();
    startRoutine(AutoJump(kDelaySeconds));
}

platform::Routine ImageAutoJump::AutoJump(float delay) {
    for (;;) {
        co_await platform::wait::seconds(delay);
        // Decoration only: where the player asks for less motion it stays still, and silent.
        if (GameLook::lessMotionShown()) continue;
        if (SoundManager* sound = SoundManager::Instance.get()) sound->SelectBlockSfx();
        platform::SceneObject* rect = _rect.get();
        if (!rect) co_return;
        // The next wait starts at once, so a tilt begins every `delay` seconds, not every
        // `delay` plus the tilt.
        platform::tween::rotate(*rect, {0, 0, kTiltDegrees}, kTiltSeconds)
            .ease(Ease::InBack)
            .onComplete([back = _rect] {
                if (platform::SceneObject* o = back.get())
                    platform::tween::rotate(*o, {0, 0, 0}, kTiltSeconds).ease(Ease::OutBack);
            });
    }
}
