/*
 * Keeps a list of picture rasters as plain text and turns it back into work for the prefetch. The
 * first line holds the window's width and height, and each further line a path, a width, a height
 * and 0 or 1 for cover. Reading is all or nothing: one bad line makes the whole text count as
 * unreadable, so startFirstFramePictures is given only lists that passed every check when they
 * come from there.
 */
#include "platform/backend/sdl/FirstFramePictures.h"

#include "platform/backend/sdl/PicturePrefetch.h"

#include <charconv>

namespace platform::sdl {
namespace {

// More than any first scene draws; a longer list is no list of ours.
constexpr std::size_t kMostRasters = 64;
constexpr int kLargestSide = 4096;

// The whole word must be the number: "12x" stops early and "99999999999" overflows an int, so both
// fail. "-5" does parse, and is left for inRange to refuse.
bool readNumber(std::string_view word, int& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc{} && end == word.data() + word.size();
}

bool inRange(int side) { return side >= 1 && side <= kLargestSide; }

// A plain relative path to an SVG file that stays inside the asset folder.
bool safePicturePath(std::string_view path) {
    if (path.empty() || path.size() > 200 || path.front() == '/' || !path.ends_with(".svg")) return false;
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and be
    // refused as control characters.
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
    // Compares whole path components, so "a/../b.svg" is refused while "a..b.svg" passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// Splits at spaces, and a run of them yields no empty words. The views point into `line`, whose
// text must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t next = line.find(' ', at);
        const std::size_t end = next == std::string_view::npos ? line.size() : next;
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::optional<PictureRaster> readRaster(std::string_view line) {
    const std::vector<std::string_view> parts = words(line);
    PictureRaster raster;
    // A path with a space in it would make more than four words and fail here.
    if (parts.size() != 4 || !safePicturePath(parts[0]) || !readNumber(parts[1], raster.width) ||
        !readNumber(parts[2], raster.height) || !inRange(raster.width) || !inRange(raster.height) ||
        (parts[3] != "0" && parts[3] != "1"))
        return std::nullopt;
    raster.path = std::string(parts[0]);
    raster.cover = parts[3] == "1";
    return raster;
}

} // namespace

// For example, "a.svg" at 64 by 32 with cover gives "a.svg@64x32c".
std::string pictureRasterKey(const std::string& path, int width, int height, bool cover) {
    return path + '@' + std::to_string(width) + 'x' + std::to_string(height) + (cover ? "c" : "");
}

std::string describeFirstFramePictures(const FirstFramePictures& pictures) {
    std::string text = std::to_string(pictures.windowWidth) + ' ' + std::to_string(pictures.windowHeight) + '\n';
    for (const PictureRaster& r : pictures.rasters)
        text += r.path + ' ' + std::to_string(r.width) + ' ' + std::to_string(r.height) + (r.cover ? " 1\n" : " 0\n");
    return text;
}

std::optional<FirstFramePictures> readFirstFramePictures(std::string_view text) {
    FirstFramePictures pictures;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt; // every line ends
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first) {
            const std::vector<std::string_view> size = words(line);
            if (size.size() != 2 || !readNumber(size[0], pictures.windowWidth) ||
                !readNumber(size[1], pictures.windowHeight) || !inRange(pictures.windowWidth) ||
                !inRange(pictures.windowHeight))
                return std::nullopt;
            first = false;
            continue;
        }
        std::optional<PictureRaster> raster = readRaster(line);
        // The 65th raster refuses the whole text instead of cutting the list short.
        if (!raster || pictures.rasters.size() >= kMostRasters) return std::nullopt;
        pictures.rasters.push_back(std::move(*raster));
    }
    // Only an empty text gets here without a size line; a size line alone is a valid, empty list.
    if (first) return std::nullopt;
    return pictures;
}

// The window size is not looked at here; comparing it is left to the caller.
void startFirstFramePictures(const FirstFramePictures& pictures, const std::filesystem::path& assetDir,
                             PicturePrefetch& prefetch) {
    for (const PictureRaster& r : pictures.rasters)
        prefetch.startFile(pictureRasterKey(r.path, r.width, r.height, r.cover), assetDir / r.path, r.width, r.height,
                           r.cover);
}

} // namespace platform::sdl
