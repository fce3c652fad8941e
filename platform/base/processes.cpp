#include "platform/base/processes.h"

#include "platform/base/files.h"

#include <cerrno>
#include <charconv>
#include <signal.h>
#include <string_view>

unsigned long long ProcessStartTime(long processId)
{
    if (processId <= 0)
        return 0;
    std::string stat;
    if (!ReadWholeFile("/proc/" + std::to_string(processId) + "/stat", stat))
        return 0;
    // "pid (name) state ppid ...": the name may hold blanks and brackets, so
    // the fields are counted from the last ')'. The start time is field 22.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::string_view rest = std::string_view(stat).substr(close + 1);
    for (int field = 3; field <= 22; ++field) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return 0;
        rest = rest.substr(start);
        const size_t end = rest.find(' ');
        if (field == 22) {
            unsigned long long ticks = 0;
            const std::string_view text = rest.substr(0, end);
            const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
            return error == std::errc() && stop == text.data() + text.size() ? ticks : 0;
        }
        if (end == std::string_view::npos)
            return 0;
        rest = rest.substr(end);
    }
    return 0;
}

bool ProcessIsRunning(long processId, unsigned long long startTime)
{
    if (processId <= 0)
        return false;
    const bool exists = ::kill(pid_t(processId), 0) == 0 || errno != ESRCH;
    if (!exists || startTime == 0)
        return exists;
    const unsigned long long now = ProcessStartTime(processId);
    // Without /proc the number is all there is to go by; leaving a file is
    // the safe side.
    return now == 0 || now == startTime;
}
