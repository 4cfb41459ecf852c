#pragma once
// Opening the preference file: checks it is a sound SQLite database holding our table of
// values and reads every row, writing nothing; only a file so accepted gets the durability
// pragmas (and, when it holds no table yet, our table), and then the history of finished
// games is read (SqliteGamesTable), its table added to a file without one.
// Tells a damaged file (SQLite calls it corrupt or no database, or it holds no table of ours:
// move it aside) from one that cannot be used for any other reason (locked, disk full, no
// permission, a newer format: leave it alone). Used by SqlitePreferenceStore on the main
// thread.
#include "platform/store/GameRecord.h"
#include "platform/store/PreferenceValues.h"
#include "platform/store/SqliteHandles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform::store {

enum class OpenOutcome { Ready, Damaged, Unavailable };

struct OpenedDatabase {
    OpenOutcome outcome = OpenOutcome::Unavailable;
    std::string reason;       // why it is not Ready, for the log
    std::string playerReason; // the same in a few words a player can read
    Connection db;      // set when Ready
    PreferenceMap values;
    std::vector<GameRecord> games;
};

OpenedDatabase openPrefsDatabase(const std::filesystem::path& file);

// Every row of the table of values into `values`, skipping rows no store of ours writes.
// False, with SQLite's words in `error`, when the table cannot be read.
bool readPrefsRows(sqlite3* db, PreferenceMap& values, std::string& error);

} // namespace platform::store
