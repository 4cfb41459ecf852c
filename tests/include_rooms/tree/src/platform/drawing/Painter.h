#pragma once
// The drawing room reaching into the UI beside it, and resting on the core as it may.
#include "platform/core/Low.h"
#include "platform/ui/Widget.h"
