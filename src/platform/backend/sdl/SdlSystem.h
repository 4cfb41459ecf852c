#pragma once
// Desktop system services through SDL: the clipboard and a message box. Main thread.
#include <string>

namespace platform::sdl {

bool setClipboardText(const std::string& text);
// A small window with `text` and an OK button, shown before (or without) the game's window,
// from a child process that ends with this one (no box left behind by a SIGTERM). False
// when no window system can show one. Called before any other thread runs.
bool showMessageBox(const std::string& title, const std::string& text);

} // namespace platform::sdl
