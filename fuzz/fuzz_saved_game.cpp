// The saved game as the game finds it in the store at start, whatever its texts: the bytes
// up to the first NUL are GAME_DATA, the rest (after that NUL) LAST_MOVE_DATA, absent when
// there is no NUL. The whole start-up runs, then two moves and the save on focus lost, then
// a retry, a move and another save; the saved game must be resumed or discarded whole, the
// board and the document must agree, and every text saved must read back. A discarded game
// must leave the game as a start with nothing stored does; from there on its run would be
// that of a new game, which the new game's seed plays, so it ends there. Every input runs
// on the one engine of the process, reset to a fresh start.
#include "support/GameSession.h"
#include "SavedGameChecks.h"

#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

platform::PreferenceMap storedTexts(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::PreferenceMap stored;
    const std::size_t cut = bytes.find('\0');
    stored["GAME_DATA"] = std::string(bytes.substr(0, cut));
    if (cut != std::string_view::npos) stored["LAST_MOVE_DATA"] = std::string(bytes.substr(cut + 1));
    return stored;
}

// What the start-up decision leaves of the saved game: the live document and the score.
struct StartState {
    std::string document;
    int score = 0;
};

StartState startState() {
    const GameDataManager* data = GameDataManager::Instance.get();
    const GameController* scores = GameController::Instance.get();
    return {data ? data->GameDoc.textForm() : std::string(), scores ? scores->Score() : -1};
}

bool resumed() {
    const GameDataManager* data = GameDataManager::Instance.get();
    return data && data->PlayFromLastStatus;
}

// The one engine of the process, reset by every input's session.
testsupport::SessionEngine& engine() {
    static testsupport::SessionEngine reused;
    return reused;
}

const StartState& nothingStored() {
    static const StartState state = [] {
        testsupport::GameSession session({}, &engine());
        session.startUp();
        return startState();
    }();
    return state;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_saved_game: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The board logs every restored cell; set VORNEL_FUZZ_LOG to see the lines when reproducing.
    if (!std::getenv("VORNEL_FUZZ_LOG")) platform::setLogSink([](std::string_view) {});
    // Nobody hears a fuzz run: the clips keep their names for the game's logic, but the
    // seconds of synthesis would be paid again by every short-lived worker.
    platform::audio::Synth::renderNamesOnly();
    nothingStored();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::SavedGameChecks;
    const platform::PreferenceMap stored = storedTexts(data, size);
    testsupport::GameSession session(stored, &engine());
    session.startUp();
    if (auto failure = SavedGameChecks::afterStartUp(stored, session.savedValues())) fail(*failure);
    if (!resumed()) {
        const StartState now = startState();
        if (now.document != nothingStored().document) fail("a discarded game left a document of its own");
        if (now.score != nothingStored().score) fail("a discarded game left a score of its own");
        return 0;
    }
    session.enterGame();
    if (auto failure = SavedGameChecks::boardMatchesDocument()) fail(*failure);
    int moves = 0;
    for (; moves < 2 && session.playMove(); ++moves)
        if (auto failure = SavedGameChecks::boardMatchesDocument()) fail("after a move, " + *failure);
    session.loseFocus();
    if (auto failure = SavedGameChecks::afterSave(session.savedValues(), moves)) fail(*failure);
    // Whatever was resumed, a retry starts a clean game that plays and saves.
    session.retry();
    if (auto failure = SavedGameChecks::afterRetry()) fail("after a retry, " + *failure);
    const bool moved = session.playMove();
    if (auto failure = SavedGameChecks::boardMatchesDocument()) fail("after a retry and a move, " + *failure);
    session.loseFocus();
    if (auto failure = SavedGameChecks::afterSave(session.savedValues(), moves + moved))
        fail("after a retry, " + *failure);
    return 0;
}
