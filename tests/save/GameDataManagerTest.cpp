/*
 * Follows a saved game through the life of the application: read at start, changed in play, stored
 * when focus is lost and read again by the next start. The tests put texts under the preference
 * keys, let launch() start the pair of long-lived components, and compare the live document and
 * scores with what the memory store holds in memory and has saved. A stored game is resumed only
 * with a score above 0 and a block; otherwise its keys are deleted and the start-up document
 * stays. The keys must be set before launch(), because the start reads them.
 */
#include "save/GameDataManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "save/GameController.h"
#include "save/PlayerKeys.h"
#include "save/SavedGameDocument.h"
#include "support/EngineFixture.h"
#include "support/fakes/FakeRewardedVideoSdk.h"
#include "support/fakes/FakeServices.h"

#include <string>
#include <vector>

using platform::Prefs;

namespace {

const PlayerKeys& keys() { return PlayerKeys::Instance(); }

// Builds the text through the document's own writer, so it has the form the game stores. A bad
// channel can't pass through writeBlock, which takes numbers, so it is put into the finished text:
// "red" turns <color r="0.5" into <color r="red". With the default channel the replacement changes
// nothing, and without a block the search is not expected to matter.
std::string storedGame(int score, bool withBlock, const char* channel = "0.5") {
    SavedGameDocument doc = SavedGameDocument::startUpShape();
    doc.writeScores(99, score);
    doc.writeSuggestedObject(0, "Square(Clone)");
    if (withBlock) {
        doc.writeBlock(2, 3, {0.5f, 0.25f, 1, 1}, true);
    }
    std::string text = doc.textForm();
    const std::string written = "<color r=\"0.5\"";
    if (const auto at = text.find(written); at != std::string::npos)
        text.replace(at, written.size(), std::string("<color r=\"") + channel + "\"");
    return text;
}

class GameData : public testsupport::EngineFixture {
protected:
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is gone. It does so last, which keeps lines logged while the engine and the services
    // shut down in `logged`.
    void SetUp() override {
        EngineFixture::SetUp();
        _previousSink = platform::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Services::reset();
        platform::setLogSink(_previousSink);
    }

    // The long-lived object of the first scene, as a start of the application makes it, run
    // for `frames` frames: by default the first and the next, which saves what the start changed.
    GameDataManager& launch(int frames = 2) {
        auto managers = platform::SceneObject::create("Managers");
        managers->addComponent<GameController>();
        managers->addComponent<GameDataManager>();
        // The scene takes ownership here, so the reference returned below ends with the object. A
        // test that destroys the object must copy what it still needs first.
        platform::SceneObject& live = engine->scenes().addRoot(std::move(managers));
        step(frames);
        return *live.getComponent<GameDataManager>();
    }
    int score() const { return GameController::Instance->Score(); }

    std::vector<std::string> logged;

private:
    platform::LogSink _previousSink;
};

TEST_F(GameData, FirstStartKeepsTheStartUpDocumentAndWritesTheVersionMarkerOnce) {
    // Values other than 0, so that the zeros expected below show that the first start wrote them.
    // The reads use -1 as the default to tell a stored 0 from a missing key, and literal names to
    // pin what the store holds: IS_REVIEWED is kept as "HAS_REVIEWED".
    Prefs::setInt(keys().TOTAL_SCORE, 4000);
    Prefs::setInt(keys().IS_REVIEWED, 1);
    GameDataManager& data = launch(1);
    EXPECT_EQ(data.GameDoc.textForm(), SavedGameDocument::startUpShape().textForm());
    EXPECT_FALSE(data.PlayFromLastStatus);
    EXPECT_EQ(data.CurrentMoveData, "");
    EXPECT_EQ(Prefs::getString("1_1_1"), "1_1_1");
    EXPECT_EQ(Prefs::getInt("TOTAL_SCORE", -1), 0);
    EXPECT_EQ(Prefs::getInt("HAS_REVIEWED", -1), 0);
    EXPECT_FALSE(memoryStore->savedValues().contains("1_1_1")) << "the first frame waited for a save";
    step();
    EXPECT_EQ(platform::stringOr(memoryStore->savedValues(), "1_1_1", ""), "1_1_1") << "saved at the next frame";

    // With the marker now stored, a second check must leave both values alone and save nothing; a
    // reset that ran at each start would wipe them.
    Prefs::setInt(keys().TOTAL_SCORE, 300);
    Prefs::setInt(keys().IS_REVIEWED, 1);
    const int saves = memoryStore->saveCount();
    data.checkForLastStatus();
    EXPECT_EQ(Prefs::getInt("TOTAL_SCORE"), 300);
    EXPECT_EQ(Prefs::getInt("HAS_REVIEWED"), 1);
    EXPECT_EQ(memoryStore->saveCount(), saves);
}

TEST_F(GameData, AGoodStoredGameIsResumed) {
    const std::string stored = storedGame(42, true);
    Prefs::setString(keys().GAME_DATA, stored);
    // Plain words and not a document: the last move comes back as the text it was, so a resumed
    // game does not depend on it being well-formed.
    Prefs::setString(keys().LAST_MOVE_DATA, "previous move");
    GameDataManager& data = launch();
    EXPECT_TRUE(data.PlayFromLastStatus);
    EXPECT_EQ(score(), 42);
    EXPECT_EQ(data.CurrentMoveData, stored);
    // Parsing and writing again must give the same text to the character; the comparisons of
    // stored and live documents in the other tests rely on this.
    EXPECT_EQ(data.GameDoc.textForm(), stored);
    EXPECT_EQ(data.LastMoveData, "previous move");
    const auto cell = data.GameDoc.readBlock(2, 3);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->color, (platform::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_TRUE(cell->isFill);
    EXPECT_TRUE(Prefs::hasKey(keys().GAME_DATA)) << "a resumed game stays stored";
}

TEST_F(GameData, AStoredTextWithADeclarationIsResumedAndStoredBackWithoutIt) {
    const std::string text = storedGame(8, true);
    // The declaration names UTF-16 although the string holds single-byte characters, and this must
    // not stop the reading. CurrentMoveData comes out without the declaration, so it is made from
    // the parsed document and is no copy of the stored string.
    Prefs::setString(keys().GAME_DATA, "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n" + text);
    GameDataManager& data = launch();
    EXPECT_TRUE(data.PlayFromLastStatus);
    EXPECT_EQ(score(), 8);
    EXPECT_EQ(data.CurrentMoveData, text);
}

// Stored games that are not worth resuming, or damaged, are discarded; the score holder
// takes the score read from them (0 for a damaged text, and for a document without cells,
// which is what leaving at the game-over panel stores).
TEST_F(GameData, StoredGamesNotWorthResumingAreDiscarded) {
    // `logs` separates two kinds of discard: a readable game that isn't worth resuming goes
    // silently, while a text that can't be read as a game leaves a line in the log. A score of -5
    // or "1.5" still ends as 0 in the score holder.
    const struct {
        const char* what;
        std::string stored;
        int score;
        bool logs;
    } cases[] = {
        {"score 0", storedGame(0, true), 0, false},
        {"negative score", storedGame(-5, true), 0, false},
        {"score not an integer", "<resources><currentScore score=\"1.5\" /><block row=\"0\" col=\"0\" "
                                 "isFill=\"True\"><color r=\"1\" g=\"1\" b=\"1\" /></block></resources>",
         0, false},
        {"no block", storedGame(7, false), 0, false},
        {"not well-formed", storedGame(42, true).substr(0, 60), 0, true},
        {"colour channel not a number", storedGame(42, true, "red"), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with a new engine, and the log is emptied after that, so a line from
        // the engine's start or from the case before can't count for this text.
        startEngine();
        logged.clear();
        Prefs::setString(keys().GAME_DATA, c.stored);
        Prefs::setString(keys().LAST_MOVE_DATA, "previous move");
        Prefs::setInt(keys().IS_CAN_REVIVE, 0);
        // Puts the keys among the saved values. Without it the check after the first frame would
        // find no GAME_DATA there, and the deletion seen one step later would prove nothing.
        Prefs::save();
        // One frame only, to catch the state in between: the keys are already gone from Prefs but
        // still in the saved values.
        GameDataManager& data = launch(1);
        EXPECT_FALSE(data.PlayFromLastStatus);
        EXPECT_EQ(score(), c.score);
        EXPECT_EQ(data.GameDoc.textForm(), SavedGameDocument::startUpShape().textForm());
        EXPECT_EQ(data.LastMoveData, "");
        EXPECT_EQ(data.CurrentMoveData, "");
        EXPECT_FALSE(Prefs::hasKey(keys().GAME_DATA));
        EXPECT_FALSE(Prefs::hasKey(keys().LAST_MOVE_DATA));
        EXPECT_FALSE(Prefs::hasKey(keys().IS_CAN_REVIVE));
        EXPECT_TRUE(memoryStore->savedValues().contains("GAME_DATA")) << "the first frame waited for the discard";
        step();
        EXPECT_FALSE(memoryStore->savedValues().contains("GAME_DATA")) << "the deletion is saved";
        EXPECT_FALSE(memoryStore->savedValues().contains("IS_CAN_REVIVE"));
        EXPECT_EQ(!logged.empty(), c.logs);
    }
}

TEST_F(GameData, NoStoredGameLeavesTheScoreAlone) {
    auto managers = platform::SceneObject::create("Managers");
    // 13 is set before the start, so a start that wrote a score without a stored game, even 0,
    // would show.
    managers->addComponent<GameController>().SetScore(13);
    managers->addComponent<GameDataManager>();
    engine->scenes().addRoot(std::move(managers));
    step();
    EXPECT_EQ(score(), 13);
    EXPECT_FALSE(GameDataManager::Instance->PlayFromLastStatus);
}

TEST_F(GameData, ResetGameDataDiscardsTheGameInMemoryAndInStorage) {
    Prefs::setString(keys().GAME_DATA, storedGame(42, true));
    Prefs::setString(keys().LAST_MOVE_DATA, "previous move");
    GameDataManager& data = launch();
    ASSERT_TRUE(data.PlayFromLastStatus);
    Prefs::setInt(keys().IS_CAN_REVIVE, 0);
    // No step follows the reset: unlike the discard at start, it saves before it returns, and the
    // three deletions share that one save.
    const int saves = memoryStore->saveCount();
    data.ResetGameData();
    EXPECT_EQ(data.GameDoc.textForm(), SavedGameDocument::startUpShape().textForm());
    EXPECT_EQ(data.LastMoveData, "");
    EXPECT_EQ(data.CurrentMoveData, "");
    for (const char* key : {"GAME_DATA", "LAST_MOVE_DATA", "IS_CAN_REVIVE"}) {
        EXPECT_FALSE(Prefs::hasKey(key)) << key;
        EXPECT_FALSE(memoryStore->savedValues().contains(key)) << key;
    }
    EXPECT_EQ(memoryStore->saveCount(), saves + 1);
    EXPECT_TRUE(data.PlayFromLastStatus) << "never cleared during the run";
}

TEST_F(GameData, LosingFocusStoresTheDocumentWithBothScoresAndTheLastMove) {
    GameDataManager& data = launch();
    // The filled cell and the score above 0 are both needed here, since a game lacking either is
    // not written when focus is lost.
    data.CreateBlockElement(0, 0, {1, 0, 0, 1}, true);
    data.LastMoveData = "the move before";
    GameController::Instance->SetScore(21);
    GameController::Instance->SetBestScore(300);
    const int saves = memoryStore->saveCount();

    // The backend only reports the change; the engine handles it in the next step, and the save is
    // complete within that step.
    backend.focus(false);
    step();
    EXPECT_EQ(memoryStore->saveCount(), saves + 1);
    const std::string stored = platform::stringOr(memoryStore->savedValues(), "GAME_DATA", "");
    EXPECT_EQ(stored, data.GameDoc.textForm());
    auto doc = SavedGameDocument::parse(stored);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->currentScore(), 21);
    // The best score is what goes into totalScore: 300 here, beside the running score of 21 in
    // currentScore.
    EXPECT_NE(stored.find("<totalScore score=\"300\" />"), std::string::npos);
    EXPECT_TRUE(doc->readBlock(0, 0)->isFill);
    EXPECT_EQ(platform::stringOr(memoryStore->savedValues(), "LAST_MOVE_DATA", ""), "the move before");

    backend.focus(true);
    step();
    EXPECT_EQ(memoryStore->saveCount(), saves + 1) << "gaining focus writes nothing";
}

// A game the next start would only discard is not written for it to discard: the store
// is left as that discard leaves it, and the next start begins a fresh game.
TEST_F(GameData, LosingFocusWithNothingWorthResumingLeavesNoGameStored) {
    const struct {
        const char* what;
        bool storedGame;  // a game was stored before this one (then played to its end)
        bool emptiedBoard; // the board as a game over leaves it: its score, no cell
    } cases[] = {
        {"the menu's start-up document", false, false},
        {"a board emptied by a game over, over a stored game", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startEngine();
        if (c.storedGame) {
            Prefs::setString(keys().GAME_DATA, storedGame(42, true));
            Prefs::setString(keys().LAST_MOVE_DATA, "previous move");
            Prefs::setString(keys().GAME_TALLY, "tally");
        }
        GameDataManager& data = launch();
        if (c.emptiedBoard) {
            // Replaces the resumed document by one without cells while the score stays at 42, so
            // the missing cell alone decides that nothing is kept. The three keys set above must
            // then go, the tally with the game it belongs to.
            data.GameDoc = SavedGameDocument::startUpShape();
            GameController::Instance->SetScore(42);
        }
        const int saves = memoryStore->saveCount();
        backend.focus(false);
        step();
        EXPECT_EQ(memoryStore->saveCount(), saves + 1) << "the focus loss still saves";
        for (const char* key : {"GAME_DATA", "LAST_MOVE_DATA", "GAME_TALLY"})
            EXPECT_FALSE(memoryStore->savedValues().contains(key)) << key;

        // The next start: a fresh pair of long-lived components on the same store.
        platform::destroy(GameDataManager::Instance->sceneObject());
        // The old Instance has to be cleared before launch(), or the new component would take
        // itself for a second copy and remove itself.
        step();
        GameDataManager& next = launch();
        EXPECT_FALSE(next.PlayFromLastStatus);
        EXPECT_EQ(next.GameDoc.textForm(), SavedGameDocument::startUpShape().textForm());
        EXPECT_EQ(score(), 0);
    }
}

TEST_F(GameData, AGameLeftAfterOnePlacementResumesAtTheNextStart) {
    GameDataManager& data = launch();
    // 0.2, 0.4 and 0.6 have no exact binary form, unlike the 0.5 and 0.25 used above, so the
    // colour check at the end tests whether written digits bring back the same channels.
    data.CreateBlockElement(5, 6, {0.2f, 0.4f, 0.6f, 1}, true);
    GameController::Instance->SetScore(3);
    backend.focus(false);
    step();
    // Taken now because `data` refers to a component that the destroy below ends.
    const std::string stored = data.GameDoc.textForm();

    // The next start: a fresh pair of long-lived components on the same store.
    platform::destroy(GameDataManager::Instance->sceneObject());
    step();
    ASSERT_FALSE(GameDataManager::Instance);
    GameDataManager& next = launch();
    EXPECT_TRUE(next.PlayFromLastStatus);
    EXPECT_EQ(score(), 3);
    EXPECT_EQ(next.CurrentMoveData, stored);
    EXPECT_EQ(next.GameDoc.readBlock(5, 6)->color, (platform::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(GameData, PauseAndResumeReachTheAdvertNoticeOnly) {
    // The fakes go in before the launch so that the components meet them from their first frame;
    // TearDown resets the services again.
    platform::FakeRewardedVideoSdk* sdk = testsupport::installFakeServices().rewardedVideo;
    launch();
    const int saves = memoryStore->saveCount();
    backend.pause(true);
    step();
    backend.pause(false);
    step();
    EXPECT_EQ(sdk->pauseNotices(), (std::vector<bool>{true, false}));
    // Pausing must not save; that belongs to the loss of focus.
    EXPECT_EQ(memoryStore->saveCount(), saves);
}

TEST_F(GameData, ASecondCopyRemovesItselfAndLeavesTheLiveDocumentAlone) {
    GameDataManager& data = launch();
    // Makes the live document differ from the start-up one, so a copy that reset it while starting
    // would be noticed.
    data.CreateBlockElement(1, 1, {1, 1, 1, 1}, true);
    const std::string before = data.GameDoc.textForm();
    auto copy = platform::SceneObject::create("Managers again");
    copy->addComponent<GameDataManager>();
    platform::Ref<platform::SceneObject> second = engine->scenes().addRoot(std::move(copy));
    step();
    // The Ref turns empty because the whole object goes, not just the component on it.
    EXPECT_FALSE(second);
    EXPECT_EQ(GameDataManager::Instance.get(), &data);
    EXPECT_EQ(data.GameDoc.textForm(), before);
}

} // namespace
