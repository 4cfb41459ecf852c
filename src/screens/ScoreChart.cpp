#include "screens/ScoreChart.h"

#include "platform/ui/Image.h"
#include "platform/ui/Polyline.h"

#include <algorithm>
#include <string>

namespace {

using platform::SceneObject;
using platform::Vec2;

// A child stretched between fractions of its parent's rect.
SceneObject& span(SceneObject& parent, const char* name, Vec2 from, Vec2 to) {
    SceneObject& o = parent.createChild(name);
    o.rect().setAnchors(from, to);
    o.rect().setSizeDelta({0, 0});
    o.rect().setAnchoredPosition({0, 0});
    return o;
}

platform::Image& fill(SceneObject& o, platform::Color color) {
    auto& image = o.addComponent<platform::Image>();
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

float fraction(double value, int top) { return top > 0 ? static_cast<float>(std::clamp(value / top, 0.0, 1.0)) : 0; }

} // namespace

int ScoreChart::axisTop(int highest) {
    if (highest <= 0) return 10;
    int step = 1;
    while (step * 10 < highest) step *= 10;
    // 1, 2 or 5 times a power of ten, so the half-way label is round too.
    for (int m : {1, 2, 5, 10})
        if (step * m >= highest) return step * m;
    return step * 10;
}

void ScoreChart::clear() {
    for (const platform::Ref<SceneObject>& holder : {_plot, _axis})
        if (SceneObject* o = holder.get())
            for (std::size_t i = 0; i < o->childCount(); ++i) platform::destroy(&o->child(i));
}

void ScoreChart::show(const GameFigures& f) {
    clear();
    const bool charted = f.recentScores.size() >= 2;
    if (platform::Text* empty = _emptyMessage.get()) empty->sceneObject().setActive(!charted);
    if (SceneObject* plot = _plot.get()) plot->setActive(charted);
    if (SceneObject* axis = _axis.get()) axis->setActive(charted);
    if (!charted) return;
    const int highest = std::max(f.best, *std::max_element(f.recentScores.begin(), f.recentScores.end()));
    const int top = axisTop(highest);
    addGrid(top);
    addBars(f, top);
    addBest(f.best, top);
    addAverage(f, top);
}

void ScoreChart::addGrid(int top) {
    SceneObject* plot = _plot.get();
    SceneObject* axis = _axis.get();
    if (!plot || !axis) return;
    for (int k = 0; k <= 2; ++k) {
        const float y = static_cast<float>(k) / 2;
        SceneObject& line = span(*plot, "Grid", {0, y}, {1, y});
        line.rect().setSizeDelta({0, 2});
        fill(line, gridColor);
        SceneObject& tick = span(*axis, "Tick", {0, y}, {1, y});
        tick.rect().setSizeDelta({0, axisFontSize * 1.2f});
        auto& label = tick.addComponent<platform::Text>();
        label.setText(std::to_string(top / 2 * k));
        label.setFontSize(axisFontSize);
        label.setAlign(platform::TextAlign::Right);
        label.setColor(axisTextColor);
        label.setRaycastTarget(false);
    }
}

void ScoreChart::addBars(const GameFigures& f, int top) {
    SceneObject* plot = _plot.get();
    if (!plot) return;
    const float n = static_cast<float>(f.recentScores.size());
    for (std::size_t i = 0; i < f.recentScores.size(); ++i) {
        const float x0 = static_cast<float>(i) / n, x1 = static_cast<float>(i + 1) / n;
        const float gap = (x1 - x0) * 0.18f;
        const int score = f.recentScores[i];
        SceneObject& bar = span(*plot, "Bar", {x0 + gap, 0}, {x1 - gap, fraction(score, top)});
        // A bar of 0 still shows where its game stands.
        bar.rect().setSizeDelta({0, 3});
        bar.rect().setPivot({0.5f, 0});
        fill(bar, score >= f.best && f.best > 0 ? bestColor : barColor);
    }
}

void ScoreChart::addBest(int best, int top) {
    SceneObject* plot = _plot.get();
    SceneObject* axis = _axis.get();
    if (!plot || !axis || best <= 0) return;
    const float y = fraction(best, top);
    SceneObject& line = span(*plot, "BestLine", {0, y}, {1, y});
    line.rect().setSizeDelta({0, bestLineHeight});
    fill(line, bestColor);
    // On the axis, in place of the grid label it would run into.
    SceneObject& tick = span(*axis, "BestTick", {0, y}, {1, y});
    tick.rect().setSizeDelta({0, axisFontSize * 1.2f});
    auto& label = tick.addComponent<platform::Text>();
    label.setText(std::to_string(best));
    label.setFontSize(axisFontSize);
    label.setBold(true);
    label.setAlign(platform::TextAlign::Right);
    label.setColor(bestColor);
    label.setRaycastTarget(false);
    for (std::size_t i = 0; i + 1 < axis->childCount(); ++i) {
        SceneObject& other = axis->child(i);
        const float at = other.rect().anchorMin().y;
        if (std::abs(at - y) < 0.16f) other.setActive(false);
    }
}

void ScoreChart::addAverage(const GameFigures& f, int top) {
    SceneObject* plot = _plot.get();
    if (!plot) return;
    const float n = static_cast<float>(f.recentMovingAverage.size());
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < f.recentMovingAverage.size(); ++i)
        points.push_back({(static_cast<float>(i) + 0.5f) / n, fraction(f.recentMovingAverage[i], top)});
    SceneObject& holder = span(*plot, "MovingAverage", {0, 0}, {1, 1});
    auto& line = holder.addComponent<platform::Polyline>();
    line.setPoints(std::move(points));
    line.setWidth(averageWidth);
    line.setColor(averageColor);
}

void ScoreChart::remapRefs(const platform::RefRemap& remap) {
    remap(_plot);
    remap(_axis);
    remap(_emptyMessage);
}
