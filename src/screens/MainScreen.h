#pragma once
// MainScreen: the main menu. It reveals the menu from behind a full-screen cover, shows the
// best score, loads the game scene in the background as soon as it is shown and lets it
// take over when Play is pressed, behind the cover again. Its other buttons open the
// rating flow, the leaderboard, the settings panel, the information panel, two outside
// pages and the share sheet. The back key must be pressed twice within 2 seconds to quit.
// Lives and dies with the menu scene (each visit starts afresh). Main thread only.
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameInfoPanel.h"

#include <cstdint>
#include <memory>
#include <string>

class MainScreen : public platform::ComponentOf<MainScreen> {
  public:
    static constexpr const char* kGameScene = "MainGame";
    static constexpr const char* kExitToast = "Press back again to exit.";
    static constexpr float kExitWindowSeconds = 2.0f;
    static constexpr double kToastSeconds = 2.0;
    static constexpr float kRevealSeconds = 0.25f;
    static constexpr float kCoverSeconds = 0.2f;
    static constexpr float kSettingSeconds = 0.5f;
    static constexpr platform::Vec2 kSettingShown{0, 115};
    static constexpr platform::Vec2 kSettingHidden{0, -800};

    // The phone's running activity as its bridge hands it over, only ever passed along to
    // the toast. A desktop has no such activity, so the handle stays empty there.
    struct ActivityHandle {
        std::uintptr_t value = 0;
    };

    // Scene settings.
    platform::Ref<platform::SceneObject> settingPanel;
    platform::Ref<platform::Image> imgBlocker;
    platform::Ref<platform::Text> bestScoreText;
    platform::Ref<platform::Image> rootCanvasGroup; // the cover in front of the menu
    platform::Ref<GameInfoPanel> gameInfoPanel;
    std::string socialPageUrl;
    std::string developerPageUrl;

    // Found on settingPanel at the first run.
    platform::Ref<platform::CanvasGroup> settingCanvasGroup;
    std::shared_ptr<platform::AsyncOperation> loadMainGameAsync;
    bool _isNeedShowToastExit = true;
    std::string toastString;
    ActivityHandle currentActivity;

    platform::Routine loadMainGame();

    void OnPlayBtnClick();
    void OnRateBtnClick();
    void OnRankBtnClick();
    void OnSettingBtnClick();
    void OnCloseSettingBtnClick();
    void OnInfoBtnClick();
    void OnFbBtnClick();
    void OnMoreGameBtnClick();
    void OnShareButtonClick();
    void OnStatsBtnClick();

    void showSetting();
    void hideSetting();

    void OnKeyBack();
    platform::Routine WaitForExitGame(float time);
    void showToastOnUiThread(std::string str);
    void showToast();

    std::string downloadMoreUrl() const { return developerPageUrl; }
    // From Play on: the cover comes back and the game scene takes over; the menu takes no input.
    bool IsLeaving() const { return _leaving; }

    void start() override;
    void update() override;
    void remapRefs(const platform::RefRemap& remap) override;

private:
    // The cover fades in over the menu, then the game scene may take over.
    platform::Routine coverThenPlay();
    // The settings panel slides away, then is hidden; showing it again cuts this short.
    platform::Routine slideSettingAway(platform::SceneObject& panel);

    bool _leaving = false;
};
