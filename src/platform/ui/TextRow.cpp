#include "platform/ui/TextRow.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/TextMetrics.h"

#include <cmath>

namespace platform {
namespace {

// Only a change is written: an unchanged row leaves the frame undrawn.
void stretch(RectTransform& rect, float bottom, float top) {
    const Vec2 size{0, -(bottom + top)}, at{0, (bottom - top) / 2};
    if (rect.anchorMin() == Vec2{0, 0} && rect.anchorMax() == Vec2{1, 1} && rect.sizeDelta() == size &&
        rect.anchoredPosition() == at)
        return;
    rect.setStretched(0, bottom, 0, top);
}

} // namespace

void TextRow::fit() {
    Text* l = label.get();
    Text* v = value.get();
    if (!l || !v) return;
    RectTransform& row = sceneObject().rect();
    float height = lineHeight, labelBottom = 0, valueTop = 0;
    if (l->raisedToSmallest() || v->raisedToSmallest()) {
        const float width = row.size().x;
        const float labelHeight = std::ceil(textmetrics::drawnHeight(*l, width));
        const float valueHeight = std::ceil(textmetrics::drawnHeight(*v, width));
        height = labelHeight + valueHeight;
        labelBottom = valueHeight;
        valueTop = labelHeight;
    }
    if (row.sizeDelta().y != height) row.setSizeDelta({row.sizeDelta().x, height});
    stretch(l->sceneObject().rect(), labelBottom, 0);
    stretch(v->sceneObject().rect(), 0, valueTop);
}

} // namespace platform
