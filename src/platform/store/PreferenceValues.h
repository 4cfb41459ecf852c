/*
 * Looks values up by type, so a key holding the other type reads the same as an absent one.
 */
#pragma once
// The in-memory table behind every preference store: one int or string per key.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using PreferenceValue = std::variant<int, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

inline int intOr(const PreferenceMap& map, std::string_view key, int fallback) {
    auto it = map.find(key);
    if (it == map.end()) return fallback;
    // get_if gives null instead of throwing on the other type: "7" stored as a string reads here
    // as the fallback, not as 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

inline std::string stringOr(const PreferenceMap& map, std::string_view key, std::string_view fallback) {
    auto it = map.find(key);
    if (it == map.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

} // namespace platform
