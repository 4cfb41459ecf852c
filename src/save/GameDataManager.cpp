#include "save/GameDataManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/RewardedVideoSdk.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "play/GameController.h"
#include "save/PlayerKeys.h"

using platform::Prefs;

void GameDataManager::writeScores() {
    const GameController* scores = GameController::Instance.get();
    if (scores) GameDoc.writeScores(scores->BestScore(), scores->Score());
}

void GameDataManager::CreateBlockElement(int rowId, int columnId, platform::Color blockColor, bool isBlockFill) {
    GameDoc.writeBlock(rowId, columnId, blockColor, isBlockFill);
}

void GameDataManager::ResetGameData() {
    GameDoc = SavedGameDocument::startUpShape();
    LastMoveData.clear();
    CurrentMoveData.clear();
    const PlayerKeys& keys = PlayerKeys::Instance();
    Prefs::deleteKey(keys.GAME_DATA);
    Prefs::deleteKey(keys.LAST_MOVE_DATA);
    Prefs::deleteKey(keys.IS_CAN_REVIVE);
    Prefs::save();
}

void GameDataManager::checkForLastStatus() {
    const PlayerKeys& keys = PlayerKeys::Instance();
    const std::string stored = keys.GAME_DATA.readString();
    if (!stored.empty()) {
        // A damaged text leaves GameDoc alone and reads as score 0, so it is discarded below.
        std::optional<SavedGameDocument> loaded = SavedGameDocument::parse(stored);
        const int score = loaded ? loaded->currentScore() : 0;
        const bool hasBlock = loaded && loaded->hasBlock();
        if (loaded) GameDoc = std::move(*loaded);
        if (score <= 0 || !hasBlock) {
            ResetGameData();
            LastMoveData.clear();
        } else {
            PlayFromLastStatus = true;
            LastMoveData = keys.LAST_MOVE_DATA.readString();
            CurrentMoveData = GameDoc.textForm();
        }
        // A document without cells is what a save writes while the game-over panel shows:
        // its score is the finished game's, and carried over it would make the board treat
        // the new game as a resumed one.
        if (GameController* scores = GameController::Instance.get()) scores->SetScore(hasBlock ? score : 0);
    }
    applyVersionMarker();
}

void GameDataManager::applyVersionMarker() {
    const PlayerKeys& keys = PlayerKeys::Instance();
    const PlayerKey& marker = keys.VERSION_BUILD;
    if (marker.readString() == marker.key) return;
    Prefs::setString(marker, marker.key);
    Prefs::setInt(keys.TOTAL_SCORE, 0);
    Prefs::setInt(keys.IS_REVIEWED, 0);
    Prefs::save();
}

void GameDataManager::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads);
}

void GameDataManager::onEnable() {
    if (platform::isInstance(Instance, *this)) GameDoc = SavedGameDocument::startUpShape();
}

void GameDataManager::start() {
    if (platform::isInstance(Instance, *this)) checkForLastStatus();
}

void GameDataManager::onApplicationFocus(bool hasFocus) {
    if (hasFocus || !platform::isInstance(Instance, *this)) return;
    const PlayerKeys& keys = PlayerKeys::Instance();
    writeScores();
    Prefs::setString(keys.GAME_DATA, GameDoc.textForm());
    Prefs::setString(keys.LAST_MOVE_DATA, LastMoveData);
    Prefs::save();
}

void GameDataManager::onApplicationPause(bool paused) {
    if (platform::isInstance(Instance, *this)) platform::Services::rewardedVideo().onApplicationPause(paused);
}
