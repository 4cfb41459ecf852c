/*
 * Starts a spin and a shrink together on enabling; the end of the shrink removes the object.
 */
#include "play/DestroyBlock.h"

#include "platform/anim/Tweens.h"
#include "platform/core/SceneObject.h"

void DestroyBlock::onEnable() {
    platform::SceneObject& self = sceneObject();
    platform::tween::rotateBy(self, 180.0f, kDuration).ease(platform::Ease::OutSine);
    // Looked up again on completion, so the callback does nothing if the component is gone.
    const platform::Ref<DestroyBlock> burst(this);
    platform::tween::scale(self, platform::Vec3{0, 0, 0}, kDuration).onComplete([burst] {
        if (DestroyBlock* b = burst.get()) b->destroyObject();
    });
}

void DestroyBlock::destroyObject() { platform::destroy(sceneObject()); }
