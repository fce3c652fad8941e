#pragma once
// Programs started and kept an eye on for their first seconds, for
// IUiServices::StartWatchedProgram. A browser that refuses to run (Chromium
// as root without --no-sandbox) ends at once and says why on standard
// error, and the user would otherwise wait for a window that never comes.
//
// Each program is its own session's leader, so it runs on when the program
// that started it closes or its terminal goes; nothing here ever ends it.
// Its standard error goes to an anonymous file in memory that nothing else
// can open and that goes with the last descriptor of it; it holds the
// start of what the program says and no more. Its standard input and
// output are the starter's, as with StartProgram.
//
// The event loop asks after each program (waitpid without waiting): often
// while it is in its first seconds, now and then afterwards, until it has
// ended and been reaped. A program still running when the watch goes is
// left running, and left to whoever inherits it.

#include "platform/ui/uiservices.h"

#include <QTimer>

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class CProgramWatch {
public:
    static constexpr std::chrono::milliseconds kDefaultWindow{4000};

    CProgramWatch();
    ~CProgramWatch();
    CProgramWatch(const CProgramWatch&) = delete;
    CProgramWatch& operator=(const CProgramWatch&) = delete;

    // FALSE when the program could not be started (errno says why).
    bool Start(const std::string& program, const std::vector<std::string>& arguments, ProgramFailureReport report);

    // How long after its start an error ending is reported; for programs
    // started from now on.
    void SetWindow(std::chrono::milliseconds window) { m_window = window; }
    std::chrono::milliseconds Window() const { return m_window; }

private:
    struct CChild {
        pid_t pid = -1;
        int errorFile = -1;
        std::chrono::steady_clock::time_point deadline;
        ProgramFailureReport report;  // empty once its first seconds are over
    };
    void Poll();
    void Schedule();

    std::vector<CChild> m_children;
    QTimer m_timer;
    std::chrono::milliseconds m_window = kDefaultWindow;
};
