#pragma once
// The piece colour names and the (name, colour) pair of the theme tables.
#include "platform/core/Math.h"

#include <cstdint>

enum class BlockColorName : std::int32_t {
    RED = 0,
    GREEN = 1,
    BLUE = 2,
    YELLOW = 3,
    VIOLET = 4,
    GREEN_WHITE = 5,
    ORANGE = 6,
    PINK = 7,
    GREEN_DARK = 8,
};

struct colorData {
    BlockColorName blockColorName = BlockColorName::RED;
    platform::Color color;
};
