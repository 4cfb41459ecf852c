#pragma once
// GameDataManager: owns the saved game document for the whole run. The board and the play
// loop keep the live document (GameDoc) up to date after every change; this component
// decides at start whether the stored game is worth resuming, and writes the document to
// the preference store when the application loses focus. One live instance made with the
// first scene; it survives loads, and a later copy removes its own object at once. Main
// thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "save/SavedCell.h"

#include <pugixml.hpp>

#include <optional>
#include <string>

class GameDataManager : public platform::ComponentOf<GameDataManager> {
public:
    static inline platform::Ref<GameDataManager> Instance;

    pugi::xml_document GameDoc;
    bool PlayFromLastStatus = false;
    std::string LastMoveData;
    std::string CurrentMoveData;

    GameDataManager() = default;
    GameDataManager(const GameDataManager& other);

    // A new document of the new-game shape, for the tray's new-game operation.
    static pugi::xml_document newGameDocument();
    void SetGameDoc(pugi::xml_document doc) { GameDoc = std::move(doc); }
    // The text form of GameDoc: what is stored and what CurrentMoveData holds.
    std::string gameDocText() const;
    // "score" of "totalScore" and "currentScore" from the score holder's two scores.
    void writeScores();

    // Writes one cell, updating its element in place when the cell already has one.
    pugi::xml_node CreateBlockElement(int rowId, int columnId, platform::Color blockColor, bool isBlockFill);
    // One cell of a document (or its root), as the board reads it when a game resumes.
    static std::optional<SavedCell> readBlockElement(const pugi::xml_node& root, int row, int col);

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
    bool isLiveInstance() const { return Instance.get() == this; }
    void applyVersionMarker();
};
