/*
 * Turns SVG text or files into pixel surfaces on worker threads, holding one future per key until
 * somebody collects it. start and startFile add entries, ready looks at one without waiting, and
 * take removes it and passes the surface on. The map has no lock, so calls on one object belong on
 * one thread; a worker touches only what its lambda captured.
 */
#include "platform/backend/sdl/PicturePrefetch.h"

#include "platform/core/FileText.h"
#include "platform/drawing/SvgSize.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

namespace platform::sdl {

SDL_Surface* rasterizeSvg(const std::string& source, int width, int height, bool cover) {
    const std::string sized = drawing::svgWithPixelSize(source, width, height, cover);
    if (sized.empty()) return nullptr;
    // The stream reads the string's own bytes without copying them, so `sized` has to outlive the
    // load.
    SDL_RWops* in = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    if (!in) return nullptr;
    SDL_Surface* surface = IMG_LoadSVG_RW(in);
    SDL_RWclose(in);
    return surface;
}

PicturePrefetch::~PicturePrefetch() {
    // get is allowed only on a future that still has its result, which is why adopt erases the
    // entries it emptied.
    for (auto& [key, pending] : _pending)
        if (SDL_Surface* surface = pending.get()) SDL_FreeSurface(surface);
}

void PicturePrefetch::start(const std::string& key, std::string source, int width, int height, bool cover) {
    if (_pending.count(key)) return;
    // The async policy forces a real thread. Left to the default, the work could be deferred until
    // get, and ready would then never report it done.
    _pending.emplace(key, std::async(std::launch::async, [source = std::move(source), width, height, cover] {
                         return rasterizeSvg(source, width, height, cover);
                     }));
}

void PicturePrefetch::startFile(const std::string& key, std::filesystem::path file, int width, int height,
                                bool cover) {
    if (_pending.count(key)) return;
    _pending.emplace(key, std::async(std::launch::async, [file = std::move(file), width, height, cover] {
                         const std::optional<std::string> text = readFileText(file);
                         // An unreadable file and a text that fails isWholeSvg both end as a null
                         // surface, which take still hands over with true.
                         return text && drawing::isWholeSvg(*text) ? rasterizeSvg(*text, width, height, cover) : nullptr;
                     }));
}

void PicturePrefetch::adopt(PicturePrefetch&& other) {
    for (auto& [key, pending] : other._pending)
        if (!_pending.count(key)) _pending.emplace(key, std::move(pending));
    // Whatever stayed (keys already here) is freed as `other` dies.
    std::erase_if(other._pending, [](const auto& entry) { return !entry.second.valid(); });
}

std::vector<std::string> PicturePrefetch::keys() const {
    std::vector<std::string> out;
    out.reserve(_pending.size());
    for (const auto& [key, pending] : _pending) out.push_back(key);
    return out;
}

bool PicturePrefetch::take(const std::string& key, SDL_Surface*& surface) {
    auto it = _pending.find(key);
    if (it == _pending.end()) return false;
    // get uses the future up, so the entry goes at once; the key can then be started afresh.
    surface = it->second.get();
    _pending.erase(it);
    return true;
}

bool PicturePrefetch::ready(const std::string& key) const {
    auto it = _pending.find(key);
    return it != _pending.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace platform::sdl
