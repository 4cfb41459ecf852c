#pragma once
// File-system steps the preference store takes before SQLite sees its file: a folder and a
// file readable by their owner only, and moving a damaged file (with its side files) aside.
// Plain functions; nothing thrown; errors come back as text for the log. Any thread, but
// callers serialise access to the same paths.
#include <filesystem>
#include <optional>
#include <string>

namespace platform::store {

// Creates the folder and its missing parents, each with mode 0700 whatever the umask, and
// narrows the folder itself to 0700 when it already existed. Links on the way are followed.
bool ensurePrivateFolder(const std::filesystem::path& folder, std::string& error);

// Creates the file with mode 0600 when absent, and narrows an existing file to 0600.
// Refuses to follow a symbolic link.
bool ensurePrivateFile(const std::filesystem::path& file, std::string& error);

// Renames `file` to `<name>.damaged-<UTC yyyymmddThhmmss>` (with a counter if that name is
// taken), and its -journal/-wal/-shm side files alongside, so a stale journal can never be
// replayed into the fresh file. Returns the new name of the main file.
std::optional<std::filesystem::path> moveAsideDamaged(const std::filesystem::path& file, std::string& error);

} // namespace platform::store
