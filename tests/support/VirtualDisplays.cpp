/*
 * Brings up X and Wayland servers as child processes, waits until each can be used, and finds
 * windows by parsing what xwininfo and xprop print. VirtualX starts Xvfb, reads the display number
 * it reports and adds openbox on request; Weston then runs as a client of that display, so the
 * VirtualX should outlive it. A failed start leaves a message in _problem and started() false. The
 * waiting loops stop at a deadline, so a server that hangs does not hold them forever.
 */
#include "support/VirtualDisplays.h"

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr double kServerPatienceSeconds = 30; // a loaded machine starts servers slowly

std::vector<std::string> basicEnvironment() { return inheritedEnvironment({"PATH", "HOME", "LANG"}); }

// The number Xvfb writes on its -displayfd pipe once it accepts clients.
std::string readDisplayNumber(int fd) {
    std::string text;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(kServerPatienceSeconds);
    while (std::chrono::steady_clock::now() < giveUpAt) {
        pollfd watch{fd, POLLIN, 0};
        if (::poll(&watch, 1, 100) != 1) continue;
        char buffer[32];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // End of file: Xvfb ended without completing a line. That shows here only because the
        // constructor closed its own copy of the write end.
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The number may come in pieces; only a newline completes it, so 12 is not taken for 1.
        if (text.find('\n') != std::string::npos) return text.substr(0, text.find('\n'));
    }
    return {};
}

bool waitFor(const std::function<bool()>& ready, double seconds) {
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < giveUpAt) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

// On a loaded machine openbox can fail to open a display that has only just come up, and
// then it exits; it is started again until it manages windows or the patience runs out.
bool VirtualX::startWindowManager(const std::string& display, const std::filesystem::path& folder) {
    std::vector<std::string> env = basicEnvironment();
    env.push_back("DISPLAY=" + display);
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(kServerPatienceSeconds);
    while (std::chrono::steady_clock::now() < giveUpAt) {
        if (!_server->running()) {
            _problem = "Xvfb stopped before openbox could start: " + _server->output();
            return false;
        }
        _windowManager = std::make_unique<ChildProcess>("openbox", std::vector<std::string>{}, env, folder / "openbox.log");
        // A window manager announces itself on the root window once it manages windows.
        while (std::chrono::steady_clock::now() < giveUpAt && _windowManager->running()) {
            // xprop can exit with 0 though the property is absent, so the text has to be checked
            // too.
            const CommandResult r = runCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, env, 10);
            if (r.status == 0 && r.output.find("window id") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    _problem = "openbox did not start: " + (_windowManager ? _windowManager->output() : std::string());
    return false;
}

VirtualX::VirtualX(const std::filesystem::path& folder, int width, int height, bool windowManager) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        _problem = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Xvfb gets the pipe by number in its arguments, so it must inherit the write end under that
    // same number.
    _server = std::make_unique<ChildProcess>(
        "Xvfb", std::vector<std::string>{"-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
        basicEnvironment(), folder / "xvfb.log", std::vector<int>{pipeFds[1]});
    ::close(pipeFds[1]);
    const std::string number = _server->started() ? readDisplayNumber(pipeFds[0]) : std::string();
    ::close(pipeFds[0]);
    if (number.empty()) {
        _problem = "Xvfb did not start: " + _server->output();
        return;
    }
    const std::string display = ":" + number;
    if (windowManager && !startWindowManager(display, folder)) return;
    // started() tests this string, so it is set last: a window manager that failed to start leaves
    // it empty.
    _display = display;
}

VirtualX::~VirtualX() {
    if (_windowManager) _windowManager->stop(5);
    if (_server) _server->stop(5);
}

Weston::Weston(const VirtualX& x, const std::filesystem::path& folder, int width, int height, int scale) {
    // Clients find the compositor's socket in this folder; XDG rules want it open to its owner
    // only, hence mode 0700.
    _runtime = folder / "runtime";
    std::filesystem::create_directories(_runtime);
    ::chmod(_runtime.c_str(), 0700);
    _socket = "wayland-vornel";
    std::vector<std::string> env = basicEnvironment();
    env.push_back("DISPLAY=" + x.display());
    env.push_back("XDG_RUNTIME_DIR=" + _runtime.string());
    env.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    _compositor = std::make_unique<ChildProcess>(
        "weston",
        std::vector<std::string>{"--backend=x11-backend.so", "--use-pixman", "--no-config", "--socket=" + _socket,
                                 "--width=" + std::to_string(width), "--height=" + std::to_string(height),
                                 "--scale=" + std::to_string(scale)},
        env, folder / "weston.log");
    const std::filesystem::path socket = _runtime / _socket;
    // A compositor that exits also ends the wait, so failure is known early; the second running()
    // check then tells that case from a ready socket.
    _started = waitFor([&] { return std::filesystem::exists(socket) || !_compositor->running(); },
                       kServerPatienceSeconds) &&
               _compositor->running();
    if (!_started) _problem = "weston did not start: " + _compositor->output();
}

Weston::~Weston() {
    if (_compositor) _compositor->stop(5);
}

std::vector<std::string> Weston::clientEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + _runtime.string(), "WAYLAND_DISPLAY=" + _socket};
}

namespace {

std::vector<std::string> onDisplay(const std::string& display) {
    std::vector<std::string> env = basicEnvironment();
    env.push_back("DISPLAY=" + display);
    return env;
}

// From a line of `xwininfo -root -tree`: 0x800002 "Vornel": ("vornel" "vornel")  417x743+1+20  +474+20
std::optional<XWindowGeometry> parseTreeLine(const std::string& line, const std::string& title) {
    // The quotes and colon pin the match to the title: in the sample line, the class "vornel" has
    // no colon after it.
    const std::size_t named = line.find("\"" + title + "\":");
    if (named == std::string::npos) return std::nullopt;
    XWindowGeometry g;
    std::istringstream in(line);
    in >> g.id;
    // Starts after the bracket that closes the class names, so that a digit in a title such as
    // "Level 2" is not taken for the width.
    const std::size_t size = line.find_first_of("0123456789", line.find(')', named));
    if (size == std::string::npos) return std::nullopt;
    int relX = 0, relY = 0;
    char x1 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    std::istringstream geometry(line.substr(size));
    // The sample reads as width 417, height 743, relative offset 1 and 20, then screen position
    // 474 and 20; the relative offset is dropped.
    if (!(geometry >> g.width >> x1 >> g.height >> p1 >> relX >> p2 >> relY >> p3 >> g.x >> p4 >> g.y)) return std::nullopt;
    // A minus as separator negates: -5 gives -5, and +-5 does so already, since the number carries
    // its own sign.
    if (p3 == '-') g.x = -g.x;
    if (p4 == '-') g.y = -g.y;
    return g;
}

// _NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5 (left, right, top, bottom)
bool readFrame(const std::string& display, XWindowGeometry& g) {
    const CommandResult r = runCommand({"xprop", "-id", g.id, "_NET_FRAME_EXTENTS"}, onDisplay(display), 10);
    const std::size_t equals = r.output.find('=');
    // No equals sign means xprop printed no value for the property, so the caller looks again.
    if (r.status != 0 || equals == std::string::npos) return false;
    std::string values = r.output.substr(equals + 1);
    for (char& c : values)
        if (c == ',') c = ' ';
    std::istringstream in(values);
    return static_cast<bool>(in >> g.frameLeft >> g.frameRight >> g.frameTop >> g.frameBottom);
}

// Compares position, size and the left and top frame widths; the id and the other two frame sides
// play no part.
bool sameGeometry(const XWindowGeometry& a, const XWindowGeometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.frameTop == b.frameTop &&
           a.frameLeft == b.frameLeft;
}

} // namespace

std::optional<XWindowGeometry> findXWindow(const std::string& display, const std::string& title, bool framed,
                                           double seconds) {
    std::optional<XWindowGeometry> last;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < giveUpAt) {
        const CommandResult tree = runCommand({"xwininfo", "-root", "-tree"}, onDisplay(display), 10);
        std::optional<XWindowGeometry> now;
        std::istringstream lines(tree.output);
        for (std::string line; std::getline(lines, line) && !now;) now = parseTreeLine(line, title);
        // The frame can arrive after the window; until it can be read, this look counts as not
        // found.
        if (now && framed && !readFrame(display, *now)) now.reset();
        // Settled: the same in two looks a moment apart.
        if (now && last && sameGeometry(*now, *last)) return now;
        // Storing an empty look too means that the two equal looks must be consecutive. They are
        // at least 300 ms apart, so a limit of 0.3 seconds or less finds nothing.
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return std::nullopt;
}

// Keeps the order given; an empty result means that none is missing.
std::vector<std::string> missingPrograms(const std::vector<std::string>& programs) {
    std::vector<std::string> missing;
    for (const std::string& p : programs)
        if (!onPath(p)) missing.push_back(p);
    return missing;
}

} // namespace testsupport
