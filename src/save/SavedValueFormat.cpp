/*
 * Turns the saved game's numbers and flags into text and back, with to_chars and from_chars
 * because they ignore the locale. The parsers trim blanks first and then must match the whole
 * remaining text, so "12x" gives none from parseChannel and 0 from parseInt.
 */
#include "save/SavedValueFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

std::string SavedValueFormat::formatChannel(float value) {
    std::array<char, 32> buf{};
    // Seven digits take at most 13 characters, as in -1.234567e-38, so the buffer cannot run out.
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 7);
    return std::string(buf.data(), result.ptr);
}

std::optional<float> SavedValueFormat::parseChannel(std::string_view text) {
    text = trimmed(text);
    // A channel the game wrote fits the buffer; a longer text is read the same way, off the heap.
    std::array<char, 32> buffer{};
    std::string longer;
    char* dotted = buffer.data();
    if (text.size() > buffer.size()) {
        longer.assign(text);
        dotted = longer.data();
    } else {
        std::copy(text.begin(), text.end(), dotted);
    }
    // "0,5" reads as 0.5, while "1,234.5" ends up with two dots and is refused.
    std::replace(dotted, dotted + text.size(), ',', '.');
    if (text.empty()) return std::nullopt;
    const char* first = dotted;
    const char* last = first + text.size();
    // The plus stays on "+-5", so from_chars refuses it instead of reading -5.
    if (*first == '+' && text.size() > 1 && first[1] != '-') ++first; // from_chars takes no plus
    float value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan"; isfinite turns them away.
    if (result.ec != std::errc{} || result.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

int SavedValueFormat::parseInt(std::string_view text) {
    text = trimmed(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int also gives 0, not the nearest limit.
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) return 0;
    return value;
}

bool SavedValueFormat::parseBool(std::string_view text) {
    constexpr std::string_view truth = "true";
    text = trimmed(text);
    // Given both ends, equal also compares lengths, so "tru" is false.
    return std::equal(text.begin(), text.end(), truth.begin(), truth.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}
