#pragma once
// SqlitePreferenceStore: the preference store kept in `prefs.sqlite3` in the data folder.
// Every row is loaded at open; reads come from memory; save() writes the keys changed since
// the last save, and the games recorded (or the history cleared) since then, in one
// transaction with full fsync, so a save lands whole or not at all, even if the process dies
// half-way. A file that is not a sound store of ours is renamed
// `prefs.sqlite3.damaged-<UTC stamp>` with a log line, and the store starts empty.
// Unsaved changes are dropped when the store dies. Owned by the engine; main thread only;
// one open store per file per process. Nothing is thrown.
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceValues.h"
#include "platform/store/SqliteHandles.h"

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace platform {

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (creating as needed) the store in `dataFolder`; links in the folders on the way
    // are followed, the file itself must not be one. Null, with a log line and a short
    // reason a player can read in `whyNot`, when no usable file can be had (folder not
    // writable, file locked, disk full, a newer format); the file is then left as it was and
    // the caller runs on a MemoryPreferenceStore.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& dataFolder,
                                                       std::string* whyNot = nullptr);

    // `$XDG_DATA_HOME/vornel` when that is set and absolute, else `$HOME/.local/share/vornel`.
    static std::filesystem::path defaultDataFolder();

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    const std::vector<GameRecord>& games() const override { return _games; }
    void recordGame(GameRecord game) override;
    void clearGames() override;
    bool save() override;
    std::string lastSaveError() const override { return _lastSaveError; }

    const std::filesystem::path& filePath() const { return _file; }

  private:
    struct Statements {
        store::Statement upsert;
        store::Statement remove;
        store::Statement removeAll;
    };

    SqlitePreferenceStore(std::filesystem::path file, store::Connection db, Statements statements,
                          PreferenceMap values, std::vector<GameRecord> games);
    void put(std::string_view key, PreferenceValue value);
    bool writeChanges();
    bool writeKey(const std::string& key);
    bool writeGames();

    std::filesystem::path _file;
    store::Connection _db;
    Statements _statements;
    PreferenceMap _values;
    // Keys whose row must be rewritten or removed at the next save.
    std::set<std::string, std::less<>> _dirty;
    // deleteAll() since the last save: the next save empties the table first.
    bool _clearAll = false;
    std::vector<GameRecord> _games;
    // Games from this index on are not in the file yet; clearGames() since the last save
    // empties the file's history first.
    std::size_t _firstUnsavedGame = 0;
    bool _clearGames = false;
    std::string _lastSaveError;
};

} // namespace platform
