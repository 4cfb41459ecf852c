/*
 * Carries a "show" message between two processes over a Unix datagram socket and a "shown" back.
 * The listening side binds the path and starts a thread running listen(), which sleeps on the
 * socket and a stop pipe, runs the callback and then replies. Its destructor writes to that pipe
 * and joins the thread before closing anything. The asking side calls send() first and then
 * answered(), which reads the reply from the same descriptor. pushShowWindowEvent() supplies a
 * callback that moves the request onto SDL's event queue.
 */
#include "platform/backend/sdl/ShowWindowRequests.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
constexpr std::string_view kShown = "shown";

// False for an empty path or one that leaves no room for the terminating null: with a 108-byte
// sun_path, 107 bytes fit and 108 are refused.
bool addressOf(const std::filesystem::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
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
    // Registered once, on the first call from whichever thread comes first, so the pushing and the
    // receiving side compare the same number.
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
    // bind() fails on a path that already exists, so a leftover socket has to go first.
    removeStaleSocket(_path);
    _fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (_fd < 0) return;
    if (::bind(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(_fd);
        _fd = -1;
        return;
    }
    ::chmod(_path.c_str(), 0600);
    // Started last: listen() reads _fd and _stopPipe without a lock, so both must be set by now
    // and stay unchanged until the join.
    _thread = std::thread([this] { listen(); });
}

ShowWindowRequests::~ShowWindowRequests() {
    if (_thread.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(_stopPipe[1], &stop, 1);
        _thread.join();
    }
    // A descriptor still open here means this object bound the path; after a failed bind the path
    // is left alone.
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
        sockaddr_un sender{};
        socklen_t senderSize = sizeof sender;
        const ssize_t size = ::recvfrom(_fd, message, sizeof message, MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&sender), &senderSize);
        // Longer than either word, the buffer lets the size expose a wrong message: "shown"
        // arrives as 5 bytes, not 4, and is dropped. A failed read gives -1 and is dropped here
        // too.
        if (size != static_cast<ssize_t>(kShow.size()) || std::string_view(message, kShow.size()) != kShow) continue;
        if (_onShow) _onShow();
        // The answer never waits: a sender gone or not reading simply misses it.
        if (senderSize > sizeof(sa_family_t))
            ::sendto(_fd, kShown.data(), kShown.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&sender), senderSize);
    }
}

ShowWindowRequest::ShowWindowRequest(std::filesystem::path socketPath) : _path(std::move(socketPath)) {
    _fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (_fd < 0) return;
    // An address of its own in the abstract namespace, chosen by the system, which leaves
    // no file behind: the answer comes back there.
    sockaddr_un own{};
    own.sun_family = AF_UNIX;
    if (::bind(_fd, reinterpret_cast<const sockaddr*>(&own), sizeof(sa_family_t)) != 0) {
        ::close(_fd);
        _fd = -1;
    }
}

ShowWindowRequest::~ShowWindowRequest() {
    if (_fd >= 0) ::close(_fd);
}

ShowWindowRequest::Sent ShowWindowRequest::send() {
    sockaddr_un address;
    if (_fd < 0 || !addressOf(_path, address)) return Sent::NoListener;
    const ssize_t sent = ::sendto(_fd, kShow.data(), kShow.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent == static_cast<ssize_t>(kShow.size())) return Sent::Delivered;
    // A full queue shows as EAGAIN because the send does not block; any other error counts as
    // nobody listening.
    return errno == EAGAIN || errno == EWOULDBLOCK ? Sent::QueueFull : Sent::NoListener;
}

bool ShowWindowRequest::answered(std::chrono::milliseconds patience) {
    if (_fd < 0) return false;
    // A fixed deadline, so interruptions and unrelated datagrams do not lengthen the wait.
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUpAt - std::chrono::steady_clock::now());
        pollfd wait{_fd, POLLIN, 0};
        // Clamped at 0 because poll() takes a negative timeout as waiting forever; with 0 it still
        // picks up an answer that has already arrived.
        const int ready = ::poll(&wait, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char message[16];
        const ssize_t size = ::recv(_fd, message, sizeof message, MSG_DONTWAIT);
        if (size == static_cast<ssize_t>(kShown.size()) && std::string_view(message, kShown.size()) == kShown)
            return true;
    }
}

} // namespace platform::sdl
