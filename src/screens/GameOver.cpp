/*
 * Takes the player from a finished game to the next choice. Show settles the score and the saved
 * game first and only then calls showAnimation, which starts the entrance coroutine, while
 * hideAnimation runs the way out through fadeOut. Both ways begin with stopEntrance, so routines
 * and tweens left from an earlier run cannot pull against the new ones. Scene references are
 * looked up at the point of use and tested for null.
 */
#include "screens/GameOver.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Canvas.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "screens/MainGameController.h"
#include "screens/RatingPopup.h"
#include "screens/ScreenServices.h"
#include "screens/StatisticsOverlay.h"

#include <algorithm>
#include <string>

using platform::Ease;
namespace tween = platform::tween;

void GameOver::Show(int score, bool isShowRating) {
    ShareScore = score;
    screens::reportScore(score);
    screens::loseGameSfx();
    bool newBest = false;
    platform::callLive(GameDataManager::Instance, "GameOver: no saved game to reset", [&](GameDataManager& data) {
        // Asked before recordFinishedGame, so that the score is compared with the earlier games
        // alone. With no live data manager newBest stays false and the sign is hidden.
        newBest = data.Tally.isNewBest(score);
        // The history takes the game in the same save as the reset: both land or neither.
        data.recordFinishedGame(score);
        data.ResetGameData();
    });
    // Set both ways, since the sign may still be showing from an earlier Show.
    if (platform::SceneObject* sign = _newBestLabel.get()) sign->setActive(newBest);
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
    // The alpha is put back to 0 by hand because an exit cut short can leave it partway, and the
    // fade starts from the current colour.
    if (platform::Image* bg = _blackBg.get()) {
        platform::Color c = bg->color();
        c.a = 0;
        bg->setColor(c);
        tween::fade(*bg, kBackgroundAlpha, AnimationTime());
    }
    if (platform::SceneObject* top = _topInfoPanel.get()) top->rect().setAnchoredPosition({0, kTopWaitY});
    if (platform::SceneObject* buttons = _buttonGroup.get()) buttons->rect().setAnchoredPosition({0, kButtonsEnterY});
    startRoutine(entrance(isShowRating));
}

// Half the canvas plus half the message puts a centred message just past the edge. With a 400 wide
// message, a 1000 wide canvas gives 700, so kMessageEndX (800) wins; a 1600 wide canvas gives
// 1000. A missing message counts as width 0.
float GameOver::messageTravelX() const {
    const platform::SceneObject* message = _noSpaceMessage.get();
    const float width = message ? message->rect().size().x : 0;
    return std::max(kMessageEndX, (platform::Canvas::canvasSize().x + width) / 2);
}

// The steps run one after another: 0.3 s in, 0.3 s rest and 0.3 s out, so the blocks start about
// 0.9 s after the message does. Without a message they start at once.
platform::Routine GameOver::entrance(bool isShowRating) {
    if (platform::SceneObject* message = _noSpaceMessage.get()) {
        // Measured once, so the message leaves as far to the right as it came from the left, even
        // if the window changes meanwhile.
        const float travel = messageTravelX();
        message->rect().setAnchoredPosition({-travel, 0});
        co_await tween::anchorPosX(*message, 0, kMessageSeconds).ease(Ease::OutBack);
        co_await waitForAction(kMessageRestSeconds, {});
        // The object may have been destroyed while the coroutine was suspended, so the pointer
        // from before the waits must not be used again. If it is gone, the entrance ends here.
        message = _noSpaceMessage.get();
        if (!message) co_return;
        co_await tween::anchorPosX(*message, travel, kMessageSeconds).ease(Ease::InBack);
    }
    if (platform::SceneObject* top = _topInfoPanel.get())
        tween::anchorPos(*top, {0, 0}, AnimationTime()).ease(Ease::OutBack);
    // Neither block's tween is awaited where it starts, so the two move together. The handle is
    // kept so that the rating popup can wait until the buttons have arrived.
    platform::TweenHandle buttonsIn;
    if (platform::SceneObject* buttons = _buttonGroup.get())
        buttonsIn = tween::anchorPos(*buttons, {0, 0}, AnimationTime()).ease(Ease::OutBack);
    // Each entrance keeps its own rating decision until its end.
    if (!isShowRating) co_return;
    co_await buttonsIn;
    openRating();
}

void GameOver::openRating() {
    if (platform::SceneObject* parent = sceneObject().parent()) RatingPopup::Show(*parent);
    else platform::logLine("GameOver: no parent element for the rating popup");
}

// Stopping the routines is not enough, because tweens started without co_await run on without
// them. It also ends a fadeOut under way, which would otherwise hide a panel that has just been
// shown again.
void GameOver::stopEntrance() {
    stopAllRoutines();
    if (platform::Image* bg = _blackBg.get()) tween::kill(*bg);
    for (platform::SceneObject* o : {_topInfoPanel.get(), _buttonGroup.get(), _noSpaceMessage.get()})
        if (o) tween::kill(*o);
}

// The fade and both slides last AnimationTime, so the blocks have finished leaving when fadeOut
// hides the object. With no background there is no fade to wait for and the panel is hidden
// without that delay.
void GameOver::hideAnimation() {
    IsOpen = false;
    stopEntrance();
    startRoutine(fadeOut());
    if (platform::SceneObject* top = _topInfoPanel.get())
        tween::anchorPos(*top, {0, kTopWaitY}, AnimationTime()).ease(Ease::InBack);
    if (platform::SceneObject* buttons = _buttonGroup.get())
        tween::anchorPos(*buttons, {0, kButtonsLeaveY}, AnimationTime()).ease(Ease::InBack);
}

platform::Routine GameOver::fadeOut() {
    if (platform::Image* bg = _blackBg.get()) co_await tween::fade(*bg, 0, AnimationTime());
    sceneObject().setActive(false);
}

// An empty callback is allowed; entrance passes one to use this as a plain pause.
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
    // The scene load is handed to the fade as its closing action; with no fader it runs directly,
    // so the button still leads home.
    auto leave = [] { platform::SceneManager::loadScene("MainMenu"); };
    if (MainGameController* fader = _mainGameController.get()) fader->DOFadeCanvasGroup(1, 0, kHomeFadeSeconds, leave);
    else leave();
}

void GameOver::OnRankingBtnClick() { screens::showLeaderBoard(); }
void GameOver::OnReviewBtnClick() { screens::rateGame(); }

void GameOver::OnStatsBtnClick() {
    screens::btnClickSfx();
    if (!StatisticsOverlay::openLive()) platform::logLine("GameOver: no statistics screen to open");
}

// Names each reference field of the class; a field added to the header needs its line here too.
void GameOver::remapRefs(const platform::RefRemap& remap) {
    remap(_mainGameController);
    remap(_blackBg);
    remap(_topInfoPanel);
    remap(_buttonGroup);
    remap(_noSpaceMessage);
    remap(txtScore);
    remap(_newBestLabel);
}
