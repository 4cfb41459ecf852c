#pragma once
// UiDrawer: draws the live world through a Renderer, once per frame from the engine's
// draw step. Roots and children go in hierarchy order (a parent before its children,
// children in order, so later siblings are on top); inactive objects and their subtrees
// are skipped; CanvasGroup alphas multiply down the tree; Images and Texts are drawn at
// their rect's place on screen; a RectMask clips its descendants. A frame in which nothing
// changed (platform::changeCount() and the screen size as at the last drawn frame) is not
// drawn or presented again. Owned by the draw hook that install() sets (and whoever keeps
// the returned pointer); the engine and the renderer must outlive it. Main thread only.
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace platform::media {

class Renderer;

class UiDrawer {
public:
    UiDrawer(Engine& engine, Renderer& renderer);

    // Makes a drawer the engine's draw step; it replaces any earlier draw hook.
    static std::shared_ptr<UiDrawer> install(Engine& engine, Renderer& renderer);

    // Draws and presents when something changed since the last drawn frame; says whether.
    bool drawIfChanged();
    // Draws and presents the current state whatever changed.
    void drawNow();

    Color clearColor() const { return _clear; }
    void setClearColor(Color clear);
    std::uint64_t framesDrawn() const { return _framesDrawn; }

private:
    void drawObject(const SceneObject& object, const Affine2& parentMatrix, float alpha);
    void drawGraphics(const SceneObject& object, const Affine2& matrix, float alpha);

    Engine& _engine;
    Renderer& _renderer;
    Color _clear{0, 0, 0, 1};
    bool _drawnOnce = false;
    std::uint64_t _lastChangeCount = 0;
    Vec2 _lastScreenSize;
    std::uint64_t _framesDrawn = 0;
    float _scaleFactor = 1;
};

} // namespace platform::media
