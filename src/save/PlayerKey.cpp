/*
 * Both reads query the preference store on every call and cache nothing.
 */
#include "save/PlayerKey.h"

#include "platform/store/Prefs.h"

int PlayerKey::readInt() const { return platform::Prefs::getInt(key, intDefault); }

std::string PlayerKey::readString() const { return platform::Prefs::getString(key, stringDefault); }
