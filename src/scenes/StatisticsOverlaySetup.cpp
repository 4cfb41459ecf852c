/*
 * Builds the statistics screen once, at its portrait positions, and gives the StatisticsOverlay
 * component references to the parts it has to fill, move or show. Both arrangements are handed
 * over as data, so the component can place the same objects either way. The tree is a dim panel
 * that holds the card with figures, two charts and buttons, and after it the question asked before
 * clearing, which covers the card. Presses go back to the component through press(). Child names
 * and the order of creation matter, since some children are found by name and later ones lie over
 * earlier ones.
 */
#include "scenes/StatisticsOverlaySetup.h"

#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/PanelParts.h"
#include "scenes/StatisticsLayout.h"
#include "scenes/ThemePalette.h"
#include "screens/LinesChart.h"
#include "screens/ScoreChart.h"
#include "screens/StatisticsOverlay.h"

#include <string>

namespace scenes {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Text;
using platform::TextAlign;
using platform::Vec2;
using namespace scenes::stats;

// Serves both the buttons and the back action of the focus scopes. The Ref is looked up when the
// press comes, so a press that outlives the overlay does nothing.
std::function<void()> press(StatisticsOverlay& overlay, void (StatisticsOverlay::*handler)()) {
    return [ref = Ref<StatisticsOverlay>(overlay), handler] {
        if (StatisticsOverlay* o = ref.get()) (o->*handler)();
    };
}

// Fixes the font at the smallest size the layout allows. Callers that stretch the text afterwards
// pass a zero position and size, which the stretching replaces.
Text& text(SceneObject& parent, const char* name, const std::string& value, Vec2 at, Vec2 size, bool bold,
           platform::Color color, TextAlign align) {
    Text& t = parts::label(parent, name, value, at, size, kSmallText, bold, color);
    t.setAlign(align);
    return t;
}

// A child stretched over its parent less insets (left, bottom, right, top).
SceneObject& inset(SceneObject& parent, const char* name, float left, float bottom, float right, float top) {
    SceneObject& o = parent.createChild(name);
    o.rect().setStretched(left, bottom, right, top);
    return o;
}

// One row of the figures: the label on the left, the value right-aligned; returns the value.
// Both span the row, so a long value takes the room a short label leaves instead of
// wrapping into the rows around it.
Ref<Text> row(SceneObject& figures, int index, const char* name, const char* label) {
    // Rows count down from the top of a block 414 high: row 0 is centred at 207 - 23 = 184 and row
    // 8 at -184, so nine rows fill it exactly.
    const float y = kFiguresSize.y / 2 - kRowStep * (static_cast<float>(index) + 0.5f);
    const Vec2 size{kFiguresSize.x, kRowStep};
    // The label's child is named after the value with "Label" added, which is how addFigures finds
    // "BestLabel".
    text(figures, (std::string(name) + "Label").c_str(), label, {0, y}, size, false, kLabelText, TextAlign::Left);
    return text(figures, name, "0", {0, y}, size, true, kValueText, TextAlign::Right);
}

// The averages and medians as a small table: a column for the last 10 games, one for all.
void averagesTable(SceneObject& figures, StatisticsOverlay& overlay) {
    const float w = kFiguresSize.x;
    // The same formula as in row(), so the table's rows 2 to 4 fall between the rows made there;
    // change both together.
    const auto y = [](int index) { return kFiguresSize.y / 2 - kRowStep * (static_cast<float>(index) + 0.5f); };
    // Right-aligned columns as wide as a label leaves them: a seven-digit average still fits
    // in each in the smallest window.
    const Vec2 cell{kAverageCell, kRowStep};
    // With a width of 660 the columns are centred at -10 and 220: they span -120 to 100 and 110 to
    // 330, which leaves 10 units between them.
    const Vec2 lastTenColumn{kLastTenRight - cell.x / 2, 0}, allColumn{w / 2 - cell.x / 2, 0};
    text(figures, "LastTenHeader", "Last 10", {lastTenColumn.x, y(2)}, cell, false, kLabelText, TextAlign::Right);
    text(figures, "AllHeader", "All", {allColumn.x, y(2)}, cell, false, kLabelText, TextAlign::Right);
    text(figures, "AverageLabel", "Average", {-w / 4, y(3)}, {w / 2, kRowStep}, false, kLabelText, TextAlign::Left);
    text(figures, "MedianLabel", "Median", {-w / 4, y(4)}, {w / 2, kRowStep}, false, kLabelText, TextAlign::Left);
    overlay._averageLast10 = text(figures, "AverageLast10", "0", {lastTenColumn.x, y(3)}, cell, true, kValueText,
                                  TextAlign::Right);
    overlay._averageAll = text(figures, "AverageAll", "0", {allColumn.x, y(3)}, cell, true, kValueText, TextAlign::Right);
    overlay._medianLast10 =
        text(figures, "MedianLast10", "0", {lastTenColumn.x, y(4)}, cell, true, kValueText, TextAlign::Right);
    overlay._medianAll = text(figures, "MedianAll", "0", {allColumn.x, y(4)}, cell, true, kValueText, TextAlign::Right);
}

// Rows 0, 1 and 5 to 8 are single figures and the table takes 2 to 4; one more row also needs
// kFiguresSize raised from its nine rows.
void addFigures(SceneObject& card, StatisticsOverlay& overlay) {
    SceneObject& figures = parts::node(card, "Figures", portrait::kFigures, kFiguresSize);
    overlay._figures = figures;
    overlay._games = row(figures, 0, "Games", "Games played");
    overlay._best = row(figures, 1, "Best", "Best");
    if (Text* best = overlay._best.get()) best->setColor(kBest.dark);
    overlay._bestLabel = figures.findChild("BestLabel")->getComponent<Text>();
    averagesTable(figures, overlay);
    overlay._lines = row(figures, 5, "Lines", "Lines cleared");
    overlay._bestMove = row(figures, 6, "BestMove", "Best move");
    overlay._revives = row(figures, 7, "Revives", "Revives taken");
    overlay._timePlayed = row(figures, 8, "TimePlayed", "Time played");
}

void addScoreChart(SceneObject& card, StatisticsOverlay& overlay) {
    SceneObject& block = parts::node(card, "ScoreChart", portrait::kScoreChart, portrait::kScoreChartSize);
    auto& chart = block.addComponent<ScoreChart>();
    chart.barColor = kBar;
    chart.bestColor = kBest;
    chart.averageColor = kAverage;
    chart.gridColor = kGrid;
    chart.axisTextColor = kAxisText;
    chart.edgeColor = kCardBody;
    chart.axisFontSize = kSmallText;
    SceneObject& title = inset(block, "TitleRow", 0, 0, 0, 0);
    // Turns the stretched child into a strip along the block's top edge: the anchors span the full
    // width, the pivot hangs it from the top, and the size delta adds no width and sets 60 units
    // of height.
    title.rect().setAnchors({0, 1}, {1, 1});
    title.rect().setPivot({0.5f, 1});
    title.rect().setSizeDelta({0, kChartTitleRow});
    text(title, "Title", "Scores", {0, 0}, {0, 0}, true, kValueText, TextAlign::Left).sceneObject().rect().setStretched();
    // The legend: a piece of the average's line and its name.
    // Anchored to the row's right end, so it stays there however wide the chart is.
    SceneObject& legend = title.createChild("Legend");
    legend.rect().setAnchors({1, 0.5f}, {1, 0.5f});
    legend.rect().setPivot({1, 0.5f});
    legend.rect().setSizeDelta({360, kChartTitleRow});
    legend.rect().setAnchoredPosition({0, 0});
    SceneObject& sample = parts::node(legend, "Line", {-150, 0}, {44, 6});
    sample.addComponent<platform::Image>().setColor(kAverage.dark);
    followLook(sample, kAverage);
    text(legend, "Text", "average of 10", {30, 0}, {300, kChartTitleRow}, false, kLabelText, TextAlign::Right);
    // Leaves 162 units on the left for the axis and a gap of 12, 50 below, 4 on the right and 68
    // above: 494 by 222 in the portrait block of 660 by 340. Fixed insets let the plot take all
    // that a larger block adds.
    SceneObject& plot = inset(block, "Plot", kAxisColumn + 12, kChartBottomRow, 4, kChartTitleRow + 8);
    SceneObject& axis = inset(block, "Axis", 0, kChartBottomRow, 0, kChartTitleRow + 8);
    // Gives the column a fixed width of 150 and the plot's own vertical span. The size delta of
    // -118 leaves 222 of 340 units, and the shift of (50 - 68) / 2 = -9 centres them between the
    // unequal insets, so heights in the two match.
    axis.rect().setAnchors({0, 0}, {0, 1});
    axis.rect().setPivot({0, 0.5f});
    axis.rect().setSizeDelta({kAxisColumn, -(kChartBottomRow + kChartTitleRow + 8)});
    axis.rect().setAnchoredPosition({0, (kChartBottomRow - kChartTitleRow - 8) / 2});
    SceneObject& bottom = inset(block, "GamesAxis", kAxisColumn + 12, 0, 4, 0);
    bottom.rect().setAnchors({0, 0}, {1, 0});
    bottom.rect().setPivot({0.5f, 0});
    bottom.rect().setSizeDelta({-(kAxisColumn + 16), kChartBottomRow});
    // The insets are 162 on the left and 4 on the right, so the strip's centre moves by (162 - 4)
    // / 2 = 79 to lie exactly under the plot.
    bottom.rect().setAnchoredPosition({(kAxisColumn + 8) / 2, 0});
    SceneObject& older = inset(bottom, "Oldest", 0, 0, 0, 0);
    text(older, "Text", "oldest", {0, 0}, {0, 0}, false, kLabelText, TextAlign::Left).sceneObject().rect().setStretched();
    SceneObject& newer = inset(bottom, "Newest", 0, 0, 0, 0);
    text(newer, "Text", "newest", {0, 0}, {0, 0}, false, kLabelText, TextAlign::Right).sceneObject().rect().setStretched();
    Text& empty = text(block, "EmptyMessage",
                       "Finish two games and their scores show here, oldest to newest, with their average of 10.",
                       {0, -10}, {600, 220}, false, kLabelText, TextAlign::Center);
    empty.setWrap(true);
    chart._plot = plot;
    chart._axis = axis;
    chart._emptyMessage = empty;
    overlay._scoreChartBlock = block;
    overlay._scoreChart = chart;
}

void addLinesChart(SceneObject& card, StatisticsOverlay& overlay) {
    SceneObject& block = parts::node(card, "LinesChart", portrait::kLinesChart, portrait::kLinesChartSize);
    auto& chart = block.addComponent<LinesChart>();
    SceneObject& title = inset(block, "TitleRow", 0, 0, 0, 0);
    title.rect().setAnchors({0, 1}, {1, 1});
    title.rect().setPivot({0.5f, 1});
    title.rect().setSizeDelta({0, kRowStep});
    text(title, "Title", "Lines cleared in one move", {0, 0}, {0, 0}, true, kValueText, TextAlign::Left)
        .sceneObject()
        .rect()
        .setStretched();
    // Leaves one row below for the names and one above for the title, plus 6 units: 92 of the 190
    // units in portrait.
    SceneObject& columns = inset(block, "Columns", 0, kRowStep, 0, kRowStep + 6);
    SceneObject& names = inset(block, "Names", 0, 0, 0, 0);
    names.rect().setAnchors({0, 0}, {1, 0});
    names.rect().setPivot({0.5f, 0});
    names.rect().setSizeDelta({0, kRowStep});
    const char* kNames[] = {"1", "2", "3", "4+"};
    for (std::size_t i = 0; i < 4; ++i) {
        // Each band takes a quarter of the width by anchors alone, so it follows the block: band 1
        // spans 0.25 to 0.5, or 165 of 660 units.
        const float x0 = static_cast<float>(i) / 4, x1 = static_cast<float>(i + 1) / 4;
        SceneObject& band = columns.createChild("Band" + std::to_string(i));
        band.rect().setAnchors({x0, 0}, {x1, 1});
        band.rect().setSizeDelta({0, 0});
        SceneObject& bar = band.createChild("Bar");
        // The bar covers the middle 40 per cent of its band, 66 of 165 units. Anchors and pivot
        // lie on the baseline, so a new height grows upwards only; 3 units is the height it starts
        // with.
        bar.rect().setAnchors({0.3f, 0}, {0.7f, 0});
        bar.rect().setPivot({0.5f, 0});
        bar.rect().setSizeDelta({0, 3});
        auto& fill = bar.addComponent<platform::Image>();
        fill.setColor(kLinesBar.dark);
        fill.setRaycastTarget(false);
        followLook(bar, kLinesBar);
        SceneObject& count = band.createChild("Count");
        count.rect().setAnchors({0, 0}, {1, 0});
        count.rect().setPivot({0.5f, 0});
        count.rect().setSizeDelta({0, kRowStep});
        count.rect().setAnchoredPosition({0, 4});
        auto& countText = count.addComponent<Text>();
        countText.setFontSize(kSmallText);
        countText.setBold(true);
        countText.setColor(kValueText);
        countText.setRaycastTarget(false);
        SceneObject& name = names.createChild("Name" + std::to_string(i));
        name.rect().setAnchors({x0, 0}, {x1, 1});
        name.rect().setSizeDelta({0, 0});
        auto& nameText = name.addComponent<Text>();
        nameText.setText(kNames[i]);
        nameText.setFontSize(kSmallText);
        nameText.setColor(kLabelText);
        nameText.setRaycastTarget(false);
        // The index is the slot in both arrays: 0 to 2 for one to three lines, 3 for four or more.
        chart._bars[i] = bar;
        chart._counts[i] = countText;
    }
    overlay._linesChartBlock = block;
    overlay._linesChart = chart;
}

platform::Button& captionedPill(SceneObject& parent, const char* name, parts::PillStyle style, const char* caption,
                                Vec2 at, float width, std::function<void()> onClick) {
    platform::Button& button = parts::pillButton(parent, name, style, caption, "", at, width, std::move(onClick));
    // pillButton sizes the caption from the pill's height: at width 280 that gives about 30.8,
    // below the smallest size allowed here, so it is set to 46 instead.
    if (SceneObject* label = button.sceneObject().findChild("Caption"))
        label->getComponent<Text>()->setFontSize(kSmallText + 4);
    return button;
}

void addConfirmation(SceneObject& panel, StatisticsOverlay& overlay) {
    SceneObject& confirm = panel.createChild("Confirm");
    confirm.rect().setStretched();
    confirm.addComponent<platform::Image>().setColor(kDim);
    SceneObject& card = parts::picture(confirm, "Card", "ui/card_wide.svg", {0, 0}, kConfirmCard).sceneObject();
    parts::label(card, "Title", "Clear statistics?", {0, 170}, {600, 70}, kTitleText - 6);
    Text& message = text(card, "Message", "", {0, 30}, {580, 190}, false, kLabelText, TextAlign::Center);
    message.setWrap(true);
    overlay._confirmMessage = message;
    // The two buttons span -290 to -10 and 10 to 290. Keeping is also the first focus and the back
    // action, so a stray Enter or back clears nothing.
    platform::Button& keep = captionedPill(card, "KeepButton", parts::PillStyle::Primary, "Keep",
                                           {-150, -150}, kConfirmButtonWidth, press(overlay, &StatisticsOverlay::OnKeepBtnClick));
    captionedPill(card, "ClearButton", parts::PillStyle::Secondary, "Clear", {150, -150}, kConfirmButtonWidth,
                  press(overlay, &StatisticsOverlay::OnConfirmClearClick));
    auto& scope = confirm.addComponent<platform::FocusScope>();
    scope.firstFocus = keep;
    scope.onBack = press(overlay, &StatisticsOverlay::OnKeepBtnClick);
    overlay._confirm = confirm;
}

// Nine values of one type, matched to the fields by position: a swap would still compile and put a
// part in the wrong place.
StatisticsOverlay::Arrangement portraitArrangement() {
    namespace p = portrait;
    return {p::kCard, p::kTitle, p::kClose, p::kFigures, p::kScoreChart, p::kScoreChartSize,
            p::kLinesChart, p::kLinesChartSize, p::kClearButton};
}

StatisticsOverlay::Arrangement landscapeArrangement() {
    namespace l = landscape;
    return {l::kCard, l::kTitle, l::kClose, l::kFigures, l::kScoreChart, l::kScoreChartSize,
            l::kLinesChart, l::kLinesChartSize, l::kClearButton};
}

} // namespace

void addStatisticsOverlay(platform::Scene& scene) {
    auto& root = scene.createRoot("StatisticsOverlay");
    root.rect().setStretched();
    root.setDrawOnTop(true);
    auto& overlay = root.addComponent<StatisticsOverlay>();
    overlay.portrait = portraitArrangement();
    overlay.landscape = landscapeArrangement();
    SceneObject& panel = root.createChild("Panel");
    panel.rect().setStretched();
    // The dim layer takes every press while open, so nothing below is pressed through it.
    panel.addComponent<platform::Image>().setColor(kDim);
    SceneObject& card = parts::picture(panel, "Card", "ui/card_tall.svg", {0, 0}, portrait::kCard).sceneObject();
    overlay._panel = panel;
    overlay._card = card;
    overlay._title = parts::label(card, "Title", "STATISTICS", portrait::kTitle, {520, 80}, kTitleText).sceneObject();
    platform::Button& close = parts::roundButton(card, "CloseButton", "icon_close", portrait::kClose, kCloseSize,
                                                 press(overlay, &StatisticsOverlay::OnCloseBtnClick));
    overlay._closeButton = close.sceneObject();
    addFigures(card, overlay);
    addScoreChart(card, overlay);
    addLinesChart(card, overlay);
    overlay._clearButton = captionedPill(card, "ClearStatsButton", parts::PillStyle::Secondary, "Clear statistics",
                                         portrait::kClearButton, kClearButtonWidth,
                                         press(overlay, &StatisticsOverlay::OnClearBtnClick))
                               .sceneObject();
    // At 440 wide the caption has 396 units, from -200 to 196; these longer words go down from 46
    // to 42, the smallest size.
    if (Text* caption = overlay._clearButton->findChild("Caption")->getComponent<Text>()) caption->setFontSize(kSmallText);
    // Added after the card, so the question and its dim layer cover it.
    addConfirmation(panel, overlay);
    const Ref<StatisticsOverlay> self(overlay);
    auto& scope = root.addComponent<platform::FocusScope>();
    // Tests the Ref before use, so the scope counts as closed once the overlay is gone.
    scope.isOpen = [self] { return self && self->IsOpen(); };
    scope.onBack = press(overlay, &StatisticsOverlay::OnCloseBtnClick);
    scope.firstFocus = close;
    followTheme(root);
}

} // namespace scenes
