#pragma once
// LinesChart: the statistics screen's small chart of how many moves cleared 1, 2, 3, and 4
// or more lines at once: a column each, as tall as its count against the largest, the count
// above it. The columns and their labels are made once, in the scene; show() sets heights
// and numbers. Plain rectangles and text placed by fractions of the chart's rect. Component
// on the chart's object; main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "save/GameFigures.h"

#include <array>

class LinesChart : public platform::ComponentOf<LinesChart> {
public:
    // Scene settings: for each column its bar (stretched from the bottom of its band, whose
    // top it reaches at the largest count) and the count's label.
    std::array<platform::Ref<platform::SceneObject>, 4> _bars;
    std::array<platform::Ref<platform::Text>, 4> _counts;
    // Room above the tallest bar for its count, in canvas units.
    float countHeight = 50;

    void show(const GameFigures& figures);
    void remapRefs(const platform::RefRemap& remap) override;
};
