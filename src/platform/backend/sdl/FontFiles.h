#pragma once
// Finds the game font's files on this machine: DejaVu Sans and DejaVu Sans Bold at the
// path Debian's fonts-dejavu-core installs them to, else through fontconfig. Returns an
// empty string when neither has the font; the caller says so. Main thread only
// (fontconfig is initialised on first use).
#include <functional>
#include <string>

namespace platform::sdl {

std::string findGameFontFile(bool bold);
// How a renderer finds the font's files; findGameFontFile but in tests.
using FontFileFinder = std::function<std::string(bool bold)>;

} // namespace platform::sdl
