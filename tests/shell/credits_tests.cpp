// The scrolling credits, tick by tick on a small control, read from its
// work image.
#include "host/shell/scrollingcredits.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstring>

namespace {

// A control whose timer never fires on its own (the test ticks it), or
// that the system refuses a timer.
class CTestCredits : public CScrollingCredits {
public:
    bool refuseTimer = false;

protected:
    int StartTimer(int) override { return refuseTimer ? 0 : 4242; }
};

const QColor kBackground(0, 0, 0);

// A credits font: Arial (or what the desktop gives for it) of that many
// pixels, bold for the titles, drawn without blending.
QFont CreditsFont(int pixels, bool bold)
{
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Thin);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The rows, and so the ticks, a line in that font takes: its full height.
int Band(int pixels, bool bold)
{
    return QFontMetrics(CreditsFont(pixels, bold)).height();
}

// The first and the last row with a pixel that is not background, or
// (-1, -1).
std::pair<int, int> InkRows(const QImage& image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kBackground) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

class Credits : public ::testing::Test {
protected:
    void SetUp() override { credits.resize(60, 40); }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            credits.Tick();
    }
    // The first row, from the top, with a pixel that is not background;
    // the height when there is none.
    static int TopDrawnRow(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kBackground)
                    return y;
        return image.height();
    }
    static bool Blank(const QImage& image) { return TopDrawnRow(image) == image.height(); }

    CTestCredits credits;
};

TEST(CreditsLines, SplitAtTheSeparator)
{
    struct Case {
        const char* text;
        char separator;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one line", '|', {"one line"}},
        {"a|b|", '|', {"a", "b", ""}},
        {"|a||b", '|', {"", "a", "", "b"}},
        {"", '|', {""}},
        {"x\ty,z", ',', {"x\ty", "z"}},
    };
    for (const Case& c : cases) {
        CScrollingCredits credits;
        credits.SetLines(c.text, c.separator);
        EXPECT_EQ(credits.Lines(), c.lines) << c.text;
    }
}

TEST_F(Credits, NothingToScrollWithoutLines)
{
    EXPECT_FALSE(credits.StartScroll());
    EXPECT_FALSE(credits.TimerRunning());
    credits.SetLines("W", '|');
    EXPECT_TRUE(credits.StartScroll());
    EXPECT_TRUE(credits.TimerRunning());
    // The speed chosen: index 2 with the table's own 5 ms, or another.
    credits.SelectSpeed(2, 0);
    EXPECT_EQ(credits.IntervalInUse(), 5);
    credits.SelectSpeed(0, 33);
    EXPECT_EQ(credits.IntervalInUse(), 33);
}

TEST_F(Credits, TheFirstLineStartsAfter15TicksAndRisesOneRowATick)
{
    credits.SetLines("WWW", '|');
    ASSERT_TRUE(credits.StartScroll());
    Ticks(14);
    EXPECT_TRUE(Blank(credits.WorkImage()));
    EXPECT_EQ(credits.CurrentLine(), "");
    QImage before = credits.WorkImage();
    for (int k = 1; k <= 15; ++k) {
        credits.Tick();
        EXPECT_EQ(credits.CurrentLine(), "WWW");
        const QImage now = credits.WorkImage();
        // Only the bottom k rows hold anything of the line...
        EXPECT_GE(TopDrawnRow(now), now.height() - k) << "tick " << k;
        // ...and what was there moved up one row, unchanged.
        for (int y = 0; y + 1 < now.height(); ++y)
            ASSERT_EQ(std::memcmp(now.constScanLine(y), before.constScanLine(y + 1), size_t(now.bytesPerLine())), 0)
                << "tick " << k << " row " << y;
        before = now;
    }
    EXPECT_FALSE(Blank(before));
    EXPECT_GT(credits.ColumnWidth(), 0);
}

TEST_F(Credits, ATabOnlyLineDrawsNothingAndLastsTheMainTitlesHeight)
{
    const int band = Band(21, true);  // the main title's 21-pixel font, ascent and descent
    credits.SetLines("\t|W", '|');
    ASSERT_TRUE(credits.StartScroll());
    Ticks(15);
    ASSERT_EQ(credits.CurrentLine(), "\t");
    Ticks(band - 1);
    EXPECT_EQ(credits.CurrentLine(), "\t");
    EXPECT_TRUE(Blank(credits.WorkImage()));
    credits.Tick();
    EXPECT_EQ(credits.CurrentLine(), "W") << band << " ticks after it started";
}

// A line's band is as tall as its font, so what hangs below the baseline
// comes in whole: the line in the picture has the ink rows of the same
// text drawn alone in its font.
TEST_F(Credits, DescendersComeInWhole)
{
    struct Case {
        const char* line;
        int pixels;
        bool bold;
    };
    const Case cases[] = {
        {"pages", 15, false},       // a credit line
        {"Programming\r", 17, true}, // a group title
        {"gjpqy\n", 19, true},      // a heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CTestCredits credits;
        credits.resize(100, 40);
        // An empty line after it, so nothing else comes in below.
        credits.SetLines(std::string(c.line) + "|", '|');
        ASSERT_TRUE(credits.StartScroll());
        const QFont font = CreditsFont(c.pixels, c.bold);
        const int band = QFontMetrics(font).height();
        const int ascent = QFontMetrics(font).ascent();
        for (int i = 0; i < 15 + band - 1; ++i)  // its start, and then a row a tick until all of it is in
            credits.Tick();

        QString text = QString::fromUtf8(c.line);
        if (text.endsWith(u'\r') || text.endsWith(u'\n'))
            text.chop(1);
        QImage alone(credits.ColumnWidth(), band, QImage::Format_RGB32);
        alone.fill(kBackground);
        {
            QPainter painter(&alone);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(alone.rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
        }
        const auto [aloneTop, aloneBottom] = InkRows(alone);
        ASSERT_GT(aloneBottom, ascent) << "the text hangs below its baseline";

        const QImage& work = credits.WorkImage();
        const int lineTop = work.height() - band;
        const auto [top, bottom] = InkRows(work);
        EXPECT_EQ(top, lineTop + aloneTop);
        EXPECT_EQ(bottom, lineTop + aloneBottom) << "rows below the baseline cut off";
    }
}

TEST_F(Credits, AGroupTitleIsDrawnInItsColourWithoutItsMarker)
{
    const QColor green(0, 255, 0);
    credits.SetSlotColor(3, RGB(0, 255, 0));
    credits.SetLines("WWW\r", '|');
    ASSERT_TRUE(credits.StartScroll());
    Ticks(15 + 16);
    const QImage image = credits.WorkImage();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kBackground) {
                EXPECT_EQ(image.pixelColor(x, y), green) << x << "," << y;
                ++drawn;
            }
    EXPECT_GT(drawn, 0);
    // Measured without the marker, in the group title's font.
    EXPECT_EQ(credits.ColumnWidth(), std::min(60, QFontMetrics(CreditsFont(17, true)).horizontalAdvance("WWW")));
}

TEST_F(Credits, ABitmapLineLeavesOutItsTransparentColour)
{
    // Four by four: the left half the transparent grey, the right half red.
    QImage logo(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            logo.setPixelColor(x, y, x < 2 ? QColor(192, 192, 192) : QColor(255, 0, 0));
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        CTestCredits credits;
        credits.resize(60, 40);
        credits.m_loadBitmap = [&](const std::string& name) { return name == "LOGO" ? logo : QImage(); };
        credits.SetTransparentBitmaps(transparent);
        credits.SetLines("LOGO^", '|');
        ASSERT_TRUE(credits.StartScroll());
        for (int i = 0; i < 15 + 3; ++i)
            credits.Tick();
        const QImage image = credits.WorkImage();
        EXPECT_EQ(credits.ColumnWidth(), 4);
        const int left = (60 - 4) / 2;
        for (int y = 36; y < 40; ++y) {
            EXPECT_EQ(image.pixelColor(left, y), transparent ? kBackground : QColor(192, 192, 192)) << y;
            EXPECT_EQ(image.pixelColor(left + 3, y), QColor(255, 0, 0)) << y;
        }
        EXPECT_EQ(TopDrawnRow(image), 36) << "all four rows in, nothing above";
        EXPECT_EQ(credits.CurrentLine(), "") << "the bitmap is done; the next line comes a line height later";
    }
}

TEST_F(Credits, TheColumnGrowsOnlyInTheFirstPassAndNeverBeyondTheControl)
{
    credits.SetLines("A|" + std::string(40, 'W'), '|');
    ASSERT_TRUE(credits.StartScroll());
    Ticks(15);
    const int narrow = credits.ColumnWidth();
    EXPECT_GT(narrow, 0);
    EXPECT_LT(narrow, 60);
    Ticks(Band(15, false));
    EXPECT_EQ(credits.ColumnWidth(), 60) << "cut at the control's width";

    CTestCredits second;
    second.resize(60, 40);
    second.SetLines("A|A", '|');
    ASSERT_TRUE(second.StartScroll());
    for (int i = 0; i < 15 + 2 * Band(15, false); ++i)  // both lines and the first again: the first pass is over
        second.Tick();
    const int width = second.ColumnWidth();
    second.SetLines(std::string(8, 'W') + "|A", '|');
    for (int i = 0; i < Band(15, false); ++i)
        second.Tick();
    EXPECT_EQ(second.CurrentLine(), std::string(8, 'W'));
    EXPECT_EQ(second.ColumnWidth(), width);
}

TEST_F(Credits, AfterTheLastLineTheFirstComesAgain)
{
    credits.SetLines("A|B|C", '|');
    ASSERT_TRUE(credits.StartScroll());
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Ticks(i == 0 ? 15 : Band(15, false));
        seen.push_back(credits.CurrentLine());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST_F(Credits, WithoutATimerThePaintIsAStillPicture)
{
    credits.refuseTimer = true;
    credits.SetLines("\t|WWW", '|');
    ASSERT_TRUE(credits.StartScroll());
    EXPECT_FALSE(credits.TimerRunning());
    const QImage picture = credits.grab().toImage();
    // The plain line, in its colour, centred near the top.
    int left = picture.width(), right = -1, top = picture.height();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != kBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    ASSERT_GE(right, 0) << "something is drawn";
    EXPECT_LT(top, 30);
    EXPECT_LE(std::abs((left + right) / 2 - picture.width() / 2), 3);
}

} // namespace
