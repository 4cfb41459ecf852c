#include "save/GameDataManager.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/services/RewardedVideoSdk.h"
#include "platform/services/Services.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "save/GameController.h"
#include "save/PlayerKeys.h"

#include <algorithm>

using platform::Prefs;

void GameDataManager::writeScores() {
    const GameController* scores = GameController::Instance.get();
    if (scores) GameDoc.writeScores(scores->BestScore(), scores->Score());
}

void GameDataManager::CreateBlockElement(int rowId, int columnId, platform::Color blockColor, bool isBlockFill) {
    GameDoc.writeBlock(rowId, columnId, blockColor, isBlockFill);
}

namespace {

// What a start resumes; any other stored game it discards.
bool worthResuming(const SavedGameDocument& game) { return game.currentScore() > 0 && game.hasBlock(); }

// The stored game and what goes with it, as a discarded game leaves the store.
void forgetStoredGame() {
    const PlayerKeys& keys = PlayerKeys::Instance();
    Prefs::deleteKey(keys.GAME_DATA);
    Prefs::deleteKey(keys.LAST_MOVE_DATA);
    Prefs::deleteKey(keys.IS_CAN_REVIVE);
    Prefs::deleteKey(keys.GAME_TALLY);
}

} // namespace

void GameDataManager::forgetGame() {
    GameDoc = SavedGameDocument::startUpShape();
    LastMoveData.clear();
    CurrentMoveData.clear();
    forgetStoredGame();
    Tally = {};
}

void GameDataManager::ResetGameData() {
    forgetGame();
    // The deletions stay pending in the store until a save lands; a focus loss meanwhile
    // stores nothing over them, as the start-up document is not worth resuming.
    _gameOwed = false;
    saveOrOwe();
}

void GameDataManager::recordFinishedGame(int score) {
    if (Tally.counts())
        Prefs::recordGame(platform::GameRecord{platform::DateTime::now().toText(), std::max(0, score), Tally.details()});
    Tally = {};
}

void GameDataManager::startNewTally() {
    Tally = {};
    Prefs::deleteKey(PlayerKeys::Instance().GAME_TALLY);
}

void GameDataManager::storeGame() {
    const PlayerKeys& keys = PlayerKeys::Instance();
    writeScores();
    if (worthResuming(GameDoc)) {
        Prefs::setString(keys.GAME_DATA, GameDoc.textForm());
        Prefs::setString(keys.LAST_MOVE_DATA, LastMoveData);
        if (Tally.counts()) Prefs::setString(keys.GAME_TALLY, Tally.textForm());
        else Prefs::deleteKey(keys.GAME_TALLY);
    } else {
        // The next start would only discard it (the menu's start-up document, a board
        // emptied by a game over): the store is left as that discard leaves it.
        forgetStoredGame();
    }
    _gameOwed = true;
    saveOrOwe();
}

void GameDataManager::saveOrOwe() {
    if (Prefs::save()) {
        if (_failureShown) platform::Services::toast().show("Your game is saved again", kNoticeSeconds);
        _saveOwed = _gameOwed = _failureShown = false;
        return;
    }
    _saveOwed = true;
    _nextRetryAt = platform::Time::unscaledTime() + kSaveRetrySeconds;
    if (_failureShown) return;
    _failureShown = true;
    const std::string reason = Prefs::lastSaveError();
    platform::Services::toast().show(
        "Your game could not be saved" + (reason.empty() ? std::string() : ": " + reason), kNoticeSeconds);
}

void GameDataManager::retryOwedSave() {
    if (_gameOwed)
        storeGame();
    else
        saveOrOwe();
}

// The stored move before the latest, as the game reads it: only what a saved game holds is
// kept. A text that does not read as one stays as it was; it is no saved game to trim.
std::string GameDataManager::lastMoveAsRead(const std::string& stored) {
    if (stored.empty()) return {};
    const std::optional<SavedGameDocument> lastMove = SavedGameDocument::parse(stored);
    return lastMove ? lastMove->textForm() : stored;
}

void GameDataManager::checkForLastStatus() {
    const PlayerKeys& keys = PlayerKeys::Instance();
    const std::string stored = keys.GAME_DATA.readString();
    if (!stored.empty()) {
        // A damaged text leaves GameDoc alone and reads as score 0, so it is discarded below.
        std::optional<SavedGameDocument> loaded = SavedGameDocument::parse(stored);
        // A score below 0 is no score a game can reach: it counts as 0, like one that is not a number.
        const int score = loaded ? std::max(0, loaded->currentScore()) : 0;
        const bool hasBlock = loaded && loaded->hasBlock();
        const bool resumed = loaded && worthResuming(*loaded);
        if (loaded) GameDoc = std::move(*loaded);
        if (!resumed) {
            // As ResetGameData, but saved after the first frame: the discard loses nothing a
            // player has, so it need not hold the menu back (a close before then saves it).
            forgetGame();
            Prefs::saveAfterFirstFrame();
        } else {
            PlayFromLastStatus = true;
            LastMoveData = lastMoveAsRead(keys.LAST_MOVE_DATA.readString());
            // A game saved before the tally was kept counts from here on.
            Tally = GameTally::parse(keys.GAME_TALLY.readString()).value_or(GameTally{});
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
    Prefs::saveAfterFirstFrame();
}

void GameDataManager::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads);
}

void GameDataManager::onEnable() {
    if (platform::isInstance(Instance, *this)) GameDoc = SavedGameDocument::startUpShape();
}

void GameDataManager::start() {
    if (!platform::isInstance(Instance, *this)) return;
    if (const std::string why = Prefs::whyNotKept(); !why.empty())
        platform::Services::toast().show("Progress will not be saved: " + why, kNoticeSeconds);
    checkForLastStatus();
}

void GameDataManager::update() {
    if (_saveOwed && platform::isInstance(Instance, *this) && platform::Time::unscaledTime() >= _nextRetryAt)
        retryOwedSave();
}

// The last chance for an owed save: a window closed while unfocused gets no focus loss.
void GameDataManager::onDestroy() {
    if (!_saveOwed || !platform::isInstance(Instance, *this)) return;
    retryOwedSave();
    if (_saveOwed) platform::logLine("Saved data: the last save did not land (" + Prefs::lastSaveError() + ")");
}

void GameDataManager::onApplicationFocus(bool hasFocus) {
    if (hasFocus || !platform::isInstance(Instance, *this)) return;
    storeGame();
}

void GameDataManager::onApplicationPause(bool paused) {
    if (platform::isInstance(Instance, *this)) platform::Services::rewardedVideo().onApplicationPause(paused);
}
