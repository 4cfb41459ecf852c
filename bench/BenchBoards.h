#pragma once
// Saved games that put the real game scene into the states the benchmarks measure: a board
// one placement away from clearing three rows and three columns, and a board on which no
// tray piece fits. Written as the game's own saved document, so the game resumes them.
#include <string>

namespace bench {

// Rows 0-2 and columns 0-2 are full except the 3 x 3 square at their crossing; the tray
// holds that square in its first slot.
std::string sixLineBoard();
// Every third row and column full, 2 x 2 pockets in between; the tray holds pieces that
// need a 3 x 3 square or a line of five, so none fits anywhere.
std::string noFitBoard();

} // namespace bench
