// A panel reaching up into the play controller.
#include "board/Board.h"
#include "play/Controller.h"
