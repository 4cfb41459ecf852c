/*
 * Runs the rating popup as a chain of coroutines that share one flag, _answered. Show builds the
 * object and start launches enter; the first accepted input then goes down one of two paths. A
 * star leads through ProcessRating to showFeedback or directToStore, then swapPanel and
 * hideRating, while the close button leads to close. Since scene objects can vanish while a
 * coroutine waits, references are looked up again after a wait instead of keeping raw pointers
 * across it.
 */
#include "screens/RatingPopup.h"

#include "platform/anim/Tweens.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "save/PlayerKeys.h"
#include "screens/ScreenServices.h"
#include "screens/UiTemplates.h"

using platform::Ease;
namespace tween = platform::tween;

RatingPopup* RatingPopup::Show(platform::SceneObject& parent) {
    platform::SceneObject* object = UiTemplates::instantiateTemplate(kTemplateName, parent);
    if (!object) return nullptr;
    object->rect().setAnchoredPosition({0, 0});
    object->rect().setLocalScale({1, 1, 1});
    // A template whose root lacks the component gives a log line and a null result, so callers
    // must check the pointer even when the template is registered.
    RatingPopup* popup = object->getComponent<RatingPopup>();
    if (!popup) platform::logLine("RatingPopup: the template has no RatingPopup on its root");
    return popup;
}

// The moment is stored as the popup opens, before there is an answer, so closing it without
// choosing a star counts as a request too.
void RatingPopup::start() {
    screens::logEvent("show_rate_game_popup");
    startRoutine(enter());
    const PlayerKeys& keys = PlayerKeys::Instance();
    platform::Prefs::setString(keys.LAST_TIME_RATING, platform::DateTime::now().toText());
    platform::Prefs::save();
}

platform::Routine RatingPopup::enter() {
    // The panel waits for the fade to finish; with no background image the wait is skipped and the
    // panel enters at once.
    if (platform::Image* bg = _bgImage.get()) co_await tween::fade(*bg, kBackgroundAlpha, kMoveSeconds);
    platform::SceneObject* panel = _ratingPanel.get();
    if (!panel) co_return;
    panel->setActive(true);
    panel->rect().setAnchoredPosition({kPanelStartX, 0});
    // Not awaited: nothing follows the slide, so the routine may end while the panel is still
    // moving.
    tween::anchorPosX(*panel, 0, kMoveSeconds).ease(Ease::OutBack);
}

// _answered is set before anything else starts, so a second tap, or the close button during the
// delay, cannot launch a rival sequence that would also move the panels and destroy the popup.
void RatingPopup::OnRating(int starIndex) {
    if (_answered) return;
    _answered = true;
    screens::btnClickSfx();
    updateListStars(starIndex);
    startRoutine(ProcessRating(starIndex, kRatingDelay));
}

void RatingPopup::updateListStars(int index) {
    for (std::size_t i = 0; i < _listStars.size(); ++i) {
        platform::Image* star = _listStars[i].get();
        if (!star) continue;
        // Index 2 turns over stars 0, 1 and 2 and empties 3 and 4 at once. The signed comparison
        // matters: an index of -1 empties them all, where an unsigned one would fill them all.
        if (static_cast<int>(i) > index) {
            star->setSprite(_emptyStar);
            continue;
        }
        // Each star turns over on its own: it shrinks, takes the filled picture and grows back.
        startRoutine(turnOver(*star));
    }
}

platform::Routine RatingPopup::turnOver(platform::Image& star) {
    // The reference parameter may dangle once the shrink has been awaited, so a Ref taken
    // beforehand tells whether the image still exists.
    const platform::Ref<platform::Image> turning(star);
    co_await tween::scale(star.sceneObject(), {0, 0, 1}, kStarSeconds).ease(Ease::InBack);
    platform::Image* filled = turning.get();
    if (!filled) co_return;
    filled->setSprite(_fillStar);
    tween::scale(filled->sceneObject(), {1, 1, 1}, kStarSeconds).ease(Ease::OutBack);
}

platform::Routine RatingPopup::ProcessRating(int ratedIndex, float delay) {
    // At kRatingDelay the pause is 1 s, longer than the 0.25 s shrink plus 0.25 s growth of the
    // stars, so they settle before the panel leaves.
    co_await platform::wait::seconds(delay);
    // Indices count from 0 but the logged level counts from 1: index 2 logs level 3 and thanks the
    // player, index 3 logs level 4 and opens the store panel.
    if (ratedIndex < kStoreIndex) {
        screens::logEvent("rate_game_popup_cancel", "level", ratedIndex + 1);
        showFeedback();
    } else {
        screens::logEvent("rate_game_popup_store", "level", ratedIndex + 1);
        directToStore();
    }
}

void RatingPopup::showFeedback() {
    if (platform::SceneObject* thanks = _thanksPanel.get()) startRoutine(swapPanel(*thanks, false, false));
}

void RatingPopup::directToStore() {
    if (platform::SceneObject* store = _directStorePanel.get()) startRoutine(swapPanel(*store, true, true));
}

// `next` is only relied on up to the first wait; from then on nextRef stands in for it. The final
// wait on hideRating makes this routine last until the popup's ending has run.
platform::Routine RatingPopup::swapPanel(platform::SceneObject& next, bool hideRatingPanel, bool isDirectStore) {
    const platform::Ref<platform::SceneObject> nextRef(next);
    platform::SceneObject* rating = _ratingPanel.get();
    if (!rating) co_return;
    co_await tween::anchorPosX(*rating, kPanelEndX, kMoveSeconds).ease(Ease::InBack);
    platform::SceneObject* panel = nextRef.get();
    if (!panel) co_return;
    panel->setActive(true);
    panel->rect().setAnchoredPosition({kPanelStartX, 0});
    // The handle is kept so that the rating panel, already off to the right at kPanelEndX, can be
    // switched off while the new panel slides in; the wait comes afterwards.
    const platform::TweenHandle arrive = tween::anchorPosX(*panel, 0, kMoveSeconds).ease(Ease::OutBack);
    if (hideRatingPanel)
        if (platform::SceneObject* leaving = _ratingPanel.get()) leaving->setActive(false);
    co_await arrive;
    co_await hideRating(nextRef, isDirectStore);
}

// The Ref is taken by value so the coroutine frame holds its own copy through the waits.
platform::Routine RatingPopup::hideRating(platform::Ref<platform::SceneObject> r, bool isDirectStore) {
    co_await platform::wait::seconds(kOutcomeSeconds);
    if (platform::Image* bg = _bgImage.get()) tween::fade(*bg, 0, kMoveSeconds);
    platform::TweenHandle leave;
    platform::SceneObject* panel = r.get();
    if (panel) leave = tween::anchorPosX(*panel, kPanelEndX, kMoveSeconds).ease(Ease::InBack);
    if (isDirectStore) {
        screens::btnClickSfx();
        // The flag is saved before the review starts, so it stands whatever the review flow
        // answers. The panel is already sliding out meanwhile, and its end is awaited below.
        platform::Prefs::setInt(PlayerKeys::Instance().IS_REVIEWED, 1);
        platform::Prefs::save();
        screens::rateGame();
    }
    if (!panel) co_return;
    co_await leave;
    destroyPopup();
}

void RatingPopup::OnCloseRating() {
    if (_answered) return;
    _answered = true;
    screens::logEvent("close_rate_game_popup");
    startRoutine(close());
}

platform::Routine RatingPopup::close() {
    platform::SceneObject* rating = _ratingPanel.get();
    if (!rating) {
        destroyPopup();
        co_return;
    }
    // Slide and fade run one after the other, 0.5 s each, so the popup goes about 1 s after the
    // tap.
    co_await tween::anchorPosX(*rating, kPanelEndX, kMoveSeconds).ease(Ease::InBack);
    if (platform::Image* bg = _bgImage.get()) co_await tween::fade(*bg, 0, kMoveSeconds);
    destroyPopup();
}

// Destroys the whole object this component sits on, so callers do it as their last step.
void RatingPopup::destroyPopup() { platform::destroy(sceneObject()); }

// Each Ref field of the class needs its line here, the list of stars included; a new Ref field
// must be added too.
void RatingPopup::remapRefs(const platform::RefRemap& remap) {
    for (auto& star : _listStars) remap(star);
    remap(_bgImage);
    remap(_ratingPanel);
    remap(_directStorePanel);
    remap(_thanksPanel);
}
