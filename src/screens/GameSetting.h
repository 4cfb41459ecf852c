#pragma once
// GameSetting: the pause panel. It offers to continue, to start a new game at once, or to
// go back to the main menu. It leaves the time scale alone: whatever moves in the game
// scene goes on under it, and the game waits for the player's next move. Component on the
// panel's scene object, which starts hidden; lives and dies with the game scene.
// Main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

class MainGameController;

class GameSetting : public platform::ComponentOf<GameSetting> {
public:
    // Where the buttons wait below the screen: this far down, or further in a window taller
    // than the reference, so that they are wholly below its bottom edge.
    static constexpr float kHiddenY = -700;
    static constexpr float kBackgroundAlpha = 0.75f;
    static constexpr float kHomeFadeSeconds = 0.2f;

    // Scene settings.
    platform::Ref<MainGameController> _mainGameController;
    platform::Ref<platform::Image> _rootBg;
    platform::Ref<platform::SceneObject> _groupButton;

    // True from the start of the entrance until the start of the exit.
    bool IsOpen = false;
    // Seconds taken by the panel's fades and movements.
    float AnimationTime = 0.4f;

    void Show() { showAnimation(); }
    // The buttons' hidden y in the window shown now (see kHiddenY).
    float hiddenY() const;
    void showAnimation();
    void hideAnimation();

    void OnContinueBtnClick();
    void OnRetryBtnClick();
    void OnHomeBtnClick();

    void remapRefs(const platform::RefRemap& remap) override;

private:
    // The buttons slide away, then the panel is hidden; showing it again cuts this short.
    platform::Routine hideSequence();
};
