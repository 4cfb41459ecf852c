#pragma once
// GameOver: the panel that ends a game. Show reports the score to the leaderboard, plays
// the losing sound, discards the saved game, shows the score and plays the staged entrance
// (the message crosses the screen, then the score block and the buttons slide in), after
// which it may open the rating popup. Its buttons start a new game in place, go home, open
// the leaderboard or the store review. Component on the panel's scene object, which starts
// hidden; lives and dies with the game scene. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>

class MainGameController;

class GameOver : public platform::ComponentOf<GameOver> {
public:
    // Rest and waiting places, in canvas units.
    // The message crosses from this far left to as far right, or further in a window wider
    // than the reference, so that it starts and ends wholly off the screen.
    static constexpr float kMessageStartX = -800;
    static constexpr float kMessageEndX = 800;
    static constexpr float kMessageSeconds = 0.3f;
    static constexpr float kMessageRestSeconds = 0.3f;
    static constexpr float kTopWaitY = 300;
    static constexpr float kButtonsEnterY = -1100;
    static constexpr float kButtonsLeaveY = -800;
    static constexpr float kBackgroundAlpha = 0.85f;
    static constexpr float kHomeFadeSeconds = 0.2f;

    // Scene settings.
    platform::Ref<MainGameController> _mainGameController;
    platform::Ref<platform::Image> _blackBg;
    platform::Ref<platform::SceneObject> _topInfoPanel;
    platform::Ref<platform::SceneObject> _buttonGroup;
    platform::Ref<platform::SceneObject> _noSpaceMessage;
    platform::Ref<platform::Text> txtScore;
    // "New best!", shown when the game ended above the best of the earlier games.
    platform::Ref<platform::SceneObject> _newBestLabel;

    // True from the start of the entrance until the start of the exit.
    bool IsOpen = false;
    // Seconds taken by the background fades and the movements of the two blocks.
    float AnimationTime() const { return 0.5f; }
    // The score passed to the latest Show.
    int ShareScore = 0;

    void Show(int score, bool isShowRating);
    void setScore(int score);
    void showAnimation(bool isShowRating);
    void hideAnimation();
    // How far right the message waits off screen in the window shown now (see kMessageEndX).
    float messageTravelX() const;
    // Waits `wait` seconds of game time, then runs callback when there is one.
    platform::Routine waitForAction(float wait, std::function<void()> callback);

    void OnRetryButtonClick();
    void OnHomeBtnClick();
    void OnRankingBtnClick();
    void OnReviewBtnClick();
    // Opens the statistics screen over the panel.
    void OnStatsBtnClick();

    // Sharing from this panel is not settled; the button does nothing yet.
    void OnShareScreen() {}

    void remapRefs(const platform::RefRemap& remap) override;

private:
    // The message comes in, rests and leaves; the blocks move in, then the rating popup may open.
    platform::Routine entrance(bool isShowRating);
    // The background fades out, then the panel is hidden.
    platform::Routine fadeOut();
    void openRating();
    void stopEntrance();
};
