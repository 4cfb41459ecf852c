// A service reaching up into the board.
#include "board/Board.h"
#include "save/Store.h"
