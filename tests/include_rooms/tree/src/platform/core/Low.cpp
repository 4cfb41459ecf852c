// The engine core reaching up into a module of its own.
#include "platform/ui/Widget.h"
