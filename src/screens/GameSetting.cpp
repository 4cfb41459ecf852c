/*
 * Slides the pause panel in and out and carries out its buttons. IsOpen changes at the start of
 * each movement, while the object stays active until hideSequence has finished; the revive
 * countdown reads IsOpen to know when to wait. Old tweens are killed before new ones start, so the
 * panel can turn round midway.
 */
#include "screens/GameSetting.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "screens/MainGameController.h"
#include "screens/ScreenServices.h"

#include <algorithm>

using platform::Ease;
namespace tween = platform::tween;

float GameSetting::hiddenY() const {
    const platform::SceneObject* group = _groupButton.get();
    const float height = group ? group->rect().size().y : 0;
    // Down is negative, so min picks the place further down. With buttons 400 high, a 1200 high
    // canvas gives -800, which beats kHiddenY (-700); a 900 high one gives -650, so -700 stays.
    return std::min(kHiddenY, -(platform::Canvas::canvasSize().y + height) / 2);
}

void GameSetting::showAnimation() {
    IsOpen = true;
    sceneObject().setActive(true);
    // The background goes on from where it is: the scene's value the first time, then 0.
    if (platform::Image* bg = _rootBg.get()) {
        tween::kill(*bg);
        tween::fade(*bg, kBackgroundAlpha, AnimationTime);
    }
    if (platform::SceneObject* group = _groupButton.get()) {
        tween::kill(*group);
        // Unlike the background, the buttons start again from below the screen each time.
        group->rect().setAnchoredPosition({0, hiddenY()});
        tween::anchorPosY(*group, 0, AnimationTime).ease(Ease::OutBack);
    }
}

void GameSetting::hideAnimation() {
    IsOpen = false;
    startRoutine(hideSequence());
}

platform::Routine GameSetting::hideSequence() {
    if (platform::Image* bg = _rootBg.get()) {
        tween::kill(*bg);
        tween::fade(*bg, 0, AnimationTime);
    }
    if (platform::SceneObject* group = _groupButton.get()) {
        tween::kill(*group);
        // Only this movement is awaited; the background fade takes the same time and ends with it.
        // Without the button group the panel is hidden without waiting for the fade.
        co_await tween::anchorPosY(*group, hiddenY(), AnimationTime).ease(Ease::InBack);
    }
    sceneObject().setActive(false);
}

void GameSetting::OnContinueBtnClick() {
    screens::btnClickSfx();
    hideAnimation();
}

void GameSetting::OnRetryBtnClick() {
    screens::logEvent("game_setting_btn_retry");
    screens::btnPlayClickSfx();
    screens::startNewGame();
    hideAnimation();
}

void GameSetting::OnHomeBtnClick() {
    screens::logEvent("game_setting_btn_home");
    screens::btnClickSfx();
    // The game is left: an offer behind this panel must not end it during the fade.
    screens::cancelReviveOffer();
    // Runs as the closing action of the fade, or directly when there is no fader.
    auto leave = [] { platform::SceneManager::loadScene("MainMenu"); };
    if (MainGameController* fader = _mainGameController.get()) fader->DOFadeCanvasGroup(1, 0, kHomeFadeSeconds, leave);
    else leave();
}

void GameSetting::remapRefs(const platform::RefRemap& remap) {
    remap(_mainGameController);
    remap(_rootBg);
    remap(_groupButton);
}
