#include "play/GamePlay.h"

#include "board/BlockManager.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "play/BoardCursor.h"
#include "play/NewBestSign.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "screens/LeaderboardOverlay.h"

void GamePlay::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::EndsWithScene);
}

void GamePlay::start() {
    if (!platform::isInstance(Instance, *this)) return; // a copy on its way out
    _playClock = platform::Time::time();
    startRoutine(firstRun());
    startRoutine(checkTheBoardItOpensOn());
}

void GamePlay::update() {
    if (!platform::isInstance(Instance, *this)) return;
    countPlayTime();
    // The board takes its keys first: back with a piece picked by keys puts the piece down.
    onBoardKeys();
    // Escape, the phone's back key and a gamepad's B all arrive as the back action.
    if (platform::Input::getActionDown(platform::NavAction::Back)) {
        if (!LeaderboardOverlay::closeOnBackKey()) OnKeyBack();
    } else if (platform::Input::getActionDown(platform::NavAction::Pause)) OnKeyPause();
}

platform::Color GamePlay::BlockColor() const {
    const BlockManager* board = BlockManager::Instance.get();
    return board ? board->BlockColor() : BlockManager::kDefaultBlockColor;
}

void GamePlay::remapRefs(const platform::RefRemap& remap) {
    remap(sampleBlock);
    remap(txtScore);
    remap(txtBestScore);
    remap(_newBestSign);
    remap(nextBlocks);
    remap(SelectedObject);
    remap(_gameSettingController);
    remap(_gameOverController);
    remap(_gameReviveController);
    remap(_boardCursor);
}
