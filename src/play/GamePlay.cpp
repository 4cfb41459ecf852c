#include "play/GamePlay.h"

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "screens/LeaderboardOverlay.h"

void GamePlay::awake() {
    if (Instance && Instance.get() != this) {
        platform::destroy(sceneObject());
        return;
    }
    Instance = this;
}

void GamePlay::start() {
    if (Instance.get() != this) return; // a copy on its way out
    startRoutine(firstRun());
}

void GamePlay::update() {
    if (Instance.get() != this) return;
    // Escape, the phone's back key and a gamepad's B all arrive as the back action.
    if (platform::Input::getActionDown(platform::NavAction::Back)) {
        if (!LeaderboardOverlay::closeOnBackKey()) OnKeyBack();
    } else if (platform::Input::getActionDown(platform::NavAction::Pause)) OnKeyPause();
}

void GamePlay::remapRefs(const platform::RefRemap& remap) {
    remap(sampleBlock);
    remap(txtScore);
    remap(txtBestScore);
    remap(nextBlocks);
    remap(SelectedObject);
    remap(_gameSettingController);
    remap(_gameOverController);
    remap(_gameReviveController);
}
