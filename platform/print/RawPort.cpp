/*
 * Sends raw bytes to a file, a device or a print queue, chosen once in the constructor from the
 * destination's prefix. Files and devices share writeFile and differ in their open flags, while a
 * queue gets the bytes through a pipe to an lp child process. Both paths push the data through
 * writeAll and report system failures as PortError. No descriptor is kept between calls.
 */
#include "platform/print/RawPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace print {

namespace {

std::string systemReason(int error)
{
    return std::strerror(error);
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

void writeAll(int fd, std::string_view bytes, const std::string& what)
{
    // A write may take only part of the bytes, so the loop resumes at done; one interrupted by a
    // signal before any byte went out is simply repeated.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw PortError(what + ": " + systemReason(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

RawPort::RawPort(std::string destination)
{
    if (startsWith(destination, "file:")) {
        kind_ = Kind::File;
        target_ = destination.substr(5);
    } else if (startsWith(destination, "device:")) {
        kind_ = Kind::Device;
        target_ = destination.substr(7);
    } else if (startsWith(destination, "lp:")) {
        kind_ = Kind::Queue;
        target_ = destination.substr(3);
    } else {
        kind_ = Kind::File;
        target_ = std::move(destination);
    }
}

std::string RawPort::defaultDestination(const std::string& databaseFolder)
{
    return "file:" + (std::filesystem::path(databaseFolder) / "Etiquetas.prn").string();
}

void RawPort::write(std::string_view bytes) const
{
    if (target_.empty() && kind_ != Kind::Queue)
        throw PortError("Nenhuma porta de impressora foi configurada.");
    switch (kind_) {
    case Kind::File: writeFile(bytes, true); break;
    case Kind::Device: writeFile(bytes, false); break;
    case Kind::Queue: writeQueue(bytes); break;
    }
}

void RawPort::writeFile(std::string_view bytes, bool append) const
{
    // A device is opened without O_CREAT, so a wrong path fails instead of leaving an ordinary
    // file there.
    const int flags = O_WRONLY | O_CLOEXEC | (append ? (O_CREAT | O_APPEND) : 0);
    const int fd = ::open(target_.c_str(), flags, 0644);
    if (fd < 0)
        throw PortError(target_ + ": " + systemReason(errno));
    try {
        writeAll(fd, bytes, target_);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0)
        throw PortError(target_ + ": " + systemReason(errno));
}

void RawPort::writeQueue(std::string_view bytes) const
{
    // The queue name goes to lp as one argument of its own: whatever it holds
    // cannot reach a shell.
    int pipeFds[2];
    // Close-on-exec keeps the pipe's write end out of lp, which would otherwise hold its own input
    // open and never see the end of it; the copy made on stdin stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw PortError("lp: " + systemReason(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> args = {"lp", "-o", "raw"};
    if (!target_.empty()) {
        args.push_back("-d");
        args.push_back(target_);
    }
    // These pointers refer into args, which must not change until the spawn returns.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (rc != 0) {
        ::close(pipeFds[1]);
        throw PortError("lp: " + systemReason(rc));
    }

    // A reader that quits early must not kill the program with SIGPIPE.
    struct sigaction ignore {}, previous {};
    // Set after the spawn, because lp would inherit an ignored signal. With it ignored, a write to
    // a pipe nobody reads fails with EPIPE, which writeAll throws.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    // Held back rather than thrown at once, so that the signal handling is restored, the pipe
    // closed and the child reaped first.
    std::string failure;
    try {
        writeAll(pipeFds[1], bytes, "lp");
    } catch (const PortError& e) {
        failure = e.what();
    }
    sigaction(SIGPIPE, &previous, nullptr);
    ::close(pipeFds[1]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!failure.empty())
        throw PortError(failure);
    // An lp ended by a signal has no exit code and is reported as -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw PortError("lp -d " + target_ + " falhou (código " +
                        std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ").");
}

} // namespace print
