#pragma once
// How the tray refills: only when all three slots are empty, or after every use.
#include <cstdint>

enum class BlockFillMode : std::int32_t { AddNewOnAllEmpty = 0, AddNewOnAnyUse = 1 };
