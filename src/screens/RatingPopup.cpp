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
    RatingPopup* popup = object->getComponent<RatingPopup>();
    if (!popup) platform::logLine("RatingPopup: the template has no RatingPopup on its root");
    return popup;
}

void RatingPopup::start() {
    screens::logEvent("show_rate_game_popup");
    const platform::Ref<RatingPopup> self(this);
    auto enter = [self] {
        RatingPopup* popup = self.get();
        platform::SceneObject* panel = popup ? popup->_ratingPanel.get() : nullptr;
        if (!panel) return;
        panel->setActive(true);
        panel->rect().setAnchoredPosition({kPanelStartX, 0});
        tween::anchorPosX(*panel, 0, kMoveSeconds).ease(Ease::OutBack);
    };
    if (platform::Image* bg = _bgImage.get()) tween::fade(*bg, kBackgroundAlpha, kMoveSeconds).onComplete(enter);
    else enter();
    const PlayerKeys& keys = PlayerKeys::Instance();
    platform::Prefs::setString(keys.LAST_TIME_RATING, platform::DateTime::now().toText());
    platform::Prefs::save();
}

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
        if (static_cast<int>(i) > index) {
            star->setSprite(_emptyStar);
            continue;
        }
        // Each star turns over on its own: it shrinks, takes the filled picture and grows back.
        const platform::Ref<platform::Image> starRef(star);
        const platform::Sprite fill = _fillStar;
        tween::scale(star->sceneObject(), {0, 0, 1}, kStarSeconds).ease(Ease::InBack).onComplete([starRef, fill] {
            if (platform::Image* s = starRef.get()) {
                s->setSprite(fill);
                tween::scale(s->sceneObject(), {1, 1, 1}, kStarSeconds).ease(Ease::OutBack);
            }
        });
    }
}

platform::Routine RatingPopup::ProcessRating(int ratedIndex, float delay) {
    co_await platform::wait::seconds(delay);
    if (ratedIndex < kStoreIndex) {
        screens::logEvent("rate_game_popup_cancel", "level", ratedIndex + 1);
        showFeedback();
    } else {
        screens::logEvent("rate_game_popup_store", "level", ratedIndex + 1);
        directToStore();
    }
}

void RatingPopup::showFeedback() {
    if (platform::SceneObject* thanks = _thanksPanel.get()) swapPanel(*thanks, false, false);
}

void RatingPopup::directToStore() {
    if (platform::SceneObject* store = _directStorePanel.get()) swapPanel(*store, true, true);
}

void RatingPopup::swapPanel(platform::SceneObject& next, bool hideRatingPanel, bool isDirectStore) {
    platform::SceneObject* rating = _ratingPanel.get();
    if (!rating) return;
    const platform::Ref<RatingPopup> self(this);
    const platform::Ref<platform::SceneObject> nextRef(next);
    tween::anchorPosX(*rating, kPanelEndX, kMoveSeconds)
        .ease(Ease::InBack)
        .onComplete([self, nextRef, hideRatingPanel, isDirectStore] {
            RatingPopup* popup = self.get();
            platform::SceneObject* panel = nextRef.get();
            if (!popup || !panel) return;
            panel->setActive(true);
            panel->rect().setAnchoredPosition({kPanelStartX, 0});
            tween::anchorPosX(*panel, 0, kMoveSeconds).ease(Ease::OutBack).onComplete([self, nextRef, isDirectStore] {
                if (RatingPopup* p = self.get()) p->startRoutine(p->hideRating(nextRef, isDirectStore));
            });
            if (hideRatingPanel)
                if (platform::SceneObject* leaving = popup->_ratingPanel.get()) leaving->setActive(false);
        });
}

platform::Routine RatingPopup::hideRating(platform::Ref<platform::SceneObject> r, bool isDirectStore) {
    co_await platform::wait::seconds(kOutcomeSeconds);
    if (platform::Image* bg = _bgImage.get()) tween::fade(*bg, 0, kMoveSeconds);
    if (platform::SceneObject* panel = r.get()) {
        const platform::Ref<RatingPopup> self(this);
        tween::anchorPosX(*panel, kPanelEndX, kMoveSeconds).ease(Ease::InBack).onComplete([self] {
            if (RatingPopup* popup = self.get()) popup->destroyPopup();
        });
    }
    if (!isDirectStore) co_return;
    screens::btnClickSfx();
    platform::Prefs::setInt(PlayerKeys::Instance().IS_REVIEWED, 1);
    platform::Prefs::save();
    screens::rateGame();
}

void RatingPopup::OnCloseRating() {
    if (_answered) return;
    _answered = true;
    screens::logEvent("close_rate_game_popup");
    platform::SceneObject* rating = _ratingPanel.get();
    if (!rating) {
        destroyPopup();
        return;
    }
    const platform::Ref<RatingPopup> self(this);
    tween::anchorPosX(*rating, kPanelEndX, kMoveSeconds).ease(Ease::InBack).onComplete([self] {
        RatingPopup* popup = self.get();
        if (!popup) return;
        platform::Image* bg = popup->_bgImage.get();
        if (!bg) {
            popup->destroyPopup();
            return;
        }
        tween::fade(*bg, 0, kMoveSeconds).onComplete([self] {
            if (RatingPopup* p = self.get()) p->destroyPopup();
        });
    });
}

void RatingPopup::destroyPopup() { platform::destroy(sceneObject()); }

void RatingPopup::remapRefs(const platform::RefRemap& remap) {
    for (auto& star : _listStars) remap(star);
    remap(_bgImage);
    remap(_ratingPanel);
    remap(_directStorePanel);
    remap(_thanksPanel);
}
