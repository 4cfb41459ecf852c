#pragma once
// PortalAppearance: the desktop's look as its XDG settings portal tells it, read on a
// thread of its own so the game never waits on the bus. It asks once at start (waiting a
// moment for the first answer, so the first frame already has the desktop's colours),
// then follows the portal's change signal; each change reaches the watcher on the main
// thread. With no session bus or no portal it keeps the defaults and says nothing.
// Owned by Services; created, asked and destroyed on the main thread.
#include "platform/services/Appearance.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class PortalAppearance : public Appearance {
  public:
    // `busAddress`: the session bus to read, none for a desktop without one.
    explicit PortalAppearance(std::optional<std::string> busAddress);
    ~PortalAppearance() override;
    PortalAppearance(const PortalAppearance&) = delete;
    PortalAppearance& operator=(const PortalAppearance&) = delete;

    AppearancePreference preference() const override;
    void watch(std::function<void()> onChange) override;
    // Whether a portal answered (false until it did, or when there is none).
    bool portalAnswered() const { return _answered.load(); }

  private:
    void read(std::string address);
    void publish(AppearancePreference preference);

    std::atomic<std::uint32_t> _packed{0};
    std::atomic<bool> _answered{false};
    std::atomic<bool> _firstReadDone{false};
    int _stopFd = -1; // an eventfd: written once to end the reading thread
    // Held while the reader hands a change to the main thread and while the watcher is
    // replaced, so no change is posted once the watcher (and the engine) may be gone.
    std::mutex _handOver;
    std::atomic<bool> _watching{false};
    // Replaced on the main thread; the reader only copies a weak link to it, under _handOver.
    std::shared_ptr<std::function<void()>> _onChange;
    std::thread _reader;
};

} // namespace platform
