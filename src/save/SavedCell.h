#pragma once
// SavedCell: one board cell as read back from the saved game document: its colour (alpha
// is not stored and reads as 1) and whether a piece covers it. Plain value.
#include "platform/core/Math.h"

struct SavedCell {
    platform::Color color;
    bool isFill = false;
};
