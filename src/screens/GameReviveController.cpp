/*
 * Runs the revive offer as a small state machine. Show enters Counting, a tap on the revive button
 * moves to Video (and back to Counting if no video shows), and closeOffer leads to Closed from
 * either. Only Counting lets update run the clock. Each way of ending takes its action out through
 * closeOffer, which empties both callbacks, so a second ending has nothing left to run.
 */
#include "screens/GameReviveController.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "screens/GameSetting.h"
#include "screens/ScreenServices.h"

#include <string>
#include <utility>

namespace tween = platform::tween;

void GameReviveController::Show(std::function<void()> cbSuccess, std::function<void()> cbFail) {
    // The countdown is fed by deltaTime, which stands still at a time scale of 0.
    platform::Time::setTimeScale(1);
    screens::loseGameSfx();
    callBackRevive = std::move(cbSuccess);
    callbackFail = std::move(cbFail);
    CurrentTimeRemain = kOfferSeconds;
    _offer = Offer::Counting;
    // Video answers carry the number of their offer, so one that belongs to an earlier offer can
    // be told apart and dropped.
    ++_offerNumber;
    showTimeLeft();
    if (platform::CanvasGroup* group = rootCanvasGroup.get()) {
        // A fade-out left from the previous offer would otherwise go on pulling the alpha down.
        tween::kill(*group);
        group->setAlpha(0);
        tween::fade(*group, 1, kFadeSeconds);
    }
}

void GameReviveController::update() {
    // While the video plays the count stands still, even in the frame of the tap, whose
    // step was already measured at the old time scale.
    if (_offer != Offer::Counting) return;
    // The pause panel over the offer stops the count until the player goes on.
    if (const GameSetting* pause = _pausePanel.get(); pause && pause->IsOpen) return;
    platform::Application::requestFrame(); // the ring moves every frame
    CurrentTimeRemain -= platform::Time::deltaTime();
    showTimeLeft();
    if (CurrentTimeRemain > 0) return;
    // Closing comes before the action runs: the state is then already Closed, so a later update
    // returns early and cannot lose the game twice.
    std::function<void()> fail = closeOffer(false);
    Hide();
    if (fail) fail();
}

// The last step can take the time below zero, so it is clamped for display. The cast drops the
// fraction: with 7.5 s left the label reads 7 and the ring shows 0.75, and during the last second
// the label reads 0.
void GameReviveController::showTimeLeft() {
    const float left = CurrentTimeRemain > 0 ? CurrentTimeRemain : 0;
    if (platform::Text* label = textCountDown.get()) label->setText(std::to_string(static_cast<int>(left)));
    if (platform::Image* ring = countdownRing.get()) ring->setRadialShare(left / kOfferSeconds);
}

void GameReviveController::onBtnReviveClick() {
    if (_offer != Offer::Counting) return;
    if (!screens::rewardedVideoAvailable()) return;
    platform::Time::setTimeScale(0);
    // Set before the video is asked for, because onVideoOutcome accepts an answer only in this
    // state, even one that comes during the call. It also makes a second tap do nothing.
    _offer = Offer::Video;
    // The callbacks hold a reference and the offer number, not a bare this, so an answer that
    // comes after the dialog is destroyed finds null and does nothing.
    const platform::Ref<GameReviveController> self(this);
    const std::uint64_t offer = _offerNumber;
    const bool showing = screens::showVideoReward(
        [self, offer] {
            if (GameReviveController* dialog = self.get()) dialog->onVideoOutcome(offer, true);
        },
        [self, offer] {
            if (GameReviveController* dialog = self.get()) dialog->onVideoOutcome(offer, false);
        });
    if (showing) return;
    // No advert front to wait for: the count goes on.
    platform::Time::setTimeScale(1);
    _offer = Offer::Counting;
}

void GameReviveController::onVideoOutcome(std::uint64_t offer, bool rewarded) {
    // An answer for an offer that has already ended (or a later one) is not ours.
    if (offer != _offerNumber || _offer != Offer::Video) return;
    // Time runs again before the outcome does, so neither the fade nor the continued game starts
    // frozen.
    platform::Time::setTimeScale(1);
    std::function<void()> outcome = closeOffer(rewarded);
    Hide();
    if (outcome) outcome();
}

// Does nothing while the video plays; the offer then waits for the video's own answer.
void GameReviveController::onClose() {
    if (_offer != Offer::Counting) return;
    std::function<void()> fail = closeOffer(false);
    if (fail) fail();
    Hide();
}

// The action handed back by closeOffer is dropped on purpose, so neither outcome runs. Only Video
// has stopped the clock, so only then is the time scale restored. A video answer that comes later
// finds the state Closed and is ignored.
void GameReviveController::cancelOffer() {
    if (_offer == Offer::Closed) return;
    if (_offer == Offer::Video) platform::Time::setTimeScale(1);
    closeOffer(false);
    Hide();
}

std::function<void()> GameReviveController::closeOffer(bool revived) {
    _offer = Offer::Closed;
    // Both members are emptied, not copied, so the unused action and whatever it captured are
    // released when this returns.
    std::function<void()> success = std::exchange(callBackRevive, {});
    std::function<void()> fail = std::exchange(callbackFail, {});
    return revived ? std::move(success) : std::move(fail);
}

void GameReviveController::Hide() { startRoutine(hideSequence()); }

platform::Routine GameReviveController::hideSequence() {
    if (platform::CanvasGroup* group = rootCanvasGroup.get()) {
        tween::kill(*group);
        co_await tween::fade(*group, 0, kFadeSeconds);
    }
    sceneObject().setActive(false);
}

void GameReviveController::remapRefs(const platform::RefRemap& remap) {
    remap(rootCanvasGroup);
    remap(textCountDown);
    remap(countdownRing);
    remap(_pausePanel);
}
