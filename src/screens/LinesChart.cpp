/*
 * Sizes one bar for each count through its anchors, as a share of the parent band, and stands the
 * count on top. The shares are worked out only in show, so new figures need a new call.
 */
#include "screens/LinesChart.h"

#include <algorithm>
#include <string>

void LinesChart::show(const GameFigures& f) {
    // The figures must hold at least one entry, and no fewer than there are bars, as both are read
    // by the same index.
    const std::int64_t largest = *std::max_element(f.movesByLines.begin(), f.movesByLines.end());
    for (std::size_t i = 0; i < _bars.size(); ++i) {
        const std::int64_t count = f.movesByLines[i];
        // The tallest bar leaves its count room within the band, at any band height.
        const platform::SceneObject* band = _bars[i] ? _bars[i]->parent() : nullptr;
        const float bandHeight = band ? band->rect().size().y : 0;
        // In a band 200 high with a countHeight of 40 the tallest bar takes 0.8; a count of 5
        // against a largest of 10 then gets 0.4. If all counts are zero, every share is 0.
        const float fullHeight = bandHeight > countHeight ? 1 - countHeight / bandHeight : 0;
        const float share = largest > 0 ? fullHeight * static_cast<float>(count) / static_cast<float>(largest) : 0;
        if (platform::SceneObject* bar = _bars[i].get()) {
            const platform::Vec2 from = bar->rect().anchorMin();
            bar->rect().setAnchors(from, {bar->rect().anchorMax().x, share});
        }
        if (platform::Text* label = _counts[i].get()) {
            label->setText(std::to_string(count));
            platform::RectTransform& at = label->sceneObject().rect();
            // Equal lower and upper anchors pin the label to the bar's top edge.
            at.setAnchors({at.anchorMin().x, share}, {at.anchorMax().x, share});
        }
    }
}

void LinesChart::remapRefs(const platform::RefRemap& remap) {
    for (auto& bar : _bars) remap(bar);
    for (auto& count : _counts) remap(count);
}
