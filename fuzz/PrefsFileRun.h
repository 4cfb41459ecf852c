#pragma once
// PrefsFileRun: opens whatever bytes lie in `prefs.sqlite3` the way the game does at start,
// and checks what must hold whatever they are: a store comes up (the file as it was, or
// moved aside and a fresh one) and the game's reads and writes work, a save lands, and the
// next open finds what was saved; or, for a file SQLite does not call damaged but cannot
// use, no store comes up, the player gets a reason and the file keeps every byte. Owns a private temporary data folder for its lifetime
// (in memory when /dev/shm is there, so saves do not wear a disk). Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace fuzzing {

class PrefsFileRun {
  public:
    PrefsFileRun();
    ~PrefsFileRun();
    PrefsFileRun(const PrefsFileRun&) = delete;
    PrefsFileRun& operator=(const PrefsFileRun&) = delete;

    // Puts `bytes` in place as the store file and runs the checks; what went wrong, or nothing.
    std::optional<std::string> run(const std::uint8_t* bytes, std::size_t size);

    const std::filesystem::path& folder() const { return _folder; }

  private:
    void emptyFolder() const;
    int damagedCopies() const;
    std::optional<std::string> leftAsItWas(const std::uint8_t* bytes, std::size_t size,
                                           const std::string& whyNot) const;

    std::filesystem::path _folder;
};

} // namespace fuzzing
