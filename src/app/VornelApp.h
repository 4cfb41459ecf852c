#pragma once
// The assembled desktop game: SDL back-end, the preference store in the data folder, the
// desktop service stand-ins, the two scenes, and the frame loop. main() and the benchmarks
// call runApp.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace vornel {

struct AppOptions {
    std::uint64_t maxFrames = 0;                     // 0: run until the window closes
    std::optional<std::filesystem::path> dataFolder; // default: the user's data folder
};

int runApp(const AppOptions& options);

} // namespace vornel
