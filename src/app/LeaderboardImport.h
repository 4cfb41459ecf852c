#pragma once
// The scores kept in the local leaderboard file before the game kept a history of finished
// games, brought into that history once, as games known only by their date and score. The
// file is only read (the ranking goes on reading it); lines the ranking skips (damaged ones,
// other leaderboards', scores below 0) are skipped here too. Main thread.
#include "platform/store/GameRecord.h"

#include <filesystem>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace vornel {

// The game's own leaderboard's scores in `dataFolder`, in the order of their dates.
std::vector<platform::GameRecord> leaderboardGames(const std::filesystem::path& dataFolder);

// Adds them to the store's history before any game recorded there, unless that was done
// before; the mark that it was done lands in the same save as the games.
void importLeaderboardOnce(platform::PreferenceStore& store, const std::filesystem::path& dataFolder);

} // namespace vornel
