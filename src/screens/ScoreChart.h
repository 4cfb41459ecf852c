#pragma once
// ScoreChart: the statistics screen's chart of the last games' scores, oldest to newest:
// a bar per game, the best score marked in gold (its bars and a dashed line across at its
// height, labelled on the axis), the moving average of 10 drawn over the bars, and the score
// axis labelled at 0, half way and its top. Both lines are edged in the card's colour, so
// they part from the bars they cross by more than their colour. With fewer than two games
// it says what it will show instead. Everything is plain rectangles, polylines and text
// placed by fractions of the plot's rect, so it stretches with the rect at every window
// size. Each part made takes its colour in the look shown and follows the look when it
// changes. Component on the chart's object; its plot and labels are made below `_plot` when
// figures are shown. Main thread.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "save/GameFigures.h"
#include "screens/ThemedGraphic.h"

#include <string>

class ScoreChart : public platform::ComponentOf<ScoreChart> {
public:
    // Scene settings.
    platform::Ref<platform::SceneObject> _plot;    // the bars' area
    platform::Ref<platform::SceneObject> _axis;    // the score labels' column, left of the plot
    platform::Ref<platform::Text> _emptyMessage;    // shown instead of the plot
    LookColors barColor = LookColors::inEvery({0.45f, 0.56f, 0.86f, 1});
    LookColors bestColor = LookColors::inEvery({1, 0.83f, 0.32f, 1});
    LookColors averageColor = LookColors::inEvery({0.45f, 0.92f, 0.76f, 1});
    LookColors gridColor = LookColors::inEvery({1, 1, 1, 0.14f});
    LookColors axisTextColor = LookColors::inEvery({0.84f, 0.87f, 0.97f, 1});
    LookColors edgeColor = LookColors::inEvery({0.15f, 0.19f, 0.35f, 1}); // the card's, round the lines
    float axisFontSize = 42;
    float averageWidth = 6;
    float bestLineHeight = 6;
    float edgeWidth = 4; // on each side of a line
    int bestDashes = 16;

    void show(const GameFigures& figures);
    // The top of the score axis for scores up to `highest`: a round number just above it.
    static int axisTop(int highest);
    // A score as the axis shows it: up to four digits as they are, larger ones in thousands
    // or millions to three figures, cut rather than rounded so a best never reads higher
    // than it is (12345 "12.3k", 5000000 "5M", 9999999 "9.99M").
    static std::string axisText(int score);

    void remapRefs(const platform::RefRemap& remap) override;

private:
    void clear();
    void addGrid(int top);
    void addBars(const GameFigures& f, int top);
    void addAverage(const GameFigures& f, int top);
    void addBest(int best, int top);
    void addBestLine(platform::SceneObject& plot, float y);
    platform::Text& addAxisLabel(const char* name, float y, const std::string& value, const LookColors& color);
};
