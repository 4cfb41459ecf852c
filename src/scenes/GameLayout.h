#pragma once
// Where everything of the game scene sits: every position and size in one table, in canvas
// units of the 720 x 1280 portrait reference (origin at the centre, y up). Board row 0 is
// the top row, column 0 the left one. Plain constants; any thread.
#include "platform/core/Math.h"

namespace scenes::layout {

// Top bar: the best score (crown, then the number to its right) in the top-left corner,
// the current score large in the middle above the board.
inline constexpr platform::Vec2 kCrownPosition{-300, 580};
inline constexpr platform::Vec2 kCrownSize{52, 52};
inline constexpr platform::Vec2 kBestScorePosition{-150, 580}; // left-aligned label's centre
inline constexpr platform::Vec2 kBestScoreSize{240, 56};
inline constexpr float kBestScoreFont = 40;
inline constexpr platform::Vec2 kNewBestGlowSize{220, 74}; // over the label, within the top bar
inline constexpr platform::Vec2 kScorePosition{0, 470};
inline constexpr platform::Vec2 kScoreSize{400, 96};
inline constexpr float kScoreFont = 80;

// The board: 10 x 10 cells on a fixed pitch; the gaps between cells take no hits.
inline constexpr int kBoardCells = 10;
inline constexpr platform::Vec2 kBoardCentre{0, 60};
inline constexpr float kCellPitch = 66;
inline constexpr float kCellSize = 62;
inline constexpr float kBoardSpan = kBoardCells * kCellPitch;
inline constexpr float kBoardFrameMargin = 16; // plate beyond the outer cells, each side
inline constexpr platform::Color kEmptyCellColor{0.16f, 0.19f, 0.31f, 1};

// The tray: three slots below the board.
inline constexpr platform::Vec2 kTrayCentre{0, -450};
inline constexpr float kSlotSpacing = 230;
inline constexpr platform::Vec2 kSlotSize{220, 220};
inline constexpr platform::Color kSlotTint{1, 1, 1, 1};

// Pieces: a lifted piece (scale 0.95) lies exactly on the board's pitch.
inline constexpr float kLiftedScale = 0.95f;
inline constexpr float kPiecePitch = kCellPitch / kLiftedScale;
inline constexpr float kPieceCellSize = kCellSize / kLiftedScale;

// The burst left by a cleared cell.
inline constexpr platform::Vec2 kBurstSize{96, 96};

// The pause button's centre from the top-right corner of the portrait reference area.
inline constexpr platform::Vec2 kPauseFromTopRight{-72, -72};

// A landscape window (wider than 4:3): a row of scores above the board, the tray a column
// of the three slots at the board's right; the play area is scaled up to the window.
namespace landscape {
inline constexpr float kBoardPlate = kBoardSpan + 2 * kBoardFrameMargin;
inline constexpr float kTrayGap = 48;      // between the board's plate and the slots
inline constexpr float kTopRowHeight = 110; // the score row
inline constexpr float kTopRowGap = 16;     // between the score row and the board
inline constexpr platform::Vec2 kExtent{kBoardPlate + kTrayGap + kSlotSpacing,
                                        kTopRowHeight + kTopRowGap + kBoardPlate};
inline constexpr platform::Vec2 kBoardCentre{-kExtent.x / 2 + kBoardPlate / 2, -kExtent.y / 2 + kBoardPlate / 2};
inline constexpr platform::Vec2 kTrayCentre{kExtent.x / 2 - kSlotSpacing / 2, kBoardCentre.y};
inline constexpr float kTopRowY = kExtent.y / 2 - kTopRowHeight / 2;
inline constexpr platform::Vec2 kCrownPosition{-kExtent.x / 2 + kCrownSize.x / 2, kTopRowY};
// As in the portrait row: the label's box starts just right of the crown.
inline constexpr float kBestScoreFromCrown = layout::kBestScorePosition.x - layout::kCrownPosition.x;
inline constexpr platform::Vec2 kBestScorePosition{kCrownPosition.x + kBestScoreFromCrown, kTopRowY};
inline constexpr platform::Vec2 kScorePosition{kBoardCentre.x, kTopRowY};
inline constexpr platform::Vec2 kPauseFromTopRight{-kSlotSpacing / 2, -kTopRowHeight / 2};
} // namespace landscape

// Text.
inline constexpr platform::Color kScoreColor{1, 1, 1, 1};
inline constexpr platform::Color kBestScoreColor{1.0f, 0.84f, 0.35f, 1};

} // namespace scenes::layout
