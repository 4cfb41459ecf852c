#pragma once
// `vornel --stats` and `vornel --stats --csv`: the statistics screen's figures, one
// `name: value` a line, or every recorded game as a CSV line under a header, read from the
// store in the data folder without writing to it, without its lock and without a window, so
// it works while a copy of the game runs. Scores of the leaderboard not yet brought into the
// history are counted as the game will count them. Returns the exit status: 0, or 1 with a
// line on `err` when the store cannot be read.
#include <cstdio>
#include <filesystem>

namespace vornel {

int printStatistics(const std::filesystem::path& dataFolder, bool csv, std::FILE* out, std::FILE* err);

} // namespace vornel
