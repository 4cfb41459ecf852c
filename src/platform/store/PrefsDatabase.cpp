#include "platform/store/PrefsDatabase.h"

#include "platform/core/Log.h"
#include "platform/store/SqliteGamesTable.h"

#include <array>
#include <limits>
#include <optional>
#include <string_view>

namespace platform::store {
namespace {

// A rival instance of the game may hold the lock for a moment; wait that long, no more.
constexpr int kBusyTimeoutMs = 1000;

// STRICT keeps SQLite from coercing a stray value into the wrong column type.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL))) STRICT";

struct Column {
    std::string_view name;
    std::string_view type;
    int notNull;
    int primaryKey;
};
constexpr std::array<Column, 3> kColumns{{
    {"key", "TEXT", 1, 1},
    {"int_value", "INTEGER", 0, 0},
    {"text_value", "TEXT", 0, 0},
}};

struct Failure {
    OpenOutcome outcome;
    std::string reason;
    // SQLite's own words without the statement that met them; empty: `reason` serves both.
    std::string forPlayer = {};
};
using Check = std::optional<Failure>;

// Only SQLite's own verdict on the file moves it aside: corrupt, no database, or a schema
// format beyond any SQLite has written (its header is damaged; a file from a newer SQLite
// shows that by its write version instead, see checkWritable). Every other failure (locked,
// disk full, no permission, out of memory, a path it cannot open) says nothing certain about
// the player's saved data, so the file is left exactly as it is and the game runs without it.
bool isDamage(int code, std::string_view message) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    case SQLITE_ERROR:
        return message == "unsupported file format";
    default:
        return false;
    }
}

Failure sqliteFailure(sqlite3* db, int code, std::string_view step) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    std::string reason = std::string(step) + ": " + message;
    const OpenOutcome outcome = isDamage(code, message) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    return {outcome, std::move(reason), std::move(message)};
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// Runs constant SQL (no caller data ever goes into it) that returns at most rows we ignore.
Check run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc == SQLITE_OK) return std::nullopt;
    return sqliteFailure(db, rc, sql);
}

Check prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    if (rc == SQLITE_OK) return std::nullopt;
    return sqliteFailure(db, rc, sql);
}

Check checkIntegrity(sqlite3* db) {
    Statement statement;
    if (auto failure = prepare(db, "PRAGMA integrity_check", statement)) return failure;
    int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return sqliteFailure(db, rc, "integrity check");
    std::string_view verdict = columnText(statement.get(), 0);
    if (verdict != "ok") return Failure{OpenOutcome::Damaged, "integrity check: " + std::string(verdict)};
    return std::nullopt;
}

Check countTables(sqlite3* db, int& count) {
    Statement statement;
    if (auto failure =
            prepare(db,
                    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                    "ESCAPE '\\'",
                    statement))
        return failure;
    int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return sqliteFailure(db, rc, "schema");
    count = sqlite3_column_int(statement.get(), 0);
    return std::nullopt;
}

Check checkColumns(sqlite3* db) {
    Statement statement;
    if (auto failure = prepare(
            db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", statement))
        return failure;
    size_t index = 0;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const bool matches = index < kColumns.size() &&
                             columnText(statement.get(), 0) == kColumns[index].name &&
                             columnText(statement.get(), 1) == kColumns[index].type &&
                             sqlite3_column_int(statement.get(), 2) == kColumns[index].notNull &&
                             sqlite3_column_int(statement.get(), 3) == kColumns[index].primaryKey;
        if (!matches) return Failure{OpenOutcome::Damaged, "unexpected table layout"};
        ++index;
    }
    if (rc != SQLITE_DONE) return sqliteFailure(db, rc, "schema");
    if (index != kColumns.size()) return Failure{OpenOutcome::Damaged, "no prefs table of ours"};
    return std::nullopt;
}


// Rows that break the one-value rule cannot be written by us; skip them rather than guess.
void readRow(sqlite3_stmt* statement, PreferenceMap& values) {
    std::string key(columnText(statement, 0));
    const int intType = sqlite3_column_type(statement, 1);
    const int textType = sqlite3_column_type(statement, 2);
    if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
        sqlite3_int64 number = sqlite3_column_int64(statement, 1);
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            values.insert_or_assign(std::move(key), static_cast<int>(number));
            return;
        }
    } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
        values.insert_or_assign(std::move(key), std::string(columnText(statement, 2)));
        return;
    }
    logLine("prefs: skipped stored key '" + key + "' with an unreadable value");
}

Check loadRows(sqlite3* db, PreferenceMap& values) {
    Statement statement;
    if (auto failure = prepare(db, "SELECT key, int_value, text_value FROM prefs", statement)) return failure;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        readRow(statement.get(), values);
    if (rc != SQLITE_DONE) return sqliteFailure(db, rc, "reading rows");
    return std::nullopt;
}

// Reads the file as it is: a file with no table at all is a fresh store (`isFresh`), one
// with tables must hold ours, whose rows are read. Nothing is written.
Check inspectSchema(sqlite3* db, bool& isFresh, PreferenceMap& values) {
    int tables = 0;
    if (auto failure = countTables(db, tables)) return failure;
    isFresh = tables == 0;
    if (isFresh) return std::nullopt;
    if (auto failure = checkColumns(db)) return failure;
    return loadRows(db, values);
}

// The history is a table of its own, read as the values are, before anything is written; a
// file that cannot give it is left alone, as it may still hold the player's values.
Check readGameHistory(sqlite3* db, std::vector<GameRecord>& games) {
    std::string error;
    if (!loadGames(db, games, error)) return Failure{OpenOutcome::Unavailable, "finished games: " + error, error};
    return std::nullopt;
}

// An accepted file without the history's table (a fresh one, or one from before it) gains it.
Check addGameHistory(sqlite3* db) {
    std::string error;
    if (!ensureGamesTable(db, error)) return Failure{OpenOutcome::Unavailable, "finished games: " + error, error};
    return std::nullopt;
}

// The file itself was opened for writing, so a connection that cannot write was told so by
// the file's header: a format version from a newer SQLite. Such a file is sound, only not
// ours to write; it stays for the program that made it.
Check checkWritable(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 0) return std::nullopt;
    return Failure{OpenOutcome::Unavailable, "the file was written by a newer SQLite and cannot be written here"};
}

// DELETE journal mode: at rest the store is one file, and a save killed half-way leaves a hot
// journal that the next open rolls back. Saves are rare, so WAL's write speed buys nothing.
Check configure(sqlite3* db) {
    if (auto failure = run(db, "PRAGMA journal_mode=DELETE")) return failure;
    return run(db, "PRAGMA synchronous=FULL");
}

} // namespace

bool readPrefsRows(sqlite3* db, PreferenceMap& values, std::string& error) {
    if (Check failure = loadRows(db, values)) {
        error = failure->forPlayer.empty() ? failure->reason : failure->forPlayer;
        return false;
    }
    return true;
}

OpenedDatabase openPrefsDatabase(const std::filesystem::path& file) {
    OpenedDatabase opened;
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    Check failure;
    if (rc != SQLITE_OK) {
        failure = sqliteFailure(db.get(), rc, "open");
    } else {
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        // Every check only reads: a file the game refuses keeps every byte. Only a file it
        // accepts is switched to its journal mode and, when fresh, given its table.
        bool isFresh = false;
        failure = checkIntegrity(db.get());
        if (!failure) failure = checkWritable(db.get());
        if (!failure) failure = inspectSchema(db.get(), isFresh, opened.values);
        if (!failure) failure = readGameHistory(db.get(), opened.games);
        if (!failure) failure = configure(db.get());
        if (!failure && isFresh) failure = run(db.get(), kCreateTable);
        if (!failure) failure = addGameHistory(db.get());
    }
    if (failure) {
        opened.outcome = failure->outcome;
        opened.playerReason = failure->forPlayer.empty() ? failure->reason : std::move(failure->forPlayer);
        opened.reason = std::move(failure->reason);
        opened.values.clear();
        opened.games.clear();
        return opened;
    }
    opened.outcome = OpenOutcome::Ready;
    opened.db = std::move(db);
    return opened;
}

} // namespace platform::store
