#pragma once
// Sends this process's stdout and stderr (the file descriptors, so child processes and C
// stdio alike) to a file while it lives, then puts them back. One at a time.
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

class CapturedOutput {
  public:
    explicit CapturedOutput(const std::filesystem::path& file) {
        std::fflush(nullptr);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        for (int i = 0; i < 2; ++i) {
            _saved[i] = ::dup(i + 1);
            ::dup2(fd, i + 1);
        }
        ::close(fd);
    }
    ~CapturedOutput() {
        std::fflush(nullptr);
        for (int i = 0; i < 2; ++i) {
            ::dup2(_saved[i], i + 1);
            ::close(_saved[i]);
        }
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

  private:
    int _saved[2] = {-1, -1};
};

} // namespace testsupport
