/*
 * Places the active children by a running distance from the top, fitting each one before its
 * height is read, then sets the column's own height from the total.
 */
#include "platform/ui/ColumnLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRow.h"
#include "platform/ui/TextMetrics.h"

#include <cmath>

namespace platform {
namespace {

// Only a change is written: an unchanged layout leaves the frame undrawn.
void setHeight(RectTransform& rect, float height) {
    const Vec2 size = rect.sizeDelta();
    if (size.y != height) rect.setSizeDelta({size.x, height});
}

// `top` counts downwards while y points up, hence the sign.
void setTop(RectTransform& rect, float top) {
    const Vec2 at = rect.anchoredPosition();
    if (at.y != -top) rect.setAnchoredPosition({at.x, -top});
}

} // namespace

void ColumnLayout::arrange() {
    SceneObject& column = sceneObject();
    float top = paddingTop;
    bool first = true;
    for (std::size_t i = 0; i < column.childCount(); ++i) {
        SceneObject& child = column.child(i);
        // An inactive child takes neither height nor spacing.
        if (!child.activeSelf()) continue;
        RectTransform& rect = child.rect();
        if (TextRow* row = child.getComponent<TextRow>()) row->fit();
        if (ColumnLayout* inner = child.getComponent<ColumnLayout>()) inner->arrange();
        if (const Text* text = child.getComponent<Text>(); text && text->wrapsInRect())
            setHeight(rect, std::ceil(textmetrics::drawnHeight(*text, rect.size().x)));
        // Spacing goes before each child but the first. With paddings of 10, spacing 5 and heights
        // 20 and 30, the tops are 10 and 35 and the column is 75 tall.
        if (!first) top += spacing;
        first = false;
        setTop(rect, top);
        top += rect.size().y;
    }
    setHeight(column.rect(), top + paddingBottom);
}

} // namespace platform
