#include "screens/GameOver.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "play/GameController.h"
#include "save/GameDataManager.h"
#include "screens/MainGameController.h"
#include "screens/RatingPopup.h"
#include "screens/ScreenServices.h"

#include <string>

using platform::Ease;
namespace tween = platform::tween;

void GameOver::Show(int score, bool isShowRating) {
    ShareScore = score;
    screens::reportScore(score);
    screens::loseGameSfx();
    platform::callLive(GameDataManager::Instance, "GameOver: no saved game to reset", &GameDataManager::ResetGameData);
    setScore(score);
    showAnimation(isShowRating);
}

void GameOver::setScore(int score) {
    if (platform::Text* label = txtScore.get()) label->setText(std::to_string(score));
}

void GameOver::showAnimation(bool isShowRating) {
    IsOpen = true;
    sceneObject().setActive(true);
    // A later entrance starts over from the start positions, whatever ran before.
    stopEntrance();
    if (platform::Image* bg = _blackBg.get()) {
        platform::Color c = bg->color();
        c.a = 0;
        bg->setColor(c);
        tween::fade(*bg, kBackgroundAlpha, AnimationTime());
    }
    if (platform::SceneObject* top = _topInfoPanel.get()) top->rect().setAnchoredPosition({0, kTopWaitY});
    if (platform::SceneObject* buttons = _buttonGroup.get()) buttons->rect().setAnchoredPosition({0, kButtonsEnterY});
    platform::SceneObject* message = _noSpaceMessage.get();
    if (!message) {
        moveBlocksIn(isShowRating);
        return;
    }
    message->rect().setAnchoredPosition({kMessageStartX, 0});
    const platform::Ref<GameOver> self(this);
    tween::anchorPosX(*message, 0, kMessageSeconds).ease(Ease::OutBack).onComplete([self, isShowRating] {
        GameOver* panel = self.get();
        if (!panel || !panel->sceneObject().activeInHierarchy()) return;
        // Each entrance keeps its own rating decision until its end.
        panel->startRoutine(panel->waitForAction(kMessageRestSeconds, [self, isShowRating] {
            if (GameOver* p = self.get()) p->moveMessageOut(isShowRating);
        }));
    });
}

void GameOver::moveMessageOut(bool isShowRating) {
    platform::SceneObject* message = _noSpaceMessage.get();
    if (!message) return;
    const platform::Ref<GameOver> self(this);
    tween::anchorPosX(*message, kMessageEndX, kMessageSeconds).ease(Ease::InBack).onComplete([self, isShowRating] {
        if (GameOver* panel = self.get()) panel->moveBlocksIn(isShowRating);
    });
}

void GameOver::moveBlocksIn(bool isShowRating) {
    if (platform::SceneObject* top = _topInfoPanel.get())
        tween::anchorPos(*top, {0, 0}, AnimationTime()).ease(Ease::OutBack);
    platform::SceneObject* buttons = _buttonGroup.get();
    if (!buttons) {
        if (isShowRating) openRating();
        return;
    }
    auto move = tween::anchorPos(*buttons, {0, 0}, AnimationTime()).ease(Ease::OutBack);
    if (!isShowRating) return;
    const platform::Ref<GameOver> self(this);
    move.onComplete([self] {
        if (GameOver* panel = self.get()) panel->openRating();
    });
}

void GameOver::openRating() {
    if (platform::SceneObject* parent = sceneObject().parent()) RatingPopup::Show(*parent);
    else platform::logLine("GameOver: no parent element for the rating popup");
}

void GameOver::stopEntrance() {
    stopAllRoutines();
    if (platform::Image* bg = _blackBg.get()) tween::kill(*bg);
    for (platform::SceneObject* o : {_topInfoPanel.get(), _buttonGroup.get(), _noSpaceMessage.get()})
        if (o) tween::kill(*o);
}

void GameOver::hideAnimation() {
    IsOpen = false;
    stopEntrance();
    const platform::Ref<GameOver> self(this);
    if (platform::Image* bg = _blackBg.get()) {
        tween::fade(*bg, 0, AnimationTime()).onComplete([self] {
            if (GameOver* panel = self.get()) panel->sceneObject().setActive(false);
        });
    } else {
        sceneObject().setActive(false);
    }
    if (platform::SceneObject* top = _topInfoPanel.get())
        tween::anchorPos(*top, {0, kTopWaitY}, AnimationTime()).ease(Ease::InBack);
    if (platform::SceneObject* buttons = _buttonGroup.get())
        tween::anchorPos(*buttons, {0, kButtonsLeaveY}, AnimationTime()).ease(Ease::InBack);
}

platform::Routine GameOver::waitForAction(float wait, std::function<void()> callback) {
    co_await platform::wait::seconds(wait);
    if (callback) callback();
}

void GameOver::OnRetryButtonClick() {
    screens::btnPlayClickSfx();
    screens::startNewGame();
    hideAnimation();
}

void GameOver::OnHomeBtnClick() {
    if (GameController* scores = GameController::Instance.get()) scores->SetScore(0);
    screens::btnClickSfx();
    auto leave = [] { platform::SceneManager::loadScene("MainMenu"); };
    if (MainGameController* fader = _mainGameController.get()) fader->DOFadeCanvasGroup(1, 0, kHomeFadeSeconds, leave);
    else leave();
}

void GameOver::OnRankingBtnClick() { screens::showLeaderBoard(); }
void GameOver::OnReviewBtnClick() { screens::rateGame(); }

void GameOver::remapRefs(const platform::RefRemap& remap) {
    remap(_mainGameController);
    remap(_blackBg);
    remap(_topInfoPanel);
    remap(_buttonGroup);
    remap(_noSpaceMessage);
    remap(txtScore);
}
