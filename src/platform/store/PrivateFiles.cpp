#include "platform/store/PrivateFiles.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::store {
namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> kSideFileSuffixes{"-journal", "-wal", "-shm"};

std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

fs::path freeDamagedName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

} // namespace

// Makes each missing folder from the top down, each 0700 whatever the umask, as the XDG
// rules ask of the folders on the way to a data folder.
bool makeFoldersDown(const fs::path& folder, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !makeFoldersDown(folder.parent_path(), error))
        return false;
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask can only take bits away, but an odd one could take the owner's too.
        ::chmod(folder.c_str(), 0700);
        return true;
    }
    if (errno == EEXIST && fs::is_directory(folder, ec)) return true;
    error = errno == EEXIST ? std::string("a file stands where a folder should be") : errnoText("mkdir");
    return false;
}

bool ensurePrivateFolder(const fs::path& folder, std::string& error) {
    if (!makeFoldersDown(folder, error)) return false;
    // An older folder made with looser modes is narrowed too: it holds the player's data.
    // Only others' bits go; a folder its owner made read-only stays so. A file system
    // without modes refuses; the folder is no less usable for that.
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
        ::chmod(folder.c_str(), info.st_mode & 07700);
    return true;
}

int openPrivateFile(const fs::path& file, int flags) {
    const int base = (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(file.c_str(), base | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        // The umask can only take bits away, but an odd one could take the owner's too.
        ::fchmod(fd, 0600);
        return fd;
    }
    if (errno != EEXIST) return -1;
    fd = ::open(file.c_str(), base);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 07177) != 0 &&
        ::fchmod(fd, info.st_mode & 0600) != 0) {
        const int chmodError = errno;
        ::close(fd);
        errno = chmodError;
        return -1;
    }
    return fd;
}

bool ensurePrivateFile(const fs::path& file, std::string& error) {
    const int fd = openPrivateFile(file, O_RDWR);
    if (fd < 0) {
        error = errnoText("open");
        return false;
    }
    ::close(fd);
    return true;
}

std::optional<fs::path> moveAsideDamaged(const fs::path& file, std::string& error) {
    const fs::path target = freeDamagedName(file);
    if (::rename(file.c_str(), target.c_str()) != 0) {
        error = errnoText("rename");
        return std::nullopt;
    }
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = file.string() + suffix;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(side, ec))) {
            const fs::path sideTarget = target.string() + suffix;
            if (::rename(side.c_str(), sideTarget.c_str()) != 0) ::unlink(side.c_str());
        }
    }
    return target;
}

} // namespace platform::store
