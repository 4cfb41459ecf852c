#pragma once
// CanvasGroup: a group opacity that multiplies everything drawn below its object, and
// whether the group takes pointer hits at all.
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha() const { return _alpha; }
    void setAlpha(float alpha);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void setBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool interactable() const { return _interactable; }
    void setInteractable(bool on) { _interactable = on; }

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
    bool _interactable = true;
};

} // namespace platform
