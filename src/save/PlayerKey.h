#pragma once
// PlayerKey: one stored setting of the game, declared once with its key, the type of value
// kept under it and the value read when it is absent. Converts to its key, so it can be
// handed to Prefs directly. Plain constant value; main thread for the reads.
#include <string>
#include <string_view>

struct PlayerKey {
    enum class Type { Unused, Int, String };

    std::string_view key;
    Type type = Type::Unused;
    int intDefault = 0;
    std::string_view stringDefault = {};

    constexpr operator std::string_view() const { return key; }

    // The stored value, or the declared default when the key is absent.
    int readInt() const;
    // The stored value of a score or a count: no game writes one below 0, so such a value is
    // damage and reads as 0.
    int readCount() const;
    std::string readString() const;
};
