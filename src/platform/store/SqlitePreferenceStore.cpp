/*
 * Keeps preferences and finished games in memory and sends only the differences to SQLite. open()
 * resolves the folder, opens the file (replacing a damaged one once) and prepares three
 * statements, which the store keeps beside the connection. Setters change `_values` and note the
 * key in `_dirty`; recordGame() appends to `_games`, and the two clear calls raise flags. save()
 * replays these notes inside one transaction and forgets them only after the commit, so a failed
 * save can be repeated.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/store/SqliteGamesTable.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/PrivateFiles.h"

#include <cstdlib>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Both value columns are written each time, one of them null, so a key that turns from number to
// text keeps no old number.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM prefs";

// `out` takes the handle before the result is looked at; on failure SQLite leaves it null. The
// persistent flag tells SQLite the statement will be kept and reused for a long time.
bool prepare(sqlite3* db, const char* sql, store::Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK;
}

// For statements that return no rows: anything but SQLITE_DONE counts as failure. The guard resets
// the statement on return, ready for its next use.
bool stepToEnd(sqlite3_stmt* statement) {
    store::StatementUse use(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
}

// The length is passed, so the text needs no terminator, and SQLITE_TRANSIENT makes SQLite copy
// the bytes, so the view need only live for this call.
bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

bool runConstant(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Says why the store is not used: to the log, and in `whyNot` for the player.
void refuse(std::string* whyNot, const std::string& forPlayer, const std::string& forLog) {
    logLine("prefs: " + forLog + "; running without saved preferences");
    if (whyNot) *whyNot = forPlayer;
}

// An empty result means refuse() has already reported the reason. A damaged file is returned as
// opened, with `damaged` set and nothing reported, because the caller still has a way to go on.
std::optional<store::OpenedDatabase> openFile(const fs::path& file, bool& damaged, std::string* whyNot) {
    std::string error;
    if (!store::ensurePrivateFile(file, error)) {
        refuse(whyNot, "the save file cannot be opened (" + error + ")",
               "cannot create " + file.string() + " (" + error + ")");
        return std::nullopt;
    }
    store::OpenedDatabase opened = store::openPrefsDatabase(file);
    // Assigned at each open, so a second attempt does not inherit the verdict on the first file.
    damaged = opened.outcome == store::OpenOutcome::Damaged;
    if (opened.outcome == store::OpenOutcome::Unavailable) {
        refuse(whyNot, "the save file cannot be used (" + opened.playerReason + ")",
               "cannot use " + file.string() + " now (" + opened.reason + "), left as it is");
        return std::nullopt;
    }
    return opened;
}

// SQLite's "no link" rule covers every folder of the path; the folders above the file are
// the user's business, and are followed as any program follows them. The file itself must
// still be no link.
std::optional<fs::path> resolvedFolder(const fs::path& dataFolder, std::string* whyNot) {
    std::string error;
    if (dataFolder.empty()) {
        refuse(whyNot, "no home folder is known", "no data folder (neither XDG_DATA_HOME nor HOME is set)");
        return std::nullopt;
    }
    if (!store::ensurePrivateFolder(dataFolder, error)) {
        refuse(whyNot, "the data folder cannot be made (" + error + ")",
               "cannot create folder " + dataFolder.string() + " (" + error + ")");
        return std::nullopt;
    }
    std::error_code ec;
    // canonical() fails on a path that does not exist, so the folder has to be made before this.
    fs::path real = fs::canonical(dataFolder, ec);
    if (ec) {
        refuse(whyNot, "the data folder cannot be reached (" + ec.message() + ")",
               "cannot resolve " + dataFolder.string() + " (" + ec.message() + ")");
        return std::nullopt;
    }
    // A folder its owner made read-only is left so; SQLite could read the file in it but
    // never write the journal a save needs, so every save would fail.
    if (::access(real.c_str(), W_OK | X_OK) != 0) {
        refuse(whyNot, "the data folder is read-only", dataFolder.string() + " is not writable, left as it is");
        return std::nullopt;
    }
    return real;
}

// Opens the file, moving it aside once when SQLite finds it damaged.
std::optional<store::OpenedDatabase> openOrReplaceDamaged(const fs::path& file, std::string* whyNot) {
    bool damaged = false;
    std::optional<store::OpenedDatabase> opened = openFile(file, damaged, whyNot);
    if (!opened || !damaged) return opened;
    // The connection is closed before the rename, so SQLite does not hold the file while its name
    // changes. The rest of `opened` stays valid, and its reason is still used in the messages
    // below.
    opened->db.reset();
    std::string error;
    std::optional<fs::path> moved = store::moveAsideDamaged(file, error);
    if (!moved) {
        refuse(whyNot, "the save file is damaged and cannot be moved aside",
               file.string() + " is damaged (" + opened->reason + ") and cannot be moved aside (" + error + ")");
        return std::nullopt;
    }
    logLine("prefs: " + file.string() + " is damaged (" + opened->reason + "); moved aside to " +
            moved->filename().string() + ", starting with empty preferences");
    // The second and last attempt: if the new file is reported damaged too, the store is refused
    // instead of moving files aside again and again.
    opened = openFile(file, damaged, whyNot);
    if (opened && damaged) {
        refuse(whyNot, "a fresh save file cannot be made",
               "a fresh " + file.string() + " cannot be made (" + opened->reason + ")");
        return std::nullopt;
    }
    return opened;
}

} // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const fs::path& dataFolder, std::string* whyNot) {
    std::optional<fs::path> folder = resolvedFolder(dataFolder, whyNot);
    if (!folder) return nullptr;
    const fs::path file = *folder / kFileName;
    std::optional<store::OpenedDatabase> opened = openOrReplaceDamaged(file, whyNot);
    if (!opened) return nullptr;
    // Declared after `opened`, so on the early return below the statements are finalised before
    // their connection closes.
    Statements statements;
    sqlite3* db = opened->db.get();
    if (!prepare(db, kUpsert, statements.upsert) || !prepare(db, kRemove, statements.remove) ||
        !prepare(db, kRemoveAll, statements.removeAll)) {
        refuse(whyNot, "the save file cannot be used", std::string("cannot prepare statements (") + sqlite3_errmsg(db) + ")");
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(
        file, std::move(opened->db), std::move(statements), std::move(opened->values), std::move(opened->games)));
}

fs::path SqlitePreferenceStore::defaultDataFolder() {
    // A relative or empty value is passed over: XDG_DATA_HOME=data falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "vornel";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without HOME the user database is asked; it may have no entry for this user, hence the
        // null check.
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    // An empty path stands for "no home known"; resolvedFolder() turns it into a refusal.
    if (!home || !*home) return {};
    return fs::path(home) / ".local" / "share" / "vornel";
}

// Loaded games count as saved. `_firstUnsavedGame` reads the member `_games`, which is declared
// and so initialised before it; the parameter has been moved from by then.
SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, store::Connection db, Statements statements,
                                             PreferenceMap values, std::vector<GameRecord> games)
    : _file(std::move(file)), _db(std::move(db)), _statements(std::move(statements)),
      _values(std::move(values)), _games(std::move(games)), _firstUnsavedGame(_games.size()) {}

// Statements are finalised (members declared after _db die first) before the connection closes.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

int SqlitePreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return intOr(_values, key, defaultValue);
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    return stringOr(_values, key, defaultValue);
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) {
    put(key, value);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

// Writing an equal value marks nothing, so it causes no save. The comparison covers the type as
// well: the number 1 replaced by the text "1" is a change.
void SqlitePreferenceStore::put(std::string_view key, PreferenceValue value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) return;
    if (it == _values.end())
        it = _values.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    _dirty.insert(it->first);
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    // Marked before the erase, which destroys the string `it->first` refers to. A dirty key that
    // is absent from `_values` is what tells writeKey() to delete the row.
    _dirty.insert(it->first);
    _values.erase(it);
}

// Earlier marks are dropped because emptying the table covers them. Keys set afterwards are marked
// afresh, even with their old value, since put() then finds an empty map. The games are not
// touched.
void SqlitePreferenceStore::deleteAll() {
    _values.clear();
    _dirty.clear();
    _clearAll = true;
}

// Needs no flag: the list growing past `_firstUnsavedGame` is the mark.
void SqlitePreferenceStore::recordGame(GameRecord game) {
    _games.push_back(std::move(game));
}

void SqlitePreferenceStore::clearGames() {
    _games.clear();
    // With the file's rows due for deletion, whatever is recorded from now on is unsaved. After 10
    // saved games, a clear and 2 new ones, save() deletes all rows and inserts indices 0 and 1.
    _firstUnsavedGame = 0;
    _clearGames = true;
}

bool SqlitePreferenceStore::save() {
    if (!_clearAll && _dirty.empty() && !_clearGames && _firstUnsavedGame == _games.size()) {
        _lastSaveError.clear();
        return true;
    }
    sqlite3* db = _db.get();
    // IMMEDIATE takes the write lock at the start, so another writer makes the save fail before
    // any row is touched. The chain stops at the first failing step.
    const bool ok = runConstant(db, "BEGIN IMMEDIATE") && writeChanges() && runConstant(db, "COMMIT");
    if (!ok) {
        // Read before the rollback, which would replace the connection's message.
        _lastSaveError = sqlite3_errmsg(db);
        logLine("prefs: save failed (" + _lastSaveError + "); changes kept for the next save");
        // Autocommit is on when no transaction is open: BEGIN failed, or SQLite rolled back by
        // itself after an error. A ROLLBACK would then only fail.
        if (!sqlite3_get_autocommit(db)) runConstant(db, "ROLLBACK");
        return false;
    }
    _lastSaveError.clear();
    // Reached only after a successful commit; clearing these notes earlier would lose the changes
    // of a failed save.
    _dirty.clear();
    _clearAll = false;
    _clearGames = false;
    _firstUnsavedGame = _games.size();
    return true;
}

bool SqlitePreferenceStore::writeChanges() {
    // The table is emptied first, because the dirty keys were set or deleted after deleteAll() and
    // their rows must survive it.
    if (_clearAll && !stepToEnd(_statements.removeAll.get())) return false;
    for (const std::string& key : _dirty)
        if (!writeKey(key)) return false;
    return writeGames();
}

bool SqlitePreferenceStore::writeGames() {
    sqlite3* db = _db.get();
    if (_clearGames && !store::deleteAllGames(db)) return false;
    // Only the unsaved tail is inserted, in list order, which keeps the rows in the order the
    // games ended.
    for (std::size_t i = _firstUnsavedGame; i < _games.size(); ++i)
        if (!store::insertGame(db, _games[i])) return false;
    return true;
}

// The map decides the action: a key no longer in it is deleted, else its row is replaced. Deleting
// a key that never reached the file matches no row and still succeeds.
bool SqlitePreferenceStore::writeKey(const std::string& key) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        sqlite3_stmt* remove = _statements.remove.get();
        store::StatementUse use(remove);
        return bindText(remove, 1, key) && sqlite3_step(remove) == SQLITE_DONE;
    }
    sqlite3_stmt* upsert = _statements.upsert.get();
    store::StatementUse use(upsert);
    // Any failed bind makes `bound` false and skips the step, so a half-bound row is not written.
    bool bound = bindText(upsert, 1, key);
    if (const int* number = std::get_if<int>(&it->second))
        bound = bound && sqlite3_bind_int(upsert, 2, *number) == SQLITE_OK &&
                sqlite3_bind_null(upsert, 3) == SQLITE_OK;
    else
        bound = bound && sqlite3_bind_null(upsert, 2) == SQLITE_OK &&
                bindText(upsert, 3, std::get<std::string>(it->second));
    return bound && sqlite3_step(upsert) == SQLITE_DONE;
}

} // namespace platform
