#pragma once
// A private session bus (dbus-daemon on a socket in a folder of the test's own) and a
// stand-in XDG settings portal on it that serves ReadAll for the desktop's look and sends
// SettingChanged when a test changes a key. Test harness only.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/types.h>

struct DBusConnection;
struct DBusMessage;

namespace testsupport {

class PrivateSessionBus {
  public:
    // Starts dbus-daemon listening in `folder`; address() is empty when it did not start.
    explicit PrivateSessionBus(const std::filesystem::path& folder);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const std::string& address() const { return _address; }

  private:
    pid_t _daemon = -1;
    std::string _address;
};

class PortalStandIn {
  public:
    // The keys it serves; a key set to kAbsent is not in its answers.
    enum Key { ColorScheme, Contrast, ReducedMotion, EnableAnimations, KeyCount };
    static constexpr std::int64_t kAbsent = -1;

    // Takes the portal's name on the bus at `address` and serves until destroyed.
    explicit PortalStandIn(const std::string& address);
    ~PortalStandIn();
    PortalStandIn(const PortalStandIn&) = delete;
    PortalStandIn& operator=(const PortalStandIn&) = delete;

    bool serving() const { return _connection != nullptr; }
    // Sets a key before the reader asks, without a signal.
    void preset(Key key, std::int64_t value) { _values[key] = value; }
    // Changes a key and has the portal announce it (from its own thread).
    void change(Key key, std::int64_t value);
    // How many ReadAll calls it has answered.
    int readAllCalls() const { return _readAllCalls.load(); }

  private:
    void serve();
    void answerReadAll(DBusMessage* call);
    void announceChanges();

    DBusConnection* _connection = nullptr;
    std::atomic<std::int64_t> _values[KeyCount] = {{kAbsent}, {kAbsent}, {kAbsent}, {kAbsent}};
    std::atomic<unsigned> _toAnnounce{0}; // one bit per key
    std::atomic<int> _readAllCalls{0};
    std::atomic<bool> _stop{false};
    std::thread _server;
};

} // namespace testsupport
