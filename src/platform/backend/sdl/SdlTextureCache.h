#pragma once
// SdlTextureCache: textures made from pictures and texts, by a key that names what was
// rasterized at which pixel size. Least recently used textures go once the cache holds
// more than its byte budget, never ones used in the current frame. The renderer sizes the
// budget by its window (budgetForWindow), since what a frame draws grows with it. Owns its textures and
// destroys them with itself, so it must die before the SDL renderer. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace platform::sdl {

struct CachedTexture {
    SDL_Texture* texture = nullptr; // null: making it failed, so it is not tried again
    int width = 0, height = 0;
    std::uint64_t lastUsedFrame = 0;
};

class SdlTextureCache {
public:
    // Room for this many windows' worth of pixels, and never less than kFewestBytes: a
    // frame's pictures and texts cover about one window and a half, and the screen left
    // behind is kept for going back to it.
    static constexpr std::size_t kWindowsOfTextures = 3;
    static constexpr std::size_t kFewestBytes = 8u << 20;
    static std::size_t budgetForWindow(int width, int height);

    explicit SdlTextureCache(std::size_t budgetBytes = kFewestBytes) : _budget(budgetBytes) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    void beginFrame() { ++_frame; }
    // Null when absent; a hit counts as a use in this frame.
    CachedTexture* find(const std::string& key);
    // Takes ownership of `texture` (may be null to remember a failure).
    CachedTexture& insert(const std::string& key, SDL_Texture* texture, int width, int height);
    // Goes down to `budget` at the next trim.
    void setBudget(std::size_t budgetBytes) { _budget = budgetBytes; }
    std::size_t budget() const { return _budget; }
    void trim();
    void clear();

    std::size_t size() const { return _entries.size(); }
    std::size_t bytes() const { return _bytes; }
    // How many textures were put in since the cache was made.
    std::uint64_t made() const { return _made; }

private:
    std::unordered_map<std::string, CachedTexture> _entries;
    std::size_t _budget;
    std::size_t _bytes = 0;
    std::uint64_t _frame = 1;
    std::uint64_t _made = 0;
};

} // namespace platform::sdl
