#pragma once
// DragNotInUse: makes its element take drag gestures and do nothing with them, so a drag
// that starts on it reaches no drag handler above it (an enclosing scroll view stays put).
// Owned by its scene object; main thread only.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class DragNotInUse : public platform::ComponentOf<DragNotInUse>, public platform::IDragHandler {
  public:
    void onDrag(platform::PointerEventData& /*data*/) override {}
};
