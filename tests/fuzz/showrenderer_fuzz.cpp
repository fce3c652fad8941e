// The native renderer on any params: a show made from the bytes, drawn at a
// few moments on a small applet. No crash, no hang; every picture has the
// size the renderer says; the timeline holds together; and a moment drawn
// again after others is the same picture; a show with a StopAfter rests on
// one moment from it on.
//
// The bytes: width, height, a scale, four moments (four bytes each), a flag
// byte, then lines. A line "@" K N VALUE sets the param of kind K (one of
// the block's names) of banner N % 4; any other line is NAME=VALUE as
// it stands.
#include "show/showrenderer.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const kNames[] = {"ProgressBar", "ApMargin",    "ApBorderWidth", "ApBorderType",  "ApBKImg",
                              "ApBKColor",   "BackMoveSpeed", "PgTotal",     "PgBKStyle-",    "PgConnStyle-",
                              "PgDelay-",    "PgURL-",      "FontStyle-",    "PgText-",       "PgTextSpeed-",
                              "PgTextAnimate-"};
constexpr size_t kBannerNamesFrom = 8;

// A picture for any path, its size and colour from the path.
QImage FuzzPicture(const std::string& path)
{
    if (path.empty() || path[0] == 'x')
        return {};  // failed
    QImage picture(1 + int(path.size() % 37), 1 + int(path[0] % 23), QImage::Format_ARGB32);
    picture.fill(QColor::fromRgb(QRgb(std::hash<std::string>()(path))));
    return picture;
}

std::uint32_t Take32(std::string_view& bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && !bytes.empty(); ++i) {
        v = v << 8 | std::uint8_t(bytes[0]);
        bytes.remove_prefix(1);
    }
    return v;
}

std::uint8_t Take8(std::string_view& bytes)
{
    if (bytes.empty())
        return 0;
    const std::uint8_t v = std::uint8_t(bytes[0]);
    bytes.remove_prefix(1);
    return v;
}

} // namespace

// Fontconfig's own caches, which Qt's font database keeps for the life of
// the program, are no leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static QGuiApplication app(qtArgc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CShowInput input;
    // A small applet, so that one input stays fast.
    input.width = Take8(bytes) % 97 - 8;
    input.height = Take8(bytes) % 61 - 4;
    const double scales[] = {1, 2, 1.5, 0.5};
    const double scale = scales[Take8(bytes) % 4];
    std::vector<long long> moments;
    for (int i = 0; i < 4; ++i)
        moments.push_back(Take32(bytes) * ((i & 1) ? 1LL : 977LL));
    const std::uint8_t flags = Take8(bytes);
    if (!(flags & 1))
        input.params.emplace_back("Notice", "Glintra banner applet. Banners designed with Pallima Glintra 1.5.");
    while (!bytes.empty()) {
        const size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.size() >= 3 && line[0] == '@') {
            const size_t kind = std::uint8_t(line[1]) % std::size(kNames);
            std::string name = kNames[kind];
            if (kind >= kBannerNamesFrom)
                name += std::to_string(std::uint8_t(line[2]) % 4);
            input.params.emplace_back(name, std::string(line.substr(3)));
        } else {
            const size_t eq = line.find('=');
            input.params.emplace_back(std::string(line.substr(0, eq)),
                                      eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1)));
        }
    }

    CShowRenderer show(input, FuzzPicture);
    const QSize sizeOf = show.Size();
    const long long round = show.RoundLength();
    const int banners = show.BannerCount();
    if (sizeOf.width() < 1 || sizeOf.height() < 1 || sizeOf.width() > 2048 || round < 1 || banners < 0 ||
        banners > 1000)
        std::abort();
    for (int i = 0; i < banners; ++i) {
        if (show.BannerStart(i) < 0 || show.BannerStart(i) >= round || show.RestMoment(i) < show.BannerStart(i))
            std::abort();
    }
    QImage first, frame;
    for (size_t i = 0; i < moments.size(); ++i) {
        QImage& into = i == 0 ? first : frame;
        show.Render(into, moments[i], scale);
        const double k = show.Scale(scale);
        if (into.width() != std::max(1, int(std::lround(sizeOf.width() * k))) ||
            into.height() != std::max(1, int(std::lround(sizeOf.height() * k))) || into.devicePixelRatio() != k)
            std::abort();
        const int at = show.BannerAt(moments[i]);
        if (banners ? (at < 0 || at >= banners) : at != -1)
            std::abort();
    }
    // From StopAfter on every moment is the one resting moment, and its picture.
    if (const std::optional<long long> stop = show.StopMoment()) {
        const long long resting = show.RestingMoment(*stop);
        if (*stop <= 0 || resting < 0 || !show.Rests(*stop) || show.Rests(*stop - 1) ||
            show.RestingMoment(*stop - 1) != *stop - 1)
            std::abort();
        for (const long long m : moments)
            if (m >= *stop && show.RestingMoment(m) != resting)
                std::abort();
    }
    if (flags & 2)
        show.RenderLoading(frame, double(flags) / 64, 1);
    show.Render(frame, moments[0], scale);
    // A moment does not depend on what was drawn before. At scales of whole
    // pixels that holds to the bit; at others Qt draws a glyph from its
    // glyph cache or from its outline, depending on what the process drew
    // before (not this show), and the two differ by a level of
    // anti-aliasing at most.
    const bool whole = scale == std::floor(scale);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb a = frame.pixel(x, y), b = first.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            if (d > (whole ? 0 : 1))
                std::abort();
        }
    }
    return 0;
}
