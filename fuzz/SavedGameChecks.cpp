/*
 * Compares the running game's singletons and the texts in its store with what a sound saved game
 * must look like, and returns the first mismatch as a message. The start-up check lets the game's
 * own PlayFromLastStatus pick between the rules for a resumed game and those for a discarded one.
 * The later checks read the board, the live document and the scores as they stand, so each must
 * run right after the step it judges. Saved texts go through one shared helper, which parses them
 * as the game does and then looks for repeated cells on its own.
 */
#include "SavedGameChecks.h"

#include "board/BlockData.h"
#include "board/BlockManager.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/SavedGameDocument.h"
#include "save/SavedValueFormat.h"

#include <pugixml.hpp>

#include <set>
#include <string_view>
#include <utility>

namespace fuzzing {
namespace {

// Cells along each side of the board: 10 by 10 gives the 100 written out in the message of
// boardMatchesDocument, so the two change together.
constexpr int kSide = 10;

std::string textOr(const platform::PreferenceMap& map, const char* key) {
    return platform::stringOr(map, key, "");
}

// Two elements for one cell: the board would read the first and the game would update only it.
// Read here on its own, not through the game's reader, which refuses such a text.
SavedGameChecks::Failure duplicateCell(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return "the text is not well-formed";
    // The views point into memory owned by `doc`, which is declared first and so outlives the set.
    // A missing attribute reads as an empty text, so two elements that both lack row and col count
    // as one cell twice.
    std::set<std::pair<std::string_view, std::string_view>> cells;
    for (const pugi::xml_node& block : doc.document_element().children("block")) {
        const std::string_view row = block.attribute("row").as_string();
        const std::string_view col = block.attribute("col").as_string();
        if (!cells.emplace(row, col).second)
            return "cell " + std::string(row) + "_" + std::string(col) + " has two block elements";
    }
    return std::nullopt;
}

// A saved text read back as the game reads it, kept in `readBack`, and without two "block"
// elements for one cell.
SavedGameChecks::Failure readsBackSound(const std::string& text, const char* what,
                                        std::optional<SavedGameDocument>& readBack) {
    readBack = SavedGameDocument::parse(text);
    if (!readBack) return std::string(what) + " does not read back";
    if (SavedGameChecks::Failure failure = duplicateCell(text)) return std::string(what) + ": " + *failure;
    return std::nullopt;
}

SavedGameChecks::Failure discardedWhole(const GameDataManager& data, const platform::PreferenceMap& now) {
    if (data.GameDoc.hasBlock()) return "a discarded game left cells in the live document";
    if (!data.LastMoveData.empty() || !data.CurrentMoveData.empty())
        return "a discarded game left a move text behind";
    if (now.count("GAME_DATA") || now.count("LAST_MOVE_DATA"))
        return "a discarded game is still in the store";
    return std::nullopt;
}

SavedGameChecks::Failure resumedWhole(const GameDataManager& data, const std::string& stored,
                                      const platform::PreferenceMap& before) {
    const std::optional<SavedGameDocument> parsed = SavedGameDocument::parse(stored);
    if (!parsed) return "a stored game that does not read back was resumed";
    // The same rule decides in afterSave whether a game should be stored, so the two must stay in
    // step. A stored score of 0 makes being resumed a failure, whatever the blocks are.
    const int score = parsed->currentScore();
    if (score <= 0 || !parsed->hasBlock()) return "a game not worth resuming was resumed";
    if (const GameController* scores = GameController::Instance.get(); !scores || scores->Score() != score)
        return "the resumed score is not the stored one";
    if (data.CurrentMoveData != data.GameDoc.textForm())
        return "the current move is not the resumed document";
    // The previous move is kept as the game reads it, as the resumed document is; a text
    // that does not read is kept as it was.
    const std::string lastStored = textOr(before, "LAST_MOVE_DATA");
    // Three cases follow: no stored text expects an empty LastMoveData, a text that parses expects
    // its textForm(), and one that does not parse expects the stored bytes unchanged.
    const std::optional<SavedGameDocument> lastMove =
        lastStored.empty() ? std::nullopt : SavedGameDocument::parse(lastStored);
    if (data.LastMoveData != (lastMove ? lastMove->textForm() : lastStored))
        return "the previous move is not the stored one";
    return SavedGameChecks::savedTextIsSound(data.CurrentMoveData, "the resumed document");
}

} // namespace

SavedGameChecks::Failure SavedGameChecks::afterStartUp(const platform::PreferenceMap& stored,
                                                       const platform::PreferenceMap& now) {
    const GameDataManager* data = GameDataManager::Instance.get();
    if (!data) return "no saved game component after start-up";
    if (textOr(now, "1_1_1") != "1_1_1") return "the version marker was not stored";
    const std::string text = textOr(stored, "GAME_DATA");
    if (text.empty()) {
        // There was nothing to resume or discard, so only the flag is judged. A missing key lands
        // here too, since textOr gives an empty text for it.
        if (data->PlayFromLastStatus) return "an empty stored game was resumed";
        return std::nullopt;
    }
    return data->PlayFromLastStatus ? resumedWhole(*data, text, stored) : discardedWhole(*data, now);
}

SavedGameChecks::Failure SavedGameChecks::boardMatchesDocument() {
    const BlockManager* board = BlockManager::Instance.get();
    const GameDataManager* data = GameDataManager::Instance.get();
    if (!board || !data) return "the game scene has no board or no saved game";
    // A list of 100 with one cell repeated would pass the count alone; the set below catches it,
    // so together they prove 100 different cells.
    if (board->BlockList.size() != kSide * kSide) return "the board does not have 100 cells";
    std::set<std::pair<int, int>> seen;
    for (const auto& cell : board->BlockList)
        if (!seen.insert({cell->rowId, cell->columnId}).second) return "the board lists a cell twice";
    if (Failure failure = duplicateCell(data->GameDoc.textForm())) return failure;
    // After a game over the document starts afresh while the last board is still shown.
    if (!data->GameDoc.hasBlock()) return std::nullopt;
    for (const auto& cell : board->BlockList) {
        const std::optional<SavedCell> saved =
            data->GameDoc.readBlock(cell->rowId, cell->columnId);
        // A cell the document lacks counts as empty, so it agrees with an unfilled cell on the
        // board and fails only against a filled one.
        const bool savedFill = saved && saved->isFill;
        if (savedFill != cell->isFilled)
            return "cell " + std::to_string(cell->rowId) + "_" + std::to_string(cell->columnId) +
                   (cell->isFilled ? " is filled on the board but not in the document"
                                   : " is filled in the document but not on the board");
    }
    return std::nullopt;
}

SavedGameChecks::Failure SavedGameChecks::afterRetry() {
    const BlockManager* board = BlockManager::Instance.get();
    const GameDataManager* data = GameDataManager::Instance.get();
    const GameController* scores = GameController::Instance.get();
    if (!board || !data || !scores) return "the game scene lost its board, saved game or scores";
    if (scores->Score() != 0) return "the new game does not start at 0";
    if (data->GameDoc.textForm().find("<timerValue ") == std::string::npos) return "the document is not a new game's";
    for (const auto& cell : board->BlockList) {
        const std::optional<SavedCell> saved =
            data->GameDoc.readBlock(cell->rowId, cell->columnId);
        // Stricter than boardMatchesDocument: a new game must have an entry for each listed cell,
        // so a missing one fails here although it would pass there as empty.
        if (cell->isFilled || !saved || saved->isFill)
            return "cell " + std::to_string(cell->rowId) + "_" + std::to_string(cell->columnId) +
                   " is not empty in the new game";
    }
    // The loop above passes on an empty BlockList; the count of 100 and the search for repeated
    // cells are made here.
    return boardMatchesDocument();
}

SavedGameChecks::Failure SavedGameChecks::afterSave(const platform::PreferenceMap& saved, int movesPlayed) {
    // A game the next start would only discard (no score yet, a board emptied by a game
    // over) is not stored: the store is left as that discard leaves it.
    const GameDataManager* data = GameDataManager::Instance.get();
    if (!data) return "losing focus found no saved game component";
    // The live document decides what to expect. At a score of 0, for example, neither key may be
    // in the store, not even with an empty text.
    if (data->GameDoc.currentScore() <= 0 || !data->GameDoc.hasBlock()) {
        if (saved.count("GAME_DATA") || saved.count("LAST_MOVE_DATA"))
            return "losing focus stored a game the next start would discard";
        return std::nullopt;
    }
    const auto game = saved.find("GAME_DATA");
    if (game == saved.end() || !std::holds_alternative<std::string>(game->second))
        return "losing focus stored no game";
    const std::string& text = std::get<std::string>(game->second);
    std::optional<SavedGameDocument> doc;
    if (Failure failure = readsBackSound(text, "the stored game", doc)) return failure;
    const GameController* scores = GameController::Instance.get();
    if (scores && doc->currentScore() != scores->Score())
        return "the stored score is not the score of the game";
    // Before any placement the previous move is whatever was stored; after one, the game made it.
    const std::string last = textOr(saved, "LAST_MOVE_DATA");
    // With movesPlayed at 0 a damaged text from before the start may still be there and is
    // accepted; from 1 on it must parse and hold no cell twice. An empty text passes either way.
    if (movesPlayed > 0 && !last.empty()) return savedTextIsSound(last, "the stored previous move");
    return std::nullopt;
}

SavedGameChecks::Failure SavedGameChecks::savedTextIsSound(const std::string& text, const char* what) {
    std::optional<SavedGameDocument> doc;
    return readsBackSound(text, what, doc);
}

} // namespace fuzzing
