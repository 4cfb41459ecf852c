/*
 * Checks how the play screen opens its game-over, revive and pause panels, and what the back key
 * does in each state. The fixture adds the three panels to the play scene, hidden, and hands them
 * to the play controller. Tests then call the controller or press the key and look at the panels'
 * IsOpen flags, their active state and the stored preferences. IS_CAN_REVIVE carries the state
 * from one game over to the next: once it is 0, no further revive is offered.
 */
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "play/PlaySceneFixture.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"

#include <algorithm>

using namespace platform;

namespace {

// The play scene with the three panels attached, each on its own hidden object.
class WithPanels : public testsupport::PlaySceneFixture {
public:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        gameOver = &panel<GameOver>("GameOver");
        revive = &panel<GameReviveController>("ReviveDialog");
        pause = &panel<GameSetting>("GameSetting");
        play()._gameOverController = gameOver;
        play()._gameReviveController = revive;
        play()._gameSettingController = pause;
        step();
    }
    template <class T> T& panel(const char* name) {
        auto object = SceneObject::create(name);
        object->rect().setStretched();
        T& component = object->template addComponent<T>();
        // Hidden before it joins the play area, so the panel never appears in the scene as active.
        // The returned reference stays valid, since only ownership of the object moves.
        object->setActive(false);
        playArea->addChild(std::move(object));
        return component;
    }
    void pressBack() {
        backend.key(Key::Escape);
        step();
    }

    GameOver* gameOver = nullptr;
    GameReviveController* revive = nullptr;
    GameSetting* pause = nullptr;
};

TEST_F(WithPanels, TheFirstGameOverOffersTheReviveAndTheNextGoesStraightToThePanel) {
    play().loadGameOver();
    EXPECT_TRUE(revive->sceneObject().activeSelf());
    EXPECT_EQ(Prefs::getInt("IS_CAN_REVIVE", 1), 0);
    EXPECT_FALSE(gameOver->IsOpen);

    // Closed by hand, so that a second offer would show up as the dialog being active again.
    revive->sceneObject().setActive(false);
    play().loadGameOver();
    EXPECT_FALSE(revive->sceneObject().activeSelf()) << "no second offer in the same game";
    EXPECT_TRUE(gameOver->IsOpen);
}

TEST_F(WithPanels, AWatchedReviveClearsTheTopRowsAndDoesNotJudgeTheRating) {
    // The second argument is the column left empty, so neither row is a complete line. Row 7 is
    // there to show that the lower rows survive the revive.
    fillRow(0, 3);
    fillRow(7, 3);
    scores().SetScore(2000);
    Prefs::setInt("TOTAL_SCORE", 100);
    play().loadGameOver();
    ASSERT_TRUE(revive->callBackRevive);
    // Stands for a finished offer by calling the callback that loadGameOver put on the dialog.
    revive->callBackRevive();
    EXPECT_FALSE(record(0, 0)->isFilled);
    EXPECT_TRUE(record(7, 0)->isFilled);
    EXPECT_EQ(scores().Score(), 2000);
    // Had the rating been judged here, the score would have been added, giving 2100.
    EXPECT_EQ(Prefs::getInt("TOTAL_SCORE"), 100);
    EXPECT_FALSE(gameOver->IsOpen);
}

TEST_F(WithPanels, ADeclinedReviveJudgesTheRatingWhenTheOfferCloses) {
    scores().SetScore(700);
    Prefs::setInt("TOTAL_SCORE", 100);
    play().loadGameOver();
    EXPECT_EQ(Prefs::getInt("TOTAL_SCORE"), 100) << "not when the offer opens";
    // Half a second beyond the countdown, so that the offer has certainly closed itself.
    stepSeconds(GameReviveController::kOfferSeconds + 0.5);
    EXPECT_TRUE(gameOver->IsOpen) << "the countdown ran out";
    // The game's score is added to the stored total: 100 + 700.
    EXPECT_EQ(Prefs::getInt("TOTAL_SCORE"), 800);
}

TEST_F(WithPanels, TheBackKeyOpensThePauseAndThenClosesIt) {
    pressBack();
    EXPECT_TRUE(pause->IsOpen);
    EXPECT_TRUE(pause->sceneObject().activeSelf());
    pressBack();
    EXPECT_FALSE(pause->IsOpen) << "the pause panel's continue";
    step(2);
    const std::vector<std::string> heard = sounds();
    // Only the clicks are counted, so other sounds would not upset this test.
    const auto clicks = std::count(heard.begin(), heard.end(), std::string("click"));
    EXPECT_EQ(clicks, 2) << "the pause button and continue each click";
}

TEST_F(WithPanels, TheBackKeyOnTheGameOverPanelGoesHomeBeforeAnythingElse) {
    engine->scenes().registerScene("MainMenu", [](Scene& scene) { scene.createRoot("Menu"); });
    scores().SetScore(50);
    // Both flags are set directly, with neither panel shown. If the pause were handled first, the
    // key would close it and the score would stay at 50.
    gameOver->IsOpen = true;
    pause->IsOpen = true;
    pressBack();
    EXPECT_EQ(GameController::Instance->Score(), 0) << "the game-over panel's home button";
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(WithPanels, ThePauseButtonClicksAndOpensThePausePanel) {
    play().OnPauseBtnClick();
    EXPECT_TRUE(pause->IsOpen);
    step(2);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"click"}));
}

} // namespace
