#include "platform/services/PortalAppearance.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/services/PortalSettings.h"

#include <cerrno>
#include <chrono>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {
namespace {

// Long enough for a running portal on a loaded machine, short enough that a hung one
// costs the start next to nothing.
constexpr int kReadAllTimeoutMs = 3000;
constexpr auto kFirstAnswerWait = std::chrono::milliseconds(400);

std::uint32_t pack(AppearancePreference p) {
    return static_cast<std::uint32_t>(p.colorScheme) | (p.highContrast ? 4u : 0u) | (p.reducedMotion ? 8u : 0u);
}

AppearancePreference unpack(std::uint32_t bits) {
    AppearancePreference p;
    p.colorScheme = static_cast<ColorScheme>(bits & 3u);
    p.highContrast = (bits & 4u) != 0;
    p.reducedMotion = (bits & 8u) != 0;
    return p;
}

} // namespace

PortalAppearance::PortalAppearance(std::optional<std::string> busAddress) {
    if (!busAddress) return;
    _stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_stopFd < 0) return;
    _reader = std::thread([this, address = std::move(*busAddress)] { read(address); });
    const auto giveUpAt = std::chrono::steady_clock::now() + kFirstAnswerWait;
    while (!_firstReadDone.load() && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

PortalAppearance::~PortalAppearance() {
    watch({});
    if (_reader.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(_stopFd, &one, sizeof one);
        _reader.join();
    }
    if (_stopFd >= 0) ::close(_stopFd);
}

AppearancePreference PortalAppearance::preference() const { return unpack(_packed.load()); }

void PortalAppearance::watch(std::function<void()> onChange) {
    std::lock_guard lock(_handOver);
    _watching = static_cast<bool>(onChange);
    _onChange = _watching ? std::make_shared<std::function<void()>>(std::move(onChange)) : nullptr;
}

void PortalAppearance::publish(AppearancePreference preference) {
    const std::uint32_t bits = pack(preference);
    if (_packed.exchange(bits) == bits) return;
    std::lock_guard lock(_handOver);
    if (!_watching) return;
    // Runs on the main thread, where the watcher is replaced: one replaced (or this reader
    // gone) before it runs is not called.
    MainThreadQueue::post([weak = std::weak_ptr(_onChange)] {
        if (auto onChange = weak.lock()) (*onChange)();
    });
}

void PortalAppearance::read(std::string address) {
    std::unique_ptr<PortalSettings> portal = PortalSettings::connect(address);
    PortalLookKeys keys;
    const bool answered = portal && portal->readAll(keys, kReadAllTimeoutMs);
    if (answered) {
        _packed = pack(keys.preference());
        _answered = true;
    }
    _firstReadDone = true;
    if (!portal) return;
    pollfd waits[2] = {{portal->fileDescriptor(), POLLIN, 0}, {_stopFd, POLLIN, 0}};
    // What came in with the first answer is already read off the socket: take it first.
    while (portal->takeChanges(keys)) {
        publish(keys.preference());
        int ready = 0;
        do ready = ::poll(waits, 2, -1);
        while (ready < 0 && errno == EINTR);
        if (ready < 0 || waits[1].revents != 0) return;
    }
}

} // namespace platform
