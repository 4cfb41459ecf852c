/*
 * Owns SDL textures by key and counts their bytes, so that the longest unused can be dropped once
 * a budget is passed. A find or insert stamps the entry with the current frame, and trim goes by
 * these stamps. An entry may hold a null texture, which counts as no bytes and outlasts trim.
 */
#include "platform/backend/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform::sdl {
namespace {
std::size_t bytesOf(const CachedTexture& t) {
    return static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
}
} // namespace

std::size_t SdlTextureCache::budgetForWindow(int width, int height) {
    // A negative side counts as zero, which leaves the kFewestBytes floor.
    const std::size_t window = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
    return std::max(kFewestBytes, kWindowsOfTextures * window);
}

SdlTextureCache::~SdlTextureCache() { clear(); }

CachedTexture* SdlTextureCache::find(const std::string& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    it->second.lastUsedFrame = _frame;
    return &it->second;
}

CachedTexture& SdlTextureCache::insert(const std::string& key, SDL_Texture* texture, int width, int height) {
    auto [it, fresh] = _entries.try_emplace(key);
    if (!fresh) {
        // The old size must come off the total before the entry is overwritten below.
        _bytes -= bytesOf(it->second);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    }
    it->second = CachedTexture{texture, texture ? width : 0, texture ? height : 0, _frame};
    _bytes += bytesOf(it->second);
    if (texture) ++_made;
    return it->second;
}

// Drops the oldest stamps first until the budget is met; textures used in the current frame stay,
// so the total can remain above it.
void SdlTextureCache::trim() {
    if (_bytes <= _budget) return;
    std::vector<std::pair<std::uint64_t, const std::string*>> byAge;
    byAge.reserve(_entries.size());
    for (auto& [key, entry] : _entries)
        if (entry.lastUsedFrame < _frame && entry.texture) byAge.emplace_back(entry.lastUsedFrame, &key);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [frame, key] : byAge) {
        if (_bytes <= _budget) break;
        auto it = _entries.find(*key);
        _bytes -= bytesOf(it->second);
        SDL_DestroyTexture(it->second.texture);
        _entries.erase(it);
    }
}

void SdlTextureCache::clear() {
    for (auto& [key, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    _entries.clear();
    _bytes = 0;
}

} // namespace platform::sdl
