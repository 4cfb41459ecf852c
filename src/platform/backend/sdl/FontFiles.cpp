#include "platform/backend/sdl/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string_view>

namespace platform::sdl {
namespace {

constexpr std::string_view kFamily = "DejaVu Sans";

// Fontconfig always answers with its best match; only a DejaVu Sans file is ours. A
// configuration of our own, dropped after the look-up, leaves no fontconfig state behind.
std::string fromFontconfig(bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily.data()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    int weight = 0;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
        kFamily == reinterpret_cast<const char*>(family) && (weight >= FC_WEIGHT_BOLD) == bold)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

} // namespace

std::string findGameFontFile(bool bold) {
    // Where Debian's fonts-dejavu-core puts them: found without starting fontconfig, which
    // reads its whole configuration and font cache first (a few milliseconds at start-up).
    const std::string known = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                   : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code error;
    if (std::filesystem::is_regular_file(known, error)) return known;
    return fromFontconfig(bold);
}

} // namespace platform::sdl
