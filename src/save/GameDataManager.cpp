#include "save/GameDataManager.h"

#include "platform/core/SceneObject.h"
#include "platform/services/RewardedVideoSdk.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "play/GameController.h"
#include "save/PlayerKeys.h"
#include "save/SavedGameDocument.h"

using platform::Prefs;

GameDataManager::GameDataManager(const GameDataManager& other)
    : ComponentOf(other), PlayFromLastStatus(other.PlayFromLastStatus), LastMoveData(other.LastMoveData),
      CurrentMoveData(other.CurrentMoveData) {
    GameDoc.reset(other.GameDoc);
}

pugi::xml_document GameDataManager::newGameDocument() { return SavedGameDocument::newGameShape(); }

std::string GameDataManager::gameDocText() const { return SavedGameDocument::textForm(GameDoc); }

void GameDataManager::writeScores() {
    const GameController* scores = GameController::Instance.get();
    if (scores) SavedGameDocument::writeScores(GameDoc, scores->BestScore(), scores->Score());
}

pugi::xml_node GameDataManager::CreateBlockElement(int rowId, int columnId, platform::Color blockColor,
                                                   bool isBlockFill) {
    return SavedGameDocument::writeBlock(GameDoc, rowId, columnId, blockColor, isBlockFill);
}

std::optional<SavedCell> GameDataManager::readBlockElement(const pugi::xml_node& root, int row, int col) {
    return SavedGameDocument::readBlock(root, row, col);
}

void GameDataManager::ResetGameData() {
    SetGameDoc(SavedGameDocument::startUpShape());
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
        std::optional<pugi::xml_document> loaded = SavedGameDocument::parse(stored);
        const int score = loaded ? SavedGameDocument::currentScore(*loaded) : 0;
        const bool hasBlock = loaded && SavedGameDocument::hasBlock(*loaded);
        if (loaded) SetGameDoc(std::move(*loaded));
        if (score <= 0 || !hasBlock) {
            ResetGameData();
            LastMoveData.clear();
        } else {
            PlayFromLastStatus = true;
            LastMoveData = keys.LAST_MOVE_DATA.readString();
            CurrentMoveData = gameDocText();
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
    if (Instance) {
        platform::destroy(sceneObject());
        return;
    }
    Instance = this;
    platform::dontDestroyOnLoad(sceneObject());
}

void GameDataManager::onEnable() {
    if (isLiveInstance()) SetGameDoc(SavedGameDocument::startUpShape());
}

void GameDataManager::start() {
    if (isLiveInstance()) checkForLastStatus();
}

void GameDataManager::onApplicationFocus(bool hasFocus) {
    if (hasFocus || !isLiveInstance()) return;
    const PlayerKeys& keys = PlayerKeys::Instance();
    writeScores();
    Prefs::setString(keys.GAME_DATA, gameDocText());
    Prefs::setString(keys.LAST_MOVE_DATA, LastMoveData);
    Prefs::save();
}

void GameDataManager::onApplicationPause(bool paused) {
    if (isLiveInstance()) platform::Services::rewardedVideo().onApplicationPause(paused);
}
