#pragma once
// The debug log: one line per message, to stderr and to any sink a test installs.
// logLine is for warnings and errors (something failed, was refused or skipped) and always
// reaches the terminal; logInfo is for routine news (what a stand-in did instead of a
// phone service, what was read back) and reaches it only when the log is verbose
// (--verbose). A sink gets every line. Main thread or any thread; lines are written whole.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

void logLine(std::string_view line);
void logInfo(std::string_view line);

// Whether logInfo lines reach the terminal too; off unless the player asks.
void setVerboseLog(bool verbose);

// Replaces where lines go (stderr by default); pass nullptr to restore stderr.
// Returns the previous sink so a test can put it back.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

} // namespace platform
