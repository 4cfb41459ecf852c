#pragma once
// A counter that goes up whenever something that is drawn changes, so a frame in which
// nothing changed need not be drawn again. Main thread only.
#include <cstdint>

namespace platform {

void markChanged();
std::uint64_t changeCount();

} // namespace platform
