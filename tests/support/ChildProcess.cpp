/*
 * Runs other programs for tests through fork and execve, with their output sent to a file that is
 * read back afterwards. Everything the child needs is built before the fork, since only
 * async-signal-safe calls are allowed between fork and exec. The wait status is stored once the
 * child is reaped, and that stored value decides whether the pid may still be signalled or waited
 * for. The one-shot command helper puts a temporary file and a time limit around the same class.
 */
#include "support/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

// The result points into `strings`, so that vector must outlive it and stay unchanged; execve
// needs the closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// With PATH "/usr/bin:/bin", "ls" is tried as /usr/bin/ls, then /bin/ls. Empty entries are
// skipped, and a name with a slash is returned unchecked, so a bad one shows up only as exit code
// 127.
std::string pathOf(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        const std::string candidate = folder + "/" + program;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        rest.erase(0, colon + 1);
    }
    return {};
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment, const std::filesystem::path& output,
                           const std::vector<int>& extraFds)
    : _output(output) {
    const std::string binary = pathOf(program);
    if (binary.empty()) return;
    std::vector<std::string> argvStrings{binary};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = environment;
    std::vector<char*> argv = pointers(argvStrings), envp = pointers(envStrings);
    // Close-on-exec drops this descriptor at exec, while the dup2 copies on stdout and stderr
    // don't inherit the flag and stay open.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return;
    const pid_t parent = ::getpid();
    _pid = ::fork();
    if (_pid == 0) {
        // Only async-signal-safe calls until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no death signal would come;
        // a changed parent pid reveals that.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
        // Clearing the descriptor flags removes close-on-exec, in the child's copy only.
        for (int fd : extraFds) ::fcntl(fd, F_SETFD, 0);
        ::execve(binary.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
}

ChildProcess::~ChildProcess() {
    // A stored status means the pid was already reaped and may belong to another process by now.
    if (_pid > 0 && !_status) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
}

bool ChildProcess::running() {
    if (_pid <= 0 || _status) return false;
    int status = 0;
    if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = status;
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::waitForExit(double seconds) {
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Each running() call also reaps an ended child and fills `_status`, so even a zero limit
    // checks once.
    while (running() && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return _status;
}

std::optional<int> ChildProcess::stop(double seconds) {
    if (running()) ::kill(_pid, SIGTERM);
    if (waitForExit(seconds)) return _status;
    ::kill(_pid, SIGKILL);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _status = status;
    return std::nullopt;
}

std::string ChildProcess::output() const {
    std::ifstream in(_output, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> inheritedEnvironment(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names)
        if (const char* value = std::getenv(name.c_str())) out.push_back(name + "=" + value);
    return out;
}

bool onPath(const std::string& program) { return !pathOf(program).empty(); }

CommandResult runCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         double seconds) {
    CommandResult result;
    if (argv.empty()) return result;
    char pattern[] = "/tmp/vornel-command-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) return result;
    ::close(fd);
    {
        ChildProcess child(argv.front(), {argv.begin() + 1, argv.end()}, environment, pattern);
        const std::optional<int> status = child.waitForExit(seconds);
        if (!status) child.stop(1);
        // This is the raw wait status, so exit code 1 reads as 256; -1 marks a command that ran
        // out of time.
        result.status = status ? *status : -1;
        result.output = child.output();
    }
    ::unlink(pattern);
    return result;
}

} // namespace testsupport
