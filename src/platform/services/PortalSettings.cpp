/*
 * Talks to the desktop's settings portal over a private D-Bus connection and gathers the raw
 * values in a PortalLookKeys that the caller keeps. connect() yields a registered connection,
 * readAll() subscribes to changes and fetches the starting values, and takeChanges() then applies
 * later signals to the same keys. Replies and signals both end in applyKey, so a value is judged
 * the same way on either path. PortalLookKeys::preference() turns the raw numbers into the game's
 * own settings.
 */
#include "platform/services/PortalSettings.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
// This namespace and the next are both requested in readAll and matched in applyKey; a further one
// has to be added in both places to be read.
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kGnomeInterface = "org.gnome.desktop.interface";

// Frees a libdbus error on every way out.
struct BusError {
    DBusError error;
    BusError() { dbus_error_init(&error); }
    ~BusError() { dbus_error_free(&error); }
    // A copy would hold the same message strings, and both destructors would free them.
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
};

// Drops the one reference a Message holds. unique_ptr skips the deleter for null, so a failed call
// or an empty queue needs no check here.
struct MessageDone {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, MessageDone>;

// Some portals wrap a value in a second variant: look through every layer.
DBusMessageIter unwrapped(DBusMessageIter value) {
    // A variant holding a variant holding uint32 1 takes two rounds and leaves the cursor on the
    // number.
    while (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_VARIANT) {
        DBusMessageIter inner;
        dbus_message_iter_recurse(&value, &inner);
        value = inner;
    }
    return value;
}

// Takes uint32, or int32 when it is not negative: int32 1 gives 1, int32 -1 gives nothing.
// applyKey assigns the result as it is, so an empty one unsets the key.
std::optional<std::uint32_t> readNumber(DBusMessageIter value) {
    value = unwrapped(value);
    const int type = dbus_message_iter_get_arg_type(&value);
    if (type == DBUS_TYPE_UINT32) {
        dbus_uint32_t n = 0;
        dbus_message_iter_get_basic(&value, &n);
        return n;
    }
    if (type == DBUS_TYPE_INT32) {
        dbus_int32_t n = 0;
        dbus_message_iter_get_basic(&value, &n);
        if (n >= 0) return static_cast<std::uint32_t>(n);
    }
    return std::nullopt;
}

std::optional<bool> readFlag(DBusMessageIter value) {
    value = unwrapped(value);
    if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_BOOLEAN) return std::nullopt;
    // libdbus writes a four-byte dbus_bool_t, so the target cannot be a C++ bool.
    dbus_bool_t b = FALSE;
    dbus_message_iter_get_basic(&value, &b);
    return b != FALSE;
}

// One key's value; keys the game does not read, and values of another type, are skipped.
void applyKey(PortalLookKeys& keys, const char* space, const char* key, DBusMessageIter value) {
    // Namespace and key must both match: a "color-scheme" under the GNOME namespace is ignored.
    if (std::strcmp(space, kAppearance) == 0) {
        if (std::strcmp(key, "color-scheme") == 0) keys.colorScheme = readNumber(value);
        else if (std::strcmp(key, "contrast") == 0) keys.contrast = readNumber(value);
        else if (std::strcmp(key, "reduced-motion") == 0) keys.reducedMotion = readNumber(value);
    } else if (std::strcmp(space, kGnomeInterface) == 0 && std::strcmp(key, "enable-animations") == 0) {
        keys.enableAnimations = readFlag(value);
    }
}

// The returned text lies inside the message and is valid only while that message lives. The cursor
// does not move; callers step to the next argument themselves.
const char* readString(DBusMessageIter& it) {
    if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) return nullptr;
    const char* s = nullptr;
    dbus_message_iter_get_basic(&it, &s);
    return s;
}

// a{sv}: the keys of one namespace.
void applyNamespace(PortalLookKeys& keys, const char* space, DBusMessageIter dict) {
    for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&dict, &entry);
        const char* key = readString(entry);
        // The step moves from the key to its value. A malformed entry is skipped alone, since
        // continue still advances the outer cursor.
        if (!key || !dbus_message_iter_next(&entry)) continue;
        applyKey(keys, space, key, entry);
    }
}

// ReadAll's answer, a{sa{sv}}: namespace -> key -> value.
void applyReadAll(PortalLookKeys& keys, DBusMessage* reply) {
    DBusMessageIter top;
    if (!dbus_message_iter_init(reply, &top) || dbus_message_iter_get_arg_type(&top) != DBUS_TYPE_ARRAY) return;
    DBusMessageIter spaces;
    dbus_message_iter_recurse(&top, &spaces);
    for (; dbus_message_iter_get_arg_type(&spaces) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&spaces)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&spaces, &entry);
        const char* space = readString(entry);
        if (!space || !dbus_message_iter_next(&entry)) continue;
        // libdbus allows recursing only into containers, so the type is checked before the
        // dictionary is opened.
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_ARRAY) continue;
        DBusMessageIter dict;
        dbus_message_iter_recurse(&entry, &dict);
        applyNamespace(keys, space, dict);
    }
}

// SettingChanged(s namespace, s key, v value).
void applySettingChanged(PortalLookKeys& keys, DBusMessage* signal) {
    DBusMessageIter it;
    if (!dbus_message_iter_init(signal, &it)) return;
    const char* space = readString(it);
    if (!space || !dbus_message_iter_next(&it)) return;
    const char* key = readString(it);
    if (!key || !dbus_message_iter_next(&it)) return;
    applyKey(keys, space, key, it);
}

} // namespace

// An unset optional equals no number, so a missing colorScheme, 0 and 7 all leave the default.
// Likewise enableAnimations == false needs a value that was really sent: with neither motion key
// known, motion is not reduced. A reducedMotion of 0 beats enableAnimations false.
AppearancePreference PortalLookKeys::preference() const {
    AppearancePreference p;
    if (colorScheme == 1u) p.colorScheme = ColorScheme::Dark;
    else if (colorScheme == 2u) p.colorScheme = ColorScheme::Light;
    p.highContrast = contrast == 1u;
    // The portal's own key wins; GNOME's switch answers for portals that lack it.
    if (reducedMotion) p.reducedMotion = *reducedMotion == 1u;
    else p.reducedMotion = enableAnimations == false;
    return p;
}

std::unique_ptr<PortalSettings> PortalSettings::connect(const std::string& address) {
    BusError error;
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error.error);
    if (!connection) return nullptr;
    // A bus that goes away ends the reading, never the game.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    // The bus accepts no other message before this greeting, so it has to precede the match rule
    // and the method call.
    if (!dbus_bus_register(connection, &error.error)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<PortalSettings>(new PortalSettings(connection));
}

// libdbus wants a private connection closed before its last reference is dropped.
PortalSettings::~PortalSettings() {
    dbus_connection_close(_connection);
    dbus_connection_unref(_connection);
}

bool PortalSettings::readAll(PortalLookKeys& keys, int timeoutMs) {
    BusError error;
    const std::string rule = std::string("type='signal',sender='") + kPortalName + "',path='" + kPortalPath +
                             "',interface='" + kSettings + "',member='SettingChanged'";
    // Passing an error makes this call wait for the bus's answer, so the subscription stands
    // before ReadAll is sent.
    dbus_bus_add_match(_connection, rule.c_str(), &error.error);
    if (dbus_error_is_set(&error.error)) return false;

    Message call(dbus_message_new_method_call(kPortalName, kPortalPath, kSettings, "ReadAll"));
    if (!call) return false;
    const char* spaces[] = {kAppearance, kGnomeInterface};
    // libdbus wants the address of a pointer to the first element, which the array itself cannot
    // give. The count 2 below must match the array.
    const char** spacesArg = spaces;
    if (!dbus_message_append_args(call.get(), DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &spacesArg, 2, DBUS_TYPE_INVALID))
        return false;
    // No portal running is an answer too: the bus must not start one for a game.
    dbus_message_set_auto_start(call.get(), FALSE);
    // Signals arriving during this wait stay in the connection's queue, already off the socket.
    // Call takeChanges once before waiting on the descriptor, or they sit there until more data
    // comes.
    Message reply(dbus_connection_send_with_reply_and_block(_connection, call.get(), timeoutMs, &error.error));
    // Timeouts and error replies both come back as null, and keys is left untouched.
    if (!reply) return false;
    applyReadAll(keys, reply.get());
    return true;
}

// The connection keeps ownership of the descriptor, so callers must not close it; -1 means there
// is none.
int PortalSettings::fileDescriptor() const {
    int fd = -1;
    if (!dbus_connection_get_unix_fd(_connection, &fd)) return -1;
    return fd;
}

bool PortalSettings::takeChanges(PortalLookKeys& keys) {
    dbus_connection_read_write(_connection, 0);
    // Each round owns one message and releases it at its end. libdbus queues its own Disconnected
    // signal behind what arrived earlier, so those last changes are still applied before false is
    // returned.
    while (Message message{dbus_connection_pop_message(_connection)}) {
        if (dbus_message_is_signal(message.get(), kSettings, "SettingChanged"))
            applySettingChanged(keys, message.get());
        else if (dbus_message_is_signal(message.get(), DBUS_INTERFACE_LOCAL, "Disconnected"))
            return false;
    }
    // Disconnected is popped only once; this check keeps later calls answering false.
    return dbus_connection_get_is_connected(_connection) != FALSE;
}

std::optional<std::string> sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return std::nullopt;
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    // With an error code, a path that cannot be examined counts as no socket instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_socket(socket, error)) return std::nullopt;
    // XDG_RUNTIME_DIR "/run/user/1000" gives "unix:path=/run/user/1000/bus".
    return "unix:path=" + socket.string();
}

} // namespace platform
