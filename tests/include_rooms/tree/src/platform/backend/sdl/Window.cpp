// SDL in its own room, below the game: nothing to report.
#include "platform/core/Low.h"

#include <SDL.h>
