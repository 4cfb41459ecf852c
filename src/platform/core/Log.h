#pragma once
// The debug log: one line per message, to stderr and to any sink a test installs.
// Main thread or any thread; lines are written whole.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

void logLine(std::string_view line);

// Replaces where lines go (stderr by default); pass nullptr to restore stderr.
// Returns the previous sink so a test can put it back.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

} // namespace platform
