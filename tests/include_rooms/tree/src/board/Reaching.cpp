// A game file that breaks every rule once.
#include "scenes/Composition.h"

#include <SDL.h>
#include <pugixml.hpp>
#include <sqlite3.h>
