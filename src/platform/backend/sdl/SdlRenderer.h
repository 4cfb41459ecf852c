#pragma once
// SdlRenderer: the Renderer on an SDL_Renderer. Pictures are SVG files under the asset
// folder, rasterized (SDL2_image) at the pixel size they are drawn at and kept as textures
// by (path, pixel size); texts are drawn in DejaVu Sans (SDL2_ttf) white and tinted, kept
// by (string, size, bold, wrap); a number is drawn digit by digit from a texture per digit.
// A text only measured (textSize) is laid out without being drawn: it has no texture until
// it is drawn.
// A missing or damaged picture, and a missing font, are logged once and draw nothing.
// Frames are drawn into a kept target texture that is then copied to the screen, so a
// partial frame redraws only its regions over the last frame (the back buffer itself is
// not reliable after a present). SDL's software renderer on a window draws straight on the
// window's surface, which keeps its pixels between presents: there the surface is the
// kept frame, and a partial frame sends only its regions to the screen; turned pictures,
// and tinted ones at their own size, are drawn straight on it (SurfaceBlit). Elsewhere
// turned pictures are drawn from textures turned once per angle step (TurnedPictures), kept
// in the texture cache like the pictures themselves, and tinted ones from copies made
// once in their colour (TintedPictures), as scaled tinted ones are everywhere.
// Made and owned by SdlBackend over its SDL renderer, which outlives it; main thread only.
#include "platform/backend/sdl/FirstFramePictures.h"
#include "platform/backend/sdl/FontFiles.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/backend/sdl/SurfaceBlit.h"
#include "platform/drawing/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

class SdlRenderer final : public drawing::Renderer {
public:
    // An empty asset folder means the program's own (drawing::searchOwnAssetFolder).
    explicit SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir = {},
                         FontFileFinder findFontFile = findGameFontFile);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Color clear) override;
    bool beginPartialFrame(Color clear, const std::vector<Rect>& regions) override;
    Rect textBounds(const drawing::TextRun& run, const drawing::DrawQuad& box) override;
    std::optional<Vec2> textSize(const drawing::TextRun& run) override;
    void prepareSprite(const Sprite& sprite, const drawing::DrawQuad& quad) override;
    // Rasterized on a worker, and made a texture in the first frame after it is done.
    void keepReady(const Sprite& sprite, const drawing::DrawQuad& quad) override;
    void drawSprite(const Sprite& sprite, const drawing::DrawQuad& quad, Color tint) override;
    void drawText(const drawing::TextRun& run, const drawing::DrawQuad& box, Color color) override;
    // As one strip of triangles, mitred at the corners (a sharp corner is cut off at twice
    // the half width), so a see-through line is not darker where segments meet.
    void drawPolyline(const std::vector<Vec2>& points, float width, Color color) override;
    void pushClip(Rect screenPixels) override;
    void popClip() override;
    void endFrame() override;

    Vec2 outputSizePixels() const;
    const std::filesystem::path& assetDir() const { return _assetDir; }
    // The next endFrame keeps a copy of the frame (ARGB8888, rows top to bottom) before
    // presenting it, since a presented back buffer cannot be read back reliably.
    void captureNextFrame() { _captureNext = true; }
    bool takeCapture(std::vector<std::uint32_t>& argb, int& width, int& height);
    std::size_t cachedTextureCount() const { return _textures.size(); }
    // Every texture made for a picture or a text so far (turned and tinted copies included).
    std::uint64_t texturesMade() const { return _textures.made(); }
    // The bytes the cached textures take, and how many it may hold (set by the window).
    std::size_t textureBytes() const { return _textures.bytes(); }
    std::size_t textureBudget() const { return _textures.budget(); }
    // Starts rasterizing an SVG picture on a worker thread for a draw soon to come at this
    // pixel size: that draw then waits for it instead of rasterizing it itself.
    void prefetchPicture(const Sprite& sprite, int width, int height);
    // Takes over rasters started before this renderer was (FirstFramePictures); the first
    // frame draws those it asks for, the rest are dropped with takeFirstFramePictures.
    void adoptPrefetch(PicturePrefetch&& early);
    // The SVG rasters drawn so far and the window's size, once, after the first frame: what
    // the next start may make ahead.
    FirstFramePictures takeFirstFramePictures();
    // How many of the first frame's rasters were made ahead (adoptPrefetch), and of how many.
    std::size_t firstFramePicturesMadeAhead() const { return _firstFrameMadeAhead; }
    std::size_t firstFramePictureCount() const { return _firstFrame.rasters.size(); }
    // Off, turned pictures are drawn as textured triangles at their exact angle at every
    // draw, as the turned textures are made; on (the default) they are copied from those.
    void setTurnedPicturesKept(bool kept) { _turnPictures = kept; }
    // Off, tinted pictures are tinted by SDL at every draw; on (the default) they are drawn
    // from a copy of the picture made in their colour (TintedPictures).
    void setTintedPicturesKept(bool kept) { _tintPictures = kept; }
    // Off, pictures drawn turned or tinted on the window's surface go through SDL's renderer
    // as above; on (the default) they are drawn straight on the surface (SurfaceBlit).
    void setSurfaceBlits(bool on) { _surfaceBlits = on; }
    // Off, a number is drawn from a texture of its whole text, as every other text is; on (the
    // default), glyph by glyph from a texture per digit.
    void setNumbersFromGlyphs(bool on) { _numbersFromGlyphs = on; }

private:
    const CachedTexture* pictureTexture(const Sprite& sprite, int width, int height);
    // A soft picture (Sprite::soft) enlarged twice over straight on the window's surface;
    // false when it is not drawn there (it is then scaled as any picture is).
    // Locks `picture` and the window's surface, after what SDL has queued, and lets `blit`
    // draw on the surface within the clip in force; false where either cannot be locked.
    bool blitOntoWindowSurface(
        const CachedTexture& picture,
        const std::function<void(const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip)>& blit);
    bool drawEnlarged(const CachedTexture& picture, const drawing::DrawQuad& quad, Color tint);
    void startRaster(const Sprite& sprite, int width, int height);
    void noteFirstFrameRaster(const Sprite& sprite, int width, int height, const std::string& key);
    // Draws the picture straight on the window's surface when it is drawn there turned;
    // false when it is not (or cannot be) drawn so.
    bool drawOnWindowSurface(const CachedTexture& picture, const drawing::DrawQuad& quad, Color tint);
    void drawTurnedPicture(const std::string& key, const CachedTexture& picture, const drawing::DrawQuad& quad,
                           Color tint);
    // The picture's copy in `tint` when there is one to draw, `key` then naming it.
    const CachedTexture* tintedPicture(std::string& key, const CachedTexture& picture, Color tint);
    const CachedTexture* textTexture(const drawing::TextRun& run);
    // The pixel size drawText lays `run` out at; `drawnNext` makes its texture when it has none.
    std::optional<Vec2> laidOutSize(const drawing::TextRun& run, bool drawnNext);
    const std::string* svgSource(const std::string& path);
    TTF_Font* font(bool bold, int pixelSize);
    void findFontFiles();
    // Logs a picture's trouble the first time that picture has any.
    void reportPicture(const std::string& path, const std::string& trouble);
    void fillQuad(const drawing::DrawQuad& quad, Color tint);
    void copyQuad(SDL_Texture* texture, const drawing::DrawQuad& quad, Color tint);
    // Only `share` of the picture, as a fan from its centre (RadialShare).
    void drawRadialShare(SDL_Texture* texture, const drawing::DrawQuad& quad, Color tint, float share);
    void applyClip();
    // A number (digits alone) drawn glyph by glyph from one texture per digit, so a count
    // makes no texture for each value; none when the glyphs would not lie as the whole text.
    struct NumberGlyphs {
        std::vector<const CachedTexture*> glyphs;
        std::vector<int> lefts; // pixels from the text's left edge
        int width = 0, height = 0;
    };
    std::optional<NumberGlyphs> numberGlyphs(const drawing::TextRun& run);
    drawing::DrawQuad textQuad(Vec2 textPixels, const drawing::TextRun& run,
                             const drawing::DrawQuad& box) const;
    void useKeptFrame();
    void present();
    void setDrawColor(Color c);

    SDL_Renderer* _renderer;
    std::filesystem::path _assetDir;
    SdlTextureCache _textures;
    std::unordered_map<std::string, std::optional<std::string>> _svgSources; // nullopt: missing
    PicturePrefetch _prefetch;
    bool _recordingFirstFrame = true;
    FirstFramePictures _firstFrame;
    std::set<std::string> _earlyKeys;
    std::size_t _firstFrameMadeAhead = 0;
    std::map<std::pair<bool, int>, TTF_Font*> _fonts;
    FontFileFinder _findFontFile;
    std::string _fontFiles[2];
    bool _fontFilesFound = false;
    std::set<std::string> _reportedPictures;
    bool _ttfReady = false;
    bool _fontMissingLogged = false;
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<ClipRect> _clips;
    int _outputHeight = 0;
    SDL_Texture* _kept = nullptr; // the last frame; null when the renderer has no targets
    int _keptWidth = 0, _keptHeight = 0;
    bool _keptValid = false; // holds a whole frame of its size
    bool _drawingKept = false;
    bool _onWindowSurface = false;        // software renderer on a window: no kept texture
    std::vector<ClipRect> _presentRegions; // of this partial frame; empty: present it all
    bool _captureNext = false;
    bool _turnPictures = true;
    bool _tintPictures = true;
    bool _surfaceBlits = true;
    bool _numbersFromGlyphs = true;
    std::vector<std::uint32_t> _capture;
    int _captureWidth = 0, _captureHeight = 0;
};

} // namespace platform::sdl
