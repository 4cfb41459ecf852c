#pragma once
// AppendFile: a text file in the data folder that lines are only ever added to, readable
// by its owner only (created 0600; an older one, and the folder, lose group's and others'
// bits and gain none). Only a plain file is written: a link or anything else in its place is
// refused, so a line never lands in another file. Each line goes out in one write, so a crash loses at most the line being
// written and never interleaves two; a line left unfinished by a crash is closed off before
// the next is added. Owned by the stand-in that writes it; closes on
// destruction. One thread at a time.
#include <filesystem>
#include <string_view>

namespace platform {

class AppendFile {
  public:
    explicit AppendFile(std::filesystem::path path) : _path(std::move(path)) {}
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Adds `line` and a newline; opens the file first if needed. False when the file
    // cannot be opened or written; the caller decides whether to say so.
    bool appendLine(std::string_view line);
    const std::filesystem::path& path() const { return _path; }

  private:
    bool open();
    bool writeAll(std::string_view text);

    std::filesystem::path _path;
    int _fd = -1;
};

} // namespace platform
