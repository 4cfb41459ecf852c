#pragma once
// What a test asks of a live scene the way a player sees it: an element by name, where on
// the screen (pixels, origin bottom-left) its centre is under the canvas scale in force, and
// the box it covers on the canvas.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <cmath>
#include <string_view>

namespace testsupport {

inline platform::Vec2 screenOf(const platform::SceneObject& object) {
    return platform::Canvas::canvasToScreen(object.rect().canvasPosition());
}

// `root` itself or its first descendant (depth first) named `name`; null when there is none.
inline platform::SceneObject* findIn(platform::SceneObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (platform::SceneObject* found = findIn(root.child(i), name)) return found;
    return nullptr;
}

// The first object named `name` under any root of the engine's scenes, in root order.
inline platform::SceneObject* findObject(platform::Engine& engine, std::string_view name) {
    for (auto& root : engine.scenes().roots())
        if (platform::SceneObject* found = findIn(*root, name)) return found;
    return nullptr;
}

// The axis-aligned box `object` covers in canvas units, its parents' moves and scales applied.
inline platform::Rect canvasBox(const platform::SceneObject& object) {
    const platform::Rect local = object.rect().rect();
    const platform::Affine2 m = object.rect().canvasMatrix();
    const platform::Vec2 a = m.apply({local.x, local.y});
    const platform::Vec2 b = m.apply({local.x + local.width, local.y + local.height});
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

} // namespace testsupport
