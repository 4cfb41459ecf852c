// The play controller resting on every game room below it: nothing to report.
#include "board/Board.h"
#include "gameservices/Service.h"
#include "play/Controller.h"
#include "save/Store.h"
#include "screens/Panel.h"
#include "sounds/Voice.h"
