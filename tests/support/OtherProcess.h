#pragma once
// Another workstation in a test: a forked process that runs a body of the
// test's own on its own connection.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

// A forked process that runs `body`. The body calls ready() once it holds
// what the test needs, then may wait for release(). SQLite's locks belong to
// the process that opened them: the parent should have no connection open
// when it forks, or the body lets go of the copies it inherited first
// (db::Database::closeAll) and opens its own.
class OtherProcess {
public:
    using Body = std::function<void(const std::function<void()>& ready, const std::function<void()>& wait)>;

    explicit OtherProcess(const Body& body)
    {
        if (::pipe(ready_) != 0 || ::pipe(hold_) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready_[0]);
            ::close(hold_[1]);
            int code = 0;
            try {
                body([this] { ::write(ready_[1], "r", 1); },
                     [this] {
                         char c;
                         while (::read(hold_[0], &c, 1) < 0) {
                         }
                     });
            } catch (...) {
                code = 1;
            }
            ::_exit(code);
        }
        ::close(ready_[1]);
        ::close(hold_[0]);
    }
    ~OtherProcess()
    {
        kill(SIGKILL);
        ::close(ready_[0]);
        ::close(hold_[1]);
    }

    bool waitReady()
    {
        pollfd p{ready_[0], POLLIN, 0};
        char c;
        return ::poll(&p, 1, 20000) == 1 && ::read(ready_[0], &c, 1) == 1;
    }
    void release() { ::write(hold_[1], "g", 1); }
    void kill(int signal)
    {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }
    void join()
    {
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int ready_[2] = {-1, -1};
    int hold_[2] = {-1, -1};
};
