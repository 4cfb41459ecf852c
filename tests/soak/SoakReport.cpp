/*
 * Prints a soak run's actions and violations to stderr, stamped with the current counts.
 */
#include "soak/SoakReport.h"

#include <cstdlib>

namespace soak {

void SoakReport::trace(const std::string& what) const {
    // Looked up once, on the first call; even an empty value enables tracing.
    static const bool enabled = std::getenv("SOAK_TRACE") != nullptr;
    if (enabled) std::fprintf(stderr, "  [game %d, move %d] %s\n", counts.games + 1, counts.moves, what.c_str());
}

void SoakReport::violation(const std::string& what) {
    ++_violations;
    if (_violations > kPrintedViolations) return;
    std::fprintf(stderr, "VIOLATION (seed %u, game %d, move %d): %s\n", _seed, counts.games + 1, counts.moves,
                 what.c_str());
    // True once, right after the 40th violation is printed; the 41st returns above.
    if (_violations == kPrintedViolations) std::fprintf(stderr, "(further violations are only counted)\n");
}

} // namespace soak
