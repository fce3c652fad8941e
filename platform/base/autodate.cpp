/*
 * Converts between calendar parts and automation dates, which count days from 1899-12-30 as a
 * double with the time of day in the fraction, and reads the local clock as such a date. Both
 * directions go through std::chrono day counts since 1970, shifted by kEpochDays.
 */
#include "platform/base/autodate.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian). A day past
// the month's end runs on into the next month, as the calendar does it.
long long DaysFromCivil(int y, unsigned m, unsigned d)
{
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count();
}

void CivilFromDays(long long z, int& y, int& m, int& d)
{
    using namespace std::chrono;
    const year_month_day date{sys_days{days{z}}};
    y = static_cast<int>(date.year());
    m = static_cast<int>(static_cast<unsigned>(date.month()));
    d = static_cast<int>(static_cast<unsigned>(date.day()));
}

// Days from 1970 back to the automation epoch, subtracted from or added to every day count.
const long long kEpochDays = DaysFromCivil(1899, 12, 30);

} // namespace

double DateFromParts(const CDateParts& p)
{
    const long long days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) - kEpochDays;
    const double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
    // Before the epoch the time is subtracted, so the fraction's size still gives the time of day:
    // 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
    return days >= 0 ? days + time : days - time;
}

bool PartsFromDate(double date, CDateParts& p)
{
    if (!std::isfinite(date) || date > 2958466.0 || date < -657435.0)
        return false;
    double whole = std::trunc(date);
    double fraction = std::fabs(date - whole);
    // The fraction is rounded to whole seconds, and a fraction close enough to 1 rounds to 86400,
    // which the next lines carry into the following day.
    long long seconds = std::llround(fraction * 86400.0);
    if (seconds >= 86400) {  // rounded up into the next day
        seconds -= 86400;
        whole += 1;
    }
    CivilFromDays(static_cast<long long>(whole) + kEpochDays, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return true;
}

double CurrentDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills local with local-time fields. tm_year counts from 1900 and tm_mon from 0, hence the
    // adjustments below.
    localtime_r(&now, &local);
    CDateParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    p.second = local.tm_sec;
    return DateFromParts(p);
}
