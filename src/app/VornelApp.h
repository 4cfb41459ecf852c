#pragma once
// The assembled desktop game: SDL back-end, the preference store in the data folder (or
// one in memory, which the player is told of, when that cannot be used), the desktop
// service stand-ins, the two scenes, and the frame loop. One copy runs per data folder: a
// second start asks the running one to show its window and returns 0 without touching the
// folder. With no display to show a window on it says so and returns 1, before the data
// folder is touched. main() and the benchmarks call runApp.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace platform {
class Engine;
}

namespace vornel {

// What a benchmark sees of one frame, right after its draw step (which presents the frame
// when anything on screen changed).
struct AppFrame {
    platform::Engine& engine;
    std::uint64_t index;   // 0 for the first frame
    bool presented;        // this frame was drawn and presented
};

struct AppOptions {
    std::uint64_t maxFrames = 0;                     // 0: run until the window closes
    std::optional<std::filesystem::path> dataFolder; // default: the user's data folder
    // Main thread, inside every frame after its draw step; may post input or request scenes.
    std::function<void(const AppFrame&)> afterDraw;
    // Every log line on the terminal; otherwise only warnings and errors.
    bool verbose = false;
};

int runApp(const AppOptions& options);

} // namespace vornel
