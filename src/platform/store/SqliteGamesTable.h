#pragma once
// The history of finished games in the preference file: the table `games`, one row per game
// in the order the games ended, beside the table of values. Made when a file is opened for
// writing (an older file gains it then); a file without it has recorded no game. The SQL is
// constant: a game's values only ever reach it as bound parameters. Used by the preference
// store and its read-only snapshot, on the thread that owns the connection.
#include "platform/store/GameRecord.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace platform::store {

// Creates the table when the file has none. False, with SQLite's words in `error`, on failure.
bool ensureGamesTable(sqlite3* db, std::string& error);
// Every row, oldest first; a file without the table has none. Rows that break the table's
// rules (which only another program could write) are skipped.
bool loadGames(sqlite3* db, std::vector<GameRecord>& games, std::string& error);
// Inside the caller's transaction.
bool insertGame(sqlite3* db, const GameRecord& game);
bool deleteAllGames(sqlite3* db);

} // namespace platform::store
