#pragma once
// ScoreEntry: one submitted score with the local date and time it was submitted at.
// Plain value.
#include "platform/core/DateTime.h"

#include <cstdint>

namespace platform {

struct ScoreEntry {
    std::int64_t score = 0;
    DateTime when;
    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

} // namespace platform
