/*
 * Plays one of two endings when its object is activated, and destroys that object once the tween
 * completes.
 */
#include "play/DestroyBlock.h"

#include "platform/anim/Tweens.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "screens/GameLook.h"

void DestroyBlock::onEnable() {
    platform::SceneObject& self = sceneObject();
    // The callbacks hold a Ref, not this, because the component may be gone by the time they run.
    const platform::Ref<DestroyBlock> burst(this);
    if (GameLook::lessMotionShown()) {
        // Without an image there is no fade to wait for, so the object goes at once.
        if (auto* image = self.getComponent<platform::Image>())
            platform::tween::fade(*image, 0, kFadeSeconds).onComplete([burst] {
                if (DestroyBlock* b = burst.get()) b->destroyObject();
            });
        else destroyObject();
        return;
    }
    platform::tween::rotateBy(self, 180.0f, kDuration).ease(platform::Ease::OutSine);
    platform::tween::scale(self, platform::Vec3{0, 0, 0}, kDuration).onComplete([burst] {
        if (DestroyBlock* b = burst.get()) b->destroyObject();
    });
}

void DestroyBlock::destroyObject() { platform::destroy(sceneObject()); }
