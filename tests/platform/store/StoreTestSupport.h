#pragma once
// Shared by the preference store tests: a log capture that puts the previous sink back, a
// lock held as another program holds it, and a raw look at the file's rows.
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace storetest {

class LogCapture {
  public:
    LogCapture() {
        // The sink is installed once all members exist, as a line may arrive at once. The mutex
        // allows lines from other threads.
        _previous = platform::setLogSink([this](std::string_view line) {
            std::lock_guard lock(_mutex);
            _lines.emplace_back(line);
        });
    }
    // Runs before the members are destroyed. Nested captures must end in reverse order, or an
    // older sink is put back over a newer one.
    ~LogCapture() { platform::setLogSink(std::move(_previous)); }
    // The installed sink points at this very object, and a copy would put the previous sink back a
    // second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        // Hands out a copy, so callers can go through the lines without holding the mutex.
        std::lock_guard lock(_mutex);
        return _lines;
    }
    bool contains(std::string_view part) const {
        for (const std::string& line : lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    platform::LogSink _previous;
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

// Holds an exclusive lock on the file through a connection of its own, as another program
// would, until it goes out of scope.
class HeldLock {
  public:
    explicit HeldLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &_db);
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first access. A
        // failure here or in the open shows only through held(), so tests must check it.
        _held = sqlite3_exec(_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldLock() {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return _held; }

  private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

// The text stored under `key`, read through a connection of its own; empty when absent.
inline std::string storedText(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::string text;
    // Without the create flag a missing file is an error, not a new empty database. Failures end
    // in the same empty string as an absent key.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT text_value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The column text belongs to the statement, so it is copied into the string before this.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}

// The number stored under `key`, read through a connection of its own; none when absent.
inline std::optional<int> storedInt(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
            value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Runs constant SQL on the file through a connection of its own.
inline void execRaw(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // Copied before SQLite's buffer is freed. The connection is closed before the last ASSERT as
    // well, since that returns on failure.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

inline int countRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Stays -1 when the file or the table cannot be read, which keeps a failure apart from an
    // empty table's 0.
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// Looks in this one folder only and matches names that start with the prefix: rfind with position
// 0 can match nowhere else.
inline std::vector<std::filesystem::path> damagedFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

} // namespace storetest
