/*
 * C++ makes the static's first construction thread-safe, so callers need no lock.
 */
#include "save/PlayerKeys.h"

const PlayerKeys& PlayerKeys::Instance() {
    static const PlayerKeys table;
    return table;
}
