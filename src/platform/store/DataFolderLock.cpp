#include "platform/store/DataFolderLock.h"

#include "platform/store/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What stands at the lock's path instead of a plain file, in a few words; empty when
// nothing odd does.
std::string oddLockFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    if (S_ISLNK(info.st_mode)) return std::string(DataFolderLock::kFileName) + " is a link";
    if (S_ISDIR(info.st_mode)) return std::string(DataFolderLock::kFileName) + " is a folder";
    return std::string(DataFolderLock::kFileName) + " is not a plain file";
}

} // namespace

DataFolderLock DataFolderLock::unlockable(const std::string& why) {
    return {State::Unavailable, -1, "the data folder cannot be locked (" + why + ")"};
}

DataFolderLock DataFolderLock::take(const std::filesystem::path& dataFolder) {
    std::string error;
    if (dataFolder.empty()) return {State::Unavailable, -1, "no home folder is known"};
    if (!store::ensurePrivateFolder(dataFolder, error))
        return {State::Unavailable, -1, "the data folder cannot be made (" + error + ")"};
    // Its owner made it read-only: the game keeps it so and writes nothing in it.
    if (::access(dataFolder.c_str(), W_OK | X_OK) != 0) return {State::Unavailable, -1, "the data folder is read-only"};
    const std::filesystem::path file = dataFolder / kFileName;
    // No link is followed and nothing but a plain file is locked: a lock taken on whatever a
    // link points at, or on a pipe, would not keep a second copy out of this folder.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int openError = errno;
        const std::string odd = oddLockFile(file);
        return unlockable(odd.empty() ? std::string("open: ") + std::strerror(openError) : odd);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unlockable(std::string(kFileName) + " is not a plain file");
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return {State::Held, fd, {}};
    const int lockError = errno;
    ::close(fd);
    if (lockError == EWOULDBLOCK) return {State::HeldElsewhere, -1, {}};
    return unlockable(std::string("flock: ") + std::strerror(lockError));
}

DataFolderLock::DataFolderLock(State state, int fd, std::string problem)
    : _state(state), _fd(fd), _problem(std::move(problem)) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _state(other._state), _fd(std::exchange(other._fd, -1)), _problem(std::move(other._problem)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _state = other._state;
        // The source gets -1 so its destructor cannot close the descriptor now owned here, which
        // would drop the lock early.
        _fd = std::exchange(other._fd, -1);
        _problem = std::move(other._problem);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

} // namespace platform
