// A board file that breaks every library rule once, and reaches up into the composition
// and into the screens.
#include "scenes/Composition.h"
#include "screens/Panel.h"

#include <SDL.h>
#include <pugixml.hpp>
#include <sqlite3.h>
