/*
 * Draws sprites, text, lines and clip rectangles through an SDL renderer, turning coordinates
 * whose y points up into SDL's with _outputHeight. A frame runs from beginFrame or
 * beginPartialFrame through the draw calls to endFrame, which presents it. The frame is kept, in a
 * texture or in the window's own surface, so a partial frame can repaint just some regions.
 * Pictures and text become textures when first needed and are found again in _textures by string
 * keys. With the software renderer on a window, some pictures are written straight into the
 * window's surface.
 */
#include "platform/backend/sdl/SdlRenderer.h"

#include "platform/backend/sdl/RadialShare.h"

#include "platform/backend/sdl/FontFiles.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/SurfaceBlit.h"
#include "platform/backend/sdl/TextLines.h"
#include "platform/backend/sdl/TintedPictures.h"
#include "platform/backend/sdl/TurnedPictures.h"
#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/drawing/AssetFolder.h"
#include "platform/drawing/SvgSize.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <sstream>

namespace platform::sdl {
namespace {

constexpr int kMaxRasterSide = 4096;
constexpr std::size_t kMaxOpenFonts = 24;

// Clamped before scaling, so a colour outside 0 to 1 cannot wrap round in the byte; 0.5 gives 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A wanted size of zero or less means the drawn size is used. The result is at least 1, so a
// picture drawn 0.3 pixels wide still has a raster.
int rasterSide(float wanted, float drawn) {
    const float side = wanted > 0 ? wanted : drawn;
    return std::clamp(static_cast<int>(std::lround(side)), 1, kMaxRasterSide);
}

// The pixel size a picture drawn at `quad` is rasterized at; a soft one at half of it.
std::pair<int, int> rasterOf(const Sprite& sprite, const drawing::DrawQuad& quad) {
    int width = rasterSide(quad.rasterSize.x, quad.size.x), height = rasterSide(quad.rasterSize.y, quad.size.y);
    // Halves are rounded up: 5 becomes 3, and 1 stays 1 instead of vanishing.
    if (sprite.soft) width = (width + 1) / 2, height = (height + 1) / 2;
    return {width, height};
}

// When the search finds nothing, the folders tried are logged and the empty path is returned; a
// picture's path then stands alone, relative to the working directory.
std::filesystem::path defaultAssetDir() {
    const drawing::AssetFolderSearch search = drawing::searchOwnAssetFolder();
    if (search.found.empty()) {
        std::string looked;
        for (const auto& folder : search.looked) looked += (looked.empty() ? "" : ", ") + folder.string();
        logLine("pictures: the game's files are not where they belong (looked in " +
                (looked.empty() ? std::string("no folder: the program's own path is unknown") : looked) +
                "); set VORNEL_ASSET_DIR to their folder");
    }
    return search.found;
}

// Prefetched rasters and cached textures go by this same key, which is how pictureTexture finds
// what startRaster began.
std::string svgKey(const Sprite& sprite, int width, int height) {
    return pictureRasterKey(sprite.path, width, height, sprite.cover);
}

bool isSvg(const std::string& path) {
    // The length is tested first because size() - 4 would wrap round for a shorter path. The
    // ending is matched in lower case only.
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

// Only SVG pictures depend on the drawn size; others are scaled from their own pixels.
std::string pictureKey(const Sprite& sprite, int width, int height) {
    return isSvg(sprite.path) ? svgKey(sprite, width, height) : sprite.path;
}

bool isTurned(const drawing::DrawQuad& quad) {
    // The remainder lies between -180 and 180, so full turns count as none: 720 gives 0, and
    // 359.995 gives about -0.005, which is still straight.
    return std::fabs(std::remainder(quad.rotationDegrees, 360.0f)) >= 0.01f;
}

// Whether every pixel is fully opaque. Such pictures (the backgrounds) are copied without
// blending, which the software renderer does several times faster.
bool isOpaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    // Pixels that cannot be checked count as see-through: blending an opaque picture gives the
    // right result, just more slowly.
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    const Uint32 alphaMask = surface->format->Amask;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        // The pitch is in bytes and may exceed the width, so rows are stepped as bytes before
        // being read as 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & alphaMask) != alphaMask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// A see-through picture that may be drawn straight on the window's surface is kept in a
// texture whose pixels can be read (streaming; the software renderer's textures are plain
// surfaces either way). The raster is converted straight into the texture's pixels: a
// converted copy beside both would hold a large picture three times over for a moment.
SDL_Texture* readableTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    // Streaming access is what lets blitOntoWindowSurface lock the texture later, and the fixed
    // ARGB format is what it reads there.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool converted = false;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        const bool lock = SDL_MUSTLOCK(surface);
        if (!lock || SDL_LockSurface(surface) == 0) {
            converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                          surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
            if (lock) SDL_UnlockSurface(surface);
        }
        SDL_UnlockTexture(texture);
    }
    if (converted) return texture;
    // A format the converter does not take (one with a palette): drawn through SDL as elsewhere.
    SDL_DestroyTexture(texture);
    // Null is no failure of the picture: textureFrom then makes an ordinary texture from the same
    // surface.
    return nullptr;
}

// `readable`: see-through pictures, and opaque ones too when `evenOpaque`, have a texture
// whose pixels can be read.
SDL_Texture* textureFrom(SDL_Renderer* renderer, SDL_Surface* surface, bool readable = false, bool evenOpaque = false) {
    if (!surface) return nullptr;
    const bool opaque = isOpaque(surface);
    SDL_Texture* texture = readable && (!opaque || evenOpaque) ? readableTexture(renderer, surface) : nullptr;
    if (!texture) texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The surface belongs to this function and is gone from here on, so callers read its width and
    // height before they call.
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    // The mode also serves as a mark: copyQuad, drawRadialShare and the direct blits read NONE
    // back as "this picture is opaque". Code that changes it for one draw must put it back.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

int textPixelSize(const drawing::TextRun& run) {
    // The clamped whole size goes into both the cache key and the font lookup, so runs of 12.2 and
    // 11.9 pixels share a font of 12.
    return std::clamp(static_cast<int>(std::lround(run.pixelSize)), 1, 512);
}

std::string textKey(const drawing::TextRun& run, int pixelSize) {
    std::ostringstream key;
    // Holds what changes the pixels of the text. The colour is left out because it is applied when
    // the texture is drawn, so one texture serves a text in any colour. The text comes last, since
    // it may itself contain colons.
    key << "text:" << pixelSize << ':' << run.bold << ':' << static_cast<int>(run.align) << ':'
        << std::lround(run.wrapWidth) << ':' << std::lround(run.lineSpacing * 100) << ':' << run.text;
    return key.str();
}

// A picture rasterized within a pixel of the size it is drawn at is placed at its own size
// on whole pixels: the software renderer truncates a drawn size to whole pixels, and a
// size one pixel off its texture's sends the copy through its much slower scaled blit.
Vec2 sizeOf(const CachedTexture& texture) {
    return {static_cast<float>(texture.width), static_cast<float>(texture.height)};
}

SDL_FRect unscaledWhereClose(SDL_Texture* texture, const SDL_FRect& dst) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return dst;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // A 100 by 50 texture wanted at 10, 20 with a size of 100.8 by 50.4 is placed at 10, 20 with
    // its own 100 by 50, the difference shared between both sides. More than a pixel off on either
    // axis, it is scaled as asked.
    if (std::fabs(fw - dst.w) > 1.0f || std::fabs(fh - dst.h) > 1.0f) return dst;
    return {std::round(dst.x + (dst.w - fw) / 2), std::round(dst.y + (dst.h - fh) / 2), fw, fh};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir, FontFileFinder findFontFile)
    : _renderer(renderer), _assetDir(assetDir.empty() ? defaultAssetDir() : std::move(assetDir)),
      _findFontFile(std::move(findFontFile)) {
    SDL_RendererInfo info{};
    // True for the software renderer drawing to a window. The window's surface then keeps the last
    // frame itself, so no separate kept texture is made, and pictures may be blitted into it
    // directly.
    _onWindowSurface = SDL_RenderGetWindow(_renderer) && SDL_GetRendererInfo(_renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // When this fails, font returns null and text is skipped; pictures and shapes still draw.
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) logLine(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
}

SdlRenderer::~SdlRenderer() {
    // The SDL renderer is not destroyed here. It has to outlive this object, because destroying a
    // renderer also destroys the textures made with it.
    if (_kept) SDL_DestroyTexture(_kept);
    _textures.clear();
    // Fonts must be closed before TTF_Quit, which takes down the library they rely on.
    for (auto& [key, f] : _fonts) TTF_CloseFont(f);
    if (_ttfReady) TTF_Quit();
}

Vec2 SdlRenderer::outputSizePixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::setDrawColor(Color c) {
    SDL_SetRenderDrawColor(_renderer, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// Points drawing at the kept frame, made again when the output size changed (its
// contents then do not count as a frame).
void SdlRenderer::useKeptFrame() {
    // Starts from "not kept", so each early return below leaves the frame drawn straight to the
    // output, and beginFrame then records that there is nothing to build a partial frame on.
    _drawingKept = false;
    _presentRegions.clear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // Set anew each frame, so the cache's budget follows the window's size.
    _textures.setBudget(SdlTextureCache::budgetForWindow(w, h));
    if (_onWindowSurface) {
        // The window's surface is made anew, blank, when the window changes size.
        if (w != _keptWidth || h != _keptHeight) _keptValid = false;
        _keptWidth = w;
        _keptHeight = h;
        _drawingKept = true;
        return;
    }
    if (!SDL_RenderTargetSupported(_renderer)) return;
    if (!_kept || w != _keptWidth || h != _keptHeight) {
        if (_kept) SDL_DestroyTexture(_kept);
        SDL_RendererInfo info{};
        // Takes the first format the renderer lists, with ARGB8888 as the fallback when it lists
        // none.
        const Uint32 format = SDL_GetRendererInfo(_renderer, &info) == 0 && info.num_texture_formats > 0
                                  ? info.texture_formats[0]
                                  : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        _kept = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        _keptWidth = w;
        _keptHeight = h;
        // A new texture has undefined contents, so a partial frame on top of it would show rubbish
        // between its regions.
        _keptValid = false;
        if (!_kept) return;
        // The kept frame is copied whole onto the output in endFrame; blended, its see-through
        // pixels would let the previous contents show.
        SDL_SetTextureBlendMode(_kept, SDL_BLENDMODE_NONE);
    }
    _drawingKept = SDL_SetRenderTarget(_renderer, _kept) == 0;
}

void SdlRenderer::beginFrame(Color clear) {
    _textures.beginFrame();
    // The target is chosen before the clip is reset and the clear is made, because both act on the
    // current target.
    useKeptFrame();
    // A whole frame fills the kept image, so partial frames may follow, provided there is one to
    // draw on.
    _keptValid = _drawingKept;
    _outputHeight = static_cast<int>(outputSizePixels().y);
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    setDrawColor(clear);
    SDL_RenderClear(_renderer);
}

bool SdlRenderer::beginPartialFrame(Color clear, const std::vector<Rect>& regions) {
    // False means nothing was painted and the caller has to draw a whole frame with beginFrame
    // instead. That happens before the first whole frame, after a change of output size, and when
    // the kept frame cannot be made the target.
    if ((!_kept && !_onWindowSurface) || !_keptValid) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w != _keptWidth || h != _keptHeight) return false;
    _textures.beginFrame();
    useKeptFrame();
    if (!_drawingKept) return false;
    _outputHeight = h;
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Without blending, the fill replaces the old pixels even when the clear colour is
    // see-through.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    setDrawColor(clear);
    for (const Rect& r : regions) {
        // Turns the lower edge with y up into an upper edge with y down: in a 720 high output, a
        // region at y 100 that is 50 high starts at 570. Fractions are cut off, so regions need to
        // lie on whole pixels to be covered fully. No clip is set here; draws reach past a region
        // unless pushClip limits them.
        const SDL_Rect area{static_cast<int>(r.x), h - static_cast<int>(r.y + r.height), static_cast<int>(r.width),
                            static_cast<int>(r.height)};
        SDL_RenderFillRect(_renderer, &area);
        // Remembered for present; after a whole frame the list is empty, which stands for the
        // whole window.
        _presentRegions.push_back({area.x, area.y, area.w, area.h});
    }
    return true;
}

void SdlRenderer::endFrame() {
    // The target goes back to the output before the copy, as a texture cannot be copied onto
    // itself.
    if (_drawingKept && !_onWindowSurface) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _kept, nullptr, nullptr);
        _drawingKept = false;
    }
    if (_captureNext) {
        // Cleared before the attempt, so one request gives one try even if reading fails.
        _captureNext = false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        _capture.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        SDL_RenderSetClipRect(_renderer, nullptr);
        // Read after the kept frame was copied and before presenting, since the back buffer's
        // contents are not defined after a present. A row is w * 4 bytes, one 32-bit pixel each.
        if (w > 0 && h > 0 &&
            SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _capture.data(), w * 4) == 0) {
            _captureWidth = w;
            _captureHeight = h;
        } else {
            logLine(std::string("render: reading the frame back failed: ") + SDL_GetError());
            _capture.clear();
            _captureWidth = _captureHeight = 0;
        }
    }
    present();
    _drawingKept = false;
    // Comes after the present, when no draw of this frame needs a cached texture any more.
    _textures.trim();
}

void SdlRenderer::present() {
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    if (!_onWindowSurface || _presentRegions.empty() || !window) {
        SDL_RenderPresent(_renderer);
        return;
    }
    // What the software renderer's present does, for the changed regions only.
    SDL_RenderFlush(_renderer);
    std::vector<SDL_Rect> rects;
    rects.reserve(_presentRegions.size());
    for (const ClipRect& r : _presentRegions) rects.push_back({r.x, r.y, r.w, r.h});
    // If the window refuses the partial update, the whole frame is presented instead, so the
    // drawing still shows.
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(_renderer);
}

bool SdlRenderer::takeCapture(std::vector<std::uint32_t>& argb, int& width, int& height) {
    if (_capture.empty()) return false;
    argb = std::move(_capture);
    width = _captureWidth;
    height = _captureHeight;
    // A moved-from vector has no promised contents; clearing it makes the next call return false
    // until another capture is made.
    _capture.clear();
    return true;
}

void SdlRenderer::drawSprite(const Sprite& sprite, const drawing::DrawQuad& quad, Color tint) {
    // An empty clip is stored with a width of 0, and applyClip sets no SDL clip for it, so this
    // test is what keeps the picture hidden.
    if (tint.a <= 0 || (!_clips.empty() && _clips.back().w <= 0)) return;
    // A sprite without a picture is a plain rectangle in the tint's colour.
    if (sprite.empty()) {
        fillQuad(quad, tint);
        return;
    }
    const auto [width, height] = rasterOf(sprite, quad);
    const CachedTexture* picture = pictureTexture(sprite, width, height);
    if (!picture || !picture->texture) return;
    // The ways are tried from the most special to the general. When one returns false it has drawn
    // nothing, so the next can take over without the picture landing twice.
    if (sprite.soft && drawEnlarged(*picture, quad, tint)) return;
    if (sprite.radialShare >= 1 && drawOnWindowSurface(*picture, quad, tint)) return;
    std::string key = pictureKey(sprite, width, height);
    if (const CachedTexture* tinted = tintedPicture(key, *picture, tint)) {
        picture = tinted;
        // The colour is now in the texture's pixels, so only the alpha is left to apply. The key
        // has grown by the tint as well, which keeps turned copies of different tints apart in the
        // cache.
        tint = {1, 1, 1, tint.a};
    }
    if (sprite.radialShare < 1) drawRadialShare(picture->texture, quad, tint, sprite.radialShare);
    else if (_turnPictures && isTurned(quad)) drawTurnedPicture(key, *picture, quad, tint);
    else copyQuad(picture->texture, quad, tint);
}

bool SdlRenderer::blitOntoWindowSurface(
    const CachedTexture& picture,
    const std::function<void(const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip)>& blit) {
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_RenderGetWindow(_renderer));
    void* pixels = nullptr;
    int pitch = 0;
    // The surface is tested first, so nothing stays locked on refusal. A texture that was not made
    // for streaming cannot be locked and is refused here too.
    if (!canBlitOnto(surface) || SDL_LockTexture(picture.texture, nullptr, &pixels, &pitch) != 0) return false;
    // What SDL has queued lands first, so the picture lies over it.
    SDL_RenderFlush(_renderer);
    const bool lock = SDL_MUSTLOCK(surface);
    if (!lock || SDL_LockSurface(surface) == 0) {
        // Pitch is given in bytes, while the source counts 32-bit pixels, hence the division by 4.
        const BlitSource source{static_cast<const std::uint32_t*>(pixels), picture.width, picture.height, pitch / 4};
        SDL_Rect clip{0, 0, surface->w, surface->h};
        // The blit writes pixels without going through SDL's renderer, so SDL's clip does not hold
        // for it and the current one is passed along.
        if (!_clips.empty()) clip = {_clips.back().x, _clips.back().y, _clips.back().w, _clips.back().h};
        blit(source, surface, clip);
        if (lock) SDL_UnlockSurface(surface);
    }
    SDL_UnlockTexture(picture.texture);
    return true;
}

bool SdlRenderer::drawEnlarged(const CachedTexture& picture, const drawing::DrawQuad& quad, Color tint) {
    // Turned quads are left to the other ways: this one fills an upright rectangle.
    if (!_onWindowSurface || !_drawingKept || !_surfaceBlits || isTurned(quad)) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture.texture, &mode);
    const float top = static_cast<float>(_outputHeight) - quad.center.y;
    // This is the size on screen, not the raster's: a soft quad 200 wide has a raster of 100, made
    // by rasterOf.
    const SDL_Rect at{static_cast<int>(std::lround(quad.center.x - quad.size.x / 2)),
                      static_cast<int>(std::lround(top - quad.size.y / 2)), static_cast<int>(std::lround(quad.size.x)),
                      static_cast<int>(std::lround(quad.size.y))};
    const SDL_Color c{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    return blitOntoWindowSurface(picture, [&](const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip) {
        // The last argument tells whether the picture is opaque, from the mode textureFrom set.
        blitDoubled(source, surface, clip, at, c, mode == SDL_BLENDMODE_NONE);
    });
}

bool SdlRenderer::drawOnWindowSurface(const CachedTexture& picture, const drawing::DrawQuad& quad, Color tint) {
    if (!_onWindowSurface || !_drawingKept || !_surfaceBlits) return false;
    const SDL_Color c{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    const float top = static_cast<float>(_outputHeight) - quad.center.y;
    // Snapped the same way as in copyQuad, so a picture keeps its place whichever of the two draws
    // it.
    const SDL_FRect placed =
        unscaledWhereClose(picture.texture, {quad.center.x - quad.size.x / 2, top - quad.size.y / 2, quad.size.x, quad.size.y});
    const bool turned = isTurned(quad);
    const bool plain = !turned && placed.w == static_cast<float>(picture.width) &&
                       placed.h == static_cast<float>(picture.height);
    // A scaled straight picture keeps SDL's smooth scaling; one in its own colours, SDL's blit.
    if (!turned && (!plain || (c.r == 255 && c.g == 255 && c.b == 255))) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // Opaque pictures carry the mode NONE and go on to SDL's own copy; so does a texture whose
    // mode cannot be read.
    if (SDL_GetTextureBlendMode(picture.texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    return blitOntoWindowSurface(picture, [&](const BlitSource& source, SDL_Surface* surface, const SDL_Rect& clip) {
        if (turned)
            blitPicture(source, surface, clip, {quad.center.x, top, quad.size.x, quad.size.y, quad.rotationDegrees}, c);
        else
            blitPlain(source, surface, clip, static_cast<int>(placed.x), static_cast<int>(placed.y), c);
    });
}

void SdlRenderer::drawRadialShare(SDL_Texture* texture, const drawing::DrawQuad& quad, Color tint, float share) {
    const SDL_Color c{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    const SDL_FPoint centre{quad.center.x, static_cast<float>(_outputHeight) - quad.center.y};
    const std::vector<SDL_Vertex> triangles = radialShareTriangles(centre, quad.size, quad.rotationDegrees, share, c);
    // No triangles means no part of the circle is to be shown.
    if (triangles.empty()) return;
    // The tint is already in the vertices. A colour or alpha left on the texture by an earlier
    // copyQuad would be multiplied in on top.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    // An opaque picture blends for this one call, so the alpha in the vertices takes effect, and
    // gets its mark back afterwards.
    if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
    if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

const CachedTexture* SdlRenderer::tintedPicture(std::string& key, const CachedTexture& picture, Color tint) {
    const Uint8 r = channel(tint.r), g = channel(tint.g), b = channel(tint.b);
    // A white tint changes nothing, so no copy is made. On null the caller draws the plain picture
    // with SDL's colour modulation, and key is unchanged.
    if (!_tintPictures || (r == 255 && g == 255 && b == 255)) return nullptr;
    char suffix[16];
    // A tint of 1, 0.5, 0 gives "#tintff8000", which with its end mark takes 12 of the 16
    // characters.
    std::snprintf(suffix, sizeof suffix, "#tint%02x%02x%02x", r, g, b);
    std::string tintedKey = key + suffix;
    const CachedTexture* tinted = _textures.find(tintedKey);
    if (!tinted) {
        // Made at once: the engine's tweens fade a picture (its alpha) but never walk it
        // through colours, so a tint is drawn in many frames.
        SDL_Texture* texture = makeTintedTexture(_renderer, picture.texture, picture.width, picture.height, r, g, b);
        // The helper works with the same renderer, so the clip is set again from _clips before
        // drawing goes on.
        applyClip();
        // A failed copy is stored too, as a null texture, so it is found on later draws instead of
        // being tried again while the entry lasts.
        tinted = &_textures.insert(tintedKey, texture, picture.width, picture.height);
    }
    if (!tinted->texture) return nullptr;
    key = std::move(tintedKey);
    return tinted;
}

void SdlRenderer::drawTurnedPicture(const std::string& key, const CachedTexture& picture, const drawing::DrawQuad& quad,
                                    Color tint) {
    // Angles are rounded to a number of steps chosen from the picture's size, so a spinning
    // picture reuses a limited set of turned textures instead of making one per angle.
    const int steps = turnStepsFor(picture.width, picture.height);
    const int step = nearestTurnStep(quad.rotationDegrees, steps);
    drawing::DrawQuad straight = quad;
    straight.rotationDegrees = 0;
    if (step == 0) {
        copyQuad(picture.texture, straight, tint);
        return;
    }
    // Names both the step and the number of steps, because step 5 is 25 degrees out of 72 but 50
    // out of 36.
    const std::string turnedKey = key + "#turn" + std::to_string(step) + '/' + std::to_string(steps);
    const CachedTexture* turned = _textures.find(turnedKey);
    if (!turned) {
        int w = 0, h = 0;
        const float degrees = 360.0f * static_cast<float>(step) / static_cast<float>(steps);
        SDL_Texture* texture = makeTurnedTexture(_renderer, picture.texture, picture.width, picture.height, degrees, w, h);
        applyClip();
        turned = &_textures.insert(turnedKey, texture, w, h);
    }
    if (!turned->texture) {
        // Without a turned texture, the quad with its exact angle goes to copyQuad, which turns it
        // with triangles.
        copyQuad(picture.texture, quad, tint);
        return;
    }
    // The turned texture holds the picture at its raster size; it is drawn at the quad's.
    straight.size = {quad.size.x * static_cast<float>(turned->width) / static_cast<float>(picture.width),
                     quad.size.y * static_cast<float>(turned->height) / static_cast<float>(picture.height)};
    // The turn is already in the pixels, so the quad is straight and keeps its centre. If the
    // picture is 100 wide, its turned texture 120 and the quad 50, it is drawn 60 wide.
    copyQuad(turned->texture, straight, tint);
}

drawing::DrawQuad SdlRenderer::textQuad(Vec2 textPixels, const drawing::TextRun& run,
                                        const drawing::DrawQuad& box) const {
    // The text is laid out for run.boxSize; when the box is drawn larger or smaller, the text is
    // scaled with it. An unset box size means no scaling.
    const float sx = run.boxSize.x > 0 ? box.size.x / run.boxSize.x : 1;
    const float sy = run.boxSize.y > 0 ? box.size.y / run.boxSize.y : 1;
    const float w = textPixels.x, boxW = run.boxSize.x;
    // Moves the centre so the text touches the aligned edge: 60 pixels of text in a box of 100
    // move by -20 for left and 20 for right. A text wider than its box sticks out on the far side.
    const float offsetX = run.align == TextAlign::Left    ? (w - boxW) / 2
                          : run.align == TextAlign::Right ? (boxW - w) / 2
                                                          : 0;
    const float radians = box.rotationDegrees * 3.14159265358979f / 180.0f;
    // The shift is turned with the box, so aligned text stays at the same edge of a rotated box.
    // Here y still points up.
    const Vec2 offset{offsetX * sx * std::cos(radians), offsetX * sx * std::sin(radians)};
    drawing::DrawQuad quad;
    quad.center = box.center + offset;
    quad.size = {w * sx, textPixels.y * sy};
    quad.rotationDegrees = box.rotationDegrees;
    return quad;
}

std::optional<SdlRenderer::NumberGlyphs> SdlRenderer::numberGlyphs(const drawing::TextRun& run) {
    // Only short runs of plain digits qualify. Other text, including a number with a sign or a
    // point, gets one texture of its own.
    if (!_numbersFromGlyphs || run.text.empty() || run.text.size() > 24 ||
        !std::all_of(run.text.begin(), run.text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int pixelSize = textPixelSize(run);
    TTF_Font* f = font(run.bold, pixelSize);
    int wholeWidth = 0, wholeHeight = 0;
    // Measured before the digits are made, because textTexture calls font again, and opening a
    // font may close the ones handed out earlier.
    if (!f || TTF_SizeUTF8(f, run.text.c_str(), &wholeWidth, &wholeHeight) != 0) return std::nullopt;
    NumberGlyphs number;
    drawing::TextRun glyphRun;
    // Alignment, wrapping and spacing stay at their defaults, so the ten digit textures are shared
    // by the numbers of this size and weight.
    glyphRun.pixelSize = static_cast<float>(pixelSize);
    glyphRun.bold = run.bold;
    const CachedTexture* digits[10];
    // All ten at the first number of a size, so the numbers a count shows later are ready.
    for (int d = 0; d < 10; ++d) {
        glyphRun.text.assign(1, static_cast<char>('0' + d));
        // The pointer is held while further digits are inserted, so this relies on the cache
        // leaving its entries in place during an insert.
        digits[d] = textTexture(glyphRun);
    }
    for (const char digit : run.text) {
        const CachedTexture* glyph = digits[digit - '0'];
        if (!glyph || !glyph->texture) return std::nullopt;
        // The left edge is the width so far: in "12" with digits 10 wide, the edges are 0 and 10
        // and the total is 20.
        number.lefts.push_back(number.width);
        number.glyphs.push_back(glyph);
        number.width += glyph->width;
        number.height = glyph->height;
    }
    // Kerning, or a glyph reaching past its advance, would set them apart from the whole text.
    if (number.width != std::max(1, wholeWidth)) return std::nullopt;
    return number;
}

void SdlRenderer::drawText(const drawing::TextRun& run, const drawing::DrawQuad& box, Color color) {
    if (run.text.empty() || color.a <= 0 || (!_clips.empty() && _clips.back().w <= 0)) return;
    // The same choice is made in laidOutSize; the two must agree, or text would be measured one
    // way and drawn another.
    if (const std::optional<NumberGlyphs> number = numberGlyphs(run)) {
        const Vec2 size{static_cast<float>(number->width), static_cast<float>(number->height)};
        const drawing::DrawQuad whole = textQuad(size, run, box);
        const float scaleX = whole.size.x / size.x;
        const float radians = whole.rotationDegrees * 3.14159265358979f / 180.0f;
        for (std::size_t i = 0; i < number->glyphs.size(); ++i) {
            const float glyphWidth = static_cast<float>(number->glyphs[i]->width);
            // The distance from the middle of the number to the middle of the glyph. Two digits of
            // 10 pixels, unscaled, lie at -5 and 5.
            const float along = (static_cast<float>(number->lefts[i]) + glyphWidth / 2 - size.x / 2) * scaleX;
            drawing::DrawQuad glyph = whole;
            // Steps along the turned baseline, so the digits of a rotated number stay in line;
            // each glyph has the same angle as the whole.
            glyph.center = whole.center + Vec2{along * std::cos(radians), along * std::sin(radians)};
            glyph.size.x = glyphWidth * scaleX;
            copyQuad(number->glyphs[i]->texture, glyph, color);
        }
        return;
    }
    const CachedTexture* text = textTexture(run);
    if (!text || !text->texture) return;
    copyQuad(text->texture, textQuad(sizeOf(*text), run, box), color);
}

Rect SdlRenderer::textBounds(const drawing::TextRun& run, const drawing::DrawQuad& box) {
    // Asked just before the text is drawn: its texture is made here, once.
    const std::optional<Vec2> size = laidOutSize(run, true);
    return size ? drawing::quadBounds(textQuad(*size, run, box)) : Rect{};
}

std::optional<Vec2> SdlRenderer::textSize(const drawing::TextRun& run) { return laidOutSize(run, false); }

// Gives the size of what drawText would show, or nothing for empty text, a missing font or a
// failed texture. With drawnNext a missing texture is made now; otherwise the lines are laid out
// and no texture is made for the whole text.
std::optional<Vec2> SdlRenderer::laidOutSize(const drawing::TextRun& run, bool drawnNext) {
    if (const std::optional<NumberGlyphs> number = numberGlyphs(run))
        return Vec2{static_cast<float>(number->width), static_cast<float>(number->height)};
    if (run.text.empty()) return std::nullopt;
    // The size of the texture drawText will use: the layout reads the height it is really
    // drawn at. A text only measured is laid out without being drawn.
    const int pixelSize = textPixelSize(run);
    const CachedTexture* text = _textures.find(textKey(run, pixelSize));
    if (!text && drawnNext) text = textTexture(run);
    if (text) return text->texture ? std::optional<Vec2>(sizeOf(*text)) : std::nullopt;
    TTF_Font* f = font(run.bold, pixelSize);
    if (!f) return std::nullopt;
    const TextLines laid = layOutText(f, run, pixelSize);
    return Vec2{static_cast<float>(laid.width), static_cast<float>(laid.height)};
}

const std::string* SdlRenderer::svgSource(const std::string& path) {
    // The entry is made before the file is read and stays empty on failure, so a missing or
    // damaged file is read and reported once and gives null from then on.
    auto [it, fresh] = _svgSources.try_emplace(path);
    if (fresh) {
        std::optional<std::string> text = readFileText(_assetDir / path);
        if (!text || text->empty())
            reportPicture(path, "is missing under " + _assetDir.string());
        else if (!drawing::isWholeSvg(*text))
            reportPicture(path, "under " + _assetDir.string() + " is damaged (not a whole SVG document)");
        else
            it->second = std::move(*text);
    }
    return it->second ? &*it->second : nullptr;
}

void SdlRenderer::prepareSprite(const Sprite& sprite, const drawing::DrawQuad& quad) {
    // A frame that needs several new rasters (the first one, or any after a resize) makes
    // them on workers at once; drawSprite then takes each as it comes to it.
    if (sprite.empty() || !isSvg(sprite.path)) return;
    const auto [width, height] = rasterOf(sprite, quad);
    if (!_textures.find(svgKey(sprite, width, height))) startRaster(sprite, width, height);
}

void SdlRenderer::keepReady(const Sprite& sprite, const drawing::DrawQuad& quad) {
    if (sprite.empty() || !isSvg(sprite.path)) return;
    const auto [width, height] = rasterOf(sprite, quad);
    const std::string key = svgKey(sprite, width, height);
    // A hit counts as a use, so the cache keeps the picture while its template is there.
    if (_textures.find(key)) return;
    // A finished raster becomes a texture now, on this thread, ahead of its first draw. One that
    // was started but is not finished is left alone, so this call does not wait for it.
    if (_prefetch.ready(key)) pictureTexture(sprite, width, height);
    else if (!_prefetch.started(key)) startRaster(sprite, width, height);
}

void SdlRenderer::prefetchPicture(const Sprite& sprite, int width, int height) {
    drawing::DrawQuad quad;
    quad.size = {static_cast<float>(width), static_cast<float>(height)};
    // Goes through rasterOf as drawSprite does, so a soft sprite is halved here too and the keys
    // can match.
    const auto [rasterWidth, rasterHeight] = rasterOf(sprite, quad);
    startRaster(sprite, rasterWidth, rasterHeight);
}

void SdlRenderer::startRaster(const Sprite& sprite, int width, int height) {
    if (!isSvg(sprite.path)) return;
    // Clamped before the key is made, so the key names the size that is really rasterized.
    width = std::clamp(width, 1, kMaxRasterSide);
    height = std::clamp(height, 1, kMaxRasterSide);
    if (const std::string* source = svgSource(sprite.path))
        _prefetch.start(svgKey(sprite, width, height), *source, width, height, sprite.cover);
}

const CachedTexture* SdlRenderer::pictureTexture(const Sprite& sprite, int width, int height) {
    const std::string& path = sprite.path;
    const bool svg = isSvg(path);
    const std::string key = pictureKey(sprite, width, height);
    // A hit may hold a null texture from a failed attempt, so callers test the texture as well as
    // the pointer.
    if (CachedTexture* hit = _textures.find(key)) return hit;
    SDL_Surface* surface = nullptr;
    if (svg) {
        const std::string* source = svgSource(path);
        if (!source) return nullptr;
        // Uses the workers' raster if there is one and makes it here otherwise. When take succeeds
        // the surface may still be null; that counts as a failed picture and is not tried again on
        // this thread.
        if (!_prefetch.take(key, surface)) surface = rasterizeSvg(*source, width, height, sprite.cover);
        if (_recordingFirstFrame) noteFirstFrameRaster(sprite, width, height, key);
    } else {
        surface = IMG_Load((_assetDir / path).string().c_str());
    }
    if (!surface) reportPicture(path, std::string("could not be drawn: ") + SDL_GetError());
    // Read before textureFrom frees the surface. A failed picture is stored with size 0 and no
    // texture, which spares later frames the same attempt.
    const int w = surface ? surface->w : 0, h = surface ? surface->h : 0;
    // With drawing on the window's surface, see-through pictures get readable pixels for the
    // direct blits, and soft ones do even when opaque, because drawEnlarged takes both.
    return &_textures.insert(key, textureFrom(_renderer, surface, _onWindowSurface, sprite.soft), w, h);
}

void SdlRenderer::noteFirstFrameRaster(const Sprite& sprite, int width, int height, const std::string& key) {
    const PictureRaster raster{sprite.path, width, height, sprite.cover};
    // A raster is listed once, even if it is made again during the first frame.
    if (std::find(_firstFrame.rasters.begin(), _firstFrame.rasters.end(), raster) != _firstFrame.rasters.end()) return;
    _firstFrame.rasters.push_back(raster);
    // Counts the rasters that were among the keys handed over by adoptPrefetch, to show how much
    // of the early work was of use.
    if (_earlyKeys.count(key)) ++_firstFrameMadeAhead;
}

void SdlRenderer::adoptPrefetch(PicturePrefetch&& early) {
    // The keys are copied out first, as the prefetch is moved from on the next line.
    for (std::string& key : early.keys()) _earlyKeys.insert(std::move(key));
    _prefetch.adopt(std::move(early));
}

FirstFramePictures SdlRenderer::takeFirstFramePictures() {
    // Ends the recording, so rasters made later are not noted as part of the first frame.
    _recordingFirstFrame = false;
    // Made ahead for a window of another size: nothing will ask for them.
    for (const std::string& key : _earlyKeys) {
        SDL_Surface* unused = nullptr;
        // Taking a surface also takes over its ownership, so one that will not be drawn is freed
        // here.
        if (_prefetch.take(key, unused) && unused) SDL_FreeSurface(unused);
    }
    _earlyKeys.clear();
    const Vec2 size = outputSizePixels();
    _firstFrame.windowWidth = static_cast<int>(std::lround(size.x));
    _firstFrame.windowHeight = static_cast<int>(std::lround(size.y));
    // Hands the record out and leaves an empty one behind.
    return std::exchange(_firstFrame, {});
}

void SdlRenderer::reportPicture(const std::string& path, const std::string& trouble) {
    // The insert succeeds for the first report of a path only, so a picture drawn every frame does
    // not fill the log, even if its trouble changes.
    if (_reportedPictures.insert(path).second) logLine("picture '" + path + "' " + trouble + "; it is not drawn");
}

// Once, at the first text: every later text would look again and say so again.
void SdlRenderer::findFontFiles() {
    _fontFilesFound = true;
    if (_findFontFile) {
        // Index 0 is the regular face and 1 the bold one, as font picks them.
        _fontFiles[0] = _findFontFile(false);
        _fontFiles[1] = _findFontFile(true);
    }
    if (_fontFiles[0].empty() && _fontFiles[1].empty())
        logLine("font: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn");
    else if (_fontFiles[0].empty() || _fontFiles[1].empty())
        logLine(std::string("font: DejaVu Sans") + (_fontFiles[1].empty() ? " Bold" : "") +
                " not found (install fonts-dejavu-core); text in it is not drawn");
}

TTF_Font* SdlRenderer::font(bool bold, int pixelSize) {
    if (!_ttfReady) return nullptr;
    if (auto it = _fonts.find({bold, pixelSize}); it != _fonts.end()) return it->second;
    if (!_fontFilesFound) findFontFiles();
    const std::string& file = _fontFiles[bold ? 1 : 0];
    if (file.empty()) return nullptr;
    // At 24 open fonts they are closed together, and those still needed are opened again on
    // demand. A returned font is therefore good only until the next call that may open another.
    if (_fonts.size() >= kMaxOpenFonts) {
        for (auto& [key, f] : _fonts) TTF_CloseFont(f);
        _fonts.clear();
    }
    TTF_Font* opened = TTF_OpenFont(file.c_str(), pixelSize);
    if (!opened) {
        if (!_fontMissingLogged) logLine("text: could not open " + file + ": " + TTF_GetError());
        // One flag for all sizes and both faces: the first failed open is logged, while later
        // calls still try again.
        _fontMissingLogged = true;
        return nullptr;
    }
    _fonts[{bold, pixelSize}] = opened;
    return opened;
}

const CachedTexture* SdlRenderer::textTexture(const drawing::TextRun& run) {
    const int pixelSize = textPixelSize(run);
    const std::string key = textKey(run, pixelSize);
    if (CachedTexture* hit = _textures.find(key)) return hit;
    TTF_Font* f = font(run.bold, pixelSize);
    // A missing font leaves no cache entry, unlike a failed rendering, which is stored below as a
    // null texture.
    if (!f) return nullptr;
    SDL_Surface* surface = renderTextLines(f, layOutText(f, run, pixelSize), run.align);
    const int w = surface ? surface->w : 0, h = surface ? surface->h : 0;
    // Made without readable pixels, so text is drawn through SDL and not by the direct blits.
    return &_textures.insert(key, textureFrom(_renderer, surface), w, h);
}

void SdlRenderer::fillQuad(const drawing::DrawQuad& quad, Color tint) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    const float top = static_cast<float>(_outputHeight) - quad.center.y;
    // The same limit as in isTurned: below a hundredth of a degree, the plain rectangle fill does.
    if (std::fabs(std::remainder(quad.rotationDegrees, 360.0f)) < 0.01f) {
        SDL_SetRenderDrawColor(_renderer, channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a));
        const SDL_FRect r{quad.center.x - quad.size.x / 2, top - quad.size.y / 2, quad.size.x, quad.size.y};
        SDL_RenderFillRectF(_renderer, &r);
        return;
    }
    // SDL's y points down, so the counter-clockwise screen angle turns the other way.
    const float radians = -quad.rotationDegrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const SDL_Color c{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    SDL_Vertex v[4];
    const float hx = quad.size.x / 2, hy = quad.size.y / 2;
    // The order is upper left, upper right, lower left, lower right with y down, which the indices
    // below rely on.
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        v[i] = SDL_Vertex{{quad.center.x + x * cs - y * sn, top + x * sn + y * cs}, c, {0, 0}};
    }
    // Two triangles that share the diagonal from corner 1 to corner 2 and so cover the quad
    // without overlap.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

namespace {

Vec2 unitNormal(Vec2 from, Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Points that coincide have no direction and give a zero normal instead of a division by zero.
    // From 0, 0 to 3, 4 the normal is -0.8, 0.6.
    return length > 0 ? Vec2{-dy / length, dx / length} : Vec2{0, 0};
}

// The offset from a corner to the line's edge: along the bisector of the two segments'
// normals, long enough to keep the edges parallel, at most twice the half width.
Vec2 miterOffset(Vec2 before, Vec2 after, float half) {
    Vec2 m{before.x + after.x, before.y + after.y};
    const float length = std::sqrt(m.x * m.x + m.y * m.y);
    // The normals cancel where the line turns straight back, leaving no bisector, so the first
    // segment's own normal is used.
    if (length < 1e-4f) return {before.x * half, before.y * half};
    m = {m.x / length, m.y / length};
    // This is the cosine of half the turn. On a straight line it is 1 and the reach is the half
    // width; at a right angle it is about 0.71 and the reach about 1.41 half widths. The floor of
    // 0.5 stops sharp corners from growing long spikes.
    const float along = std::max(0.5f, m.x * before.x + m.y * before.y);
    const float reach = std::min(half / along, 2 * half);
    return {m.x * reach, m.y * reach};
}

} // namespace

void SdlRenderer::drawPolyline(const std::vector<Vec2>& points, float width, Color color) {
    // A line needs two points; a single one has no segment to take a normal from.
    if (points.size() < 2 || width <= 0 || color.a <= 0 || (!_clips.empty() && _clips.back().w <= 0)) return;
    const float half = width / 2;
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    const std::size_t n = points.size();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // The first point has no segment before it and the last has none after, so each uses its
        // one segment twice. The two normals are then equal and the line ends square.
        const Vec2 before = unitNormal(points[i == 0 ? 0 : i - 1], points[i == 0 ? 1 : i]);
        const Vec2 after = unitNormal(points[i + 1 < n ? i : n - 2], points[i + 1 < n ? i + 1 : n - 1]);
        const Vec2 offset = miterOffset(before, after, half);
        // SDL's y points down.
        const float y = static_cast<float>(_outputHeight) - points[i].y;
        // Each point gives two vertices, an even one on the normal's side and an odd one opposite.
        // The offset was worked out with y up, so its y is subtracted here.
        vertices.push_back(SDL_Vertex{{points[i].x + offset.x, y - offset.y}, c, {0, 0}});
        vertices.push_back(SDL_Vertex{{points[i].x - offset.x, y + offset.y}, c, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve(6 * (n - 1));
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        const int a = 2 * i;
        // Neighbouring segments share the two vertices at their joint, so there is no gap between
        // them. Three points give 6 vertices and 12 indices.
        for (int k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) indices.push_back(k);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::copyQuad(SDL_Texture* texture, const drawing::DrawQuad& quad, Color tint) {
    // Colour and alpha stay on a texture between draws, and cached textures are shared, so both
    // are set each time.
    SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(texture, channel(tint.a));
    // An opaque picture drawn see-through (a fading scene) needs blending after all.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const bool blendForFade = mode == SDL_BLENDMODE_NONE && tint.a < 1.0f;
    if (blendForFade) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const float top = static_cast<float>(_outputHeight) - quad.center.y;
    const SDL_FRect dst{quad.center.x - quad.size.x / 2, top - quad.size.y / 2, quad.size.x, quad.size.y};
    if (!isTurned(quad)) {
        const SDL_FRect placed = unscaledWhereClose(texture, dst);
        SDL_RenderCopyF(_renderer, texture, nullptr, &placed);
    } else {
        // Two textured triangles: the software renderer draws these directly, where a rotated
        // copy would first rotate the whole picture into a temporary surface.
        const SDL_Color c{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
        SDL_Vertex v[4];
        turnedCorners({quad.center.x, top}, quad.size, quad.rotationDegrees, c, v);
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        // In this branch the tint travels in the vertices; left on the texture as well, it would
        // be applied twice.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
    }
    // Puts back the mark of an opaque picture, so later draws copy it without blending again.
    if (blendForFade) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void SdlRenderer::pushClip(Rect r) {
    // The edges are rounded, not the width, so clips that touch still touch in pixels. From 10.4
    // with a width of 10.4, the edges are 10 and 21, and a neighbour starting at 20.8 starts at 21
    // too.
    const int left = static_cast<int>(std::lround(r.x));
    const int right = static_cast<int>(std::lround(r.x + r.width));
    const int top = _outputHeight - static_cast<int>(std::lround(r.y + r.height));
    const int bottom = _outputHeight - static_cast<int>(std::lround(r.y));
    ClipRect clip{left, top, right - left, bottom - top};
    if (!_clips.empty()) {
        const ClipRect& outer = _clips.back();
        // A nested clip can only shrink the one around it. If the two do not meet, the width or
        // height comes out negative, which the test below turns into an empty clip.
        const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.w, outer.x + outer.w), y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        clip = {x0, y0, x1 - x0, y1 - y0};
    }
    if (clip.w <= 0 || clip.h <= 0) clip.w = clip.h = 0; // nothing shows; draws are skipped
    // Pushed even when empty, so that each popClip matches its pushClip.
    _clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    if (!_clips.empty()) _clips.pop_back();
    // Brings back the clip around the removed one, or none when the stack is empty.
    applyClip();
}

void SdlRenderer::applyClip() {
    if (_clips.empty() || _clips.back().w <= 0) {
        // For an empty clip SDL gets no clip at all; drawSprite, drawText and drawPolyline check
        // the stack themselves and draw nothing.
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const ClipRect& c = _clips.back();
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_renderer, &rect);
}

} // namespace platform::sdl
