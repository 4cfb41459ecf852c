/*
 * Checks a dialog that counts down from ten seconds, offers a rewarded video and ends in one of
 * two actions. offer() activates the dialog and passes Show() two actions that raise the counters
 * revived and declined. A test then lets the clock run out, closes the dialog, or taps for the
 * video and fires the fake SDK's answer by hand. The two counters together show whether an offer
 * was settled, and that it was settled only once.
 */
#include "screens/PanelsFixture.h"

#include <gtest/gtest.h>

namespace {

class GameReviveControllerTest : public testsupport::PanelsFixture {
protected:
    platform::SceneObject& dialogObject() { return revive().sceneObject(); }
    platform::SceneObject& button(const char* name) { return find(dialogObject(), {"Card", name}); }
    std::string label() { return revive().textCountDown->text(); }
    // Opens an offer as the play loop does: the dialog is shown, then Show is called.
    void offer() {
        dialogObject().setActive(true);
        revive().Show([this] { ++revived; }, [this] { ++declined; });
    }
    platform::FakeRewardedVideoSdk& sdk() { return *fakes.rewardedVideo; }

    int revived = 0;
    int declined = 0;
};

TEST_F(GameReviveControllerTest, CountdownLeftAloneShowsNineToZeroThenDeclinesOnce) {
    offer();
    step();
    EXPECT_TRUE(played("lose"));
    std::vector<std::string> shown{label()};
    // Stops with at most 0.02 s left, a little over one frame, so that the loop ends before the
    // decline and the check inside it can demand 0 each time.
    while (revive().CurrentTimeRemain > 0.02f) {
        step();
        // Keeps a label only when it changes, so the list shows the order of the numbers and would
        // reveal a skipped or repeated one.
        if (label() != shown.back()) shown.push_back(label());
        ASSERT_EQ(declined, 0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    stepSeconds(0.05);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(revived, 0);
    EXPECT_TRUE(dialogObject().activeSelf()) << "fading out";
    stepSeconds(0.3);
    EXPECT_FALSE(dialogObject().activeSelf());
    // Longer than a whole countdown, so a clock left running would decline a second time.
    stepSeconds(11);
    EXPECT_EQ(declined, 1);
}

TEST_F(GameReviveControllerTest, CloseDeclinesOnceAtOnceThenFadesOut) {
    offer();
    stepSeconds(3);
    click(button("CloseButton"));
    EXPECT_EQ(declined, 1);
    const std::string frozen = label();
    stepSeconds(0.2);
    EXPECT_TRUE(dialogObject().activeSelf());
    stepSeconds(0.1);
    EXPECT_FALSE(dialogObject().activeSelf());
    // The handlers are called directly on an active dialog, so only the closed state of the offer
    // can hold them back.
    dialogObject().setActive(true); // even if shown again, the closed offer stays closed
    revive().onClose();
    revive().onBtnReviveClick();
    stepSeconds(10);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(label(), frozen);
    EXPECT_EQ(sdk().showCalls(), 0);
}

TEST_F(GameReviveControllerTest, VideoStopsTheClockAndItsOutcomeIsTheOnlyOne) {
    struct Case {
        double tapAt;
        bool rewarded;
    };
    for (Case c : {Case{3, true}, Case{9.85, true}, Case{3, false}, Case{9.85, false}}) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.tapAt << (c.rewarded ? " rewarded" : " not rewarded"));
        // The cases share one fixture, so the counters start again for each.
        revived = declined = 0;
        offer();
        // In the late case 0.15 s is left at the tap. The 2 s that follow would use that up if the
        // clock still ran, and the offer would decline behind the video.
        stepSeconds(c.tapAt);
        click(button("ReviveButton"));
        EXPECT_EQ(sdk().showCalls() > 0, true);
        EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0);
        const float left = revive().CurrentTimeRemain;
        EXPECT_GT(left, 0);
        stepSeconds(2);
        EXPECT_FLOAT_EQ(revive().CurrentTimeRemain, left);
        EXPECT_EQ(revived + declined, 0);
        // The reward comes before the close. A close with no reward before it counts as a decline.
        if (c.rewarded) sdk().fireRewarded();
        sdk().fireClosed();
        step(2);
        EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
        EXPECT_EQ(revived, c.rewarded ? 1 : 0);
        EXPECT_EQ(declined, c.rewarded ? 0 : 1);
        stepSeconds(11);
        EXPECT_EQ(revived + declined, 1);
        EXPECT_FALSE(dialogObject().activeSelf());
    }
}

TEST_F(GameReviveControllerTest, NoVideoAvailableChangesNothing) {
    sdk().setAvailable(false);
    offer();
    stepSeconds(2);
    click(button("ReviveButton"));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
    EXPECT_EQ(sdk().showCalls(), 0);
    const float left = revive().CurrentTimeRemain;
    stepSeconds(1);
    EXPECT_LT(revive().CurrentTimeRemain, left);
    // 2 + 1 + 8 = 11 s since the offer, past the ten-second countdown; had the tap restarted the
    // clock, a second would still be left.
    stepSeconds(8);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(revived, 0);
}

TEST_F(GameReviveControllerTest, ASecondOfferStartsAgainWithItsOwnActions) {
    offer();
    click(button("CloseButton"));
    stepSeconds(0.5);
    int secondDeclined = 0;
    dialogObject().setActive(true);
    revive().Show([] {}, [&] { ++secondDeclined; });
    EXPECT_FLOAT_EQ(revive().CurrentTimeRemain, 10);
    step();
    EXPECT_EQ(label(), "9");
    stepSeconds(10);
    EXPECT_EQ(secondDeclined, 1);
    // Still the 1 from the first offer: its actions must not run for the second.
    EXPECT_EQ(declined, 1);
}

TEST_F(GameReviveControllerTest, PlayLoopOfferLeadsToTheGameOverPanelWhenDeclined) {
    play().showReviveDialog();
    EXPECT_TRUE(dialogObject().activeSelf());
    click(button("CloseButton"));
    // The panel opens at the click, while the dialog is still fading out.
    EXPECT_TRUE(gameOver().IsOpen);
    stepSeconds(0.3);
    EXPECT_FALSE(dialogObject().activeSelf());
}

} // namespace
