#include "platform/ui/UiRaycast.h"

#include "platform/core/Engine.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

#include <cmath>

namespace platform {
namespace {

bool containsThrough(const Affine2& canvasMatrix, const Rect& rect, Vec2 canvasPoint) {
    // A collapsed element (scale 0) covers nothing; its inverse would be meaningless.
    if (std::fabs(canvasMatrix.determinant()) < 1e-12f) return false;
    return rect.contains(canvasMatrix.inverse().apply(canvasPoint));
}

bool isTarget(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* g = componentCast<const Graphic>(c.get()); g && g->enabled() && g->raycastTarget())
            return true;
    return false;
}

bool stopsRaycasts(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* g = componentCast<const CanvasGroup>(c.get()); g && g->enabled() && !g->blocksRaycasts())
            return true;
    return false;
}

bool masksOut(const SceneObject& o, const Affine2& m, Vec2 p) {
    auto* mask = o.getComponent<RectMask>();
    return mask && mask->enabled() && !containsThrough(m, o.rect().rect(), p);
}

// Depth first, so the last hit is the one drawn on top. Masks and groups cut whole subtrees.
void visit(SceneObject& o, const Affine2& parentMatrix, Vec2 p, SceneObject*& hit) {
    if (!o.activeSelf() || stopsRaycasts(o)) return;
    const Affine2 m = parentMatrix * o.rect().localMatrix();
    if (masksOut(o, m, p)) return;
    if (isTarget(o) && containsThrough(m, o.rect().rect(), p)) hit = &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        visit(o.child(i), m, p, hit);
}

} // namespace

bool rectContainsCanvasPoint(const SceneObject& element, Vec2 canvasPoint) {
    return containsThrough(element.rect().canvasMatrix(), element.rect().rect(), canvasPoint);
}

SceneObject* raycastUi(Vec2 screenPixels) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    const Vec2 p = Canvas::screenToCanvas(screenPixels);
    SceneObject* hit = nullptr;
    // The same root order as drawing: "draw on top" roots last, so they win the hit.
    for (const bool onTop : {false, true})
        for (auto& root : engine->scenes().roots())
            if (root->isLive() && root->drawOnTop() == onTop) visit(*root, Affine2{}, p, hit);
    return hit;
}

} // namespace platform
