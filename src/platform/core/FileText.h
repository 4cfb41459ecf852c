#pragma once
// readFileText: a whole file's bytes as a string, or nullopt when it cannot be opened or
// read. Any thread.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> readFileText(const std::filesystem::path& file);

} // namespace platform
