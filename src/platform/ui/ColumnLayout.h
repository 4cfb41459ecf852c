#pragma once
// ColumnLayout: stacks the children of its object from the top down, `spacing` apart, each
// as tall as its rect, except a child whose own Text wraps (Text::wrapsInRect): that one is
// made as tall as its text is drawn in its width (TextMetrics), so a paragraph that takes
// more lines at another window size pushes what follows down instead of running into it. A
// child that is a TextRow, or a column of its own, is fitted first and then stacked. The first child starts
// `paddingTop` down; the object is made as tall as the column plus `paddingBottom`. Children are placed by their anchored y, so they
// are expected to hang from the top (anchors and pivot at y = 1). Lays out when enabled and
// every frame, as the canvas scale can change at any time. Owned by its scene object; main
// thread only.
#include "platform/core/Component.h"

namespace platform {

class ColumnLayout : public ComponentOf<ColumnLayout> {
public:
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    void onEnable() override { arrange(); }
    void update() override { arrange(); }
    void arrange();
};

} // namespace platform
