#include "platform/system/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace sys {

namespace {

int run(const std::vector<std::string>& argv, const std::filesystem::path& workingFolder, const OutputSink* sink)
{
    if (argv.empty() || argv[0].empty()) throw std::invalid_argument("runProgram needs a program name");

    // Everything the child needs is prepared before fork(): after it, only
    // async-signal-safe calls are allowed in a program that may have threads.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string folder = workingFolder.string();

    // The child reports a failed chdir or exec through this pipe; a successful
    // exec closes it (close-on-exec) and the parent reads nothing.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    int output[2] = {-1, -1};
    if (sink && ::pipe2(output, O_CLOEXEC) != 0) {
        int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        throw std::system_error(err, std::generic_category(), "pipe");
    }

    pid_t pid = ::fork();
    if (pid < 0) {
        int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        if (sink) {
            ::close(output[0]);
            ::close(output[1]);
        }
        throw std::system_error(err, std::generic_category(), "fork");
    }
    if (pid == 0) {
        ::close(report[0]);
        // A session of its own has no controlling terminal: a program that
        // asks on the terminal itself (unzip's password prompt opens
        // /dev/tty) fails at once instead of waiting for an answer.
        ::setsid();
        int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            if (devNull != STDIN_FILENO) ::close(devNull);
        }
        if (sink) ::dup2(output[1], STDOUT_FILENO);   // dup2 clears close-on-exec on the copy
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            int err = errno;
            [[maybe_unused]] auto n = ::write(report[1], &err, sizeof err);
            ::_exit(127);
        }
        ::execvp(args[0], args.data());
        int err = errno;
        [[maybe_unused]] auto n = ::write(report[1], &err, sizeof err);
        ::_exit(127);
    }

    ::close(report[1]);
    bool stopped = false;
    if (sink) {
        ::close(output[1]);
        std::vector<char> buffer(1 << 16);
        try {
            for (;;) {
                const ssize_t n = ::read(output[0], buffer.data(), buffer.size());
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                if (!(*sink)(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
                    stopped = true;
                    break;
                }
            }
        } catch (...) {
            ::kill(pid, SIGKILL);
            ::close(output[0]);
            ::close(report[0]);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            throw;
        }
        if (stopped) ::kill(pid, SIGKILL);
        ::close(output[0]);
    }
    int childError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    if (got == static_cast<ssize_t>(sizeof childError))
        throw std::system_error(childError, std::generic_category(), "cannot start " + argv[0]);
    if (stopped) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& workingFolder)
{
    return run(argv, workingFolder, nullptr);
}

int runProgramReading(const std::vector<std::string>& argv, const OutputSink& sink)
{
    return run(argv, {}, &sink);
}

} // namespace sys
