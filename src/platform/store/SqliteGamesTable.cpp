/*
 * Reads, creates, fills and empties the table of finished games on a connection the caller owns.
 * Opening the store calls loadGames first, which accepts a file without the table and writes
 * nothing, and ensureGamesTable only once the file is accepted. Rows are matched to fields by
 * position, so the column order of the select, the insert, readGame and insertGame must change
 * together. No transaction is begun here; grouping writes is up to the caller.
 */
#include "platform/store/SqliteGamesTable.h"

#include "platform/core/Log.h"
#include "platform/store/SqliteHandles.h"

#include <optional>

namespace platform::store {
namespace {

// STRICT keeps a stray value out of the wrong column type. The details of a game the history
// saw being played are all set or all null (a game brought in from the leaderboard).
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS games(id INTEGER PRIMARY KEY, ended_at TEXT NOT NULL, "
    "score INTEGER NOT NULL, moves INTEGER, lines INTEGER, best_move_lines INTEGER, "
    "moves_1_line INTEGER, moves_2_lines INTEGER, moves_3_lines INTEGER, moves_4_or_more_lines INTEGER, "
    "revive_offered INTEGER, revive_taken INTEGER, play_seconds REAL) STRICT";

// Ordering by id gives oldest first, since each insert takes an id above the largest present.
constexpr const char* kSelect =
    "SELECT ended_at, score, moves, lines, best_move_lines, moves_1_line, moves_2_lines, moves_3_lines, "
    "moves_4_or_more_lines, revive_offered, revive_taken, play_seconds FROM games ORDER BY id";

// The id is left out so that SQLite assigns it. Parameters count from 1 and result columns from 0:
// moves is ?3 here but column 2 in kSelect.
constexpr const char* kInsert =
    "INSERT INTO games(ended_at, score, moves, lines, best_move_lines, moves_1_line, moves_2_lines, "
    "moves_3_lines, moves_4_or_more_lines, revive_offered, revive_taken, play_seconds) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";

constexpr int kDetailColumns = 10; // columns 2 to 11

bool hasTable(sqlite3* db, bool& found, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'games'", -1, &raw,
                           nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    Statement statement(raw);
    const int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    found = rc == SQLITE_ROW;
    return true;
}

// Clamps instead of casting, as a stored integer has 64 bits: -5 reads as 0 and 3000000000 as
// 2147483647.
int intColumn(sqlite3_stmt* row, int column) {
    const sqlite3_int64 v = sqlite3_column_int64(row, column);
    return v < 0 ? 0 : v > 0x7fffffff ? 0x7fffffff : static_cast<int>(v);
}

// Gives no record for a row it can't trust. Ten nulls among the detail columns mean a game with
// date and score only, none means full details, and one to nine break the all-or-nothing rule, so
// the row is refused.
std::optional<GameRecord> readGame(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
        return std::nullopt;
    GameRecord game;
    game.endedAt = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    game.score = intColumn(row, 1);
    int nulls = 0;
    for (int c = 2; c < 2 + kDetailColumns; ++c) nulls += sqlite3_column_type(row, c) == SQLITE_NULL;
    if (nulls == kDetailColumns) return game;
    if (nulls != 0) return std::nullopt;
    GameDetails d;
    d.moves = intColumn(row, 2);
    d.lines = intColumn(row, 3);
    d.bestMoveLines = intColumn(row, 4);
    for (int i = 0; i < 4; ++i) d.movesByLines[static_cast<std::size_t>(i)] = intColumn(row, 5 + i);
    d.reviveOffered = sqlite3_column_int64(row, 9) != 0;
    d.reviveTaken = sqlite3_column_int64(row, 10) != 0;
    d.playSeconds = sqlite3_column_double(row, 11);
    // The negated test turns NaN into 0 as well as negative times.
    if (!(d.playSeconds >= 0)) d.playSeconds = 0;
    game.details = d;
    return game;
}

} // namespace

bool ensureGamesTable(sqlite3* db, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, kCreate, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Appends to `games`. A missing table counts as success with nothing added; a failure midway
// leaves the rows read so far in the list, which openPrefsDatabase then clears.
bool loadGames(sqlite3* db, std::vector<GameRecord>& games, std::string& error) {
    bool found = false;
    if (!hasTable(db, found, error)) return false;
    if (!found) return true;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, kSelect, -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    Statement statement(raw);
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (std::optional<GameRecord> game = readGame(raw)) games.push_back(std::move(*game));
        else ++skipped;
    }
    if (skipped > 0) logLine("prefs: skipped " + std::to_string(skipped) + " unreadable rows of finished games");
    // The loop ends on errors as well as at the last row; only SQLITE_DONE proves the history was
    // read whole.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

bool insertGame(sqlite3* db, const GameRecord& game) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, kInsert, -1, &raw, nullptr) != SQLITE_OK) return false;
    Statement statement(raw);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    bool ok = sqlite3_bind_text64(raw, 1, game.endedAt.data(), game.endedAt.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8) == SQLITE_OK &&
              sqlite3_bind_int(raw, 2, game.score) == SQLITE_OK;
    if (const GameDetails* d = game.details ? &*game.details : nullptr) {
        const int counts[] = {d->moves, d->lines, d->bestMoveLines, d->movesByLines[0], d->movesByLines[1],
                              d->movesByLines[2], d->movesByLines[3], d->reviveOffered ? 1 : 0,
                              d->reviveTaken ? 1 : 0};
        // Binds ?3 to ?11: counts[0] is moves at ?3, counts[8] is reviveTaken at ?11, leaving ?12
        // for the play time.
        for (int i = 0; i < 9; ++i) ok = ok && sqlite3_bind_int(raw, 3 + i, counts[i]) == SQLITE_OK;
        ok = ok && sqlite3_bind_double(raw, 12, d->playSeconds) == SQLITE_OK;
    }
    // Unbound parameters are null: a game known only by its date and score.
    return ok && sqlite3_step(raw) == SQLITE_DONE;
}

// Only the rows go; the table stays, so insertGame keeps working afterwards.
bool deleteAllGames(sqlite3* db) {
    return sqlite3_exec(db, "DELETE FROM games", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace platform::store
