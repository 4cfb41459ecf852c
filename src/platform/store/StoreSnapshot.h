#pragma once
// StoreSnapshot: what the preference file in a data folder holds, read without changing a
// byte of it and without the data folder's lock, so a running copy of the game can keep on
// playing and saving meanwhile (SQLite's own locks keep the reading whole; a save under way
// is waited for up to a second). Nothing is created: a folder or file that is not there
// reads as an empty store. Plain function; any thread.
#include "platform/store/GameRecord.h"
#include "platform/store/PreferenceValues.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct StoreSnapshot {
    bool readable = false; // false: `problem` says why
    std::string problem;
    PreferenceMap values;
    std::vector<GameRecord> games;
};

StoreSnapshot readStoreSnapshot(const std::filesystem::path& dataFolder);

} // namespace platform
