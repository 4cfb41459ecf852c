// A synthesized sound reaching up into the saved game.
#include "save/Store.h"
#include "sounds/Voice.h"
