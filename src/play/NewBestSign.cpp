/*
 * Runs one sign as a coroutine of two awaited fades, with the scalings started beside them and not
 * awaited. The glow object's active flag is the only record of a sign in progress: the coroutine
 * sets and clears it, and IsPlaying reads it.
 */
#include "play/NewBestSign.h"

#include "platform/anim/Tweens.h"

using platform::Ease;
namespace tween = platform::tween;

void NewBestSign::play() {
    stopAllRoutines();
    startRoutine(swellAndFade());
}

bool NewBestSign::IsPlaying() const {
    const platform::Image* glow = _glow.get();
    return glow && glow->sceneObject().activeSelf();
}

platform::Routine NewBestSign::swellAndFade() {
    platform::Image* glow = _glow.get();
    if (!glow) co_return;
    platform::Color c = glow->color();
    c.a = 0;
    glow->setColor(c);
    glow->sceneObject().setActive(true);
    glow->sceneObject().rect().setLocalScale({0.6f, 0.6f, 1});
    tween::scale(glow->sceneObject(), {1.1f, 1.1f, 1}, kSwellSeconds + kFadeSeconds).ease(Ease::OutQuad);
    tween::scale(sceneObject(), {kLabelGrowth, kLabelGrowth, 1}, kSwellSeconds).ease(Ease::OutBack);
    co_await tween::fade(*glow, kGlowAlpha, kSwellSeconds);
    tween::scale(sceneObject(), {1, 1, 1}, kFadeSeconds);
    // The reference is read again after each wait, because the image may be gone when the
    // coroutine resumes.
    if ((glow = _glow.get())) co_await tween::fade(*glow, 0, kFadeSeconds);
    if ((glow = _glow.get())) glow->sceneObject().setActive(false);
}

void NewBestSign::remapRefs(const platform::RefRemap& remap) {
    remap(_glow);
}
