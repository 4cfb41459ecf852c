/*
 * Reads and writes work on one live map, while save() replaces the saved copies of values and
 * games whole, so deletions carry over too.
 */
#include "platform/store/MemoryPreferenceStore.h"

namespace platform {

int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return intOr(_values, key, defaultValue);
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    return stringOr(_values, key, defaultValue);
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

// insert_or_assign replaces a string held under the same key, which keeps a key to one type.
void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    _values.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

// Clears the values alone: the games stay, and the saved copies keep the old state until save().
void MemoryPreferenceStore::deleteAll() {
    _values.clear();
}

bool MemoryPreferenceStore::save() {
    ++_saves;
    _saved = _values;
    _savedGames = _games;
    return true;
}

} // namespace platform
