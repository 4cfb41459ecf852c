#pragma once
// The UI hit-test: which element a press at a screen position lands on. The topmost
// (last drawn: depth-first hierarchy order, later siblings on top) active element with an
// enabled Graphic whose raycastTarget is set, whose rect contains the point, that lies
// inside the rect of every ancestor RectMask and below no CanvasGroup that stops blocking
// raycasts. Reads the running engine's scene; main thread only.
#include "platform/core/Math.h"

namespace platform {

class SceneObject;

// Null when no element takes the hit (or no engine runs).
SceneObject* raycastUi(Vec2 screenPixels);

// Whether a point in canvas units lies inside the element's rect, through its transform.
bool rectContainsCanvasPoint(const SceneObject& element, Vec2 canvasPoint);

} // namespace platform
