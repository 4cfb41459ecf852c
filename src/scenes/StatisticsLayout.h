#pragma once
// The statistics screen's layout and colours in one table: canvas units of the 720 x 1280
// reference, origin at the card's centre, y up. Text is never below kSmallText, which reads
// at 16 pixels (digits 11 pixels tall) in the smallest window, 320 x 480. The colours are the
// game's own: the panels' text, the best score's gold, and the pieces' mint for the average.
#include "platform/core/Math.h"
#include "scenes/PanelParts.h"

namespace scenes::stats {

using platform::Color;
using platform::Vec2;

inline constexpr float kSmallText = 42;
inline constexpr float kTitleText = 56;
inline constexpr float kRowStep = 46;

inline constexpr Color kLabelText = parts::kSoftWhite;
inline constexpr Color kValueText = parts::kWhite;
inline constexpr Color kBest = parts::kGold;
inline constexpr Color kBar{0.45f, 0.56f, 0.86f, 1};
inline constexpr Color kAverage{0.45f, 0.92f, 0.76f, 1}; // the mint of the pieces
inline constexpr Color kGrid{1, 1, 1, 0.14f};
inline constexpr Color kLinesBar{0.64f, 0.44f, 0.95f, 1}; // the violet of the pieces
inline constexpr Color kDim{0, 0, 0, 0.75f};

// The blocks, as wide in both arrangements.
inline constexpr Vec2 kFiguresSize{660, 9 * kRowStep};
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
inline constexpr float kAxisColumn = 118;

// The question before clearing.
inline constexpr Vec2 kConfirmCard{660, 480};
inline constexpr float kConfirmButtonWidth = 280;

} // namespace scenes::stats
