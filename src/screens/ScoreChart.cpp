/*
 * Draws recent scores as bars with a dashed line at the best score and a line for the moving
 * average, built anew at each show(). Heights are fractions of one axis top that show() picks from
 * the highest score and hands to each step, so bars, lines and labels share a scale. The grid must
 * come before the best score, whose label hides a grid label too near to it.
 */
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

// Starts in the dark colour and hands the pair to ThemedGraphic. Raycasts are off so that the
// drawn pieces don't catch presses.
platform::Image& fill(SceneObject& o, const LookColors& color) {
    auto& image = o.addComponent<platform::Image>();
    image.setColor(color.dark);
    image.setRaycastTarget(false);
    ThemedGraphic::follow(o, color);
    return image;
}

platform::Polyline& polyline(SceneObject& o, std::vector<Vec2> points, float width, const LookColors& color) {
    auto& drawn = o.addComponent<platform::Polyline>();
    drawn.setPoints(std::move(points));
    drawn.setWidth(width);
    drawn.setColor(color.dark);
    ThemedGraphic::follow(o, color);
    return drawn;
}

// Clamped to 0 to 1, so a value beyond the axis stays inside the plot; a top of 0 gives 0 instead
// of a division by zero.
float fraction(double value, int top) { return top > 0 ? static_cast<float>(std::clamp(value / top, 0.0, 1.0)) : 0; }

} // namespace

// Finds the power of ten below the score, then the smallest multiple that holds it: 1234 gives
// step 1000 and top 2000. With no score above 0 the top is 10.
int ScoreChart::axisTop(int highest) {
    if (highest <= 0) return 10;
    int step = 1;
    while (step * 10 < highest) step *= 10;
    // 1, 2 or 5 times a power of ten, so the half-way label is round too.
    for (int m : {1, 2, 5, 10})
        if (step * m >= highest) return step * m;
    return step * 10;
}

// Cuts rather than rounds, so a label never claims more than was scored: 12345 becomes 12.3k and
// 999999 becomes 999k.
std::string ScoreChart::axisText(int score) {
    if (score < 10000) return std::to_string(score);
    const bool millions = score >= 1000000;
    const long long unit = millions ? 1000000 : 1000;
    const long long whole = score / unit;
    const long long tenths = whole >= 100 ? 1 : whole >= 10 ? 10 : 100; // three figures in all
    const long long cut = score * tenths / unit;
    std::string shown = std::to_string(cut / tenths);
    // Adding `tenths` and dropping the leading 1 keeps zeros after the point: for 1050000 the
    // remainder 5 becomes 105, then "05", giving 1.05M.
    std::string fraction = std::to_string(tenths + cut % tenths).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) shown += "." + fraction;
    return shown + (millions ? "M" : "k");
}

void ScoreChart::clear() {
    for (const platform::Ref<SceneObject>& holder : {_plot, _axis})
        if (SceneObject* o = holder.get())
            for (std::size_t i = 0; i < o->childCount(); ++i) platform::destroy(&o->child(i));
}

void ScoreChart::show(const GameFigures& f) {
    clear();
    // A single score is not charted; the message shows instead. Past this check the list is not
    // empty, so max_element can be dereferenced.
    const bool charted = f.recentScores.size() >= 2;
    if (platform::Text* empty = _emptyMessage.get()) empty->sceneObject().setActive(!charted);
    if (SceneObject* plot = _plot.get()) plot->setActive(charted);
    if (SceneObject* axis = _axis.get()) axis->setActive(charted);
    if (!charted) return;
    // The best may be older than the recent games and higher than them all, so it counts towards
    // the top too.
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
        addAxisLabel("Tick", y, axisText(top / 2 * k), axisTextColor);
    }
}

// Uses _axis unchecked: callers must have made sure that it is there.
platform::Text& ScoreChart::addAxisLabel(const char* name, float y, const std::string& value,
                                         const LookColors& color) {
    SceneObject& tick = span(*_axis.get(), name, {0, y}, {1, y});
    tick.rect().setSizeDelta({0, axisFontSize * 1.2f});
    auto& label = tick.addComponent<platform::Text>();
    label.setText(value);
    label.setFontSize(axisFontSize);
    label.setAlign(platform::TextAlign::Right);
    label.setColor(color.dark);
    label.setRaycastTarget(false);
    ThemedGraphic::follow(tick, color);
    return label;
}

void ScoreChart::addBars(const GameFigures& f, int top) {
    SceneObject* plot = _plot.get();
    if (!plot) return;
    const float n = static_cast<float>(f.recentScores.size());
    for (std::size_t i = 0; i < f.recentScores.size(); ++i) {
        const float x0 = static_cast<float>(i) / n, x1 = static_cast<float>(i + 1) / n;
        // 18% is left free on each side: with ten scores the first slot is 0 to 0.1 and its bar
        // 0.018 to 0.082.
        const float gap = (x1 - x0) * 0.18f;
        const int score = f.recentScores[i];
        SceneObject& bar = span(*plot, "Bar", {x0 + gap, 0}, {x1 - gap, fraction(score, top)});
        // A bar of 0 still shows where its game stands.
        bar.rect().setSizeDelta({0, 3});
        // With the pivot at the bottom, the 3 extra units rise from the baseline instead of
        // reaching below it.
        bar.rect().setPivot({0.5f, 0});
        fill(bar, score >= f.best && f.best > 0 ? bestColor : barColor);
    }
}

void ScoreChart::addBest(int best, int top) {
    SceneObject* plot = _plot.get();
    SceneObject* axis = _axis.get();
    if (!plot || !axis || best <= 0) return;
    const float y = fraction(best, top);
    addBestLine(*plot, y);
    // On the axis, in place of the grid label it would run into.
    addAxisLabel("BestTick", y, axisText(best), bestColor).setBold(true);
    // The loop stops before the last child, the label just added. With a top of 2000, a best of
    // 1234 sits at 0.617 and hides the label at 0.5; a best of 1400, at 0.7, hides none.
    for (std::size_t i = 0; i + 1 < axis->childCount(); ++i) {
        SceneObject& other = axis->child(i);
        const float at = other.rect().anchorMin().y;
        if (std::abs(at - y) < 0.16f) other.setActive(false);
    }
}

// Dashes, each edged in the card's colour: a line of its own kind, not one more bar's top.
void ScoreChart::addBestLine(SceneObject& plot, float y) {
    SceneObject& holder = span(plot, "BestLine", {0, y}, {1, y});
    holder.rect().setSizeDelta({0, bestLineHeight});
    const float n = static_cast<float>(bestDashes);
    for (int i = 0; i < bestDashes; ++i) {
        const float x0 = static_cast<float>(i) / n, x1 = (static_cast<float>(i) + 0.6f) / n;
        SceneObject& edge = span(holder, "DashEdge", {x0, 0.5f}, {x1, 0.5f});
        edge.rect().setSizeDelta({2 * edgeWidth, bestLineHeight + 2 * edgeWidth});
        fill(edge, edgeColor);
        SceneObject& dash = span(holder, "Dash", {x0, 0.5f}, {x1, 0.5f});
        dash.rect().setSizeDelta({0, bestLineHeight});
        fill(dash, bestColor);
    }
}

// Points sit at the middle of their slots, in line with the bars while both lists are equally
// long. The wider edge line is made first and takes a copy of the points; the second may then move
// them.
void ScoreChart::addAverage(const GameFigures& f, int top) {
    SceneObject* plot = _plot.get();
    if (!plot) return;
    const float n = static_cast<float>(f.recentMovingAverage.size());
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < f.recentMovingAverage.size(); ++i)
        points.push_back({(static_cast<float>(i) + 0.5f) / n, fraction(f.recentMovingAverage[i], top)});
    polyline(span(*plot, "MovingAverageEdge", {0, 0}, {1, 1}), points, averageWidth + 2 * edgeWidth, edgeColor);
    polyline(span(*plot, "MovingAverage", {0, 0}, {1, 1}), std::move(points), averageWidth, averageColor);
}

void ScoreChart::remapRefs(const platform::RefRemap& remap) {
    remap(_plot);
    remap(_axis);
    remap(_emptyMessage);
}
