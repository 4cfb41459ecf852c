#pragma once
// SavedGameChecks: what must hold of the saved game whatever an earlier run (or damaged
// storage) left in the store: a stored game is either resumed whole or discarded whole;
// the board and the live document agree cell by cell; no cell has two "block" elements;
// and what the next save writes reads back. Each check returns what went wrong, or
// nothing. Stateless; main thread, while a GameSession runs.
#include "platform/store/PreferenceValues.h"

#include <optional>
#include <string>

namespace fuzzing {

class SavedGameChecks {
  public:
    using Failure = std::optional<std::string>;

    // Right after the first scene's start-up decision on `stored` (the store as it was).
    static Failure afterStartUp(const platform::PreferenceMap& stored, const platform::PreferenceMap& now);
    // While the game scene runs: the board model against GameDataManager's live document.
    static Failure boardMatchesDocument();
    // Right after a retry: an empty board, a score of 0 and a document of the new game.
    static Failure afterRetry();
    // The store after the window lost focus; `movesPlayed` placements were made since start.
    // A game not worth resuming must have left the store without a game.
    static Failure afterSave(const platform::PreferenceMap& saved, int movesPlayed);
    // A saved text reads back, and holds at most one "block" element per board cell.
    static Failure savedTextIsSound(const std::string& text, const char* what);
};

} // namespace fuzzing
