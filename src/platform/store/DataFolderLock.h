#pragma once
// DataFolderLock: one running copy of the game per data folder. Taking it makes the folder
// (0700) and holds an exclusive flock on `vornel.lock` inside it for as long as the object
// lives; the system drops the lock when the process ends, however it ends, so a crash never
// leaves a stale lock behind. The file itself is never removed (removing it would let two
// copies lock two different files). Owned by the app; main thread only.
#include <filesystem>
#include <string>

namespace platform {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "vornel.lock";

    enum class State {
        Held,          // this process owns the folder
        HeldElsewhere, // another running copy owns it
        // No lock can be had (no folder, no permission, a link or a folder in the lock
        // file's place): nothing keeps a second copy out, so the folder must not be written.
        Unavailable,
    };

    static DataFolderLock take(const std::filesystem::path& dataFolder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return _state; }
    // Why the lock is Unavailable, in a few words a player can read.
    const std::string& problem() const { return _problem; }

  private:
    DataFolderLock(State state, int fd, std::string problem);
    static DataFolderLock unlockable(const std::string& why);

    State _state;
    int _fd;
    std::string _problem;
};

} // namespace platform
