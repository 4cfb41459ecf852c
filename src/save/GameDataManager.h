#pragma once
// GameDataManager: owns the saved game document for the whole run. The board and the play
// loop keep the live document (GameDoc) up to date after every change; this component
// decides at start whether the stored game is worth resuming, and writes the document to
// the preference store when the application loses focus. One live instance made with the
// first scene; it survives loads, and a later copy removes its own object at once. Main
// thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "save/SavedGameDocument.h"

#include <string>

class GameDataManager : public platform::ComponentOf<GameDataManager> {
public:
    static inline platform::Ref<GameDataManager> Instance;

    SavedGameDocument GameDoc;
    bool PlayFromLastStatus = false;
    std::string LastMoveData;
    std::string CurrentMoveData;

    // "score" of "totalScore" and "currentScore" from the score holder's two scores.
    void writeScores();

    // Writes one cell, updating its record in place when the cell already has one.
    void CreateBlockElement(int rowId, int columnId, platform::Color blockColor, bool isBlockFill);

    // Discards the game in memory and in storage.
    void ResetGameData();
    // The start-up decision: resume the stored game or discard it.
    void checkForLastStatus();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

private:
    void applyVersionMarker();
};
