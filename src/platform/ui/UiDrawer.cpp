/*
 * Turns the scene into a list of draw commands and repaints only what differs from the list of the
 * frame before. drawIfChanged decides whether a frame is needed; drawNow walks the roots through
 * drawObject, which hands matrix, alpha and layout scales down the tree, while drawGraphics makes
 * the commands and list() gives them their pixel bounds. The finished list is compared with the
 * last one and replayed to the renderer, once for each changed region or once for the whole
 * screen. The walk reads _scaleFactor, _screenSize and _clips, so drawNow sets them first.
 */
#include "platform/ui/UiDrawer.h"

#include "platform/core/Changes.h"
#include "platform/core/Engine.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/drawing/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Polyline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace platform {

using drawing::DrawCommand;
using drawing::DrawQuad;
using drawing::TextRun;

namespace {

// Margin around a drawing's rect: the renderer rounds its edges to whole pixels.
constexpr float kBoundsMargin = 2;

// Scales up to 1 draw from the unscaled raster; larger ones rasterize at the next eighth
// of an octave (9 % steps): a growing element stays crisp but re-rasterizes only a few
// times, and one that the layout scales up (a landscape play area) is rasterized at about
// the size it is drawn, not at up to twice that.
constexpr float kRasterStepsPerOctave = 8;

// The larger axis decides, so neither axis is rasterized too small: a scale of 1.5 lies 4.68 steps
// up, is rounded to 5 and gives about 1.54.
float rasterBucket(Vec2 axisScales) {
    const float s = std::max(axisScales.x, axisScales.y);
    if (s <= 1.0f) return 1.0f;
    // The small subtraction keeps a scale that sits on a step there despite rounding: 2 stays at 2
    // instead of jumping to about 2.18.
    return std::exp2(std::ceil(std::log2(s) * kRasterStepsPerOctave - 1e-4f) / kRasterStepsPerOctave);
}

Vec2 withLayoutScale(Vec2 scales, const SceneObject& object) {
    const Vec3 own = object.rect().localScale();
    // A zero or negative scale is left out, which keeps the product positive for the division in
    // rasterScales.
    if (own.x <= 0 || own.y <= 0) return scales;
    return {scales.x * own.x, scales.y * own.y};
}

// The scales of an element's layout (RectTransform::layoutScale) are rasterized as they
// are; the bucket takes only what the other scales add.
Vec2 rasterScales(Vec2 axisScales, Vec2 layoutScales, float scaleFactor) {
    // With a layout scale of 1.5 and an animated 1.1 on top, only the 1.1 is bucketed, to about
    // 1.19; the raster scale is then 1.5 * 1.19 times the canvas scale.
    const float bucket = rasterBucket({axisScales.x / layoutScales.x, axisScales.y / layoutScales.y});
    return layoutScales * (scaleFactor * bucket);
}

// Gives two sizes in pixels: the one drawn and the one rasterized. For 100 units at an animated
// scale of 1.2 and a canvas scale of 2 these are 240 and about 259, so the picture is shrunk
// slightly rather than blown up.
DrawQuad quadFor(const Affine2& matrix, const Rect& rect, float scaleFactor, Vec2 layoutScales) {
    const Vec2 scales = matrix.axisScales();
    DrawQuad quad;
    quad.center = Canvas::canvasToScreen(matrix.apply(rect.center()));
    quad.size = Vec2{rect.width * scales.x, rect.height * scales.y} * scaleFactor;
    quad.rotationDegrees = matrix.rotationDegrees();
    const Vec2 raster = rasterScales(scales, layoutScales, scaleFactor);
    quad.rasterSize = Vec2{rect.width * raster.x, rect.height * raster.y};
    return quad;
}

// Texts are laid out at one scale for both axes.
float textRasterScale(Vec2 axisScales, Vec2 layoutScales, float scaleFactor) {
    const Vec2 raster = rasterScales(axisScales, layoutScales, scaleFactor);
    return std::max(raster.x, raster.y);
}

// The product of the layout scales from `object` up to its root.
Vec2 layoutScalesOf(const SceneObject& object) {
    // Must agree with the product drawObject gathers on its way down, or a text would be measured
    // at another raster scale than it is drawn at.
    Vec2 scales{1, 1};
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->rect().layoutScale()) scales = withLayoutScale(scales, *o);
    return scales;
}

// Laid out at the raster scale; the renderer stretches the result onto the drawn quad.
TextRun runFor(const Text& text, Vec2 rasterBox, float rasterScale) {
    TextRun run;
    run.text = text.text();
    run.pixelSize = text.drawnFontSize() * rasterScale;
    run.bold = text.bold();
    run.align = text.align();
    run.wrapWidth = text.wrapsInRect() ? rasterBox.x : 0;
    run.lineSpacing = text.lineSpacing();
    run.boxSize = rasterBox;
    return run;
}

// The screen-aligned bounds of a transformed rect.
Rect screenBounds(const Affine2& matrix, const Rect& rect) {
    // A rotation can make any of the corners the outermost one, so all four are compared; a
    // rotated mask therefore clips to the upright box around it.
    const Vec2 corners[] = {{rect.x, rect.y},
                            {rect.x + rect.width, rect.y},
                            {rect.x, rect.y + rect.height},
                            {rect.x + rect.width, rect.y + rect.height}};
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vec2 c : corners) {
        const Vec2 p = Canvas::canvasToScreen(matrix.apply(c));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Fractions of the rect to screen pixels, through the element's whole transform.
std::vector<Vec2> polylinePixels(const Affine2& matrix, const Rect& rect, const std::vector<Vec2>& fractions) {
    std::vector<Vec2> pixels;
    pixels.reserve(fractions.size());
    for (Vec2 f : fractions)
        pixels.push_back(Canvas::canvasToScreen(matrix.apply({rect.x + f.x * rect.width, rect.y + f.y * rect.height})));
    return pixels;
}

float groupAlpha(const SceneObject& object) {
    float alpha = 1;
    // Several enabled groups on one object multiply; without one the factor stays 1.
    for (auto& c : object.components())
        if (auto* g = componentCast<const CanvasGroup>(c.get()); g && g->enabled()) alpha *= g->alpha();
    return alpha;
}

const RectMask* enabledMask(const SceneObject& object) {
    auto* mask = object.getComponent<RectMask>();
    return mask && mask->enabled() ? mask : nullptr;
}

} // namespace

UiDrawer::UiDrawer(Engine& engine, drawing::Renderer& renderer) : _engine(engine), _renderer(renderer) {}

std::optional<Vec2> UiDrawer::textSize(const Text& text, float widthUnits) {
    // The run drawGraphics would make: at the raster scale of the text's place on the canvas.
    const SceneObject& object = text.sceneObject();
    const float scale = textRasterScale(object.rect().canvasMatrix().axisScales(), layoutScalesOf(object),
                                        Canvas::scaleFactor());
    // A scale of zero would make the division below meaningless, and an empty text has no lines to
    // measure; the caller gets no size for either.
    if (scale <= 0 || text.text().empty()) return std::nullopt;
    const std::optional<Vec2> pixels = _renderer.textSize(runFor(text, Vec2{widthUnits, 0} * scale, scale));
    if (!pixels) return std::nullopt;
    // Back from raster pixels to canvas units: 150 pixels at a scale of 1.5 are 100 units.
    return *pixels * (1 / scale);
}

void UiDrawer::setClearColor(Color clear) {
    if (_clear == clear) return;
    _clear = clear;
    markChanged();
}

bool UiDrawer::drawIfChanged() {
    const Vec2 size = _engine.backend().screenSizePixels();
    // The size is compared on its own, so a resize leads to a redraw even when the change count
    // stands still.
    if (_drawnOnce && changeCount() == _lastChangeCount && size == _lastScreenSize) return false;
    drawNow();
    return true;
}

void UiDrawer::drawNow(Redraw how) {
    // Read before the walk, so a change marked while this frame is being drawn still brings on the
    // next one.
    _lastChangeCount = changeCount();
    _lastScreenSize = _engine.backend().screenSizePixels();
    _drawnOnce = true;
    _scaleFactor = Canvas::scaleFactor();
    _screenSize = _lastScreenSize;
    _next.clear();
    _clips.clear();
    // Two passes put the roots marked on top after all others, hence over them, and keep the
    // scene's order within each group.
    for (const bool onTop : {false, true})
        for (auto& root : _engine.scenes().roots())
            if (root->isLive() && root->drawOnTop() == onTop) drawObject(*root, Affine2{}, 1.0f, Vec2{1, 1});
    _lastRegions.reset();
    // The old list describes what is on screen only if it was drawn with the same clear colour and
    // at the same size; otherwise the whole frame is drawn.
    if (how == Redraw::ChangedRegions && _haveLast && _lastClear == _clear && _lastListSize == _screenSize)
        _lastRegions = _next.dirtyRegions(_last, _screenSize);
    // The renderer may decline a partial frame by returning false, which leads to the whole-frame
    // branch.
    if (_lastRegions && _renderer.beginPartialFrame(_clear, *_lastRegions)) {
        for (const Rect& region : *_lastRegions) {
            // Commands that merely touch the region are replayed in full, and this clip keeps them
            // from painting over pixels outside it that were not cleared.
            _renderer.pushClip(region);
            replay(&region);
            _renderer.popClip();
        }
    } else {
        // Leaves _lastRegions empty after a whole frame, also when regions had been found but the
        // partial frame was declined.
        _lastRegions.reset();
        prepareSprites();
        _renderer.beginFrame(_clear);
        replay(nullptr);
    }
    _renderer.endFrame();
    // The list just drawn becomes the one to compare with; its clear colour and size are stored
    // along with it, as the check above needs all three to match.
    std::swap(_last, _next);
    _haveLast = true;
    _lastClear = _clear;
    _lastListSize = _screenSize;
    ++_framesDrawn;
}

// A whole frame (the first one, one after a resize) is where many pictures are new at once;
// a partial frame has at most a few, and is not worth a walk of the whole list.
void UiDrawer::prepareSprites() {
    // Sprites clipped away or off the screen have empty bounds and are passed over, so no work
    // goes into pictures that do not show.
    for (const DrawCommand& c : _next.commands())
        if (c.kind == DrawCommand::Kind::Sprite && c.bounds.width > 0 && c.tint.a > 0)
            _renderer.prepareSprite(c.sprite, c.quad);
}

void UiDrawer::replay(const Rect* region) {
    for (const DrawCommand& c : _next.commands()) {
        switch (c.kind) {
        case DrawCommand::Kind::PushClip:
            // Clips are replayed whatever the region, since leaving one out would unbalance the
            // pushes and pops for the commands that follow.
            _renderer.pushClip(c.clip);
            break;
        case DrawCommand::Kind::PopClip:
            _renderer.popClip();
            break;
        case DrawCommand::Kind::Sprite:
            if (!region || drawing::overlaps(c.bounds, *region)) _renderer.drawSprite(c.sprite, c.quad, c.tint);
            break;
        case DrawCommand::Kind::Text:
            if (!region || drawing::overlaps(c.bounds, *region)) _renderer.drawText(c.run, c.quad, c.tint);
            break;
        case DrawCommand::Kind::Polyline:
            if (!region || drawing::overlaps(c.bounds, *region)) _renderer.drawPolyline(c.points, c.lineWidth, c.tint);
            break;
        }
    }
}

void UiDrawer::list(DrawCommand command) {
    // A text is bounded by its laid-out lines and a polyline by its points and width, as either
    // may cover another area than the element's quad.
    Rect covered = command.kind == DrawCommand::Kind::Text       ? _renderer.textBounds(command.run, command.quad)
                   : command.kind == DrawCommand::Kind::Polyline ? drawing::polylineBounds(command.points, command.lineWidth)
                                                                 : drawing::quadBounds(command.quad);
    if (!_clips.empty()) {
        command.clipped = true;
        // The top entry is already the intersection of all enclosing masks, so this one rect is
        // enough.
        command.clip = _clips.back();
        covered = drawing::intersection(covered, command.clip);
    }
    // A command with nothing left inside its clip stays in the list, with empty bounds.
    command.bounds = covered.width > 0 ? drawing::pixelBounds(covered, kBoundsMargin, _screenSize) : Rect{};
    _next.add(std::move(command));
}

void UiDrawer::drawObject(const SceneObject& object, const Affine2& parentMatrix, float alpha, Vec2 layoutScales) {
    // Checked before the active test, so an object about to be destroyed neither draws its
    // children nor keeps a template ready.
    if (object.isDestroyPending()) return;
    if (!object.activeSelf()) {
        // Only the hidden object itself is looked at; templates deeper in a hidden subtree are not
        // reached.
        keepTemplateReady(object, parentMatrix, layoutScales);
        return;
    }
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. At zero the whole subtree is skipped,
    // hidden templates included.
    alpha *= groupAlpha(object);
    if (alpha <= 0) return;
    const Affine2 matrix = parentMatrix * object.rect().localMatrix();
    if (object.rect().layoutScale()) layoutScales = withLayoutScale(layoutScales, object);
    // Comes before the children, so they paint over it, and before the clip, so a mask does not
    // cut its own object's graphics.
    drawGraphics(object, matrix, alpha, layoutScales);
    if (object.childCount() == 0) return;
    // Decided once for both the push and the pop, which must stay paired.
    const bool masked = enabledMask(object) != nullptr;
    if (masked) pushClip(screenBounds(matrix, object.rect().rect()));
    for (std::size_t i = 0; i < object.childCount(); ++i) drawObject(object.child(i), matrix, alpha, layoutScales);
    if (masked) popClip();
}

void UiDrawer::keepTemplateReady(const SceneObject& object, const Affine2& parentMatrix, Vec2 layoutScales) {
    const Image* image = object.getComponent<Image>();
    if (!image || !image->keptReady() || image->sprite().empty()) return;
    if (object.rect().layoutScale()) layoutScales = withLayoutScale(layoutScales, object);
    // Built with the same matrix and scales as a shown element's quad, so the picture kept ready
    // has the size that drawing in this place would ask for.
    const DrawQuad quad = quadFor(parentMatrix * object.rect().localMatrix(), object.rect().rect(), _scaleFactor,
                                  layoutScales);
    if (quad.size.x > 0 && quad.size.y > 0) _renderer.keepReady(image->sprite(), quad);
}

void UiDrawer::pushClip(const Rect& rect) {
    DrawCommand push;
    push.kind = DrawCommand::Kind::PushClip;
    push.clip = rect;
    _next.add(push);
    // The command carries the mask's own rect, while _clips holds its overlap with the enclosing
    // clip: 50..150 inside 0..100 is stored as 50..100.
    _clips.push_back(_clips.empty() ? rect : drawing::intersection(rect, _clips.back()));
}

void UiDrawer::popClip() {
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::PopClip;
    _next.add(pop);
    _clips.pop_back();
}

void UiDrawer::drawGraphics(const SceneObject& object, const Affine2& matrix, float alpha, Vec2 layoutScales) {
    for (auto& c : object.components()) {
        auto* graphic = componentCast<const Graphic>(c.get());
        if (!graphic || !graphic->enabled()) continue;
        Color tint = graphic->color();
        tint.a *= alpha;
        if (tint.a <= 0) continue;
        const DrawQuad quad = quadFor(matrix, object.rect().rect(), _scaleFactor, layoutScales);
        if (quad.size.x <= 0 || quad.size.y <= 0) continue;
        DrawCommand command;
        command.key = graphic;
        command.quad = quad;
        command.tint = tint;
        if (auto* image = componentCast<const Image>(graphic)) {
            command.sprite = image->sprite();
        } else if (auto* line = componentCast<const Polyline>(graphic)) {
            // Fewer than two points make no line.
            if (line->points().size() < 2) continue;
            command.kind = DrawCommand::Kind::Polyline;
            command.points = polylinePixels(matrix, object.rect().rect(), line->points());
            // One width has to serve both axes, so the larger scale is used: 4 units at scales 1
            // and 2 and a canvas scale of 1.5 give 12 pixels.
            command.lineWidth = line->width() * _scaleFactor * std::max(matrix.axisScales().x, matrix.axisScales().y);
        } else if (auto* text = componentCast<const Text>(graphic)) {
            if (text->text().empty()) continue;
            const float rasterScale = textRasterScale(matrix.axisScales(), layoutScales, _scaleFactor);
            command.kind = DrawCommand::Kind::Text;
            // The box keeps each axis's own raster scale while the letters take the larger one, so
            // under uneven scales the lines have less room on the smaller axis.
            command.run = runFor(*text, quad.rasterSize, rasterScale);
        } else {
            continue;
        }
        list(std::move(command));
    }
}

} // namespace platform
