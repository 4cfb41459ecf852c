#pragma once
// A counter that goes up whenever something that is drawn changes, so a frame in which
// nothing changed need not be drawn again. Main thread only.
#include <cstdint>

namespace platform {

void markChanged();
std::uint64_t changeCount();

// A second counter for what the frame loop visits: it goes up whenever an object or a
// component is added, moved, freed, made live, activated or enabled (or the reverse), so
// the loop can keep the list of components it runs until the next such change.
void markStructureChanged();
std::uint64_t structureCount();

} // namespace platform
