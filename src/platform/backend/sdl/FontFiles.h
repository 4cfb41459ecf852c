#pragma once
// Finds the game font's files on this machine: DejaVu Sans and DejaVu Sans Bold at the
// path Debian's fonts-dejavu-core installs them to, else through fontconfig. Returns an
// empty string when neither has the font. Main thread only (fontconfig is initialised
// on first use).
#include <string>

namespace platform::sdl {

std::string findGameFontFile(bool bold);

} // namespace platform::sdl
