#pragma once
// PicturePrefetch: SVG pictures rasterized on worker threads ahead of the draw that needs
// them (the first scene's large pictures, while the scene is being built), each handed
// once to the renderer, which makes its texture on the main thread. A picture never
// asked for stays until the prefetch dies. Owned by SdlRenderer; main thread only (each
// worker rasterizes its own copy of the source and hands the surface back in a future).
#include <filesystem>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace platform::sdl {

// The SVG source rasterized at width x height pixels, stretched or (cover) cropped to that
// aspect; null when it cannot be. Any thread.
SDL_Surface* rasterizeSvg(const std::string& source, int width, int height, bool cover = false);

class PicturePrefetch {
public:
    PicturePrefetch() = default;
    ~PicturePrefetch(); // waits for running workers and frees what nobody took
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Starts rasterizing unless `key` is already on its way.
    void start(const std::string& key, std::string source, int width, int height, bool cover = false);
    // As start, the worker reading the SVG file itself (a missing or damaged one gives null).
    void startFile(const std::string& key, std::filesystem::path file, int width, int height, bool cover);
    // Takes over what `other` started; a key already on its way here keeps this one's.
    void adopt(PicturePrefetch&& other);
    // The keys started and not taken yet.
    std::vector<std::string> keys() const;
    // False when nothing was started for `key`; else waits for its worker and gives the
    // surface (null if rasterizing failed) to the caller, who frees it.
    bool take(const std::string& key, SDL_Surface*& surface);
    // Whether `key` was started and its worker is done, so take would not wait.
    bool ready(const std::string& key) const;
    bool started(const std::string& key) const { return _pending.count(key) != 0; }

private:
    std::unordered_map<std::string, std::future<SDL_Surface*>> _pending;
};

} // namespace platform::sdl
