#pragma once
// Real display servers for tests that run the game as a player does: an X server in
// memory (Xvfb, its number chosen by the server itself through -displayfd, so runs side by
// side never collide), with the openbox window manager when a test needs window frames,
// and weston on it as a Wayland compositor (its X11 back-end: a headless weston has no
// seat, which SDL 2.26 does not survive). Each is stopped when its object dies. Main
// thread of the test.
#include "support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class VirtualX {
  public:
    // `folder` holds the servers' logs. Check started() before use.
    VirtualX(const std::filesystem::path& folder, int width, int height, bool windowManager);
    ~VirtualX();
    bool started() const { return !_display.empty(); }
    const std::string& display() const { return _display; } // ":N"
    // What went wrong when it did not start.
    const std::string& problem() const { return _problem; }

  private:
    bool startWindowManager(const std::string& display, const std::filesystem::path& folder);
    std::unique_ptr<ChildProcess> _server, _windowManager;
    std::string _display, _problem;
};

class Weston {
  public:
    // A compositor of `width` x `height` points at `scale` in a window of `x`.
    Weston(const VirtualX& x, const std::filesystem::path& folder, int width, int height, int scale);
    ~Weston();
    bool started() const { return _started; }
    const std::string& problem() const { return _problem; }
    // What a Wayland client needs in its environment to reach this compositor.
    std::vector<std::string> clientEnvironment() const;

  private:
    std::unique_ptr<ChildProcess> _compositor;
    std::filesystem::path _runtime;
    std::string _socket;
    bool _started = false;
    std::string _problem;
};

// A top-level window of an X display as xwininfo and xprop see it: its own area on the
// screen and the frame its window manager put around it.
struct XWindowGeometry {
    std::string id;
    int x = 0, y = 0, width = 0, height = 0; // the window's own area, screen coordinates
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
};
// The window named `title`, once it is shown (with its frame, when `framed`); none when no
// such window appeared within `seconds`.
std::optional<XWindowGeometry> findXWindow(const std::string& display, const std::string& title, bool framed,
                                           double seconds);

// The programs these need; a test skips when one is missing.
std::vector<std::string> missingPrograms(const std::vector<std::string>& programs);

} // namespace testsupport
