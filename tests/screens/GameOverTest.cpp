/*
 * Plays the game-over panel in a test scene with fake services and checks it by stepping game time
 * and sampling positions and alpha between steps. Show starts an entrance in which a message
 * crosses the screen before the top and button blocks slide in, and the tests of the panel's
 * buttons let that finish through showAndSettle first. What the panel does outside itself is read
 * from the stored preferences, the fakes' call records, the score and the scene name. Those
 * records add up within a test, so a test that repeats Show or a press clears them, rebuilds the
 * fixture or expects the running count.
 */
#include "gameservices/GooglePlayServiceManager.h"
#include "platform/core/Input.h"
#include "platform/store/Prefs.h"
#include "save/PlayerKeys.h"
#include "scenes/BuildSettings.h"
#include "screens/PanelsFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::Prefs;

class GameOverTest : public testsupport::PanelsFixture {
protected:
    platform::SceneObject& panelObject() { return gameOver().sceneObject(); }
    platform::Vec2 at(platform::SceneObject* o) { return o->rect().anchoredPosition(); }
    platform::Vec2 message() { return at(gameOver()._noSpaceMessage.get()); }
    platform::Vec2 top() { return at(gameOver()._topInfoPanel.get()); }
    platform::Vec2 buttons() { return at(gameOver()._buttonGroup.get()); }
    platform::SceneObject& button(const char* name) { return find(panelObject(), {"ButtonGroup", name}); }
    // The popup becomes a sibling of the panel, so it is looked for among the canvas's children.
    // One already marked for destruction can still be in that list and is not counted.
    int popups() {
        int n = 0;
        for (std::size_t i = 0; i < canvas->childCount(); ++i)
            n += canvas->child(i).name() == "RatingPopup" && !canvas->child(i).isDestroyPending();
        return n;
    }
    // Right after a home press: the score is 0 before the fade, the menu comes 0.2 s later.
    void expectLeavingForMenu() {
        EXPECT_EQ(scores().Score(), 0);
        EXPECT_GT(rootAlpha(), 0.9f);
        EXPECT_TRUE(gameOver().IsOpen);
        // The two steps stand on either side of the 0.2 s mark: at 0.15 s the old scene is still
        // there, at 0.22 s the menu has loaded.
        stepSeconds(0.15);
        EXPECT_LT(rootAlpha(), 0.5f);
        EXPECT_NE(sceneName(), "MainMenu");
        stepSeconds(0.07);
        EXPECT_EQ(sceneName(), "MainMenu");
    }
    // Shows the panel and lets the whole entrance play.
    void showAndSettle(int score = 120) {
        // The false asks for no rating popup, which would otherwise open at the end of the
        // entrance.
        gameOver().Show(score, false);
        stepSeconds(1.6);
    }
};

TEST_F(GameOverTest, StartsHiddenAndClosed) {
    EXPECT_FALSE(panelObject().activeSelf());
    EXPECT_FALSE(gameOver().IsOpen);
    EXPECT_EQ(play()._gameOverController.get(), &gameOver());
}

TEST_F(GameOverTest, EntranceMessageCrossesThenBlocksSlideIn) {
    gameOver().Show(1234, false);
    EXPECT_TRUE(gameOver().IsOpen);
    EXPECT_TRUE(panelObject().activeSelf());
    EXPECT_EQ(gameOver().txtScore->text(), "1234");
    // All three blocks are checked before a frame runs, so Show itself must put them at their
    // starting places: the message to the left, the top block above and the buttons below.
    EXPECT_EQ(message().x, -800);
    EXPECT_EQ(top().y, 300);
    EXPECT_EQ(buttons().y, -1100);

    // t = 0.32, and the next step reaches 0.57. The message is at 0 both times, which shows a rest
    // and not just a pass through the middle.
    stepSeconds(0.32);
    EXPECT_FLOAT_EQ(message().x, 0) << "the message rests in the middle";
    stepSeconds(0.25);
    EXPECT_FLOAT_EQ(message().x, 0);
    EXPECT_EQ(top().y, 300) << "the blocks wait for the message";
    stepSeconds(0.15); // t = 0.72: leaving
    EXPECT_NE(message().x, 0);
    EXPECT_LT(message().x, 800);
    EXPECT_EQ(top().y, 300) << "the blocks still wait while the message leaves";
    EXPECT_EQ(buttons().y, -1100);
    stepSeconds(0.25); // t = 0.97: gone, blocks under way
    EXPECT_FLOAT_EQ(message().x, 800);
    EXPECT_LT(top().y, 300);
    EXPECT_GT(buttons().y, -1100);
    // Together with the check above, this catches the buttons on their way: they have left -1100
    // but not yet arrived at 0.
    EXPECT_NE(buttons().y, 0);
    stepSeconds(0.5); // t = 1.47
    EXPECT_FLOAT_EQ(top().y, 0);
    EXPECT_FLOAT_EQ(buttons().y, 0);
    EXPECT_EQ(popups(), 0);
    EXPECT_FLOAT_EQ(gameOver()._blackBg->color().a, 0.85f);
}

TEST_F(GameOverTest, ShowReportsTheScoreLogsItPlaysTheLoseSoundAndResetsTheSavedGame) {
    const PlayerKeys& keys = PlayerKeys::Instance();
    // A score of 0 is reported and logged like any other, so it gets a round of its own.
    for (int score : {0, 1234}) {
        SCOPED_TRACE(score);
        fakes.gamesService->scores.clear();
        fakes.analytics->clear();
        audio.clear();
        // Show deletes both keys, so each round writes them again. The revive flag is stored as 0
        // because the check below is for the key's presence, not its value: resetting it to 0
        // would not pass.
        Prefs::setString(keys.GAME_DATA, "<GameData/>");
        Prefs::setInt(keys.IS_CAN_REVIVE, 0);
        gameOver().Show(score, false);
        const std::vector<platform::FakeGamesService::ScoreReport> expected{{score, scenes::build::kLeaderboardId}};
        EXPECT_EQ(fakes.gamesService->scores, expected);
        const std::vector<platform::LoggedEvent> logged{{"game_over", "score", score}};
        EXPECT_EQ(fakes.analytics->events(), logged);
        EXPECT_EQ(gameOver().ShareScore, score);
        EXPECT_EQ(gameOver().txtScore->text(), std::to_string(score));
        // No frame has run since Show, so the saved game must be gone by the time the call
        // returns.
        EXPECT_FALSE(Prefs::hasKey(keys.GAME_DATA));
        EXPECT_FALSE(Prefs::hasKey(keys.IS_CAN_REVIVE));
        step();
        EXPECT_TRUE(played("lose"));
        stepSeconds(1.6);
        EXPECT_FLOAT_EQ(buttons().y, 0);
        EXPECT_EQ(popups(), 0);
    }
}

TEST_F(GameOverTest, RatingPopupOpensOnceWhenTheEntranceEndsAsChildOfThePanelsParent) {
    gameOver().Show(2000, true);
    // The popup is due between 1.3 s and 1.5 s, once the blocks have settled. The further 2 s
    // would reveal a second one.
    stepSeconds(1.3);
    EXPECT_EQ(popups(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(popups(), 1);
    stepSeconds(2);
    EXPECT_EQ(popups(), 1);
    // popups counts the canvas's children, so this line is what ties the popup's parent to the
    // panel's own.
    EXPECT_EQ(panelObject().parent(), canvas);
}

TEST_F(GameOverTest, EachEntranceKeepsTheRatingFlagItWasStartedWith) {
    struct Case {
        bool first, second;
        int popups;
    };
    // The second Show comes at 0.5 s, before the first entrance would open its popup. True then
    // false must give none, as the first flag ends with its entrance, and true twice must give
    // one, not two.
    for (Case c : {Case{true, false, 0}, Case{false, true, 1}, Case{true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        gameOver().Show(10, c.first);
        stepSeconds(0.5);
        gameOver().Show(10, c.second);
        EXPECT_FLOAT_EQ(message().x, -800) << "a later entrance starts over";
        stepSeconds(2);
        EXPECT_EQ(popups(), c.popups);
        // Removes this case's popup so that the next case counts from zero.
        for (std::size_t i = 0; i < canvas->childCount(); ++i)
            if (canvas->child(i).name() == "RatingPopup") platform::destroy(canvas->child(i));
        step();
    }
}

TEST_F(GameOverTest, RetryClosesAtOnceHidesHalfASecondLaterAndStartsANewGame) {
    scores().SetScore(250);
    showAndSettle(250);
    fill({{0, 0}, {0, 1}});
    audio.clear();
    click(button("RetryButton"));
    // IsOpen drops with the click, while the object stays active until its exit has played, so the
    // two must not be taken for the same state.
    EXPECT_FALSE(gameOver().IsOpen);
    EXPECT_TRUE(panelObject().activeSelf());
    EXPECT_EQ(scores().Score(), 0);
    EXPECT_EQ(scoreLabel->text(), "0");
    EXPECT_EQ(filledCount(), 0);
    stepSeconds(0.4);
    EXPECT_TRUE(played("play"));
    EXPECT_TRUE(panelObject().activeSelf());
    stepSeconds(0.15);
    EXPECT_FALSE(panelObject().activeSelf());
    EXPECT_FLOAT_EQ(top().y, 300);
    // The exit leaves the buttons at -800, not at the -1100 an entrance starts from, so Show has
    // to place them anew.
    EXPECT_FLOAT_EQ(buttons().y, -800);
    EXPECT_FLOAT_EQ(message().x, 800);
    // The single report is the one Show made; starting again adds none.
    EXPECT_EQ(fakes.gamesService->scores.size(), 1u);
}

TEST_F(GameOverTest, HomeZeroesTheScoreThenLeavesForTheMenuAfterTheFade) {
    showAndSettle(300);
    // Set after the entrance, so the 0 found next can only come from the press.
    scores().SetScore(300);
    click(button("HomeButton"));
    expectLeavingForMenu();
}

TEST_F(GameOverTest, BackKeyWhileOpenActsAsTheHomeButton) {
    showAndSettle(300);
    scores().SetScore(300);
    backend.key(platform::Key::Escape);
    step();
    expectLeavingForMenu();
}

TEST_F(GameOverTest, RankingAndReviewButtonsReachTheGamesService) {
    struct Case {
        const char* name;
        bool signedIn;
        // An empty value means no sign-in is expected, which differs from false, a sign-in that is
        // refused.
        std::optional<bool> signInAnswer; // none: the player is signed in already
        int leaderboardsShown;
    };
    for (const Case c : {Case{"signed in", true, std::nullopt, 1}, Case{"signs in", false, true, 1},
                         Case{"sign-in fails", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a new scene and new fakes, because the call counts below are exact
        // totals.
        TearDown();
        SetUp();
        GooglePlayServiceManager::Instance->SetIsAuth(c.signedIn);
        showAndSettle();
        click(button("RankingButton"));
        EXPECT_EQ(fakes.gamesService->signInCalls, c.signedIn ? 0 : 1);
        if (c.signInAnswer) {
            EXPECT_EQ(fakes.gamesService->showLeaderboardCalls, 0) << "not before the sign-in answers";
            ASSERT_TRUE(fakes.gamesService->answerSignIn(*c.signInAnswer));
        }
        EXPECT_EQ(fakes.gamesService->showLeaderboardCalls, c.leaderboardsShown);
    }
    // This runs in the scene of the last case, where the sign-in failed, so rating must work
    // without one.
    click(button("ReviewButton"));
    EXPECT_EQ(countEvent("rate_game"), 1);
    EXPECT_TRUE(gameOver().IsOpen);
}

TEST_F(GameOverTest, HoldingTheWatchButtonShowsTheBoardUntilReleased) {
    showAndSettle();
    auto& group = *panelObject().getComponent<platform::CanvasGroup>();
    platform::SceneObject& watch = button("WatchButton");
    // The second round shows that a release leaves the button ready to be held again.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        down(screenOf(watch));
        EXPECT_EQ(countEvent("watch_game_btn_gameover"), press);
        stepSeconds(0.1);
        EXPECT_FLOAT_EQ(group.alpha(), 0);
        stepSeconds(0.5);
        EXPECT_FLOAT_EQ(group.alpha(), 0);
        EXPECT_TRUE(gameOver().IsOpen);
        // The button lies inside the group that has faded to 0, so the release has to reach a
        // button that can no longer be seen.
        up(screenOf(watch));
        stepSeconds(0.1);
        EXPECT_FLOAT_EQ(group.alpha(), 1);
        EXPECT_TRUE(gameOver().IsOpen);
        EXPECT_TRUE(panelObject().activeSelf());
    }
}

TEST_F(GameOverTest, AQuickTapOnTheWatchButtonEndsFullyVisible) {
    showAndSettle();
    auto& group = *panelObject().getComponent<platform::CanvasGroup>();
    // The release follows the press closely, so the fade back in must win over the fade out that
    // the press began.
    click(button("WatchButton"));
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
}

} // namespace
