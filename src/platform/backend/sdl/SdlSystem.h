#pragma once
// Desktop system services through SDL: the clipboard and the default URL handler. Main thread.
#include <string>

namespace platform::sdl {

bool setClipboardText(const std::string& text);
bool openUrl(const std::string& url);

} // namespace platform::sdl
