#pragma once
// Runs part of a test in a child process with a time limit, for calls that
// could block for ever (a pipe opened for reading, a lock that is never let
// go): a hang then fails the test instead of stopping the whole run.

#include <chrono>
#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

struct CChildOutcome {
    bool finished = false;  // within the limit
    int exitCode = -1;      // what the work returned; 128 + signal when it was killed
};

inline CChildOutcome RunInChildWithin(std::chrono::milliseconds limit, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0)
        ::_exit(work());  // no destructors, no test framework teardown in the child
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return {true, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
        if (done < 0)
            return {};
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
