// The native renderer of the banner show: its timeline against the figures
// the script player computes for the same blocks, pictures that depend on
// the moment alone, blocks someone else wrote, and drawing at a scale.
#include "show/showrenderer.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

const char* const kNotice = "Glintra banner applet. Banners designed with Pallima Glintra 1.5.";

// A block of the given banners over the default design's applet params.
CShowInput Block(const Params& params, int width = 200, int height = 100)
{
    CShowInput input;
    input.width = width;
    input.height = height;
    input.params = {{"Notice", kNotice}};
    input.params.insert(input.params.end(), params.begin(), params.end());
    return input;
}

// One banner with a text, animation style, misc fields, speed and delay.
Params Banner(int k, int style, const std::string& misc = "0,0", int speed = 0, int delay = 2000,
              const std::string& text = "HIHI", int conn = 0)
{
    const std::string n = std::to_string(k);
    return {{"PgText-" + n, text},
            {"PgTextAnimate-" + n, std::to_string(style) + "," + misc},
            {"PgTextSpeed-" + n, std::to_string(speed)},
            {"PgDelay-" + n, std::to_string(delay)},
            {"PgConnStyle-" + n, std::to_string(conn)}};
}

// The phases the script player computes (computeTimeline in glntfx.js) for
// styles whose figures do not depend on the font: slow(X) = X * (20 + s) / 20
// rounded down, phases capped at ten hours, the banner at least 100 ms.
TEST(ShowRenderer, TimelineHasTheScriptPlayersFigures)
{
    const struct {
        const char* what;
        Params banner;
        long long duration;  // the transition and every phase
        long long rest;      // RestMoment: the transition and the entrance
    } cases[] = {
        {"the default design: static, 2000 ms", Banner(0, 6), 2700, 700},
        {"no text", Banner(0, 0, "0,0", 0, 1500), 2200, 700},
        {"an unknown style draws as static", Banner(0, 99, "0,0", 0, 1500), 2200, 700},
        {"a cut with no delay still lasts 100 ms", Banner(0, 6, "0,0", 0, 0, "HIHI", 13), 100, 0},
        {"a negative show style is a cut", Banner(0, 6, "0,0", 0, 300, "HIHI", -1), 300, 0},
        {"typing, 40 ms a letter", Banner(0, 3, "0,0", 0, 1000), 700 + 160 + 1000, 860},
        {"typing at speed 400", Banner(0, 3, "0,0", 400, 1000), 700 + 4 * 840 + 1000, 700 + 3360},
        {"typing counts spaces, not line breaks", Banner(0, 3, "0,0", 0, 0, "A B|_#`CD"), 700 + 5 * 40, 900},
        {"typing counts a surrogate pair once", Banner(0, 3, "0,0", 0, 0, "\xF0\x9F\x98\x80x"), 700 + 80, 780},
        {"raindrops", Banner(0, 4, "0,0", 15, 1000), 700 + 3 * 105 + 450 + 1000, 700 + 765},
        {"sliding with track", Banner(0, 5, "0,0", 15, 1000), 700 + 1300 + 1000, 2000},
        {"fade wholly", Banner(0, 7, "0,0", 40, 1000), 700 + 1200 + 1000, 1900},
        {"fade with direction", Banner(0, 8, "1,0", 20, 1000), 700 + 1000 + 1000, 1700},
        {"smashing, own showing time", Banner(0, 9, "2000,0", 20, 2000), 700 + 650 + 2000 + 800, 1350},
        {"smashing, PgDelay when misc1 is 0", Banner(0, 10, "0,0", 0, 5000), 700 + 400 + 5000 + 500, 1100},
        {"smashing, the rest of PgDelay", Banner(0, 10, "500,0", 0, 5000), 700 + 5000, 1100},
        {"carving", Banner(0, 11, "0,0", 10, 1000), 700 + 1050 + 1000, 1750},
        {"two parts", Banner(0, 12, "2,1", 5, 1000), 700 + 750 + 1000, 1450},
        {"moving banner", Banner(0, 13, "0,2000", 5, 2000), 700 + 750 + 2000 + 750, 1450},
        {"moving banner, the rest of PgDelay", Banner(0, 13, "1,100", 0, 9000), 700 + 9000, 1300},
        {"drunk, 2000 ms when misc1 is 0", Banner(0, 14, "0,0", 50, 1000), 700 + 2000 + 1000, 2700},
        {"drunk for misc1", Banner(0, 14, "3000,0", 0, 1000), 700 + 3000 + 1000, 3700},
        {"a huge delay is an hour", Banner(0, 6, "0,0", 0, 2147483647), 700 + 3600000, 700},
        {"a delay beyond the range is the default", {{"PgText-0", "x"}, {"PgDelay-0", "99999999999"}}, 2700, 700},
        {"typing ten thousand letters at the slowest speed",
         Banner(0, 3, "0,0", 1000, 0, std::string(20000, 'x')), 700 + 10000LL * 2040, 700 + 10000LL * 2040},
    };
    for (const auto& c : cases) {
        const CShowRenderer show(Block(c.banner));
        ASSERT_EQ(show.BannerCount(), 1) << c.what;
        EXPECT_EQ(show.RoundLength(), c.duration) << c.what;
        EXPECT_EQ(show.RestMoment(0), c.rest) << c.what;
    }
}

// One line per screen of a tall vertical scroll: every screen waits misc1,
// so the entrance reaches the ten-hour cap whatever the font.
TEST(ShowRenderer, PhasesStopAtTenHours)
{
    std::string lines = "1";
    for (int k = 2; k <= 12; ++k)
        lines += "|_#`" + std::to_string(k);
    const CShowRenderer show(Block(Banner(0, 2, "3600000,0", 0, 1000, lines), 200, 40));
    EXPECT_EQ(show.RestMoment(0), 700 + 36000000LL);
    EXPECT_EQ(show.RoundLength(), 700 + 36000000LL + 1000);
}

TEST(ShowRenderer, BannersFollowEachOther)
{
    Params params = {{"PgTotal", "3"}};
    for (const Params& b : {Banner(0, 6, "0,0", 0, 1000), Banner(1, 3, "0,0", 0, 500, "AB", 13), Banner(2, 0, "0,0", 0, 0)})
        params.insert(params.end(), b.begin(), b.end());
    const CShowRenderer show(Block(params));
    ASSERT_EQ(show.BannerCount(), 3);
    // 1700, then a cut with 80 ms of typing and 500 at rest, then 700.
    const long long starts[] = {0, 1700, 2280};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(show.BannerStart(i), starts[i]) << i;
    EXPECT_EQ(show.RoundLength(), 2980);
    EXPECT_EQ(show.BannerStart(-1), 0);
    EXPECT_EQ(show.BannerStart(3), 2980);
    EXPECT_EQ(show.RestMoment(1), 1700 + 80);
    EXPECT_EQ(show.RestMoment(7), 0);
    const struct {
        long long ms;
        int banner;
    } at[] = {{0, 0}, {1699, 0}, {1700, 1}, {2279, 1}, {2280, 2}, {2979, 2}, {2980, 0}, {2980 * 1000 + 1750, 1}, {-5, 0}};
    for (const auto& a : at)
        EXPECT_EQ(show.BannerAt(a.ms), a.banner) << a.ms;
}

TEST(ShowRenderer, CountsTheBannersThereWhenPgTotalIsUnusable)
{
    const struct {
        Params params;
        int banners;
    } cases[] = {
        {{{"PgTotal", "abc"}, {"PgText-0", "a"}, {"PgBKStyle-1", "1,ff0000,,0"}, {"PgText-3", "gap"}}, 2},
        {{{"PgTotal", "-1"}, {"PgText-0", "a"}}, 1},
        {{{"PgTotal", "0"}, {"PgText-0", "a"}}, 0},
        {{{"PgTotal", "3"}, {"PgText-0", "a"}}, 3},
        {{{"PgTotal", "5000"}}, 1000},
    };
    for (const auto& c : cases) {
        const CShowRenderer show(Block(c.params));
        EXPECT_EQ(show.BannerCount(), c.banners);
        EXPECT_GE(show.RoundLength(), 1);
        EXPECT_EQ(show.BannerAt(10), c.banners ? 0 : -1);
    }
}

// A param is found as the script finds it: its name in any case, the first
// of one name counting, a banner's number only as the show writes it.
TEST(ShowRenderer, FindsParamsByNameAsTheScriptDoes)
{
    const struct {
        const char* what;
        Params params;
        long long round;
    } cases[] = {
        {"any case", {{"PgTotal", "1"}, {"pGdElAy-0", "300"}, {"PGCONNSTYLE-0", "13"}}, 300},
        {"the first of one name counts", {{"PgTotal", "1"}, {"pgdelay-0", "300"}, {"PgDelay-0", "900"}, {"PgConnStyle-0", "13"}}, 300},
        {"a leading zero or a sign is another name", {{"PgTotal", "1"}, {"PgDelay-00", "300"}, {"PgDelay-+0", "300"}, {"PgConnStyle-0", "13"}}, 2000},
        {"a banner past the last is not read", {{"PgTotal", "1"}, {"PgDelay-1", "300"}, {"PgConnStyle-0", "13"}}, 2000},
        {"a huge number is another banner", {{"PgTotal", "1"}, {"PgDelay-99999999999999999999", "300"}, {"PgConnStyle-0", "13"}}, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Params params = c.params;
        params.emplace_back("PgTextAnimate-0", "6,0,0");
        const CShowRenderer show(Block(params));
        EXPECT_EQ(show.RoundLength(), c.round);
    }
    // Unicode's lower case of the Kelvin sign is an ASCII k.
    CShowRenderer show(Block({{"PgTotal", "1"}, {"PgB\u212AStyle-0", "1,ff0000,,0"}, {"PgTextAnimate-0", "0,0,0"}}));
    QImage frame;
    show.Render(frame, 1000);
    EXPECT_EQ(QColor(frame.pixel(100, 50)), QColor(Qt::red));
}

// A show with something of everything that moves: transitions of every
// kind, moving fills, texts that fly, fade, reel and type.
CShowInput Busy()
{
    Params params = {{"PgTotal", "8"}, {"BackMoveSpeed", "3"}, {"ApBorderType", "2"}, {"ApBorderWidth", "3"}};
    const int styles[] = {3, 9, 14, 8, 12, 5, 10, 1};
    for (int k = 0; k < 8; ++k) {
        const std::string n = std::to_string(k);
        Params b = Banner(k, styles[k], k == 4 ? "2,0" : "1,0", 0, 600, "Ab C|_#`de f", k + 5);
        b.push_back({"PgBKStyle-" + n, std::to_string(k % 4 + 1) + ",3366cc,,0"});
        b.push_back({"FontStyle-" + n, "20,h,ffffff,b," + std::to_string(k) + ",0,0," + std::to_string(k % 5) + ",ff0000"});
        params.insert(params.end(), b.begin(), b.end());
    }
    return Block(params, 160, 70);
}

// Any moment drawn in any order, by a renderer that drew other moments
// before or by a fresh one, is the same picture.
TEST(ShowRenderer, APictureDependsOnTheMomentAlone)
{
    CShowRenderer played(Busy());
    const long long round = played.RoundLength();
    std::vector<long long> moments;
    for (long long t = 0; t < round + 1500; t += 97)
        moments.push_back(t);
    std::vector<QImage> inOrder;
    QImage frame;
    for (const long long t : moments) {
        played.Render(frame, t);
        inOrder.push_back(frame.copy());
    }
    std::vector<size_t> order(moments.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::mt19937 random(7);
    std::shuffle(order.begin(), order.end(), random);
    CShowRenderer shuffled(Busy());
    for (const size_t i : order) {
        if (i % 5 == 0)
            shuffled.Render(frame, moments[i], 2);  // another scale in between
        shuffled.Render(frame, moments[i]);
        ASSERT_EQ(frame, inOrder[i]) << "at " << moments[i] << " ms after other moments";
    }
    // And a renderer that never drew anything before.
    for (const size_t i : {size_t(3), order.size() / 2, order.size() - 1}) {
        CShowRenderer fresh(Busy());
        fresh.Render(frame, moments[i]);
        EXPECT_EQ(frame, inOrder[i]) << "at " << moments[i] << " ms drawn first";
    }
    // The second round is the first again, after the first banner's
    // transition (which comes over the last banner instead of the bare applet).
    played.Render(frame, round + 1500);
    QImage again;
    played.Render(again, 1500);
    EXPECT_EQ(frame, again);
}

// At a scale that puts device pixels across page pixels, a moving fill's
// join falls inside a device pixel: what shows there is the same whatever
// frame was drawn before.
TEST(ShowRenderer, AFractionalScaleKeepsNothingOfTheFrameBefore)
{
    CShowRenderer show(Busy());
    for (const long long t : {1234LL, 2500LL, 4321LL, 7777LL}) {
        CShowRenderer fresh(Busy());
        QImage once, again;
        fresh.Render(once, t, 1.5);
        show.Render(again, t + 333, 1.5);
        show.Render(again, t, 1.5);
        EXPECT_EQ(again, once) << t;
    }
}

QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The notice screen, solid fills and a border at the pixel, at scale 1 and 2.
TEST(ShowRenderer, DrawsAtAScaleWithTheSameGeometry)
{
    const CShowInput input = Block({{"ApBorderType", "1"}, {"ApBorderWidth", "3"}, {"ApBKColor", "808080"},
                                    {"PgBKStyle-0", "1,3366cc,,0"}, {"PgText-0", ""}},
                                   120, 60);
    CShowRenderer show(input);
    QImage one, two;
    show.Render(one, 1000, 1);
    show.Render(two, 1000, 2);
    ASSERT_EQ(one.size(), QSize(120, 60));
    ASSERT_EQ(two.size(), QSize(240, 120));
    EXPECT_EQ(one.devicePixelRatio(), 1);
    EXPECT_EQ(two.devicePixelRatio(), 2);
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(120, 60));
    for (int y = 0; y < 60; y += 7)
        for (int x = 0; x < 120; x += 5) {
            ASSERT_EQ(At(one, x, y), At(two, 2 * x, 2 * y)) << x << "," << y;
            ASSERT_EQ(At(one, x, y), At(two, 2 * x + 1, 2 * y + 1)) << x << "," << y;
        }
    EXPECT_EQ(At(one, 2, 30), At(one, 117, 30));
    EXPECT_NE(At(one, 3, 30), At(one, 2, 30));
    EXPECT_EQ(At(one, 3, 30), QColor(0x33, 0x66, 0xcc));
}

TEST(ShowRenderer, TheScaleStaysWithinTheSurfaceLimits)
{
    const CShowRenderer small(Block({}, 100, 50));
    const struct {
        double wanted, scale;
    } cases[] = {{1, 1}, {2, 2}, {1.5, 1.5}, {0, 1}, {-2, 1}, {std::nan(""), 1}, {1e300, 4}, {INFINITY, 1}, {9, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(small.Scale(c.wanted), c.scale) << c.wanted;
    const CShowRenderer large(Block({}, 100000, 100000));
    EXPECT_EQ(large.Size(), QSize(2048, 2048));
    EXPECT_LE(large.Scale(2) * large.Scale(2) * 2048 * 2048, 4e6 + 1);
}

// The loading screen: the message centred over the bar, the bar filled by
// the share of pictures that came.
TEST(ShowRenderer, LoadingScreenShowsTheShareDone)
{
    CShowRenderer show(Block({{"ApBKColor", "000000"}, {"ProgressBar", "1,"}}, 200, 100));
    QImage none, half, all;
    show.RenderLoading(none, 0);
    show.RenderLoading(half, 0.5);
    show.RenderLoading(all, 7);
    // No message: the 8-pixel bar stands in the middle, 200 - 20 wide... at
    // most 200, here 180: from x 10, the outline from y 49, the fill from (12, 51).
    const QColor ink = At(none, 10, 49);
    EXPECT_NE(ink, QColor(Qt::black));
    EXPECT_EQ(At(none, 50, 52), QColor(Qt::black));
    EXPECT_EQ(At(half, 50, 52), ink);
    EXPECT_EQ(At(half, 150, 52), QColor(Qt::black));
    EXPECT_EQ(At(all, 186, 52), ink);
    EXPECT_EQ(At(all, 188, 52), QColor(Qt::black));
}

TEST(ShowRenderer, PicturesComeFromTheLoaderOnceAndAFailedOneLeavesTheColour)
{
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    std::vector<std::string> asked;
    const CShowPictureLoader loader = [&](const std::string& path) -> QImage {
        asked.push_back(path);
        if (path == "throws.png")
            throw std::runtime_error("no");
        return path == "red.png" ? red : QImage();
    };
    const Params params = {{"PgTotal", "4"},
                           {"PgBKStyle-0", "0,0000ff,red.png,0"},
                           {"PgBKStyle-1", "0,0000ff,red.png,1"},
                           {"PgBKStyle-2", "0,0000ff,throws.png,0"},
                           {"PgBKStyle-3", "1,0000ff,unused.png,0"},
                           {"PgText-0", ""},
                           {"PgText-1", ""},
                           {"PgText-2", ""},
                           {"PgText-3", ""}};
    CShowRenderer show(Block(params, 120, 60), loader);
    EXPECT_EQ(asked, (std::vector<std::string>{"red.png", "throws.png"}));
    QImage frame;
    show.Render(frame, show.RestMoment(0));
    EXPECT_EQ(At(frame, 60, 30), QColor(Qt::red));  // centred: 50..69, 25..34
    EXPECT_EQ(At(frame, 49, 30), QColor(Qt::blue));
    EXPECT_EQ(At(frame, 60, 24), QColor(Qt::blue));
    show.Render(frame, show.RestMoment(1));
    EXPECT_EQ(At(frame, 0, 0), QColor(Qt::red));  // tiled
    EXPECT_EQ(At(frame, 119, 59), QColor(Qt::red));
    show.Render(frame, show.RestMoment(2));
    EXPECT_EQ(At(frame, 60, 30), QColor(Qt::blue));
}

// A moving canvas wraps seamlessly: its offset only depends on show time.
TEST(ShowRenderer, AMovingBackgroundMovesWithShowTime)
{
    CShowRenderer show(Block({{"BackMoveSpeed", "20"}, {"PgBKStyle-0", "3,000000,,0"}, {"PgText-0", ""}}, 60, 20));
    // 4000 / 40 = 100 px a second; the pinstripe repeats every 6 pixels.
    QImage a, b;
    show.Render(a, 1000);
    show.Render(b, 1010);  // one pixel further left
    for (int x = 0; x + 1 < 60; ++x)
        ASSERT_EQ(At(a, x + 1, 5), At(b, x, 5)) << x;
    show.Render(b, 1060);  // six pixels: the same picture
    EXPECT_EQ(a, b);
}

// StopAfter, read as every integer is (section 3): none when missing,
// malformed or not above 0; at most ten hours.
TEST(ShowRenderer, StopAfterIsReadAsAnInteger)
{
    const struct {
        const char* value;
        long long stop;  // 0: the show never stops
    } cases[] = {
        {"", 0},         {"abc", 0},        {"+-5", 0},          {"++5", 0},           {"\xEF\xBC\x91\xEF\xBC\x95", 0},
        {"-5", 0},       {"0", 0},          {"2000.5", 0},       {"0x10", 0},          {"99999999999", 0},
        {"1", 1},        {" 2000 ", 2000},  {"+2000", 2000},     {"\t2000\n", 2000},   {"36000000", 36000000},
        {"36000001", 36000000},             {"2147483647", 36000000},
    };
    for (const auto& c : cases) {
        const CShowRenderer show(Block({{"StopAfter", c.value}, {"PgText-0", "x"}}));
        if (c.stop)
            EXPECT_EQ(show.StopMoment(), std::optional<long long>(c.stop)) << "'" << c.value << "'";
        else
            EXPECT_FALSE(show.StopMoment().has_value()) << "'" << c.value << "'";
    }
    const CShowRenderer missing(Block({{"PgText-0", "x"}}));
    EXPECT_FALSE(missing.StopMoment().has_value());
    EXPECT_EQ(missing.RestingMoment(123456789), 123456789);
}

// From StopAfter on the show stands on the banner showing then, at the end
// of its hold in that round: the same picture for every later moment.
TEST(ShowRenderer, FromStopAfterOnTheShowRests)
{
    // Smashing with a hold of 500: transition 700, in 400, hold 500, out 500,
    // rest 600 (PgDelay 2000): 2700 ms a round; the end of the hold at 1600.
    Params smash = Banner(0, 9, "500,0", 0, 2000);
    const auto stopping = [&](const std::string& stop) {
        Params p = smash;
        p.push_back({"StopAfter", stop});
        return CShowRenderer(Block(p));
    };
    const struct {
        long long stop, resting;
    } moments[] = {
        {2400, 1600},                       // in its rest: the text came back to its place
        {1800, 1600},                       // flying apart
        {1000, 1600},                       // on its way in
        {2700 * 3 + 350, 2700 * 3 + 1600},  // in the transition of the fourth round
        {1, 1600},
    };
    QImage rest, later, at;
    for (const auto& m : moments) {
        SCOPED_TRACE(m.stop);
        CShowRenderer show = stopping(std::to_string(m.stop));
        EXPECT_EQ(show.RestingMoment(m.stop), m.resting);
        EXPECT_EQ(show.RestingMoment(m.stop + 987654321), m.resting);
        EXPECT_EQ(show.RestingMoment(m.stop - 1), m.stop - 1);
        EXPECT_TRUE(show.Rests(m.stop));
        EXPECT_FALSE(show.Rests(m.stop - 1));
        show.Render(rest, m.stop);
        show.Render(later, m.stop + 987654321);
        EXPECT_EQ(rest, later);
        // The picture of the end of the hold, as the show without a stop has it.
        CShowRenderer free(Block(smash));
        free.Render(at, m.resting);
        EXPECT_EQ(rest, at);
    }
    // Without the stop the show goes on: the same far moment flies apart.
    CShowRenderer free(Block(smash));
    free.Render(at, 2400 + 2700 * 1000 + 200);
    EXPECT_NE(rest, at);
}

// The end of a banner's hold can be the first moment of the next banner
// (no out, no rest): the resting picture is still the banner that showed.
TEST(ShowRenderer, AtRestTheBannerThatShowedStaysWhole)
{
    Params params = {{"PgTotal", "2"}, {"StopAfter", "1000"}};
    for (const Params& b : {Banner(0, 6, "0,0", 0, 1000, ""), Banner(1, 6, "0,0", 0, 1000, "", 13)})
        params.insert(params.end(), b.begin(), b.end());
    params.push_back({"PgBKStyle-0", "1,ff0000,,0"});
    params.push_back({"PgBKStyle-1", "1,0000ff,,0"});
    CShowRenderer show(Block(params));
    EXPECT_EQ(show.RestingMoment(5000), 1700);
    EXPECT_EQ(show.BannerAt(1700), 1) << "a cut into banner 1 then";
    QImage frame;
    show.Render(frame, 5000);
    EXPECT_EQ(At(frame, 100, 50), QColor(255, 0, 0));
    // Stopped in the transition into banner 1 (a blend): banner 1, whole.
    params[1].second = "2050";
    params.back().second = "1,0000ff,,0";
    for (auto& [name, value] : params)
        if (name == "PgConnStyle-1")
            value = "0";
    CShowRenderer blending(Block(params));
    blending.Render(frame, 2050);
    EXPECT_EQ(At(frame, 100, 50), QColor(0, 0, 255));
    EXPECT_EQ(blending.RestingMoment(2050), 1700 + 700 + 1000);
}

// Blocks someone else wrote, as the script player's hostile page has them:
// every frame is drawn, in bounded time and memory, and nothing crashes.
TEST(ShowRenderer, HostileBlocksAreDrawn)
{
    std::vector<CShowInput> inputs;
    inputs.push_back({});  // nothing given: the notice screen on a 1x1 applet
    inputs.push_back(Block({{"PgTotal", "abc"},
                            {"PgBKStyle-0", "x,y,z,w"},
                            {"FontStyle-0", "-5,?,zzzzzz,q,99,1e9,-1e9,77,#"},
                            {"PgTextAnimate-0", "99,-7,x"},
                            {"PgDelay-0", "-100"},
                            {"ApMargin", "99999,-4"},
                            {"ApBorderWidth", "-9"},
                            {"ProgressBar", ","}},
                           220, 100));
    for (int style = 0; style <= 15; ++style)
        inputs.push_back(Block({{"PgText-0", std::string(1 << 20, 'W')},
                                {"PgTextAnimate-0", std::to_string(style) + ",3,1"},
                                {"FontStyle-0", "1000,h,ffffff,b,4,-100000,100000,1,000000"}},
                               220, 100));
    Params many = {{"PgTotal", "10000"}};
    for (int i = 0; i < 10000; ++i) {
        const std::string k = std::to_string(i);
        many.emplace_back("PgBKStyle-" + k, std::to_string(i % 20) + ",ff00" + std::to_string(i % 10) + "0,,0");
        many.emplace_back("PgText-" + k, "Banner " + k);
        many.emplace_back("PgTextAnimate-" + k, std::to_string(i % 15) + ",1,1");
        many.emplace_back("PgDelay-" + k, "0");
        many.emplace_back("PgConnStyle-" + k, std::to_string(i % 14));
    }
    inputs.push_back(Block(many, 220, 100));
    inputs.push_back(Block({{"PgText-0", std::string(5000, '\n') + "a"}, {"PgTextAnimate-0", "2,3600000,0"}}, 100000, 100000));
    inputs.push_back(Block({{"PgText-0", "x"}}, 2000000000, -3));
    inputs.push_back(Block({{"ApBKImg", "../../../../etc/passwd"}, {"ApBorderType", "4"}, {"ApBorderWidth", "5"},
                            {"PgBKStyle-0", "0,000000,/dev/zero,2"}},
                           220, 100));
    inputs.push_back(Block({{"PgText-0", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x98\x80 \xC3\xA9\xCC\x81 \xFF\xFE"},
                            {"PgTextAnimate-0", "9,0,0"}},
                           220, 100));
    for (const CShowInput& input : inputs) {
        CShowRenderer show(input);
        EXPECT_LE(show.Size().width(), 2048);
        EXPECT_GE(show.Size().height(), 1);
        QImage frame;
        for (const long long t : {0LL, 350LL, 1234LL, 5000LL, 987654321LL, -5LL, show.RoundLength() - 1}) {
            show.Render(frame, t, 1);
            ASSERT_FALSE(frame.isNull());
        }
        show.RenderLoading(frame, 0.5, 2);
        EXPECT_FALSE(frame.isNull());
    }
}

} // namespace
