#pragma once
// Desktop system services through SDL: the clipboard, the default URL handler and a message
// box. Main thread.
#include <string>

namespace platform::sdl {

bool setClipboardText(const std::string& text);
bool openUrl(const std::string& url);
// A small window with `text` and an OK button, shown before (or without) the game's window.
// False when no window system can show one.
bool showMessageBox(const std::string& title, const std::string& text);

} // namespace platform::sdl
