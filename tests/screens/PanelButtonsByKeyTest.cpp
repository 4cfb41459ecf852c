// Every button of the game scene's panels, pressed by Enter on the focus ring, does what
// its click does: the same analytics events, the same sounds, the same panels open and
// closed afterwards, the same scene and the same calls to the outside services.
#include "platform/ui/FocusNavigator.h"
#include "screens/PanelsFixture.h"
#include "screens/RatingPopup.h"
#include "support/fakes/FakeStoreReview.h"
#include "support/SceneQueries.h"

#include <string>
#include <vector>

namespace {

using platform::Key;

// Both names are matched as text. The panel must be one of the four that open() tests for, as any
// other opens nothing.
struct PanelButton {
    const char* panel;
    const char* button;
};

// What can be observed after a press. The defaulted comparison takes in each field, so a new one
// counts as soon as effects() fills it.
struct Effects {
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    bool pauseOpen = false, gameOverOpen = false, reviveOpen = false, ratingOpen = false;
    std::string scene;
    // Totals kept by the fakes. press() empties the events and sounds but not these, so two runs
    // agree only if they start from equal counts.
    int signIns = 0, leaderboardCalls = 0, reviewCalls = 0, videoShows = 0;
    float timeScale = 1;
    bool operator==(const Effects&) const = default;
};

class PanelButtonsByKey : public testsupport::PanelsFixture, public ::testing::WithParamInterface<PanelButton> {
protected:
    // What the panel's state is after the press; `before`, if given, gets it just before.
    Effects press(bool byKey, Effects* before = nullptr) {
        // Taken before the press, because Home destroys the panels and the plain accessors would
        // then dereference objects that are gone.
        _pause = pause();
        _gameOver = gameOver();
        _revive = revive();
        _root = *canvas; // Home replaces the scene and its canvas
        open(GetParam().panel);
        stepSeconds(1.6); // every entrance is over
        platform::SceneObject* button = findIn(openPanel(GetParam().panel), GetParam().button);
        // An ASSERT cannot be used in a function that returns a value, so the miss is recorded
        // here and the next line leaves with empty effects.
        EXPECT_NE(button, nullptr) << GetParam().button;
        if (!button) return {};
        // Moving the focus comes before the records are emptied, so nothing the Tab presses cause
        // counts as an effect of the button.
        if (byKey) focusOn(*button);
        fakes.analytics->clear();
        audio.clear();
        if (before) *before = effects();
        if (byKey) {
            backend.key(Key::Enter);
            step();
        } else {
            click(*button);
        }
        // A click takes two frames and the key one; reading the state only after 0.6 s gives both
        // the time to finish what they set off.
        stepSeconds(0.6);
        return effects();
    }

    // Tests each reference before using it, so a panel that went away with its scene reads as
    // closed.
    Effects effects() {
        Effects e;
        e.events = events();
        e.sounds = sounds();
        e.pauseOpen = _pause && _pause->IsOpen;
        e.gameOverOpen = _gameOver && _gameOver->IsOpen;
        e.reviveOpen = _revive && _revive->IsOfferOpen();
        e.ratingOpen = ratingPopup() != nullptr;
        e.scene = sceneName();
        e.signIns = fakes.gamesService->signInCalls;
        e.leaderboardCalls = fakes.gamesService->showLeaderboardCalls;
        e.reviewCalls = fakes.storeReview->requestCalls;
        e.videoShows = fakes.rewardedVideo->showCalls();
        e.timeScale = platform::Time::timeScale();
        return e;
    }

    void open(const std::string& panel) {
        if (panel == "pause") pause().showAnimation();
        if (panel == "game over") gameOver().Show(0, false);
        if (panel == "revive") play().showReviveDialog();
        if (panel == "rating") RatingPopup::Show(*canvas);
    }
    // Called before the press, while the scene is still whole. A rating popup that failed to open
    // yields the canvas, so the button search fails with a message instead of a null dereference.
    platform::SceneObject& openPanel(const std::string& panel) {
        if (panel == "pause") return pause().sceneObject();
        if (panel == "game over") return gameOver().sceneObject();
        if (panel == "revive") return revive().sceneObject();
        RatingPopup* popup = ratingPopup();
        return popup ? popup->sceneObject() : *_root;
    }
    // Searches from the stored root, which turns null with its scene; a popup that has closed and
    // one whose canvas is gone both give null.
    RatingPopup* ratingPopup() {
        platform::SceneObject* root = _root.get();
        return root ? root->getComponentInChildren<RatingPopup>() : nullptr;
    }

    static platform::SceneObject* findIn(platform::SceneObject& root, std::string_view name) {
        return testsupport::findIn(root, name);
    }
    // Shows the ring (the first key after the mouse does only that), then Tabs to the button.
    void focusOn(const platform::SceneObject& button) {
        platform::FocusNavigator& nav = *platform::FocusNavigator::current();
        if (!nav.ringShown()) tab();
        // Gives up after one Tab more than there are buttons, four for a ring of three, so a
        // button missing from the ring ends in the ASSERT and not in an endless loop. That ASSERT
        // leaves only focusOn(); press() still goes on.
        for (std::size_t i = 0; i <= nav.readingOrder().size() && focusedObject() != &button; ++i) tab();
        ASSERT_EQ(focusedObject(), &button);
    }
    void tab() {
        backend.key(Key::Tab);
        step();
    }
    static const platform::SceneObject* focusedObject() {
        const platform::Button* b = platform::FocusNavigator::current()->focused();
        return b ? &b->sceneObject() : nullptr;
    }

    // These references turn false when their object is destroyed, which effects() relies on after
    // Home.
    platform::Ref<GameSetting> _pause;
    platform::Ref<GameOver> _gameOver;
    platform::Ref<GameReviveController> _revive;
    platform::Ref<platform::SceneObject> _root;
};

TEST_P(PanelButtonsByKey, DoesWhatItsClickDoes) {
    Effects before;
    const Effects byClick = press(false, &before);
    // Without this a button that does nothing by either way would pass, as two empty results are
    // equal.
    EXPECT_NE(byClick, before) << "the click does something to compare";
    // The same panel and button again, from the start, by key.
    TearDown();
    // Called by hand between the framework's own SetUp and TearDown, so the calls stay paired and
    // the key run gets a new scene.
    SetUp();
    const Effects byKey = press(true);
    // Events and sounds are compared on their own first for a readable failure; the last line
    // covers the remaining fields.
    EXPECT_EQ(byKey.events, byClick.events);
    EXPECT_EQ(byKey.sounds, byClick.sounds);
    EXPECT_EQ(byKey, byClick);
}

INSTANTIATE_TEST_SUITE_P(
    GamePanels, PanelButtonsByKey,
    ::testing::Values(PanelButton{"pause", "ContinueButton"}, PanelButton{"pause", "RetryButton"},
                      PanelButton{"pause", "HomeButton"}, PanelButton{"game over", "RetryButton"},
                      PanelButton{"game over", "HomeButton"}, PanelButton{"game over", "RankingButton"},
                      PanelButton{"game over", "ReviewButton"}, PanelButton{"game over", "WatchButton"},
                      PanelButton{"revive", "ReviveButton"}, PanelButton{"revive", "CloseButton"},
                      PanelButton{"rating", "NotNowButton"}, PanelButton{"rating", "CloseButton"},
                      PanelButton{"rating", "Star1"}, PanelButton{"rating", "Star5"}),
    [](const ::testing::TestParamInfo<PanelButton>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so "game over"
        // with "RetryButton" becomes game_over_RetryButton.
        std::string name = std::string(param.param.panel) + "_" + param.param.button;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

} // namespace
