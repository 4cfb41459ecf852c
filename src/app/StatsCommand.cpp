/*
 * Turns a snapshot of the store into text, either one figure per line or one CSV row per game.
 * printStatistics first completes the list of games, adding the leaderboard's while the store is
 * not yet marked as having them, and then hands that list to one of the two printers. Only the
 * snapshot in memory is changed.
 */
#include "app/StatsCommand.h"

#include "app/LeaderboardImport.h"
#include "platform/store/StoreSnapshot.h"
#include "save/GameFigures.h"
#include "save/PlayerKeys.h"

#include <cinttypes>
#include <string>

namespace vornel {
namespace {

void printFigures(const GameFigures& f, std::FILE* out) {
    const auto line = [out](const char* name, const std::string& value) {
        std::fprintf(out, "%s: %s\n", name, value.c_str());
    };
    const auto whole = [](double v) { return std::to_string(roundedFigure(v)); };
    line("games", std::to_string(f.games));
    line("best", std::to_string(f.best));
    line("best_ended_at", f.bestEndedAt);
    line("average_last_10", whole(f.averageLast10));
    line("median_last_10", whole(f.medianLast10));
    line("average_all", whole(f.averageAll));
    line("median_all", whole(f.medianAll));
    line("lines", std::to_string(f.lines));
    line("best_move_lines", std::to_string(f.bestMoveLines));
    line("revives_taken", std::to_string(f.revivesTaken));
    line("revives_offered", std::to_string(f.revivesOffered));
    line("time_played_s", std::to_string(roundedFigure(f.playSeconds)));
}

void printCsv(const std::vector<platform::GameRecord>& games, std::FILE* out) {
    std::fprintf(out, "ended_at,score,moves,lines,best_move_lines,moves_1_line,moves_2_lines,moves_3_lines,"
                      "moves_4_or_more_lines,revive_offered,revive_taken,time_played_s\n");
    for (const platform::GameRecord& g : games) {
        // Dates are written by the game ("2026-12-23 20:00:00"): no comma or quote to escape.
        std::fprintf(out, "%s,%d", g.endedAt.c_str(), g.score);
        // The date and score fill two of the header's 12 columns and the details the other ten. A
        // game without details, as the leaderboard's are, leaves those ten empty, so its row still
        // has 12 fields.
        if (const platform::GameDetails* d = g.details ? &*g.details : nullptr)
            std::fprintf(out, ",%d,%d,%d,%d,%d,%d,%d,%d,%d,%" PRId64 "\n", d->moves, d->lines, d->bestMoveLines,
                         d->movesByLines[0], d->movesByLines[1], d->movesByLines[2], d->movesByLines[3],
                         d->reviveOffered ? 1 : 0, d->reviveTaken ? 1 : 0, roundedFigure(d->playSeconds));
        else
            std::fprintf(out, ",,,,,,,,,,\n");
    }
}

} // namespace

int printStatistics(const std::filesystem::path& dataFolder, bool csv, std::FILE* out, std::FILE* err) {
    platform::StoreSnapshot store = platform::readStoreSnapshot(dataFolder);
    if (!store.readable) {
        std::fprintf(err, "vornel: the statistics cannot be read: %s\n", store.problem.c_str());
        return 1;
    }
    const PlayerKeys& keys = PlayerKeys::Instance();
    // Gives the order importLeaderboardOnce would: with 3 leaderboard scores and 2 recorded games
    // the list holds 5, the leaderboard's first. Once the mark is above 0 they are in the history
    // already, and adding them again would count them twice.
    if (platform::intOr(store.values, keys.LEADERBOARD_IMPORTED.key, 0) <= 0) {
        std::vector<platform::GameRecord> games = leaderboardGames(dataFolder);
        games.insert(games.end(), store.games.begin(), store.games.end());
        store.games = std::move(games);
    }
    if (csv) printCsv(store.games, out);
    else printFigures(computeFigures(store.games, platform::intOr(store.values, keys.BEST_SCORE.key, 0)), out);
    // Output may still sit in the stream's buffer, so a full disk can first show here; it then
    // gives status 1.
    return std::fflush(out) == 0 ? 0 : 1;
}

} // namespace vornel
