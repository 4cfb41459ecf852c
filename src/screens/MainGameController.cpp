#include "screens/MainGameController.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"

void MainGameController::start() { DOFadeCanvasGroup(0, 1, kFadeInSeconds, {}); }

void MainGameController::DOFadeCanvasGroup(float alphaStart, float alphaEnd, float duration,
                                           std::function<void()> callBack) {
    platform::CanvasGroup* group = _rootCanvasGroup.get();
    if (!group) {
        // Without the group there is nothing to fade; leaving must still work.
        platform::logLine("MainGameController: no root group; fade skipped");
        if (callBack) callBack();
        return;
    }
    // A newer fade replaces one still running (its completion is dropped with it).
    platform::tween::kill(*group);
    group->setAlpha(alphaStart);
    auto handle = platform::tween::fade(*group, alphaEnd, duration);
    if (callBack) handle.onComplete(std::move(callBack));
}

void MainGameController::remapRefs(const platform::RefRemap& remap) { remap(_rootCanvasGroup); }
