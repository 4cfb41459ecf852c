#pragma once
// How far a drawn shape stands out from what lies next to it, read from two drawings of the
// same frame: one with the shape and one without, which shows the ground that runs on round
// and under it. Pixels whose colour the shape changes by more than a trace are its own.
// Plain functions; any thread.
#include "scenes/RenderedLookFixture.h"

#include <string>

namespace testsupport {

struct Outline {
    double ratio = -1;   // -1: the shape changes too few pixels to read
    std::string weakest; // where round its centre the outline is weakest: "above", "lower left"...
};

// The outline's contrast. Along each of kOutlineRays rays from the shape's centre, the
// outline is the stretch from the outermost pixel the shape draws there inward, as far as
// kOutlineBand pixels from the ground (straight distance, not along the ray). It reads as
// its best two pixels in a row, each pixel's contrast taken against the ground right outside
// the shape on that ray; the shape reads as its weakest ray. So a ring drawn anywhere in the
// band counts, and so does a face that reaches the edge; a lone bright pixel does not, and
// neither does a lit top over a foot that melts into the ground, nor a soft shadow.
inline constexpr int kOutlineBand = 10;
inline constexpr int kOutlineRays = 72;
Outline outlineContrast(Box box, const Pixels& shown, const Pixels& bare);

// A mark's contrast (a text's or an icon's strokes) against what it is drawn on: the median
// over the cores of its strokes, the quarter of its pixels that differ most from what they
// cover; -1 when it leaves too few pixels to read.
double strokeContrast(Box box, const Pixels& shown, const Pixels& bare);

} // namespace testsupport
