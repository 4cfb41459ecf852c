#include "platform/services/AppendFile.h"

#include "platform/store/PrivateFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

AppendFile::~AppendFile() {
    if (_fd >= 0) ::close(_fd);
}

bool AppendFile::open() {
    if (_fd >= 0) return true;
    std::string error;
    const auto folder = _path.parent_path();
    if (!folder.empty() && !store::ensurePrivateFolder(folder, error)) return false;
    // No link is followed and nothing but a plain file is written: a link or a pipe put in
    // the file's place must not send the game's lines (and mode) to someone else's file.
    // An older, wider file is narrowed on the file this descriptor opened and nothing else.
    _fd = store::openPrivateFile(_path, O_RDWR | O_APPEND | O_NONBLOCK);
    if (_fd < 0) return false;
    struct stat info {};
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(_fd);
        _fd = -1;
        return false;
    }
    // A line cut short by a crash is closed off, so it cannot swallow the next one.
    char last = '\n';
    if (info.st_size > 0 && ::pread(_fd, &last, 1, info.st_size - 1) == 1 &&
        last != '\n')
        return writeAll("\n");
    return true;
}

bool AppendFile::appendLine(std::string_view line) {
    if (!open()) return false;
    std::string whole(line);
    whole += '\n';
    return writeAll(whole);
}

bool AppendFile::writeAll(std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(_fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace platform
