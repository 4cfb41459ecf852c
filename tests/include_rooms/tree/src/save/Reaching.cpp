// The saved game reaching up into the services.
#include "save/Store.h"
#include "gameservices/Service.h"
