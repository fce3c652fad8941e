#include "show/showdesign.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

const char* const kShowNotice = "Glintra banner applet. Banners designed with Pallima Glintra 1.5.";

namespace ShowValues {

std::string_view Trimmed(std::string_view text)
{
    // UTF-8 puts no byte below 0x80 inside a longer letter, so cutting bytes
    // up to 0x20 cuts exactly U+0000 to U+0020.
    size_t a = 0, b = text.size();
    while (a < b && static_cast<unsigned char>(text[a]) <= 0x20)
        ++a;
    while (b > a && static_cast<unsigned char>(text[b - 1]) <= 0x20)
        --b;
    return text.substr(a, b - a);
}

int IntOr(std::string_view text, int fallback)
{
    text = Trimmed(text);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return fallback;
    // Leading zeros do not count against the range; anything past it does.
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return fallback;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t(1) << 40);
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return fallback;
    return int(value);
}

QRgb ColourOr(std::string_view text, QRgb fallback)
{
    text = Trimmed(text);
    if (!text.empty() && text[0] == '#')
        text.remove_prefix(1);
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > 6)
        return fallback;
    QRgb value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return fallback;
        value = value * 16 + QRgb(digit);
    }
    return value;
}

std::vector<std::string_view> Fields(std::string_view text, size_t n)
{
    std::vector<std::string_view> fields;
    fields.reserve(n);
    while (fields.size() + 1 < n) {
        const size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            break;
        fields.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    fields.push_back(text);
    while (fields.size() < n)
        fields.push_back({});
    return fields;
}

namespace {

// Every `what` in text replaced by `by`, left to right.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view by)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0;;) {
        const size_t found = text.find(what, at);
        if (found == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        out.append(text.substr(at, found - at));
        out.append(by);
        at = found + what.size();
    }
}

} // namespace

QString FirstLetters(const QString& text, qsizetype max)
{
    qsizetype letters = 0;
    for (qsizetype j = 0; j < text.size(); ++letters) {
        if (letters == max)
            return text.left(j);
        j += text[j].isHighSurrogate() && j + 1 < text.size() && text[j + 1].isLowSurrogate() ? 2 : 1;
    }
    return text;
}

std::vector<QString> TextLines(std::string_view text)
{
    std::string s = ReplaceAll(text, "|_#`", "\n");
    s = ReplaceAll(s, "\r\n", "\n");
    std::replace(s.begin(), s.end(), '\r', '\n');
    std::replace(s.begin(), s.end(), '\t', ' ');
    const QString cut = FirstLetters(QString::fromUtf8(s.data(), qsizetype(s.size())), ShowLimits::kMaxLetters);
    std::vector<QString> lines;
    for (const QString& line : cut.split(QLatin1Char('\n')))
        lines.push_back(line);
    return lines;
}

} // namespace ShowValues

namespace {

using namespace ShowValues;

// Whether s, trimmed, starts with the ASCII letter c (either case) or is alt.
bool Picks(std::string_view s, char c, std::string_view alt)
{
    s = Trimmed(s);
    return s == alt || (!s.empty() && (s[0] == c || s[0] == c - 'a' + 'A'));
}

// The params by name, letter case ignored as a browser's script ignores it
// (toLowerCase: Unicode's lower case, so the Kelvin sign is a k); the first
// of one name counts.
// What a banner's params are called, without the banner's number.
enum EBannerParam { kBkStyle, kConnStyle, kDelay, kFontStyle, kText, kTextSpeed, kTextAnimate, kBannerParams };
constexpr std::string_view kBannerParamNames[kBannerParams] = {
    "pgbkstyle-", "pgconnstyle-", "pgdelay-", "fontstyle-", "pgtext-", "pgtextspeed-", "pgtextanimate-"};

// The params by name, letter case ignored as a browser's script ignores it
// (toLowerCase: Unicode's lower case, so the Kelvin sign is a k); the first
// of one name counts. A banner's params are kept by their banner's number,
// so a show of many banners is read without a lookup by name.
class CParams {
public:
    explicit CParams(const CShowInput& input)
    {
        for (const auto& [name, value] : input.params) {
            const std::string lower = LowerName(name);
            int k = -1;
            const int which = BannerParam(lower, k);
            if (which < 0) {
                m_values.try_emplace(lower, &value);
                continue;
            }
            if (k >= ShowLimits::kMaxBanners)
                continue;  // a banner past the limit is never read
            std::vector<const std::string*>& byBanner = m_banners[size_t(which)];
            if (size_t(k) >= byBanner.size())
                byBanner.resize(size_t(k) + 1, nullptr);
            if (!byBanner[size_t(k)])
                byBanner[size_t(k)] = &value;
        }
    }
    // nullptr when the param is not there; the name is asked in lower case.
    const std::string* Find(std::string_view lowerName) const
    {
        const auto found = m_values.find(std::string(lowerName));
        return found == m_values.end() ? nullptr : found->second;
    }
    std::string_view Or(std::string_view lowerName, std::string_view fallback) const
    {
        const std::string* value = Find(lowerName);
        return value ? std::string_view(*value) : fallback;
    }
    const std::string* Find(EBannerParam which, int k) const
    {
        const std::vector<const std::string*>& byBanner = m_banners[size_t(which)];
        return k >= 0 && size_t(k) < byBanner.size() ? byBanner[size_t(k)] : nullptr;
    }
    std::string_view Or(EBannerParam which, int k, std::string_view fallback) const
    {
        const std::string* value = Find(which, k);
        return value ? std::string_view(*value) : fallback;
    }

private:
    // ASCII names (all the names the show reads) are lowered byte by byte;
    // only a name with other letters takes Unicode's lower case, which may
    // turn one of them into an ASCII letter.
    static std::string LowerName(const std::string& name)
    {
        std::string lower = name;
        for (char& c : lower) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return QString::fromUtf8(name.data(), qsizetype(name.size())).toLower().toStdString();
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        return lower;
    }

    // Which banner param a lower-case name is, and of which banner: the name
    // the show asks for, a stem and the number as the show writes it (no
    // sign, no leading zero). -1 otherwise.
    static int BannerParam(std::string_view lower, int& k)
    {
        for (int which = 0; which < kBannerParams; ++which) {
            const std::string_view stem = kBannerParamNames[which];
            if (lower.size() <= stem.size() || lower.compare(0, stem.size(), stem) != 0)
                continue;
            const std::string_view digits = lower.substr(stem.size());
            if (digits.size() > 1 && digits[0] == '0')
                return -1;
            long long number = 0;
            for (const char c : digits) {
                if (c < '0' || c > '9')
                    return -1;
                number = std::min<long long>(number * 10 + (c - '0'), INT32_MAX);
            }
            k = int(number);
            return which;
        }
        return -1;
    }

    std::unordered_map<std::string, const std::string*> m_values;
    std::array<std::vector<const std::string*>, kBannerParams> m_banners;
};

CBannerDesign ReadBanner(const CParams& params, int k)
{
    CBannerDesign b;
    // "type,rrggbb,image,placement": the image may hold commas, so it is
    // everything between the second and the last comma.
    const auto bk = Fields(params.Or(kBkStyle, k, "1,000000,,0"), 3);
    b.fillType = IntOr(bk[0], 1);
    b.fillColour = ColourOr(bk[1], 0);
    const std::string_view rest = bk[2];
    const size_t last = rest.rfind(',');
    b.picturePath = std::string(Trimmed(last == std::string_view::npos ? rest : rest.substr(0, last)));
    b.placement = last == std::string_view::npos ? 0 : IntOr(rest.substr(last + 1), 0);
    b.showStyle = IntOr(params.Or(kConnStyle, k, {}), 0);
    b.delay = std::clamp(IntOr(params.Or(kDelay, k, {}), 2000), 0, ShowLimits::kMaxDelay);

    // "size,font,rrggbb,style,align,x,y,effect,shadow"
    const auto fs = Fields(params.Or(kFontStyle, k, "18,t,ffffff,p,0,0,0,0,000000"), 9);
    const int size = IntOr(fs[0], 18);
    b.fontSize = size <= 0 ? 18 : std::min(size, ShowLimits::kMaxFontSize);
    b.family = Picks(fs[1], 'h', "1")   ? EShowFamily::SansSerif
               : Picks(fs[1], 'c', "2") ? EShowFamily::Monospace
                                        : EShowFamily::Serif;
    b.textColour = ColourOr(fs[2], 0xffffff);
    b.fontStyle = Picks(fs[3], 'b', "1")   ? EShowFontStyle::Bold
                  : Picks(fs[3], 'i', "2") ? EShowFontStyle::Italic
                                           : EShowFontStyle::Plain;
    const int align = IntOr(fs[4], 0);
    b.align = align < 0 || align > 8 ? 0 : align;
    b.offsetX = std::clamp(IntOr(fs[5], 0), -100000, 100000);
    b.offsetY = std::clamp(IntOr(fs[6], 0), -100000, 100000);
    b.effect = IntOr(fs[7], 0);
    b.shadowColour = ColourOr(fs[8], 0);

    b.lines = TextLines(params.Or(kText, k, {}));
    b.speed = std::clamp(IntOr(params.Or(kTextSpeed, k, {}), 0), 0, 1000);
    const auto an = Fields(params.Or(kTextAnimate, k, "6,0,0"), 3);
    b.animation = IntOr(an[0], 6);
    b.misc1 = std::clamp(IntOr(an[1], 0), -1, ShowLimits::kMaxDelay);
    b.misc2 = std::clamp(IntOr(an[2], 0), -1, ShowLimits::kMaxDelay);
    return b;
}

} // namespace

CShowDesign::CShowDesign(const CShowInput& input) : m_nWidth(input.width), m_nHeight(input.height)
{
    const CParams params(input);
    if (const std::string* bar = params.Find(std::string_view("progressbar"))) {
        const auto f = Fields(*bar, 2);
        m_bWithBar = IntOr(f[0], 1) != 0;
        if (bar->find(',') != std::string::npos) {
            // Every "~@^`" stands for a comma.
            const std::string message = ReplaceAll(f[1], "~@^`", ",");
            m_strLoadMessage = QString::fromUtf8(message.data(), qsizetype(message.size()));
        }
    }
    m_strLoadMessage = FirstLetters(m_strLoadMessage, ShowLimits::kMaxMessageLetters);
    const auto margin = Fields(params.Or(std::string_view("apmargin"), "0,0"), 2);
    m_nMarginH = std::clamp(IntOr(margin[0], 0), 0, 5000);
    m_nMarginV = std::clamp(IntOr(margin[1], 0), 0, 5000);
    m_nBorderWidth = std::clamp(IntOr(params.Or(std::string_view("apborderwidth"), {}), 0), 0, 5000);
    m_nBorderType = IntOr(params.Or(std::string_view("apbordertype"), {}), 0);
    m_strBorderPicture = std::string(Trimmed(params.Or(std::string_view("apbkimg"), {})));
    m_appColour = ColourOr(params.Or(std::string_view("apbkcolor"), {}), 0);
    m_nBackMoveSpeed = std::clamp(IntOr(params.Or(std::string_view("backmovespeed"), {}), 0), 0, 100000);
    const int stop = IntOr(params.Or(std::string_view("stopafter"), {}), 0);
    m_nStopAfter = stop > 0 ? int(std::min<long long>(stop, ShowLimits::kMaxPhase)) : 0;
    const std::string* notice = params.Find(std::string_view("notice"));
    m_bNoticeOk = notice && Trimmed(*notice) == kShowNotice;

    int n = IntOr(params.Or(std::string_view("pgtotal"), {}), -1);
    if (n < 0) {
        // No usable count: the banners that are there.
        n = 0;
        while (n < ShowLimits::kMaxBanners &&
               (params.Find(kBkStyle, n) || params.Find(kText, n)))
            ++n;
    }
    n = std::clamp(n, 0, ShowLimits::kMaxBanners);
    m_banners.reserve(size_t(n));
    for (int k = 0; k < n; ++k)
        m_banners.push_back(ReadBanner(params, k));
}
