#pragma once
// GameReviveController: the revive dialog. An offer counts down 10 seconds of game time;
// a rewarded video watched to its reward continues the game, while closing the dialog, the
// countdown running out or a video without the reward loses it. The play loop hands over
// one action for each outcome; every offer ends with exactly one of them, run once.
// The time scale is 0 while the video plays and 1 otherwise. Component on the dialog's
// scene object, which starts hidden; lives and dies with the game scene. Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>

class GameSetting;

class GameReviveController : public platform::ComponentOf<GameReviveController> {
public:
    static constexpr float kOfferSeconds = 10;
    static constexpr float kFadeSeconds = 0.25f;

    // Scene settings.
    platform::Ref<platform::CanvasGroup> rootCanvasGroup;
    platform::Ref<platform::Text> textCountDown;
    // The ring around the count: it shows the share of the offer's time that is left.
    platform::Ref<platform::Image> countdownRing;
    // While the pause panel is open over the offer, the countdown waits.
    platform::Ref<GameSetting> _pausePanel;

    // The current offer's outcomes.
    std::function<void()> callBackRevive;
    std::function<void()> callbackFail;
    // Seconds of game time left in the current offer.
    float CurrentTimeRemain = kOfferSeconds;

    void Show(std::function<void()> cbSuccess, std::function<void()> cbFail);
    // From Show until the offer has its outcome (the dialog may still be fading out).
    bool IsOfferOpen() const { return _offer != Offer::Closed; }
    void onBtnReviveClick();
    void onClose();
    void Hide();
    // Ends a live offer with neither outcome, for a game that is left behind (a new game in
    // its place, or the way back to the menu): its countdown or video cannot end the next one.
    void cancelOffer();

    void update() override;
    void remapRefs(const platform::RefRemap& remap) override;

private:
    enum class Offer { Closed, Counting, Video };

    // Ends the offer and hands back the action of its outcome (the other one is dropped).
    std::function<void()> closeOffer(bool revived);
    void onVideoOutcome(std::uint64_t offer, bool rewarded);
    void showTimeLeft();
    // The dialog fades out, then is hidden; a new offer cuts this short.
    platform::Routine hideSequence();

    Offer _offer = Offer::Closed;
    std::uint64_t _offerNumber = 0;
};
