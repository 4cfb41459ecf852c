/*
 * Starts a dbus-daemon from a generated configuration, then answers settings queries on it from a
 * background thread. PrivateSessionBus comes first: PortalStandIn connects to the address it reads
 * from the daemon, so the bus should outlive the portal. The test thread writes atomic values and
 * change bits; the serving thread answers calls from those values and turns the bits into signals.
 * Once that thread runs, it alone uses the connection until the destructor has joined it.
 */
#include "support/PortalStandIn.h"

#include <dbus/dbus.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";

struct KeyName {
    const char* space;
    const char* key;
    bool flag; // a boolean value, else uint32
};
// Indexed by PortalStandIn::Key, so the rows must keep the enum's order; a swapped row would send
// one key's value under another's name.
constexpr KeyName kKeys[PortalStandIn::KeyCount] = {
    {"org.freedesktop.appearance", "color-scheme", false},
    {"org.freedesktop.appearance", "contrast", false},
    {"org.freedesktop.appearance", "reduced-motion", false},
    {"org.gnome.desktop.interface", "enable-animations", true},
};

std::string busConfig(const std::filesystem::path& folder) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path=" +
           (folder / "bus").string() +
           "</listen><auth>EXTERNAL</auth>"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
}

// The first line the daemon writes on `fd`, waiting at most `seconds` as a hang guard.
std::string readLine(int fd, int seconds) {
    std::string line;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < giveUpAt) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char c = 0;
        // End of file means the daemon closed its end; a partial line is dropped and the caller
        // gets an empty string.
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

// D-Bus wraps a setting in a variant whose signature must match the value inside: 1 becomes
// boolean true for enable-animations and uint32 1 for color-scheme.
void appendValue(DBusMessageIter& into, const KeyName& name, std::int64_t value) {
    DBusMessageIter variant;
    if (name.flag) {
        // libdbus reads a boolean through a pointer to the 32-bit dbus_bool_t, so the address of a
        // C++ bool would not do.
        dbus_bool_t b = value != 0;
        dbus_message_iter_open_container(&into, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING, &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &b);
    } else {
        auto n = static_cast<dbus_uint32_t>(value);
        dbus_message_iter_open_container(&into, DBUS_TYPE_VARIANT, DBUS_TYPE_UINT32_AS_STRING, &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &n);
    }
    dbus_message_iter_close_container(&into, &variant);
}

} // namespace

PrivateSessionBus::PrivateSessionBus(const std::filesystem::path& folder) {
    const std::filesystem::path config = folder / "bus.conf";
    std::ofstream(config) << busConfig(folder);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on fd 3 loses close-on-exec and survives into the daemon, while the pipe's own
    // descriptors close there.
    posix_spawn_file_actions_adddup2(&actions, out[1], 3);
    // It complains of limits a test cannot raise; its address on fd 3 is all a test needs.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string configArg = "--config-file=" + config.string();
    // --nofork keeps the daemon under the spawned pid, which the destructor signals and waits for.
    std::vector<char*> argv = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                               const_cast<char*>("--nofork"), const_cast<char*>("--print-address=3"), nullptr};
    const int spawned = ::posix_spawnp(&_daemon, "dbus-daemon", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        _daemon = -1;
        ::close(out[0]);
        return;
    }
    // Our write end is closed by now, so a daemon that exits early ends the read at once rather
    // than after 30 seconds.
    _address = readLine(out[0], 30);
    ::close(out[0]);
}

PrivateSessionBus::~PrivateSessionBus() {
    // A pid of -1 given to kill would signal every process the user may signal.
    if (_daemon <= 0) return;
    ::kill(_daemon, SIGTERM);
    int status = 0;
    ::waitpid(_daemon, &status, 0);
}

PortalStandIn::PortalStandIn(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection may be closed here without touching one that libdbus shares with other
    // code in the process.
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    // Registering gives the connection its unique name and must precede the name request; without
    // queueing, a name already owned counts as failure.
    if (connection && dbus_bus_register(connection, &error) &&
        dbus_bus_request_name(connection, kPortalName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        dbus_connection_set_exit_on_disconnect(connection, FALSE);
        _connection = connection;
        _server = std::thread([this] { serve(); });
    } else if (connection) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
    dbus_error_free(&error);
}

PortalStandIn::~PortalStandIn() {
    // The thread must be joined before the connection goes. Its wait for input lasts at most 20
    // ms, so it soon sees the flag.
    _stop = true;
    if (_server.joinable()) _server.join();
    if (_connection) {
        dbus_connection_close(_connection);
        dbus_connection_unref(_connection);
    }
}

void PortalStandIn::change(Key key, std::int64_t value) {
    // Value first, bit second: a thread that sees the bit then reads the new value. Two changes of
    // one key before the next round give one signal with the later value.
    _values[key] = value;
    _toAnnounce |= 1u << key;
}

void PortalStandIn::answerReadAll(DBusMessage* call) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter top, spaces;
    dbus_message_iter_init_append(reply, &top);
    // The reply is a{sa{sv}}: namespace to key to variant. The call's arguments are not read, so
    // both namespaces go out, one without set keys as an empty dictionary.
    dbus_message_iter_open_container(&top, DBUS_TYPE_ARRAY, "{sa{sv}}", &spaces);
    for (const char* space : {"org.freedesktop.appearance", "org.gnome.desktop.interface"}) {
        DBusMessageIter spaceEntry, keys;
        dbus_message_iter_open_container(&spaces, DBUS_TYPE_DICT_ENTRY, nullptr, &spaceEntry);
        dbus_message_iter_append_basic(&spaceEntry, DBUS_TYPE_STRING, &space);
        dbus_message_iter_open_container(&spaceEntry, DBUS_TYPE_ARRAY, "{sv}", &keys);
        for (int k = 0; k < KeyCount; ++k) {
            // Loaded once, so the absence check and the value sent agree even if the test changes
            // the key meanwhile.
            const std::int64_t value = _values[k];
            if (value == kAbsent || std::strcmp(kKeys[k].space, space) != 0) continue;
            DBusMessageIter keyEntry;
            dbus_message_iter_open_container(&keys, DBUS_TYPE_DICT_ENTRY, nullptr, &keyEntry);
            dbus_message_iter_append_basic(&keyEntry, DBUS_TYPE_STRING, &kKeys[k].key);
            appendValue(keyEntry, kKeys[k], value);
            dbus_message_iter_close_container(&keys, &keyEntry);
        }
        dbus_message_iter_close_container(&spaceEntry, &keys);
        dbus_message_iter_close_container(&spaces, &spaceEntry);
    }
    dbus_message_iter_close_container(&top, &spaces);
    dbus_connection_send(_connection, reply, nullptr);
    dbus_message_unref(reply);
    ++_readAllCalls;
}

void PortalStandIn::announceChanges() {
    // Taking and clearing the bits in one step keeps a change made during the loop for the next
    // round.
    const unsigned announce = _toAnnounce.exchange(0);
    for (int k = 0; k < KeyCount; ++k) {
        if ((announce & (1u << k)) == 0) continue;
        DBusMessage* signal = dbus_message_new_signal(kPortalPath, kSettings, "SettingChanged");
        DBusMessageIter args;
        dbus_message_iter_init_append(signal, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &kKeys[k].space);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &kKeys[k].key);
        appendValue(args, kKeys[k], _values[k]);
        dbus_connection_send(_connection, signal, nullptr);
        dbus_message_unref(signal);
    }
}

void PortalStandIn::serve() {
    while (!_stop) {
        dbus_connection_read_write(_connection, 20);
        while (DBusMessage* message = dbus_connection_pop_message(_connection)) {
            if (dbus_message_is_method_call(message, kSettings, "ReadAll")) {
                answerReadAll(message);
            } else if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                // An error reply lets the caller fail at once instead of waiting for its timeout.
                DBusMessage* reply =
                    dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "the stand-in serves ReadAll only");
                dbus_connection_send(_connection, reply, nullptr);
                dbus_message_unref(reply);
            }
            dbus_message_unref(message);
        }
        announceChanges();
        dbus_connection_flush(_connection);
    }
}

} // namespace testsupport
