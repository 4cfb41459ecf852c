#pragma once
// JSON string literals for the files the desktop stand-ins write. Any byte string is
// accepted: quotes, backslashes and control characters are escaped, and bytes that are not
// valid UTF-8 become U+FFFD, so every line stays valid JSON. Any thread.
#include <string>
#include <string_view>

namespace platform {

// The text in double quotes, escaped.
std::string jsonQuoted(std::string_view text);

} // namespace platform
