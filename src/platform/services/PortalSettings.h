#pragma once
// PortalSettings: one private connection to a session bus, and the XDG settings portal's
// keys of the desktop's look read over it (org.freedesktop.portal.Settings: the
// namespace "org.freedesktop.appearance", and GNOME's "enable-animations" for desktops
// whose portal has no "reduced-motion"). Owned by the thread that reads it; libdbus
// stays in this file pair.
#include "platform/services/Appearance.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct DBusConnection;

namespace platform {

// The keys as the desktop last said them; a key it never named stays unset.
struct PortalLookKeys {
    std::optional<std::uint32_t> colorScheme; // 0 no preference, 1 dark, 2 light
    std::optional<std::uint32_t> contrast;    // 0 normal, 1 high
    std::optional<std::uint32_t> reducedMotion; // 0 no preference, 1 reduced
    std::optional<bool> enableAnimations;
    AppearancePreference preference() const;
};

class PortalSettings {
  public:
    // Connects and registers on the bus at `address`; nullptr when there is none to reach.
    static std::unique_ptr<PortalSettings> connect(const std::string& address);
    ~PortalSettings();
    PortalSettings(const PortalSettings&) = delete;
    PortalSettings& operator=(const PortalSettings&) = delete;

    // Asks the portal for every key at once, after subscribing to its changes so none
    // slips between. False when no portal answered within `timeoutMs`.
    bool readAll(PortalLookKeys& keys, int timeoutMs);
    // The socket to wait on for what the bus sends.
    int fileDescriptor() const;
    // Reads what the bus sent without blocking and applies each change of a key to
    // `keys`. False once the bus has gone away.
    bool takeChanges(PortalLookKeys& keys);

  private:
    explicit PortalSettings(DBusConnection* connection) : _connection(connection) {}
    DBusConnection* _connection;
};

// The session bus the desktop started for this login: DBUS_SESSION_BUS_ADDRESS, else the
// usual socket in XDG_RUNTIME_DIR. Never starts a bus of its own.
std::optional<std::string> sessionBusAddress();

} // namespace platform
