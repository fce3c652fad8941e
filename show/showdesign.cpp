#include "show/showdesign.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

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
class CParams {
public:
    explicit CParams(const CShowInput& input)
    {
        m_values.reserve(qsizetype(input.params.size()));
        for (const auto& [name, value] : input.params) {
            const QString key = QString::fromUtf8(name.data(), qsizetype(name.size())).toLower();
            if (!m_values.contains(key))
                m_values.insert(key, &value);
        }
    }
    // nullptr when the param is not there.
    const std::string* Find(const QString& lowerName) const { return m_values.value(lowerName, nullptr); }
    std::string_view Or(const QString& lowerName, std::string_view fallback) const
    {
        const std::string* value = Find(lowerName);
        return value ? std::string_view(*value) : fallback;
    }

private:
    QHash<QString, const std::string*> m_values;
};

QString Name(const char* stem, int k)
{
    return QLatin1String(stem) + QString::number(k);
}

CBannerDesign ReadBanner(const CParams& params, int k)
{
    CBannerDesign b;
    // "type,rrggbb,image,placement": the image may hold commas, so it is
    // everything between the second and the last comma.
    const auto bk = Fields(params.Or(Name("pgbkstyle-", k), "1,000000,,0"), 3);
    b.fillType = IntOr(bk[0], 1);
    b.fillColour = ColourOr(bk[1], 0);
    const std::string_view rest = bk[2];
    const size_t last = rest.rfind(',');
    b.picturePath = std::string(Trimmed(last == std::string_view::npos ? rest : rest.substr(0, last)));
    b.placement = last == std::string_view::npos ? 0 : IntOr(rest.substr(last + 1), 0);
    b.showStyle = IntOr(params.Or(Name("pgconnstyle-", k), {}), 0);
    b.delay = std::clamp(IntOr(params.Or(Name("pgdelay-", k), {}), 2000), 0, ShowLimits::kMaxDelay);

    // "size,font,rrggbb,style,align,x,y,effect,shadow"
    const auto fs = Fields(params.Or(Name("fontstyle-", k), "18,t,ffffff,p,0,0,0,0,000000"), 9);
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

    b.lines = TextLines(params.Or(Name("pgtext-", k), {}));
    b.speed = std::clamp(IntOr(params.Or(Name("pgtextspeed-", k), {}), 0), 0, 1000);
    const auto an = Fields(params.Or(Name("pgtextanimate-", k), "6,0,0"), 3);
    b.animation = IntOr(an[0], 6);
    b.misc1 = std::clamp(IntOr(an[1], 0), -1, ShowLimits::kMaxDelay);
    b.misc2 = std::clamp(IntOr(an[2], 0), -1, ShowLimits::kMaxDelay);
    return b;
}

} // namespace

CShowDesign::CShowDesign(const CShowInput& input) : m_nWidth(input.width), m_nHeight(input.height)
{
    const CParams params(input);
    if (const std::string* bar = params.Find(QStringLiteral("progressbar"))) {
        const auto f = Fields(*bar, 2);
        m_bWithBar = IntOr(f[0], 1) != 0;
        if (bar->find(',') != std::string::npos) {
            // Every "~@^`" stands for a comma.
            const std::string message = ReplaceAll(f[1], "~@^`", ",");
            m_strLoadMessage = QString::fromUtf8(message.data(), qsizetype(message.size()));
        }
    }
    m_strLoadMessage = FirstLetters(m_strLoadMessage, ShowLimits::kMaxMessageLetters);
    const auto margin = Fields(params.Or(QStringLiteral("apmargin"), "0,0"), 2);
    m_nMarginH = std::clamp(IntOr(margin[0], 0), 0, 5000);
    m_nMarginV = std::clamp(IntOr(margin[1], 0), 0, 5000);
    m_nBorderWidth = std::clamp(IntOr(params.Or(QStringLiteral("apborderwidth"), {}), 0), 0, 5000);
    m_nBorderType = IntOr(params.Or(QStringLiteral("apbordertype"), {}), 0);
    m_strBorderPicture = std::string(Trimmed(params.Or(QStringLiteral("apbkimg"), {})));
    m_appColour = ColourOr(params.Or(QStringLiteral("apbkcolor"), {}), 0);
    m_nBackMoveSpeed = std::clamp(IntOr(params.Or(QStringLiteral("backmovespeed"), {}), 0), 0, 100000);
    const std::string* notice = params.Find(QStringLiteral("notice"));
    m_bNoticeOk = notice && Trimmed(*notice) == kShowNotice;

    int n = IntOr(params.Or(QStringLiteral("pgtotal"), {}), -1);
    if (n < 0) {
        // No usable count: the banners that are there.
        n = 0;
        while (n < ShowLimits::kMaxBanners &&
               (params.Find(Name("pgbkstyle-", n)) || params.Find(Name("pgtext-", n))))
            ++n;
    }
    n = std::clamp(n, 0, ShowLimits::kMaxBanners);
    m_banners.reserve(size_t(n));
    for (int k = 0; k < n; ++k)
        m_banners.push_back(ReadBanner(params, k));
}
