/*
 * Reads the local leaderboard file into game records and, once for each store, puts them at the
 * front of the store's history. A mark in the store records that this was done; the statistics
 * command uses the reading half alone while the mark is unset.
 */
#include "app/LeaderboardImport.h"

#include "platform/core/Log.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/services/LocalLeaderboard.h"
#include "platform/store/PreferenceStore.h"
#include "save/PlayerKeys.h"
#include "scenes/BuildSettings.h"

#include <algorithm>
#include <limits>

namespace vornel {

std::vector<platform::GameRecord> leaderboardGames(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    const std::filesystem::path file = dataFolder / platform::DesktopGamesService::kFileName;
    platform::LocalLeaderboard::Reading reading = platform::LocalLeaderboard::readBest(
        file, scenes::build::kLeaderboardId, std::numeric_limits<std::size_t>::max());
    platform::LocalLeaderboard::logReading(file, reading);
    std::vector<platform::ScoreEntry> entries = std::move(reading.best);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const platform::ScoreEntry& a, const platform::ScoreEntry& b) { return a.when < b.when; });
    std::vector<platform::GameRecord> games;
    // A record's score is an int, so a larger one is left out rather than cut down. The
    // std::nullopt stands for the details, which these games do not have.
    for (const platform::ScoreEntry& entry : entries)
        if (entry.score <= std::numeric_limits<int>::max())
            games.push_back({entry.when.toText(), static_cast<int>(entry.score), std::nullopt});
    return games;
}

void importLeaderboardOnce(platform::PreferenceStore& store, const std::filesystem::path& dataFolder) {
    const PlayerKey& mark = PlayerKeys::Instance().LEADERBOARD_IMPORTED;
    if (store.getInt(mark, mark.intDefault) > 0) return;
    std::vector<platform::GameRecord> imported = leaderboardGames(dataFolder);
    // The history can only have games of its own if the mark was lost with a cleared store;
    // the leaderboard's go before them, as they were played before.
    std::vector<platform::GameRecord> recorded = store.games();
    // `recorded` must be copied before clearGames empties the history. With leaderboard games A
    // and B and a recorded game C, the history is written again as A, B, C.
    if (!imported.empty()) {
        store.clearGames();
        for (platform::GameRecord& game : imported) store.recordGame(std::move(game));
        for (platform::GameRecord& game : recorded) store.recordGame(std::move(game));
    }
    // Set even when no score was found, so later starts return at the top without reading the
    // file.
    store.setInt(mark, 1);
    if (!store.save()) platform::logLine("Statistics: the leaderboard's scores could not be kept yet");
    else if (!imported.empty())
        platform::logInfo("Statistics: " + std::to_string(imported.size()) + " scores brought in from the leaderboard");
}

} // namespace vornel
