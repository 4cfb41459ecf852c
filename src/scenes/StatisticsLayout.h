#pragma once
// The statistics screen's layout and colours in one table: canvas units of the 720 x 1280
// reference, origin at the card's centre, y up. Text is never below kSmallText, which reads
// at 16 pixels (digits 11 pixels tall) in the smallest window, 320 x 480. The texts are in
// the panels' colours, which the palette takes to each look; the charts' colours are given
// per look, each at least 3 : 1 against the card of its look: the bars in the pieces' blue
// and violet, the average in their mint, the best in the golds of the best score.
#include "platform/core/Math.h"
#include "scenes/PanelParts.h"
#include "scenes/ThemePalette.h"

namespace scenes::stats {

using platform::Color;
using platform::Vec2;

inline constexpr float kSmallText = 42;
inline constexpr float kTitleText = 56;
inline constexpr float kRowStep = 46;

inline constexpr Color kLabelText = parts::kSoftWhite;
inline constexpr Color kValueText = parts::kWhite;
inline constexpr Color kDim{0, 0, 0, 0.75f};

// The charts, in the dark, light, dark high-contrast and light high-contrast looks.
inline constexpr LookColors kBar{
    {0.45f, 0.56f, 0.86f, 1}, {0.30f, 0.39f, 0.75f, 1}, {0.56f, 0.66f, 0.94f, 1}, {0.20f, 0.29f, 0.62f, 1}};
inline constexpr LookColors kLinesBar{
    {0.64f, 0.44f, 0.95f, 1}, {0.45f, 0.28f, 0.82f, 1}, {0.72f, 0.58f, 1, 1}, {0.35f, 0.18f, 0.69f, 1}};
inline constexpr LookColors kAverage{
    {0.45f, 0.92f, 0.76f, 1}, {0.04f, 0.49f, 0.37f, 1}, {0.56f, 0.96f, 0.82f, 1}, {0, 0.38f, 0.29f, 1}};
inline constexpr LookColors kBest{parts::kGold, kLightAmber, kDarkHighGold, kLightHighAmber};
inline constexpr LookColors kAxisText{parts::kSoftWhite, kLightSoftInk, kDarkHighInk, kLightHighInk};
// Faint: the grid only helps to read a height. Its alpha is the dark look's, kept in every look.
inline constexpr LookColors kGrid{{1, 1, 1, 0.14f}, kLightInk, {1, 1, 1, 1}, kLightHighInk};
// The card's body (ui/card_tall.svg and its light version), which edges the lines.
inline constexpr LookColors kCardBody{
    {0.15f, 0.19f, 0.35f, 1}, {0.97f, 0.975f, 0.99f, 1}, {0.15f, 0.19f, 0.35f, 1}, {0.97f, 0.975f, 0.99f, 1}};

// The blocks, as wide in both arrangements.
inline constexpr Vec2 kFiguresSize{660, 9 * kRowStep};
// The averages' table: the right edge of the last 10 games' column (the column of all ends
// at the figures' right edge), and each column's width.
inline constexpr float kLastTenRight = 100;
inline constexpr float kAverageCell = 220;
inline constexpr float kClearButtonWidth = 440;
inline constexpr float kCloseSize = 84;

// Portrait: title, figures, the score chart, the lines chart and the button, top to bottom.
namespace portrait {
inline constexpr Vec2 kCard{700, 1250};
inline constexpr Vec2 kTitle{0, 572};
inline constexpr Vec2 kClose{290, 575};
inline constexpr Vec2 kFigures{0, 308};
inline constexpr Vec2 kScoreChart{0, -83};
inline constexpr Vec2 kScoreChartSize{660, 340};
inline constexpr Vec2 kLinesChart{0, -362};
inline constexpr Vec2 kLinesChartSize{660, 190};
inline constexpr Vec2 kClearButton{0, -540};
} // namespace portrait

// Landscape (wider than 4:3): the figures, the lines chart and the button on the left, the
// score chart large on the right.
namespace landscape {
inline constexpr Vec2 kCard{1840, 1180};
inline constexpr Vec2 kTitle{0, 532};
inline constexpr Vec2 kClose{860, 535};
inline constexpr Vec2 kFigures{-550, 245};
inline constexpr Vec2 kScoreChart{350, -40};
inline constexpr Vec2 kScoreChartSize{1060, 960};
inline constexpr Vec2 kLinesChart{-550, -170};
inline constexpr Vec2 kLinesChartSize{660, 330};
inline constexpr Vec2 kClearButton{-550, -470};
} // namespace landscape

// Inside the score chart: the title row on top, the axis labels' column on the left, the
// labels of the game axis along the bottom.
inline constexpr float kChartTitleRow = 60;
inline constexpr float kChartBottomRow = 50;
inline constexpr float kAxisColumn = 150; // room for "9.99M" in bold

// The question before clearing.
inline constexpr Vec2 kConfirmCard{660, 480};
inline constexpr float kConfirmButtonWidth = 280;

} // namespace scenes::stats
