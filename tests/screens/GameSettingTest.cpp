/*
 * Drives the pause panel through its buttons and the back key, and checks how it slides and fades
 * and what each way out does to the game. Continuing leaves board and score alone, retry clears
 * both, and home changes to the menu with the game kept. Closing has two stages: IsOpen turns
 * false at once, and the object is hidden only after the exit has played. The tests therefore
 * check the state right after a press and the panel again after stepping time.
 */
#include "platform/store/Prefs.h"
#include "save/GameDataManager.h"
#include "save/PlayerKeys.h"
#include "screens/PanelsFixture.h"

#include <gtest/gtest.h>

namespace {

class GameSettingTest : public testsupport::PanelsFixture {
protected:
    platform::SceneObject& panelObject() { return pause().sceneObject(); }
    // 0 is the group's resting place; negative values lie below it.
    float groupY() { return pause()._groupButton->rect().anchoredPosition().y; }
    float bgAlpha() { return pause()._rootBg->color().a; }
    platform::SceneObject& button(const char* name) { return find(panelObject(), {"GroupButton", "Card", name}); }
    void openAndSettle() {
        click(panels.pauseButton->sceneObject());
        // Longer than the 0.4 s after which the entrance is seen at rest, so clicks land on
        // buttons that no longer move.
        stepSeconds(0.5);
    }
};

TEST_F(GameSettingTest, PauseButtonOpensThePanelFromBelowWithoutTouchingTheTimeScale) {
    EXPECT_FALSE(panelObject().activeSelf());
    down(screenOf(panels.pauseButton->sceneObject()));
    up(screenOf(panels.pauseButton->sceneObject()));
    EXPECT_TRUE(pause().IsOpen);
    EXPECT_TRUE(panelObject().activeSelf());
    // No step has run since the release, so this sees the group at its start below the resting
    // place.
    EXPECT_LT(groupY(), 0);
    step();
    EXPECT_TRUE(played("click"));
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(groupY(), 0);
    EXPECT_FLOAT_EQ(bgAlpha(), 0.75f);
    // Opening the panel must not pause by way of the time scale, which stays at 1.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(GameSettingTest, ContinueClosesAtOnceHidesAfterTheExitAndLeavesTheGameAlone) {
    fill({{3, 3}, {4, 4}});
    scores().SetScore(40);
    openAndSettle();
    click(button("ContinueButton"));
    EXPECT_FALSE(pause().IsOpen);
    EXPECT_TRUE(panelObject().activeSelf());
    // The exit ends between 0.35 s and 0.45 s, and the panel must stay active until then.
    stepSeconds(0.35);
    EXPECT_TRUE(panelObject().activeSelf());
    stepSeconds(0.1);
    EXPECT_FALSE(panelObject().activeSelf());
    EXPECT_FLOAT_EQ(groupY(), pause().hiddenY());
    // hiddenY may lie lower than the constant but never above it, so the exact place is compared
    // with the method's result.
    EXPECT_LE(groupY(), GameSetting::kHiddenY);
    EXPECT_FLOAT_EQ(bgAlpha(), 0);
    EXPECT_EQ(filledCount(), 2);
    EXPECT_EQ(scores().Score(), 40);
    EXPECT_TRUE(events().empty());
}

TEST_F(GameSettingTest, BackKeyContinuesWhileOpen) {
    openAndSettle();
    backend.key(platform::Key::Escape);
    step();
    EXPECT_FALSE(pause().IsOpen);
    stepSeconds(0.45);
    EXPECT_FALSE(panelObject().activeSelf());
}

TEST_F(GameSettingTest, RetryResetsBoardAndScoreWithoutReportingIt) {
    fill({{0, 0}, {9, 9}});
    scores().SetScore(75);
    openAndSettle();
    click(button("RetryButton"));
    EXPECT_EQ(events(), std::vector<std::string>{"game_setting_btn_retry"});
    EXPECT_FALSE(pause().IsOpen);
    EXPECT_EQ(filledCount(), 0);
    EXPECT_EQ(scores().Score(), 0);
    EXPECT_EQ(scoreLabel->text(), "0");
    stepSeconds(0.45);
    EXPECT_TRUE(played("play"));
    EXPECT_FALSE(panelObject().activeSelf());
    // Unlike the end of a game, giving one up from here sends no score to the games service.
    EXPECT_TRUE(fakes.gamesService->scores.empty());
}

TEST_F(GameSettingTest, HomeLeavesForTheMenuAfterTheFadeKeepingScoreAndSavedGame) {
    const PlayerKeys& keys = PlayerKeys::Instance();
    platform::Prefs::setString(keys.GAME_DATA, "<GameData/>");
    scores().SetScore(90);
    fill({{0, 0}, {9, 9}});
    // Taken before the panel opens, so the comparison at the end covers opening it, leaving and
    // the scene change.
    const std::string gameInMemory = data().GameDoc.textForm();
    openAndSettle();
    click(button("HomeButton"));
    EXPECT_EQ(events(), std::vector<std::string>{"game_setting_btn_home"});
    EXPECT_GT(rootAlpha(), 0.9f);
    stepSeconds(0.15);
    EXPECT_NE(sceneName(), "MainMenu");
    stepSeconds(0.07);
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(GameController::Instance->Score(), 90);
    // The stored game must outlive the trip to the menu, whereas the game-over panel deletes the
    // same key when shown.
    EXPECT_TRUE(platform::Prefs::hasKey(keys.GAME_DATA));
    ASSERT_TRUE(GameDataManager::Instance);
    EXPECT_EQ(GameDataManager::Instance->GameDoc.textForm(), gameInMemory) << "the game in memory is the one left";
}

TEST_F(GameSettingTest, LaterEntrancesFadeTheBackgroundInFromWhereTheExitLeftIt) {
    // An alpha of 0.5 is neither the hidden 0 nor the full 0.75, so finding it unchanged proves
    // that showAnimation starts from the current value and does not reset it.
    pause()._rootBg->setColor({0, 0, 0, 0.5f});
    pause().showAnimation();
    EXPECT_FLOAT_EQ(bgAlpha(), 0.5f);
    stepSeconds(0.5);
    pause().hideAnimation();
    stepSeconds(0.5);
    pause().showAnimation();
    // This time the start is 0, because the exit before it faded the background out completely.
    EXPECT_FLOAT_EQ(bgAlpha(), 0);
    stepSeconds(0.2);
    EXPECT_GT(bgAlpha(), 0);
    EXPECT_LT(bgAlpha(), 0.75f);
}

} // namespace
