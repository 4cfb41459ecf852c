// A real game over the SQLite store, killed at random moments while it plays and saves:
// every time, the next start must find a sound store whose saved game is either absent or
// a whole document of a game.
#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/ui/Canvas.h"
#include "play/GamePlay.h"
#include "sounds/GameSounds.h"
#include "scenes/Scenes.h"
#include "screens/GameOver.h"

#include "support/KillAtRandom.h"
#include "support/TempFolder.h"
#include "support/fakes/FakeServices.h"
#include "support/SceneQueries.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::PointerPhase;
using platform::Vec2;

constexpr int kKills = 50;

using testsupport::screenOf;

// The child's game: drags a tray piece to a random cell, loses and regains focus (which
// saves), retries when the game is over; forever. The first save is reported on `readyFd`.
class KilledGame {
public:
    // Failures in the child end with _exit, which skips the exit handlers and destructors
    // inherited from the test process. The code tells the parent what failed: 2 for the store, 4
    // for the report, 5 for a game that never opened.
    KilledGame(const fs::path& folder, unsigned seed) : _random(seed) {
        auto store = platform::SqlitePreferenceStore::open(folder);
        if (!store) ::_exit(2);
        testsupport::installFakeServices();
        _engine = std::make_unique<platform::Engine>(_backend, std::move(store));
        scenes::registerScenes(_engine->scenes());
        _engine->scenes().requestLoad("MainMenu");
    }

    // One pass is a move, a loss of focus for one to three frames and a return. The report is
    // written after those frames, so the focus loss has been handled by then, and `told` turns
    // true at the end of the first pass so that it is sent once.
    [[noreturn]] void playForever(int readyFd) {
        enterGame();
        for (bool told = false;; told = true) {
            move();
            _backend.focus(false);
            step(1 + pick(3));
            if (!told && ::write(readyFd, "r", 1) != 1) ::_exit(4);
            _backend.focus(true);
            step();
            // Instance is read afresh in each pass because a retry may replace the object; the 20
            // frames give the new board time to settle.
            if (GamePlay* play = GamePlay::Instance.get(); play && play->_gameOverController->IsOpen) {
                play->_gameOverController->OnRetryButtonClick();
                step(20);
            }
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
    // Moves the backend's clock by a thirtieth of a second for each tick, so the game doesn't wait
    // for real time and many saves fit into a short life.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _backend.advance(1.0 / 30);
            _engine->tick();
        }
    }
    static platform::SceneObject* find(platform::SceneObject& root, std::string_view name) {
        return testsupport::findIn(root, name);
    }
    // Down and up fall into different frames, so the engine sees a press and then a release.
    void tap(const platform::SceneObject& object) {
        _backend.pointer(PointerPhase::Down, screenOf(object));
        step();
        _backend.pointer(PointerPhase::Up, screenOf(object));
        step();
    }
    void enterGame() {
        // Tries for up to 600 turns and taps at turns 10, 70, 130 and so on, which leaves time for
        // the menu to appear and for a tap to take effect before the next.
        for (int i = 0; i < 600 && !(GamePlay::Instance && BlockManager::Instance); ++i) {
            step();
            if (i % 60 != 10) continue;
            for (auto& root : _engine->scenes().roots())
                if (auto* play = find(*root, "PlayButton")) tap(*play);
        }
        if (!GamePlay::Instance) ::_exit(5);
        step(20);
    }
    void move() {
        BlockTrayManager* tray = BlockTrayManager::Instance.get();
        const int k = pick(3);
        platform::SceneObject* slot = tray ? tray->slot(k) : nullptr;
        // An empty slot costs ten frames in place of a move, so time still passes while the tray
        // is waiting for pieces.
        if (!slot || !tray->pieceIn(k)) return step(10);
        const Vec2 start = screenOf(*slot);
        _backend.pointer(PointerPhase::Down, start);
        step();
        // A first short move starts the drag before the long one.
        _backend.pointer(PointerPhase::Move, start + Vec2{0, 30});
        step();
        const platform::SceneObject* cell =
            BlockManager::Instance->sceneObject().findChild(BlockManager::cellName(pick(10), pick(10)));
        // The finger travels by the distance from slot to cell and keeps the 30 it has already
        // moved. With the slot at (100, 50) and the cell at (160, 400) it ends at (160, 430). The
        // cell is drawn without asking whether the piece fits, so some drops place nothing.
        const Vec2 finger = start + Vec2{0, 30} + (screenOf(*cell) - screenOf(*slot));
        _backend.pointer(PointerPhase::Move, finger);
        step();
        _backend.pointer(PointerPhase::Up, finger);
        step(2);
    }

    // Declared before the engine, which is built on it, so that it would also be destroyed after
    // it.
    platform::HeadlessBackend _backend;
    std::unique_ptr<platform::Engine> _engine;
    std::mt19937 _random;
};

// SQLite's own check of the file, on a read-only connection of its own.
std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string answer;
    // Read-only, so the check can neither create a missing file nor change the one it examines.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    // An empty answer means that opening, preparing or stepping failed; the message must be
    // fetched before the connection is closed. A sound file answers "ok".
    if (answer.empty()) answer = std::string("cannot check: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return answer;
}

// What is wrong with a stored saved game, or "" when it is a well-formed game document.
std::string problemOf(const std::string& text) {
    // Returns the first problem met. Attributes only have to be present, their values aren't
    // judged, and a document without blocks passes.
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return "not well-formed";
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "resources") return "root is not \"resources\"";
    for (const char* score : {"totalScore", "currentScore"})
        if (!root.child(score).attribute("score")) return std::string("no ") + score;
    for (const pugi::xml_node& block : root.children("block")) {
        const pugi::xml_node color = block.child("color");
        if (!block.attribute("row") || !block.attribute("col") || !block.attribute("isFill") ||
            !color.attribute("r") || !color.attribute("g") || !color.attribute("b"))
            return "a block lacks a part";
    }
    return "";
}

TEST(GameKill, AGameKilledWhilePlayingAndSavingLeavesASoundStoreAndAWholeSavedGame) {
    testsupport::TempFolder folder;
    storetest::LogCapture log;
    const fs::path file = folder.data() / platform::SqlitePreferenceStore::kFileName;
    sounds::gameSounds(); // rendered once here, inherited by every child
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 60000);
    int withGame = 0;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Drawn in the parent, whose generator moves on from round to round; a draw in the child
        // would change only the child's copy, and the rounds would repeat one game.
        const unsigned seed = static_cast<unsigned>(random());
        // The folder isn't emptied between rounds, so a child starts from whatever the kill before
        // it left behind. The delay adds up to 60 milliseconds, which spreads the kills over moves
        // and saves.
        const auto killed = testsupport::killAtRandomMoment(
            [&](int readyFd) { KilledGame(folder.data(), seed).playForever(readyFd); },
            std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(killed.reported) << "the game exited early with status " << killed.status;
        ASSERT_TRUE(killed.diedOfSigkill()) << "status " << killed.status;

        // Opening is what the next start does; it also rolls back a save the kill cut short,
        // which a read-only connection could not do.
        auto store = platform::SqlitePreferenceStore::open(folder.data());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(storetest::damagedFiles(folder.data()).empty()) << "the store was moved aside";
        ASSERT_EQ(integrityOf(file), "ok");
        // No saved game is a valid outcome, for example after a game over has emptied the board.
        // Such rounds are skipped here, and the count after the loop makes sure that not all of
        // them were.
        if (!store->hasKey("GAME_DATA")) continue;
        ++withGame;
        const std::string text = store->getString("GAME_DATA");
        ASSERT_EQ(problemOf(text), "") << text;
    }
    EXPECT_GT(withGame, 0) << "no kill found a saved game: the test proved nothing about it";
    EXPECT_FALSE(log.contains("damaged"));
}

} // namespace
