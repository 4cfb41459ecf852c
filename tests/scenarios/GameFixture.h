#pragma once
// The whole game on the headless back-end: both scenes registered as the app registers
// them, service fakes, a recording audio device, and helpers to act like a player: press,
// drag and release at the screen positions of real cells and slots.
#include "board/Block.h"
#include "board/BlockManager.h"
#include "platform/core/SceneObject.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/services/Services.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "play/GamePlay.h"
#include "save/GameDataManager.h"
#include "scenarios/KnownGame.h"
#include "scenes/Scenes.h"
#include "support/BoardQueries.h"
#include "support/EngineFixture.h"
#include "support/PieceDrag.h"
#include "support/SceneQueries.h"
#include "support/StoredValues.h"
#include "support/fakes/FakeServices.h"

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        backend.setAudio(&audio);
        EngineFixture::SetUp();
        scenes::registerScenes(engine->scenes());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Services::reset();
        backend.setAudio(nullptr);
    }

    // A new start of the app over exactly what the store last saved (what a new process
    // would find), into the game scene by Play.
    void restartOnWhatWasSaved() {
        const platform::PreferenceMap saved = memoryStore->savedValues();
        engine.reset();
        auto store = testsupport::memoryStoreHolding(saved);
        memoryStore = store.get();
        startEngine(std::move(store));
        scenes::registerScenes(engine->scenes());
        startGame();
    }
    // A new start of the app over the store file in `dataFolder`, left in its first scene.
    void restartOnStoreIn(const std::filesystem::path& dataFolder) {
        engine.reset();
        startEngine(platform::SqlitePreferenceStore::open(dataFolder));
        scenes::registerScenes(engine->scenes());
    }
    // Stores `game` as an interrupted game and enters the game scene, which resumes it;
    // what the entry played is forgotten by the audio device.
    void enterStoredGame(const KnownGame& game) {
        storeGame(*memoryStore, game);
        engine->scenes().requestLoad("MainMenu");
        step(2);
        engine->scenes().requestLoad("MainGame");
        step(30);
        ASSERT_TRUE(inGame());
        audio.clear();
    }

    // Starts the app in its first scene and lets the menu's entrance run.
    void openMenu() {
        engine->scenes().requestLoad("MainMenu");
        step(30);
    }
    // The menu, then its settings card, slid in.
    void openSettings() {
        openMenu();
        tap(findObject("SettingButton"));
        stepSeconds(0.6);
    }
    // Starts the app in its first scene, presses Play and steps until the game scene runs.
    void startGame(int maxFrames = 600) {
        engine->scenes().requestLoad("MainMenu");
        step(30);
        tap(findObject("PlayButton"));
        for (int i = 0; i < maxFrames && !inGame(); ++i) step();
        step(2);
    }
    platform::SceneObject* findObject(std::string_view name) { return testsupport::findObject(*engine, name); }
    static platform::SceneObject* findIn(platform::SceneObject& root, std::string_view name) {
        return testsupport::findIn(root, name);
    }
    static platform::Vec2 screenOf(const platform::SceneObject& object) { return testsupport::screenOf(object); }
    void tap(platform::SceneObject* object) {
        if (!object) return;
        backend.pointer(platform::PointerPhase::Down, screenOf(*object));
        step();
        backend.pointer(platform::PointerPhase::Up, screenOf(*object));
        step();
    }
    bool inGame() const { return platform::SceneManager::activeSceneName() == "MainGame" && GamePlay::Instance; }

    platform::SceneObject& cell(int row, int column) {
        return *BlockManager::Instance->sceneObject().findChild(BlockManager::cellName(row, column));
    }
    platform::SceneObject& slot(int index) { return GamePlay::Instance->nextBlocks->child(static_cast<std::size_t>(index)); }
    platform::SceneObject* piece(int index) {
        auto& s = slot(index);
        return s.childCount() > 0 ? &s.child(0) : nullptr;
    }

    // Presses on a slot, drags so that the piece's reference cell ends over the cell, releases.
    void dragPieceTo(int slotIndex, int row, int column) {
        platform::SceneObject* held = piece(slotIndex);
        if (!held) return;
        testsupport::dragPiece(backend, [this](int frames) { step(frames); }, *held, screenOf(slot(slotIndex)),
                               screenOf(cell(row, column)));
    }

    // Fills every board cell, in the model, on screen and in the saved game, as a long game
    // would have: no piece fits anywhere any more.
    void fillWholeBoard() {
        const platform::Color red{0.9f, 0.2f, 0.2f, 1};
        BlockManager& board = *BlockManager::Instance;
        for (int row = 0; row < board.TotalRows; ++row)
            for (int column = 0; column < board.TotalColumns; ++column) board.setCell(row, column, true, red);
    }
    // A drop that cannot land (the board is full) returns the piece and runs the end-of-game
    // check: the revive offer or the game-over panel opens.
    void failADrop() {
        for (int k = 0; k < 3; ++k)
            if (piece(k)) return dragPieceTo(k, 4, 4);
    }
    // Taps the element named `name` inside `panel` (panels share button names).
    void tapIn(platform::SceneObject& panel, std::string_view name) { tap(findIn(panel, name)); }
    static int filledCells() { return testsupport::filledCells(*BlockManager::Instance); }
    void pressKey(platform::Key key) {
        backend.key(key);
        step();
    }

    platform::audio::RecordingAudioDevice audio;
};

} // namespace testsupport
