/*
 * Turns numbers into text and back under fixed rules: to_chars for output, hand-written digit
 * loops for integers, and strtod_l under a cached "C" locale for floating point, so no result
 * depends on the process locale. ParseLeadingInt clamps and never fails, while ParseWholeInt
 * refuses anything but a whole, in-range field.
 */
#include "platform/base/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string FormatInt(long long value)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string FormatFixed(double value, int digits)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // If digits asks for more than fits, to_chars reports an error and "0" is returned.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, digits);
    if (r.ec != std::errc())
        return "0";
    return std::string(buf, r.ptr);
}

int ParseLeadingInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (!overflow) {
            value = value * 10 + (text[i] - '0');
            // Stopping at INT_MAX + 1 lets "-2147483648" reach INT_MIN exactly; past it, digits
            // are only consumed, so value never overflows long long.
            if (value > static_cast<long long>(INT_MAX) + 1)
                overflow = true;
        }
    }
    if (negative)
        value = -value;
    if (overflow || value > INT_MAX)
        return negative ? INT_MIN : INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool ParseWholeInt(std::string_view text, int& value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    const std::string_view number = text.substr(begin, end - begin);
    const size_t digits = !number.empty() && (number[0] == '+' || number[0] == '-') ? 1 : 0;
    // At most ten digits keeps parsed inside long long before the range check; "+" alone, "12a"
    // and "12 3" all fail here.
    if (number.size() == digits || number.size() - digits > 10 ||
        number.find_first_not_of("0123456789", digits) != std::string_view::npos)
        return false;
    long long parsed = 0;
    for (size_t i = digits; i < number.size(); ++i)
        parsed = parsed * 10 + (number[i] - '0');
    if (number[0] == '-')
        parsed = -parsed;
    if (parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

double ParseLeadingDouble(std::string_view text)
{
    // strtod with the "C" locale: atof's grammar without the locale's comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // strtod_l needs a terminated string, which a string_view does not promise, so the text is
    // copied, capped at 4096 characters.
    const std::string copy(text.substr(0, std::min<size_t>(text.size(), 4096)));
    const double value = strtod_l(copy.c_str(), nullptr, cLocale);
    if (std::isnan(value))
        return 0;  // "nan" is no date or number the files hold
    return value;
}

std::string FormatHexByte(unsigned value)
{
    return FormatHex(value & 0xFF, 2);
}

std::string FormatHex(std::uint64_t value, int digits, bool upperCase)
{
    const char* letters = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The do-while emits at least one digit, so a zero value gives "0".
    if (digits <= 0) {
        do {
            out.insert(out.begin(), letters[value & 0xF]);
            value >>= 4;
        } while (value);
        return out;
    }
    for (int i = digits - 1; i >= 0; --i)
        out += letters[i < 16 ? (value >> (4 * i)) & 0xF : 0];
    return out;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
