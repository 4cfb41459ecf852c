#pragma once
// Opens a web page with the desktop's own opener (`xdg-open`, found on PATH), started as a
// process of its own with its input and output on /dev/null: a desktop without a browser
// answers with a failure, and whatever the opener prints never reaches the game's
// terminal. The URL is one argument of the program, never read by a shell. The answer
// comes on the main thread: false when the opener could not be started or exited with a
// failure; true when it exited cleanly, or is still running after `patienceSeconds` (it
// then keeps a browser in the foreground). SDL's own opener cannot serve: it answers
// before the opener has run, so a desktop without a browser looked like success. The exit
// is looked for once a frame through MainThreadQueue, so nothing waits. Main thread; needs
// a running engine.
#include <functional>
#include <string>

namespace platform {

using UrlOpened = std::function<void(bool opened)>;

inline constexpr double kUrlOpenerPatienceSeconds = 3.0;

void openWithDesktop(const std::string& url, UrlOpened done,
                     double patienceSeconds = kUrlOpenerPatienceSeconds);

} // namespace platform
