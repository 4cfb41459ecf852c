/*
 * Opens or creates the lock file and tries a non-blocking flock, so a second copy gets its answer
 * at once instead of waiting. The open descriptor is the lock: it moves with the object, and
 * closing it lets the folder go. A descriptor of -1 marks an object with nothing to close.
 */
#include "platform/store/DataFolderLock.h"

#include "platform/store/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

DataFolderLock DataFolderLock::take(const std::filesystem::path& dataFolder) {
    std::string error;
    if (dataFolder.empty()) return {State::Unavailable, -1, "no data folder"};
    if (!store::ensurePrivateFolder(dataFolder, error)) return {State::Unavailable, -1, error};
    const std::filesystem::path file = dataFolder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return {State::Unavailable, -1, std::string("open: ") + std::strerror(errno)};
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return {State::Held, fd, {}};
    // Kept before close(), which may overwrite errno; the choice between HeldElsewhere and
    // Unavailable depends on it.
    const int lockError = errno;
    ::close(fd);
    if (lockError == EWOULDBLOCK) return {State::HeldElsewhere, -1, {}};
    return {State::Unavailable, -1, std::string("flock: ") + std::strerror(lockError)};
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
