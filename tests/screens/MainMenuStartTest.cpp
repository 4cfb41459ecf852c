// The menu scene's start: the long-lived components and their copies, the best score, the
// cover and the background load of the game scene that Play lets in.
#include "board/GameBlockColors.h"
#include "gameservices/AdController.h"
#include "gameservices/SoundManager.h"
#include "platform/store/Prefs.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "screens/MenuSceneFixture.h"
#include "support/fakes/FakeToast.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using testsupport::MenuSceneFixture;

// Follows the menu scene from its load to the moment the game scene replaces it. The tests look at
// which roots outlive a load, what the cover's alpha is at a given frame, and when the background
// load is allowed to finish. Timing is counted in frames of 1/60 s, and the frames spent inside
// openMenu() and click(), two each, are part of the count. Later tests slow the background load
// down to keep the covered menu in place while they press things.
class MainMenuStartTest : public MenuSceneFixture {
  protected:
    platform::Image& cover() { return *menuObject("Cover").getComponent<platform::Image>(); }
    float coverAlpha() { return cover().color().a; }
};

TEST_F(MainMenuStartTest, LongLivedComponentsComeFirstEachOnItsOwnSurvivingRoot) {
    openMenu();
    const std::vector<std::string> names = rootNames();
    ASSERT_GE(names.size(), 8u);
    EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 9),
                ElementsAre("GameController", "GameDataManager", "GameBlockColors", "GameLook", "MuteKey",
                            "SoundManager",
                            "AdController", "GooglePlayServiceManager", "LocalNotification"));
    EXPECT_EQ(names.back(), "MainMenu");
    // Stops before the last root, which is the menu itself and has to go with its scene.
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        EXPECT_TRUE(root(names[i])->survivesLoads()) << names[i];
    EXPECT_FALSE(root("MainMenu")->survivesLoads());
    EXPECT_FALSE(GameBlockColors::Instance->DarkThemeBlockColorData().empty());
    EXPECT_FALSE(GameBlockColors::Instance->LightThemeBlockColorData().empty());
}

TEST_F(MainMenuStartTest, ComingBackToTheMenuKeepsTheFirstCopiesOfTheSingleInstances) {
    openMenu();
    // The addresses are kept to prove that the very same objects are still in charge later, which
    // a count of roots alone would not show.
    GameController* scores = GameController::Instance.get();
    SoundManager* sound = SoundManager::Instance.get();
    AdController* ads = AdController::Instance.get();
    engine->scenes().requestLoad("MainGame");
    step();
    openMenu();
    for (const char* single :
         {"GameController", "GameDataManager", "GameBlockColors", "SoundManager", "AdController"})
        EXPECT_EQ(rootCount(single), 1) << single;
    EXPECT_EQ(GameController::Instance.get(), scores);
    EXPECT_EQ(SoundManager::Instance.get(), sound);
    EXPECT_EQ(AdController::Instance.get(), ads);
    // The games service and the reminders keep every copy alive by their own rules.
    EXPECT_EQ(rootCount("GooglePlayServiceManager"), 2);
    EXPECT_EQ(rootCount("LocalNotification"), 2);
    EXPECT_EQ(rootCount("MainMenu"), 1);
    EXPECT_EQ(rootCount("GameRoot"), 0);
}

TEST_F(MainMenuStartTest, BestScoreLabelShowsTheStoredBest) {
    openMenu();
    EXPECT_EQ(menuObject("BestScore").getComponent<platform::Text>()->text(), "0");
    // The score is written straight to the store, so the menu is loaded anew for a fresh label to
    // show it.
    platform::Prefs::setInt("BEST_SCORE", 1234);
    openMenu();
    EXPECT_EQ(menuObject("BestScore").getComponent<platform::Text>()->text(), "1234");
}

TEST_F(MainMenuStartTest, CoverFadesOutOverAQuarterSecond) {
    // Loads the scene by hand because openMenu() runs two frames and would skip the first one,
    // which is checked here.
    engine->scenes().requestLoad("MainMenu");
    step();
    EXPECT_GT(coverAlpha(), 0.3f);
    EXPECT_LT(coverAlpha(), 0.9f) << "the menu shows through the cover from its first frame";
    step(); // first run: the fade starts
    // Seven of the fade's 15 frames, so the alpha must lie strictly between its ends.
    step(7);
    EXPECT_GT(coverAlpha(), 0.0f);
    EXPECT_LT(coverAlpha(), 1.0f);
    step(8); // 15 frames = 0.25 s
    EXPECT_FLOAT_EQ(coverAlpha(), 0.0f);
    // A cover that is clear but still a raycast target would go on swallowing the clicks meant for
    // the buttons below.
    EXPECT_FALSE(cover().raycastTarget());
}

TEST_F(MainMenuStartTest, GameSceneLoadsInTheBackgroundAndWaitsForPlay) {
    openMenu();
    // Two seconds pass without a switch of scene: the load holds back, neither activated nor done,
    // until Play allows it.
    step(120);
    EXPECT_EQ(activeScene(), "MainMenu");
    ASSERT_TRUE(screen().loadMainGameAsync);
    EXPECT_FALSE(screen().loadMainGameAsync->allowSceneActivation());
    EXPECT_FALSE(screen().loadMainGameAsync->isDone());

    click("PlayButton");
    int frames = 0;
    // The limit of 60 frames ends the loop if the game never comes, and the check after it then
    // fails.
    while (activeScene() == "MainMenu" && frames < 60) {
        EXPECT_LT(coverAlpha(), 1.0f + 1e-6f);
        step();
        ++frames;
    }
    EXPECT_EQ(activeScene(), "MainGame");
    // The 0.2 s cover fade (12 frames) runs before the game is let in.
    EXPECT_GE(frames, 10);
    // Two frames of slack on either side of the 12.
    EXPECT_LE(frames, 14);
    EXPECT_NE(root("GameRoot"), nullptr);
    EXPECT_EQ(root("MainMenu"), nullptr);
}

TEST_F(MainMenuStartTest, PlayBeforeTheGameSceneIsReadyKeepsTheCoverUntilItIs) {
    // With a load of 30 frames, openMenu, the click and the 14 steps come to 18, so the menu must
    // still be there. The 20 steps after that pass the 30.
    engine->scenes().setBackgroundLoadFrames(30);
    openMenu();
    click("PlayButton"); // the cover is still fading out
    step(14);
    EXPECT_FLOAT_EQ(coverAlpha(), 1.0f);
    // Play has already given its permission, so only the unfinished load keeps the menu up.
    EXPECT_TRUE(screen().loadMainGameAsync->allowSceneActivation());
    EXPECT_EQ(activeScene(), "MainMenu");
    step(20);
    EXPECT_EQ(activeScene(), "MainGame");
}

TEST_F(MainMenuStartTest, PlayPlaysThePlayClickAndLogsNothing) {
    openMenu();
    step(20);
    fakes.analytics->clear();
    audio.clear();
    click("PlayButton");
    // The click sound comes one frame after the click.
    step();
    EXPECT_THAT(sounds(), ElementsAre("btn_play"));
    EXPECT_TRUE(events().empty());
}

} // namespace

namespace {

TEST_F(MainMenuStartTest, OnceTheCoverComesBackForPlayTheMenuButtonsUnderItTakeNoPress) {
    // The load must outlast the presses: 34 frames go by up to the alpha check and five clicks add
    // 10, which makes 44 of 60.
    engine->scenes().setBackgroundLoadFrames(60);
    openMenu();
    // Longer than the 15 frames of the opening fade, so the cover is out of the way for the first
    // click.
    step(20);
    click("RankButton");
    // Shows that this click does reach the button without the cover; otherwise the unchanged count
    // below would prove nothing.
    ASSERT_EQ(fakes.gamesService->showLeaderboardCalls, 1) << "the button works before Play";
    step(5);
    fakes.analytics->clear();
    audio.clear();
    click("PlayButton");
    step(3);
    ASSERT_GT(coverAlpha(), 0.0f);
    for (const char* name : {"RankButton", "RateButton", "SettingButton", "InfoButton", "ShareButton"}) click(name);
    EXPECT_EQ(fakes.gamesService->showLeaderboardCalls, 1);
    EXPECT_TRUE(events().empty()) << "no button under the cover acted";
    EXPECT_THAT(sounds(), ElementsAre("btn_play"));
}

TEST_F(MainMenuStartTest, OnceTheCoverComesBackForPlayKeysAndPadsPressNothingUnderIt) {
    engine->scenes().setBackgroundLoadFrames(60);
    openMenu();
    step(20);
    const auto key = [this](platform::Key k) {
        backend.key(k);
        step();
    };
    key(platform::Key::Down); // shows the ring on Play
    key(platform::Key::Enter);
    step(2);
    ASSERT_GT(coverAlpha(), 0.0f);
    fakes.analytics->clear();
    // Play's own sound has been heard by now and is wiped here, so the list must stay empty,
    // unlike in the pointer test.
    audio.clear();
    // Each of these would step to or press a menu button, or start the way out.
    key(platform::Key::Tab);
    key(platform::Key::Enter);
    key(platform::Key::Right);
    key(platform::Key::Space);
    // A single Escape reaching the menu would show the exit toast, hence the check of the toast
    // list.
    key(platform::Key::Escape);
    backend.gamepad(platform::GamepadButton::DpadDown);
    step();
    backend.gamepad(platform::GamepadButton::A);
    step();
    backend.gamepad(platform::GamepadButton::B);
    step();
    EXPECT_TRUE(events().empty()) << "no button under the cover acted";
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(fakes.toast->shown.empty()) << "back did not reach the menu";
    EXPECT_FALSE(menuObject("SettingPanel").activeSelf());
    EXPECT_FALSE(menuObject("InfoPanel").activeSelf());
    EXPECT_FALSE(engine->quitRequested());
    // The game still arrives once the slow load ends, which shows that Enter did press Play and
    // that the swallowed keys did not cancel it.
    stepSeconds(1.5);
    EXPECT_EQ(activeScene(), "MainGame");
}

} // namespace
