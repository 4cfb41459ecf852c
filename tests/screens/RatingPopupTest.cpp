/*
 * Drives the rating popup on the play scene's canvas from opening to removal, with the clock held
 * at one moment so that stored times can be compared as exact text. A tap on a star or the close
 * button starts a timed sequence, and the tests step through it, checking just before and just
 * after a change is due. Results are read from the logged events, the played sounds, the stored
 * preferences and the popup's own objects. The popup removes itself at the end, so a weak
 * reference, not the raw pointer, tells whether it still exists.
 */
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "save/PlayerKeys.h"
#include "screens/PanelsFixture.h"
#include "screens/RatingPopup.h"
#include "screens/UiTemplates.h"

#include <gtest/gtest.h>

namespace {

using platform::Prefs;

constexpr platform::DateTime kNow{2026, 5, 4, 12, 30, 0};

class RatingPopupTest : public testsupport::PanelsFixture {
protected:
    // The clock is fixed after the base SetUp; the base TearDown puts the real one back.
    void SetUp() override {
        PanelsFixture::SetUp();
        platform::DateTime::setClockForTests([] { return kNow; });
    }
    // Opens a popup and lets the rating panel slide in.
    void openAndSettle() {
        // The raw pointer keeps its old value after the popup is destroyed, while the Ref turns
        // false. The helpers that go through popup may therefore be used only until gone() is
        // true.
        popup = RatingPopup::Show(*canvas);
        ASSERT_NE(popup, nullptr);
        popupRef = popup;
        stepSeconds(1.1);
    }
    platform::SceneObject& ratingPanel() { return *popup->_ratingPanel; }
    // Counts from 0: star(2) is the third star.
    platform::SceneObject& star(int i) { return popup->_listStars[static_cast<std::size_t>(i)]->sceneObject(); }
    bool gone() const { return !popupRef; }
    const PlayerKeys& keys() const { return PlayerKeys::Instance(); }

    RatingPopup* popup = nullptr;
    platform::Ref<RatingPopup> popupRef;
};

TEST_F(RatingPopupTest, OpeningLogsFadesInAndAlwaysRewritesTheRatingTime) {
    // An old time is stored first, so finding the new one proves that opening overwrites it.
    Prefs::setString(keys().LAST_TIME_RATING, "2020-01-01 00:00:00");
    popup = RatingPopup::Show(*canvas);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->sceneObject().parent(), canvas);
    EXPECT_FALSE(ratingPanel().activeSelf());
    step();
    EXPECT_EQ(events(), std::vector<std::string>{"show_rate_game_popup"});
    // Saved at once, not only held until some later save: a restart now finds it.
    EXPECT_EQ(platform::stringOr(memoryStore->savedValues(), keys().LAST_TIME_RATING.key, ""), "2026-05-04 12:30:00");
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(popup->_bgImage->color().a, 0.4f);
    EXPECT_TRUE(ratingPanel().activeSelf());
    // About 1.05 s after opening the panel has reached x = 0, which is why openAndSettle waits 1.1
    // s.
    stepSeconds(0.55);
    EXPECT_FLOAT_EQ(ratingPanel().rect().anchoredPosition().x, 0);
}

TEST_F(RatingPopupTest, StarsUpToTheTappedOneTurnOverToFilled) {
    openAndSettle();
    click(star(2));
    step();
    EXPECT_TRUE(played("click"));
    stepSeconds(0.6);
    // With index 2 tapped, stars 0 to 2 are filled and 3 and 4 stay empty. A scale of 1 shows the
    // turn has ended, since a star caught midway would be narrower.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popup->_listStars[static_cast<std::size_t>(i)]->sprite(), i <= 2 ? popup->_fillStar : popup->_emptyStar);
        EXPECT_FLOAT_EQ(star(i).rect().localScale().x, 1);
    }
}

TEST_F(RatingPopupTest, LowRatingThanksAndHighRatingLeadsToTheStore) {
    struct Case {
        int star;
        const char* event;
        const char* panel;
        bool reviewed;
        const char* text; // what the panel says: nothing opens a store review on a desktop
    };
    constexpr const char* kStoreText = "Glad you like it! Reviews are given in the phone version's store.";
    for (Case c : {Case{2, "rate_game_popup_cancel", "ThanksPanel", false, "Thank you for your feedback!"},
                   Case{3, "rate_game_popup_store", "DirectStorePanel", true, kStoreText},
                   Case{4, "rate_game_popup_store", "DirectStorePanel", true, kStoreText}}) {
        SCOPED_TRACE(c.star);
        // A store case leaves this at 1, which would spoil the check for 0 in the case after it.
        Prefs::setInt(keys().IS_REVIEWED, 0);
        openAndSettle();
        // Drops the event logged by opening, so the exact comparison below holds the outcome
        // alone.
        fakes.analytics->clear();
        click(star(c.star));
        // The outcome is logged about 1 s after the tap: nothing yet at 0.9 s, then the event by
        // 1.05 s.
        stepSeconds(0.9);
        EXPECT_TRUE(events().empty());
        audio.clear(); // the tap's own click
        stepSeconds(0.15);
        // The level is the star's index plus one, so tapping index 2 logs level 3 and index 4 logs
        // level 5.
        const std::vector<platform::LoggedEvent> expected{{c.event, "level", c.star + 1}};
        EXPECT_EQ(fakes.analytics->events(), expected);
        stepSeconds(1.0); // the outcome panel is in place 2 s after the tap
        platform::SceneObject& outcome = *popup->sceneObject().findChild(c.panel);
        EXPECT_TRUE(outcome.activeSelf());
        EXPECT_FLOAT_EQ(outcome.rect().anchoredPosition().x, 0);
        EXPECT_EQ(outcome.findChild("Text")->getComponent<platform::Text>()->text(), c.text);
        EXPECT_EQ(ratingPanel().activeSelf(), !c.reviewed);
        // The waits add up to 0.9 + 0.15 + 1.0 + 1.4 = 3.45 s, just short of the 3.5 s at which
        // the store path marks the game as reviewed.
        stepSeconds(1.4);
        EXPECT_EQ(Prefs::getInt(keys().IS_REVIEWED), 0);
        EXPECT_FALSE(played("click"));
        stepSeconds(0.15); // 3.5 s after the tap
        EXPECT_EQ(Prefs::getInt(keys().IS_REVIEWED), c.reviewed ? 1 : 0);
        EXPECT_EQ(played("click"), c.reviewed) << "the store path ends with a click, the thanks path without";
        EXPECT_EQ(countEvent("rate_game"), c.reviewed ? 1 : 0);
        EXPECT_FALSE(gone());
        // Brings the total to 4.15 s, by which time the popup has removed itself on both paths.
        stepSeconds(0.55);
        EXPECT_TRUE(gone());
        EXPECT_EQ(Prefs::getString(keys().LAST_TIME_RATING), "2026-05-04 12:30:00");
    }
}

TEST_F(RatingPopupTest, CloseLogsAndIsGoneOneSecondLaterStoringOnlyTheOpeningTime) {
    openAndSettle();
    fakes.analytics->clear();
    audio.clear();
    click(*ratingPanel().findChild("CloseButton"));
    EXPECT_EQ(events(), std::vector<std::string>{"close_rate_game_popup"});
    // Brackets the one-second removal: still there at 0.9 s, gone by 1.05 s.
    stepSeconds(0.9);
    EXPECT_FALSE(gone());
    stepSeconds(0.15);
    EXPECT_TRUE(gone());
    EXPECT_EQ(Prefs::getInt(keys().IS_REVIEWED), 0);
    EXPECT_EQ(Prefs::getString(keys().LAST_TIME_RATING), "2026-05-04 12:30:00");
    EXPECT_FALSE(played("click"));
}

TEST_F(RatingPopupTest, TheFirstAnswerDecidesAndLaterTapsChangeNothing) {
    struct Case {
        const char* name;
        int first; // a star index, or -1 for the close button
        const char* event;
    };
    for (Case c : {Case{"low star, then a high one", 1, "rate_game_popup_cancel"},
                   Case{"high star, then a low one", 4, "rate_game_popup_store"},
                   Case{"close, then a star", -1, "close_rate_game_popup"}}) {
        SCOPED_TRACE(c.name);
        Prefs::setInt(keys().IS_REVIEWED, 0);
        openAndSettle();
        fakes.analytics->clear();
        // Looked up before the first tap and used again later, which holds only while the popup
        // lives.
        platform::SceneObject& close = *ratingPanel().findChild("CloseButton");
        if (c.first >= 0) click(star(c.first));
        else click(close);
        // Later taps on the other stars and on the close button, while the popup is still up.
        step(5);
        // Picks a star from the other outcome: after index 1 it taps 4, otherwise 1. A second
        // answer that got through would show up as another event.
        click(star(c.first == 1 ? 4 : 1));
        click(close);
        // Kept to half a second because a closed popup is gone after one, and star(2) still
        // reaches through it.
        stepSeconds(0.5);
        click(star(2));
        stepSeconds(5);
        EXPECT_TRUE(gone());
        for (const char* outcome : {"rate_game_popup_cancel", "rate_game_popup_store", "close_rate_game_popup"})
            EXPECT_EQ(countEvent(outcome), outcome == std::string(c.event) ? 1 : 0) << outcome;
        // Only the first answer counts: 4 gives one review, while 1 and the close button's -1 give
        // none.
        EXPECT_EQ(countEvent("rate_game"), c.first >= 3 ? 1 : 0) << "at most one review flow";
        EXPECT_EQ(Prefs::getInt(keys().IS_REVIEWED), c.first >= 3 ? 1 : 0);
    }
}

TEST_F(RatingPopupTest, UnknownTemplateMakesNothing) {
    UiTemplates::unregisterTemplate(RatingPopup::kTemplateName);
    // Counted beforehand to show that a failed Show leaves no half-built child on the canvas.
    const std::size_t before = canvas->childCount();
    EXPECT_EQ(RatingPopup::Show(*canvas), nullptr);
    EXPECT_EQ(canvas->childCount(), before);
    scenes::addGamePanels(*canvas, play(), *canvas); // registers it again for later tests
    EXPECT_TRUE(UiTemplates::hasTemplate(RatingPopup::kTemplateName));
}

} // namespace
