// The menu's buttons: each logs its event first, then plays the click, then acts; the
// settings card's entrance and exit; the back key's two presses.
#include "gameservices/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "scenes/BuildSettings.h"
#include "screens/LeaderboardOverlay.h"
#include "screens/MenuSceneFixture.h"
#include "support/fakes/FakeBrowser.h"
#include "support/fakes/FakeShareSheet.h"
#include "support/fakes/FakeToast.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testsupport::MenuSceneFixture;

class MainMenuButtonsTest : public MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        openMenu();
        step(20);
        fakes.analytics->clear();
        audio.clear();
    }
    platform::SceneObject& panel() { return menuObject("SettingPanel"); }
    platform::SceneObject& blocker() { return menuObject("Blocker"); }
    float panelAlpha() { return panel().getComponent<platform::CanvasGroup>()->alpha(); }

    std::string focused() const {
        const platform::Button* b = platform::FocusNavigator::current()->focused();
        return b ? b->sceneObject().name() : "";
    }
    void key(platform::Key k) {
        backend.key(k);
        step();
    }
    // Tab until the ring is on the named button of the panel with the focus.
    void focusOn(std::string_view name) {
        for (int i = 0; i < 40 && !(focused() == name && platform::FocusNavigator::current()->ringShown()); ++i)
            key(platform::Key::Tab);
        ASSERT_EQ(focused(), name);
    }
    // The focus once round the panel with Tab, from where it is now.
    std::vector<std::string> tabRound() {
        step(); // a panel opened by the last key takes the focus in the next frame
        std::vector<std::string> names{focused()};
        const std::size_t n = platform::FocusNavigator::current()->readingOrder().size();
        for (std::size_t i = 0; i < n; ++i) {
            key(platform::Key::Tab);
            names.push_back(focused());
        }
        return names;
    }
};

// One menu button and the events that a press must log, in that order.
struct ButtonCase {
    const char* button;
    std::vector<std::string> events; // the button's own, then any its action logs
};

const std::vector<ButtonCase>& buttonCases() {
    // Built once and used by both the click test and the key test, so the two ways of pressing are
    // held to the same events. ShareButton is not here because it logs nothing and plays no sound.
    static const std::vector<ButtonCase> cases{
        {"RateButton", {"rate_btn_menu_scene", "rate_game"}},
        {"RankButton", {"rank_btn_menu_scene"}},
        {"SettingButton", {"setting_btn_menu_scene"}},
        {"InfoButton", {"info_btn_menu_scene"}},
        {"FbButton", {"fb_btn_menu_scene"}},
        {"MoreGameButton", {"more_game_btn_menu_scene"}},
    };
    return cases;
}

TEST_F(MainMenuButtonsTest, EachButtonLogsItsEventBeforeItsClickSoundAndActs) {
    for (const ButtonCase& c : buttonCases()) {
        SCOPED_TRACE(c.button);
        fakes.analytics->clear();
        audio.clear();
        click(c.button);
        // The event is logged in the click's frame; the click sound waits one frame.
        EXPECT_THAT(events(), ElementsAreArray(c.events));
        EXPECT_TRUE(sounds().empty());
        step();
        EXPECT_THAT(sounds(), ElementsAre("btn_click"));
        // Put the panels away for the next button.
        if (menuObject("InfoPanel").activeSelf()) screen().gameInfoPanel->Hide();
        // Called for each case, also when the settings were not opened.
        screen().hideSetting();
        // Forty frames, about 0.67 s, cover the closing of either panel, so the next button is not
        // pressed behind one.
        step(40);
    }
}

TEST_F(MainMenuButtonsTest, EachButtonPressedByKeyLogsTheSameEventsAndSoundAsItsClick) {
    for (const ButtonCase& c : buttonCases()) {
        SCOPED_TRACE(c.button);
        focusOn(c.button);
        // Emptied after the Tab presses, so that only the Enter press is measured.
        fakes.analytics->clear();
        audio.clear();
        key(platform::Key::Enter);
        EXPECT_THAT(events(), ElementsAreArray(c.events));
        EXPECT_TRUE(sounds().empty());
        step();
        EXPECT_THAT(sounds(), ElementsAre("btn_click"));
        // Each panel goes away by its own key: Escape is the menu's, so Close it by Enter.
        if (menuObject("InfoPanel").activeSelf() || blocker().activeSelf()) {
            focusOn("CloseButton");
            // Space is used here and Enter for the menu button, so both keys are seen to press.
            key(platform::Key::Space);
        }
        step(40);
    }
}

TEST_F(MainMenuButtonsTest, TheMenuAndItsPanelsHaveANaturalFocusOrder) {
    key(platform::Key::Down); // the first key after the mouse shows the ring on Play
    EXPECT_EQ(tabRound(), (std::vector<std::string>{"PlayButton", "RateButton", "RankButton", "SettingButton",
                                                    "InfoButton", "ShareButton", "FbButton", "MoreGameButton",
                                                    "StatsButton", "PlayButton"}));
    focusOn("SettingButton");
    key(platform::Key::Enter);
    stepSeconds(0.5); // the card's buttons take keys once it has sprung in
    EXPECT_EQ(tabRound(), (std::vector<std::string>{"SoundButton", "NotificationButton", "MusicSliderLess",
                                                    "MusicSlider", "MusicSliderMore", "EffectsSliderLess",
                                                    "EffectsSlider", "EffectsSliderMore", "ThemeSwitch",
                                                    "ContrastSwitch", "MotionSwitch", "PatternsSwitch",
                                                    "CloseButton", "SoundButton"}));
    key(platform::Key::Enter); // the sound switch, by key as by click
    EXPECT_FALSE(SoundManager::Instance->IsEnableSfx());
    focusOn("CloseButton");
    key(platform::Key::Enter);
    EXPECT_FALSE(blocker().activeSelf());
    step();
    EXPECT_EQ(focused(), "SettingButton"); // back on its opener at once, while the card drops away
    step(40);
    focusOn("InfoButton");
    key(platform::Key::Enter);
    EXPECT_EQ(tabRound(), (std::vector<std::string>{"CloseButton", "CloseButton"}));
}

TEST_F(MainMenuButtonsTest, TheLeaderboardClosesByItsButtonOrByBackWithoutReachingTheMenu) {
    LeaderboardOverlay& board = *LeaderboardOverlay::Instance;
    // Showing a message is enough to open the board.
    board.showMessage("No scores yet");
    step();
    key(platform::Key::Tab);
    EXPECT_EQ(focused(), "CloseButton");
    key(platform::Key::Escape);
    EXPECT_FALSE(board.IsOpen());
    EXPECT_TRUE(fakes.toast->shown.empty()); // the menu's back never saw it
    board.showMessage("No scores yet");
    step();
    // No Tab is needed this time, as the close button already has the focus when the board opens.
    key(platform::Key::Enter);
    EXPECT_FALSE(board.IsOpen());
    step();
    EXPECT_EQ(focused(), "PlayButton");
}

TEST_F(MainMenuButtonsTest, ButtonsReachTheirServices) {
    click("RankButton");
    EXPECT_EQ(fakes.gamesService->showLeaderboardCalls, 1);
    click("FbButton");
    click("MoreGameButton");
    // The pages are compared in the order of the two clicks.
    EXPECT_THAT(fakes.browser->opened,
                ElementsAre(scenes::build::kSocialPageUrl, scenes::build::kDeveloperPageUrl));
    EXPECT_EQ(screen().downloadMoreUrl(), scenes::build::kDeveloperPageUrl);
    click("InfoButton");
    EXPECT_TRUE(menuObject("InfoPanel").activeSelf());
}

TEST_F(MainMenuButtonsTest, ShareHandsTheStorePageToTheShareSheetSilently) {
    click("ShareButton");
    step();
    // Stops the test on an empty list, since front() may not be called on one.
    ASSERT_EQ(fakes.shareSheet->shared.size(), 1u);
    const auto& shared = fakes.shareSheet->shared.front();
    EXPECT_EQ(shared.subject, "Download Vornel now!");
    EXPECT_EQ(shared.text, scenes::build::kStorePageUrl);
    EXPECT_EQ(shared.title, "Vornel Puzzle!");
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(MainMenuButtonsTest, SettingsCardSpringsInAndDropsAwayBehindTheBlocker) {
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FALSE(blocker().activeSelf());
    click("SettingButton");
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_TRUE(blocker().activeSelf());
    // Time for the spring to settle at its resting height of 115.
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(panelAlpha(), 1.0f);
    EXPECT_EQ(panel().rect().anchoredPosition(), (platform::Vec2{0, 115}));

    click("CloseButton");
    EXPECT_FALSE(blocker().activeSelf()); // at once
    EXPECT_TRUE(panel().activeSelf());
    // 25 frames are about 0.42 s, and 0.1 s more makes 0.52 s; the exit has to end between the
    // two.
    step(25);
    EXPECT_TRUE(panel().activeSelf());
    stepSeconds(0.1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(panel().rect().anchoredPosition(), (platform::Vec2{0, -800}));
    EXPECT_FLOAT_EQ(panelAlpha(), 0.0f);
    EXPECT_THAT(events(), ElementsAre("setting_btn_menu_scene", "close_setting_btn_menu_scene"));
}

TEST_F(MainMenuButtonsTest, ReopeningTheSettingsDuringTheCloseKeepsTheCardOpen) {
    click("SettingButton");
    stepSeconds(0.5);
    click("CloseButton");
    // The close is still running here. One second after reopening is well past the time when that
    // close would have hidden the card, so an exit left running would show.
    step(5);
    click("SettingButton");
    stepSeconds(1.0);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_TRUE(blocker().activeSelf());
    EXPECT_EQ(panel().rect().anchoredPosition(), (platform::Vec2{0, 115}));
}

TEST_F(MainMenuButtonsTest, BackTwiceWithinTwoSecondsQuits) {
    pressBack();
    ASSERT_EQ(fakes.toast->shown.size(), 1u);
    EXPECT_EQ(fakes.toast->shown[0].text, "Press back again to exit.");
    EXPECT_DOUBLE_EQ(fakes.toast->shown[0].seconds, 2.0);
    EXPECT_FALSE(engine->quitRequested());
    // Inside the two-second window, which is also how long the toast is shown.
    stepSeconds(1.5);
    pressBack();
    step();
    EXPECT_TRUE(engine->quitRequested());
    // The second press quits without another toast.
    EXPECT_EQ(fakes.toast->shown.size(), 1u);
}

TEST_F(MainMenuButtonsTest, BackAgainAfterTwoSecondsOnlyShowsTheToastAgain) {
    pressBack();
    // Just past the window, so this press counts as a first one again.
    stepSeconds(2.1);
    pressBack();
    step(3);
    EXPECT_EQ(fakes.toast->shown.size(), 2u);
    EXPECT_FALSE(engine->quitRequested());
    // Stays false while the new window is open, as the toast for it has just been shown.
    EXPECT_FALSE(screen()._isNeedShowToastExit);
}

// However a panel was opened (a click, a key) and closed (its close button, back), the focus
// is back on the button that opened it, and the next key shows the ring there.
TEST_F(MainMenuButtonsTest, AClosedPanelGivesTheFocusBackToTheButtonThatOpenedIt) {
    struct Case {
        const char* opener;
        bool byKey;
        bool closeByBack;
    };
    const Case cases[] = {{"SettingButton", false, false}, {"SettingButton", true, true},
                          {"InfoButton", false, true},     {"InfoButton", true, false},
                          {"RateButton", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + (c.byKey ? " by key" : " by click") +
                     (c.closeByBack ? ", closed by back" : ", closed by its button"));
        if (c.byKey) {
            focusOn(c.opener);
            key(platform::Key::Enter);
        } else {
            click(c.opener);
        }
        stepSeconds(0.6);
        const bool panelOpened = blocker().activeSelf() || menuObject("InfoPanel").activeSelf();
        if (panelOpened) {
            EXPECT_NE(focused(), c.opener);
            if (c.closeByBack) pressBack();
            else if (blocker().activeSelf()) click("SettingPanel/CloseButton");
            else click("InfoPanel/CloseButton");
        }
        step();
        EXPECT_EQ(focused(), c.opener);
        if (!platform::FocusNavigator::current()->ringShown()) key(platform::Key::Down);
        EXPECT_EQ(focused(), c.opener) << "the ring shows on it";
        stepSeconds(0.6);
    }
}

// Back closes the topmost panel as its close button does (the same event and click); only
// on the bare menu is it the two presses that quit.
TEST_F(MainMenuButtonsTest, BackClosesTheOpenPanelAsItsCloseButtonDoesAndOnlyThenCountsTowardsQuitting) {
    struct Case {
        const char* opener;
        std::function<bool()> open;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {"SettingButton", [this] { return blocker().activeSelf(); },
         {"setting_btn_menu_scene", "close_setting_btn_menu_scene"}},
        {"InfoButton", [this] { return menuObject("InfoPanel").activeSelf(); }, {"info_btn_menu_scene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        fakes.analytics->clear();
        click(c.opener);
        stepSeconds(0.6);
        ASSERT_TRUE(c.open());
        audio.clear();
        pressBack();
        step();
        EXPECT_THAT(sounds(), ElementsAre("btn_click"));
        EXPECT_THAT(events(), ElementsAreArray(c.events));
        stepSeconds(0.6);
        EXPECT_FALSE(c.open());
        EXPECT_FALSE(panel().activeSelf());
        EXPECT_FALSE(menuObject("InfoPanel").activeSelf());
        EXPECT_TRUE(fakes.toast->shown.empty()) << "the menu's back never saw it";
        EXPECT_FALSE(engine->quitRequested());
    }
    // With nothing open, back is the menu's again.
    pressBack();
    EXPECT_EQ(fakes.toast->shown.size(), 1u);
    pressBack();
    step();
    EXPECT_TRUE(engine->quitRequested());
}

} // namespace
