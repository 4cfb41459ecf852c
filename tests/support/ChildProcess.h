#pragma once
// A program the test starts and owns: its environment is exactly the one given, its
// stdout and stderr go to a file, and it is killed when the test lets go of it, or when
// the test process itself dies. Main thread of the test.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

class ChildProcess {
  public:
    // `program` is found on PATH when it has no slash. `extraFds` stay open in the child.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, const std::filesystem::path& output,
                 const std::vector<int>& extraFds = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }
    bool running();
    // Its exit status (as waitpid gives it) once it ended by itself within `seconds`.
    std::optional<int> waitForExit(double seconds);
    // SIGTERM, then SIGKILL if it has not ended within `seconds`; the status it ended with.
    std::optional<int> stop(double seconds = 10);
    std::string output() const;

  private:
    pid_t _pid = -1;
    std::optional<int> _status;
    std::filesystem::path _output;
};

// The environment entry NAME=value of this test process, if it has one.
std::vector<std::string> inheritedEnvironment(const std::vector<std::string>& names);
// Whether `program` is on PATH.
bool onPath(const std::string& program);
// Runs a short command to its end (at most `seconds`); its exit status and output.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         double seconds = 30);

} // namespace testsupport
