// The game scene's panels by keyboard and gamepad: where the focus starts, its order round
// each panel, and that a key presses a button as a click does.
#include "platform/ui/FocusNavigator.h"
#include "screens/PanelsFixture.h"
#include "screens/RatingPopup.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using platform::Key;
using testsupport::PanelsFixture;

class PanelFocusTest : public PanelsFixture {
protected:
    platform::FocusNavigator& nav() { return *platform::FocusNavigator::current(); }
    std::string focused() {
        const platform::Button* b = nav().focused();
        return b ? b->sceneObject().name() : "";
    }
    void key(Key k, platform::KeyMods mods = {}) {
        backend.key(k, mods);
        step();
    }
    // Shows the ring if it is hidden (the first key after the mouse does only that), then
    // Tabs once round.
    std::vector<std::string> tabRound() {
        if (!nav().ringShown()) key(Key::Tab);
        EXPECT_TRUE(nav().ringShown());
        std::vector<std::string> names{focused()};
        const std::size_t n = nav().readingOrder().size();
        for (std::size_t i = 0; i < n; ++i) {
            key(Key::Tab);
            names.push_back(focused());
        }
        return names;
    }
};

struct PanelCase {
    const char* panel;
    std::function<void()> open;
    std::vector<std::string> round; // from the first focus, once round and back
};

TEST_F(PanelFocusTest, EachPanelStartsOnItsMainButtonAndTabsRoundInReadingOrder) {
    const std::vector<PanelCase> cases{
        {"pause", [this] { pause().showAnimation(); },
         {"ContinueButton", "RetryButton", "HomeButton", "ContinueButton"}},
        {"game over", [this] { gameOver().Show(0, false); },
         {"RetryButton", "HomeButton", "RankingButton", "StatsButton", "ReviewButton", "WatchButton", "RetryButton"}},
        {"revive", [this] { play().showReviveDialog(); },
         {"ReviveButton", "CloseButton", "ReviveButton"}},
        {"rating", [this] { RatingPopup::Show(*canvas); },
         {"NotNowButton", "CloseButton", "Star1", "Star2", "Star3", "Star4", "Star5", "NotNowButton"}},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        c.open();
        stepSeconds(1.6); // every entrance is over
        EXPECT_EQ(tabRound(), c.round);
        // Put it away for the next one.
        if (pause().IsOpen) pause().hideAnimation();
        if (gameOver().IsOpen) gameOver().hideAnimation();
        if (revive().IsOfferOpen()) revive().onClose();
        if (auto* popup = canvas->getComponentInChildren<RatingPopup>()) popup->OnCloseRating();
        stepSeconds(1.6);
    }
}

TEST_F(PanelFocusTest, KeysOpenThePausePanelAndPressItsButtons) {
    key(Key::Escape);
    stepSeconds(0.5);
    ASSERT_TRUE(pause().IsOpen);
    EXPECT_EQ(focused(), "ContinueButton");
    EXPECT_TRUE(nav().ringShown()); // Escape is a key: the ring shows at once
    key(Key::Down);
    EXPECT_EQ(focused(), "RetryButton");
    key(Key::Up);
    audio.clear();
    key(Key::Enter);
    EXPECT_FALSE(pause().IsOpen);
    step();
    EXPECT_THAT(sounds(), ::testing::ElementsAre("click")); // the click sound of a mouse click
    // A gamepad's Start opens it and B continues, as Escape does.
    backend.gamepad(platform::GamepadButton::Start);
    step();
    EXPECT_TRUE(pause().IsOpen);
    backend.gamepad(platform::GamepadButton::B);
    step();
    EXPECT_FALSE(pause().IsOpen);
    backend.gamepad(platform::GamepadButton::Start);
    stepSeconds(0.5);
    backend.gamepad(platform::GamepadButton::Start); // Start again closes it
    step();
    EXPECT_FALSE(pause().IsOpen);
    // Restart by keys logs what its click logs.
    key(Key::Escape);
    stepSeconds(0.5);
    key(Key::Tab);
    key(Key::Enter);
    EXPECT_EQ(countEvent("game_setting_btn_retry"), 1);
    EXPECT_FALSE(pause().IsOpen);
}

TEST_F(PanelFocusTest, TheReviveDialogsCloseByKeyLosesTheGameOnce) {
    play().showReviveDialog();
    stepSeconds(0.3);
    key(Key::Up);
    key(Key::Up);
    ASSERT_EQ(focused(), "CloseButton");
    key(Key::Space);
    stepSeconds(0.3);
    EXPECT_FALSE(revive().IsOfferOpen());
    EXPECT_TRUE(gameOver().IsOpen);
    // The game-over panel takes the focus on its first button; Down then Enter goes home.
    stepSeconds(1.5);
    EXPECT_EQ(focused(), "RetryButton");
    key(Key::Down);
    key(Key::Enter);
    stepSeconds(0.4);
    EXPECT_EQ(sceneName(), "MainMenu");
}

// The game-over panel's buttons come in after the message (about 0.9 s): before that no key
// or pad presses them, so two quick Enters no longer start a new game before the score shows.
TEST_F(PanelFocusTest, TheGameOverButtonsTakeNoKeyOrPadUntilTheyAreOnScreen) {
    gameOver().Show(120, false);
    step();
    key(Key::Enter);
    stepSeconds(0.7);
    key(Key::Enter);
    backend.gamepad(platform::GamepadButton::A);
    step();
    key(Key::Space);
    step();
    EXPECT_TRUE(gameOver().IsOpen);
    EXPECT_FALSE(played("play")) << "Play again was not pressed";
    EXPECT_EQ(focused(), "") << "no ring on a button still off screen";
    stepSeconds(0.8); // the buttons are in
    EXPECT_EQ(focused(), "RetryButton");
    EXPECT_TRUE(nav().ringShown());
    key(Key::Enter);
    EXPECT_FALSE(gameOver().IsOpen) << "once shown, Enter plays again";
    step();
    EXPECT_TRUE(played("play"));
}

TEST_F(PanelFocusTest, HoldingEnterOnTheWatchButtonShowsTheBoardUntilReleased) {
    gameOver().Show(0, false);
    stepSeconds(1.5);
    key(Key::Left);
    while (focused() != "WatchButton") key(Key::Tab);
    auto* content = gameOver().sceneObject().getComponent<platform::CanvasGroup>();
    backend.keyDown(Key::Enter);
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(content->alpha(), 0.0f);
    EXPECT_EQ(countEvent("watch_game_btn_gameover"), 1);
    backend.keyUp(Key::Enter);
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(content->alpha(), 1.0f);
    EXPECT_TRUE(gameOver().IsOpen);
}

// Over the game-over panel, back closes the rating popup exactly as its close button does,
// and the panel below stays open; a second back is then the panel's own (home).
TEST_F(PanelFocusTest, BackOnTheRatingPopupClosesItAsItsCloseButtonDoes) {
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back" : "close button");
        if (byBack) {
            TearDown();
            SetUp();
        }
        gameOver().Show(0, true);
        stepSeconds(2.6); // the entrance, then the popup's
        RatingPopup* popup = canvas->getComponentInChildren<RatingPopup>();
        ASSERT_NE(popup, nullptr);
        const platform::Ref<RatingPopup> ref(popup);
        fakes.analytics->clear();
        audio.clear();
        if (byBack) key(Key::Escape);
        else click(*popup->_ratingPanel->findChild("CloseButton"));
        stepSeconds(1.2);
        EXPECT_FALSE(ref) << "the popup is gone";
        EXPECT_EQ(events(), std::vector<std::string>{"close_rate_game_popup"});
        EXPECT_TRUE(sounds().empty());
        EXPECT_TRUE(gameOver().IsOpen);
        EXPECT_NE(sceneName(), "MainMenu") << "the game was not left";
    }
    key(Key::Escape);
    stepSeconds(0.4);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(PanelFocusTest, TheRatingPopupByKeyRatesWithTheStarsEvent) {
    RatingPopup::Show(*canvas);
    stepSeconds(1.1);
    key(Key::Up); // shows the ring on Not now
    key(Key::Up);
    EXPECT_EQ(focused(), "Star3");
    key(Key::Right);
    key(Key::Enter);
    stepSeconds(1.1);
    EXPECT_THAT(events(), ::testing::Contains("rate_game_popup_store"));
}

} // namespace
