/*
 * Sends each message to the installed sink, or to stderr when there is none. Both log calls meet
 * in write, which shares one mutex with setLogSink, so a sink is never swapped while it is
 * running.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
std::atomic<bool>& verbose() {
    static std::atomic<bool> on{false};
    return on;
}

void write(std::string_view line, bool toTerminal) {
    // The lock is held while the sink runs, so a sink must not log or call setLogSink itself.
    std::lock_guard lock(logMutex());
    if (auto& sink = currentSink()) {
        sink(line);
        return;
    }
    // A string_view need not end in a null, so the length is passed explicitly.
    if (toTerminal) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
} // namespace

void logLine(std::string_view line) {
    write(line, true);
}

void logInfo(std::string_view line) {
    write(line, verbose().load(std::memory_order_relaxed));
}

void setVerboseLog(bool on) {
    verbose().store(on, std::memory_order_relaxed);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace platform
