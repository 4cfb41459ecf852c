#pragma once
// Graphic: something drawn in the element's rect with a tint colour. Pointer presses hit
// the topmost graphic under the pointer whose raycastTarget is set. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void setColor(Color c);
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool on) { _raycastTarget = on; }

private:
    Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
};

} // namespace platform
