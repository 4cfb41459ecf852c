/*
 * Copies a file's raw bytes into a string through stream buffers.
 */
#include "platform/core/FileText.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> readFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file makes this insertion set failbit on text alone, so the result is an empty
    // string.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

} // namespace platform
