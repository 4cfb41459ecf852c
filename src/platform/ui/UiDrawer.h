#pragma once
// UiDrawer: draws the live world through a Renderer, once per frame from the engine's
// draw step. Roots and children go in hierarchy order (a parent before its children,
// children in order, so later siblings are on top); inactive objects and their subtrees
// are skipped; CanvasGroup alphas multiply down the tree; Images and Texts are drawn at
// their rect's place on screen; a RectMask clips its descendants. A frame in which nothing
// changed (platform::changeCount() and the screen size as at the last drawn frame) is not
// drawn or presented again. Each frame is first listed (DrawList); when the renderer kept
// the last frame, only the screen regions where the list differs from the last one are
// drawn again. Owned by the engine's modules (EngineModules::drawWith), which run it at
// the frame's draw step; the engine and the renderer must outlive it. Main thread only.
#include "platform/core/Math.h"
#include "platform/drawing/DrawList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Engine;
class SceneObject;
class Text;
namespace drawing {
class Renderer;
} // namespace drawing

class UiDrawer {
public:
    enum class Redraw { ChangedRegions, Whole };

    UiDrawer(Engine& engine, drawing::Renderer& renderer);

    // Draws and presents when something changed since the last drawn frame; says whether.
    bool drawIfChanged();
    // Draws and presents the current state whatever changed; `Whole` also redraws the
    // regions that did not change.
    void drawNow(Redraw how = Redraw::ChangedRegions);

    // The size in canvas units that `text` is drawn at when it wraps in `widthUnits`, at the
    // canvas scale in force; none when the renderer cannot tell.
    std::optional<Vec2> textSize(const Text& text, float widthUnits);

    Color clearColor() const { return _clear; }
    void setClearColor(Color clear);
    std::uint64_t framesDrawn() const { return _framesDrawn; }
    // The regions the last frame redrew; nullopt when it redrew everything.
    const std::optional<std::vector<Rect>>& lastRegions() const { return _lastRegions; }

private:
    // `layoutScales`: the product of the layout scales above (RectTransform::layoutScale).
    void drawObject(const SceneObject& object, const Affine2& parentMatrix, float alpha, Vec2 layoutScales);
    void drawGraphics(const SceneObject& object, const Affine2& matrix, float alpha, Vec2 layoutScales);
    void list(drawing::DrawCommand command);
    // A hidden element whose picture is a template's (Image::keptReady).
    void keepTemplateReady(const SceneObject& object, const Affine2& parentMatrix, Vec2 layoutScales);
    void pushClip(const Rect& rect);
    void popClip();
    void prepareSprites();
    void replay(const Rect* region);

    Engine& _engine;
    drawing::Renderer& _renderer;
    Color _clear{0, 0, 0, 1};
    bool _drawnOnce = false;
    std::uint64_t _lastChangeCount = 0;
    Vec2 _lastScreenSize;
    std::uint64_t _framesDrawn = 0;
    float _scaleFactor = 1;
    Vec2 _screenSize;
    drawing::DrawList _next, _last;
    bool _haveLast = false;
    Color _lastClear;
    Vec2 _lastListSize;
    std::vector<Rect> _clips; // the clips around the walk's position, outermost first
    std::optional<std::vector<Rect>> _lastRegions;
};

} // namespace platform
