#pragma once
// FirstFramePictures: the SVG rasters a first frame drew and the window size it drew them
// at, as text the game keeps in its store. The next start at the same window size makes
// them on workers (PicturePrefetch) while SDL opens the window and the first scene is
// built, so its first frame waits for none of them. A text that does not read as one
// (damaged, edited) starts nothing; a picture named in it must be a relative path to an
// SVG file inside the asset folder. Any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

class PicturePrefetch;

struct PictureRaster {
    std::string path; // under the asset folder
    int width = 0, height = 0;
    bool cover = false;
    bool operator==(const PictureRaster&) const = default;
};

struct FirstFramePictures {
    int windowWidth = 0, windowHeight = 0;
    std::vector<PictureRaster> rasters;
};

// The key the renderer's cache and prefetch know this raster by.
std::string pictureRasterKey(const std::string& path, int width, int height, bool cover);

std::string describeFirstFramePictures(const FirstFramePictures& pictures);
std::optional<FirstFramePictures> readFirstFramePictures(std::string_view text);

// Starts each raster on a worker, which reads its picture under `assetDir` itself.
void startFirstFramePictures(const FirstFramePictures& pictures, const std::filesystem::path& assetDir,
                             PicturePrefetch& prefetch);

} // namespace platform::sdl
