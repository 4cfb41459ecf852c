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
// takes group's and others' bits off the folder itself when it already existed; the
// owner's are never added, so a folder its owner made read-only stays read-only. Links on
// the way are followed.
bool ensurePrivateFolder(const std::filesystem::path& folder, std::string& error);

// Opens the file with `flags` (O_RDWR, O_APPEND, ...), never through a link. A file it
// creates gets mode 0600 whatever the umask; an existing plain file loses every bit but its
// owner's read and write, and gains none. -1 with errno set when it cannot be opened.
int openPrivateFile(const std::filesystem::path& file, int flags);

// openPrivateFile for reading and writing, closed again at once: the store's file made or
// narrowed before SQLite opens it.
bool ensurePrivateFile(const std::filesystem::path& file, std::string& error);

// Renames `file` to `<name>.damaged-<UTC yyyymmddThhmmss>` (with a counter if that name is
// taken), and its -journal/-wal/-shm side files alongside, so a stale journal can never be
// replayed into the fresh file. Returns the new name of the main file.
std::optional<std::filesystem::path> moveAsideDamaged(const std::filesystem::path& file, std::string& error);

} // namespace platform::store
