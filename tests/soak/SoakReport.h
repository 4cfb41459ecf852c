#pragma once
// SoakReport: what a soak run counts (games, moves, restarts, ...) and the violations it
// found, each printed with the moment it happened (seed, game, move). Owned by the run.
#include <cstdio>
#include <string>

namespace soak {

struct SoakCounts {
    int games = 0;
    int moves = 0;
    int failedDrops = 0;
    int restarts = 0;
    int focusLosses = 0;
    int revives = 0;
    int declinedRevives = 0;
    int retries = 0;
    int homeTrips = 0;
    int lineClears = 0;
};

class SoakReport {
public:
    static constexpr int kPrintedViolations = 40;

    explicit SoakReport(unsigned seed) : _seed(seed) {}

    void violation(const std::string& what);
    // One line of what the bot does, printed when SOAK_TRACE is set.
    void trace(const std::string& what) const;
    int violations() const { return _violations; }
    SoakCounts counts;

private:
    unsigned _seed;
    int _violations = 0;
};

} // namespace soak
