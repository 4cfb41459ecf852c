/*
 * Both ends of a one-word message over a Unix datagram socket. The constructor makes a stop pipe,
 * binds the socket and starts a thread on which listen() polls both and calls `onShow` for an
 * exact match. The destructor writes to the pipe and joins the thread before it closes a
 * descriptor, so the thread cannot poll a closed one.
 */
#include "platform/backend/sdl/ShowWindowRequests.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::sdl {
namespace {

constexpr std::string_view kShow = "show";

bool addressOf(const std::filesystem::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // `>=` keeps room for the terminating zero: with a 108-byte sun_path the longest path that
    // fits has 107 characters.
    if (text.empty() || text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Only a socket is ever removed from the path: anything else there is not ours.
void removeStaleSocket(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) ::unlink(path.c_str());
}

} // namespace

unsigned showWindowEventType() {
    // Registered once, on the first call from whichever thread makes it; later calls return the
    // same type.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

std::function<void()> pushShowWindowEvent() {
    return [] {
        SDL_Event event{};
        event.type = showWindowEventType();
        SDL_PushEvent(&event);
    };
}

ShowWindowRequests::ShowWindowRequests(std::filesystem::path socketPath, std::function<void()> onShow)
    : _path(std::move(socketPath)), _onShow(std::move(onShow)) {
    sockaddr_un address;
    if (!addressOf(_path, address) || ::pipe2(_stopPipe, O_CLOEXEC) != 0) return;
    // bind() refuses a path that exists, even when nobody listens on it. A file that is not a
    // socket stays, and bind() then fails.
    removeStaleSocket(_path);
    _fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (_fd < 0) return;
    if (::bind(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(_fd);
        _fd = -1;
        return;
    }
    ::chmod(_path.c_str(), 0600);
    // Last step: listen() reads _fd and _stopPipe without a lock, so both must be set before the
    // thread starts.
    _thread = std::thread([this] { listen(); });
}

ShowWindowRequests::~ShowWindowRequests() {
    if (_thread.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(_stopPipe[1], &stop, 1);
        _thread.join();
    }
    if (_fd >= 0) {
        ::close(_fd);
        removeStaleSocket(_path);
    }
    for (int end : _stopPipe)
        if (end >= 0) ::close(end);
}

void ShowWindowRequests::listen() {
    pollfd waits[2] = {{_fd, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
    while (true) {
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the socket, so a stop wins over requests still queued.
        if (waits[1].revents != 0) return;
        char message[16];
        // Must not block, or the stop pipe would go unwatched. A datagram over 16 bytes is cut to
        // 16, which still fails the size test.
        const ssize_t size = ::recv(_fd, message, sizeof message, MSG_DONTWAIT);
        if (size == static_cast<ssize_t>(kShow.size()) && std::string_view(message, kShow.size()) == kShow &&
            _onShow)
            _onShow();
    }
}

bool ShowWindowRequests::send(const std::filesystem::path& socketPath) {
    sockaddr_un address;
    if (!addressOf(socketPath, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const ssize_t sent = ::sendto(fd, kShow.data(), kShow.size(), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    // sendto() gives -1 when the path is absent or its socket file has no listener left.
    return sent == static_cast<ssize_t>(kShow.size());
}

} // namespace platform::sdl
