/*
 * A PlayerKey holds no stored value: each read asks Prefs again, passing the declared default.
 */
#include "save/PlayerKey.h"

#include "platform/store/Prefs.h"

#include <algorithm>

int PlayerKey::readInt() const { return platform::Prefs::getInt(key, intDefault); }

int PlayerKey::readCount() const { return std::max(0, readInt()); }

std::string PlayerKey::readString() const { return platform::Prefs::getString(key, stringDefault); }
