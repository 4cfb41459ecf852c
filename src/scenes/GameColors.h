#pragma once
// The piece colours of both themes, as the scenes hand them to GameBlockColors: nine
// saturated colours that read well on the dark board, and for the light board the same
// nine a little deeper, so they stand out from its pale empty cells.
// Every colour name a piece uses has one entry in each table. Plain data; any thread.
#include "board/BlockColorName.h"

#include <vector>

namespace scenes {

const std::vector<colorData>& darkBlockColors();
const std::vector<colorData>& lightBlockColors();

} // namespace scenes
