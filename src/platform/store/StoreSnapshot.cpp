/*
 * Copies the preferences and games out of the file through a read-only connection of its own. The
 * path is checked first, then both tables are read in one transaction. Each failure returns
 * through refused(), so a caller gets either a complete snapshot or a problem text with no data.
 */
#include "platform/store/StoreSnapshot.h"

#include "platform/store/SqliteGamesTable.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/SqliteHandles.h"
#include "platform/store/SqlitePreferenceStore.h"


namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 1000;

// `readable` keeps its default of false, and rows already read are left behind.
StoreSnapshot refused(std::string problem) {
    StoreSnapshot snapshot;
    snapshot.problem = std::move(problem);
    return snapshot;
}

} // namespace

StoreSnapshot readStoreSnapshot(const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    if (dataFolder.empty()) return refused("there is no data folder (no home folder is set)");
    const fs::path file = dataFolder / SqlitePreferenceStore::kFileName;
    std::error_code ec;
    // symlink_status() looks at the link itself, so a link is refused below as not a plain file.
    // "Not found" is tested before `ec`, because a missing file may set an error code too.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        StoreSnapshot empty;
        empty.readable = true;
        return empty;
    }
    if (ec) return refused(file.string() + " cannot be reached (" + ec.message() + ")");
    if (status.type() != fs::file_type::regular) return refused(file.string() + " is not a plain file");
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Takes ownership before the result is checked: SQLite can hand back a connection even when
    // opening fails, and it must still be closed. Only without one is the text taken from the code
    // alone.
    store::Connection db(raw);
    if (rc != SQLITE_OK)
        return refused(file.string() + " cannot be opened (" + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")");
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    StoreSnapshot snapshot;
    std::string error;
    // One read transaction, so a save of the running copy lands wholly before or after it.
    if (sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        !store::readPrefsRows(raw, snapshot.values, error) || !store::loadGames(raw, snapshot.games, error)) {
        // `error` is still empty when BEGIN itself failed.
        if (error.empty()) error = sqlite3_errmsg(raw);
        return refused(file.string() + " cannot be read (" + error + ")");
    }
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    snapshot.readable = true;
    return snapshot;
}

} // namespace platform
