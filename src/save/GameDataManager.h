#pragma once
// GameDataManager: owns the saved game document for the whole run. The board and the play
// loop keep the live document (GameDoc) up to date after every change; this component
// decides at start whether the stored game is worth resuming, and writes the document to
// the preference store when the application loses focus. A save that does not land (disk
// full, store locked) is shown to the player with its reason and tried again every few
// seconds, at the next focus loss and when the game closes, until it lands; so is the
// reset at a game over, so a finished game never comes back. When the store keeps nothing
// (it could not be opened) the player is told once, at start. Beside the document it keeps
// the tally of the game in progress (GameTally), stored and resumed with it; a finished game
// goes into the store's history in the same save that resets the saved game, so a crash can
// neither lose it nor count it twice. One live instance made with
// the first scene; it survives loads, and a later copy removes its own object at once.
// Main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "save/GameTally.h"
#include "save/SavedGameDocument.h"

#include <string>

class GameDataManager : public platform::ComponentOf<GameDataManager> {
public:
    static inline platform::Ref<GameDataManager> Instance;

    SavedGameDocument GameDoc;
    bool PlayFromLastStatus = false;
    std::string LastMoveData;
    std::string CurrentMoveData;
    // What the history counts of the game in progress.
    GameTally Tally;

    // Real seconds between tries of a save that did not land, and how long a notice shows.
    static constexpr double kSaveRetrySeconds = 5.0;
    static constexpr double kNoticeSeconds = 5.0;

    // "score" of "totalScore" and "currentScore" from the score holder's two scores.
    void writeScores();

    // Writes one cell, updating its record in place when the cell already has one.
    void CreateBlockElement(int rowId, int columnId, platform::Color blockColor, bool isBlockFill);

    // Discards the game in memory and in storage.
    void ResetGameData();
    // Puts the game that has just ended, with `score`, into the history of finished games
    // (when it had a placed piece) and starts a fresh tally. It reaches storage with the next
    // save, which the game-over panel's ResetGameData makes at once.
    void recordFinishedGame(int score);
    // A new game over the old one (a retry): its tally starts afresh and is not recorded.
    void startNewTally();
    // The start-up decision: resume the stored game or discard it.
    void checkForLastStatus();
    // A save (of the game, or of its reset) that has not landed yet.
    bool IsSaveOwed() const { return _saveOwed; }

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

private:
    static std::string lastMoveAsRead(const std::string& stored);
    void applyVersionMarker();
    // The game in memory and in the store discarded, the store's deletions not yet saved.
    void forgetGame();
    void storeGame();
    // Saves the store; a failure owes a retry and is shown, once per run of failures.
    void saveOrOwe();
    void retryOwedSave();

    bool _saveOwed = false;
    bool _gameOwed = false; // the document itself must be stored again, not only flushed
    bool _failureShown = false;
    double _nextRetryAt = 0; // unscaled time
};
