/*
 * Chooses between one shared line and two stacked lines for a label and its value, then sets the
 * row's height and stretches both texts over their part of it. Heights are measured at the row's
 * current width, so that width must be settled before fit() runs.
 */
#include "platform/ui/TextRow.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/TextMetrics.h"

#include <cmath>

namespace platform {
namespace {

// Only a change is written: an unchanged row leaves the frame undrawn.
void stretch(RectTransform& rect, float bottom, float top) {
    // These must come out as setStretched computes them from the same insets, or the comparison
    // would fail and each fit would mark a change.
    const Vec2 size{0, -(bottom + top)}, at{0, (bottom - top) / 2};
    if (rect.anchorMin() == Vec2{0, 0} && rect.anchorMax() == Vec2{1, 1} && rect.sizeDelta() == size &&
        rect.anchoredPosition() == at)
        return;
    rect.setStretched(0, bottom, 0, top);
}

// Half an em of the label's between the two, so they never read as one phrase.
constexpr float kGapEm = 0.5f;

bool fitSideBySide(const Text& label, const Text& value, float width) {
    const float gap = label.drawnFontSize() * kGapEm;
    return textmetrics::drawnSize(label, width).x + gap + textmetrics::drawnSize(value, width).x <= width;
}

} // namespace

void TextRow::fit() {
    Text* l = label.get();
    Text* v = value.get();
    if (!l || !v) return;
    RectTransform& row = sceneObject().rect();
    float height = lineHeight, labelBottom = 0, valueTop = 0;
    const float width = row.size().x;
    if (l->raisedToSmallest() || v->raisedToSmallest() || !fitSideBySide(*l, *v, width)) {
        // Heights are rounded up to whole units: 38.4 and 40 give a row of 79, with the label
        // inset 40 from the bottom and the value 39 from the top.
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
