// glintra frame: a moment of a widget's banner show as a PNG picture.
#include "tests/cli/glintrafiles.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage Picture(const std::string& path)
{
    return QImage(QString::fromStdString(path));
}

// How many pixels of the picture are near white (the default text).
int WhitePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) > 200 ? 1 : 0;
    return count;
}

TEST_F(GlintraFiles, FrameDrawsTheShowAtAMoment)
{
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);

    // By default the first banner at rest: the default design's white text
    // on black, 200 x 100.
    const CProcessResult rest = Run({"frame", widget, work / "rest.png"});
    ASSERT_EQ(rest.exitCode, 0) << rest.err;
    EXPECT_EQ(rest.out, "wrote " + work / "rest.png" + "\n");
    EXPECT_EQ(rest.err, "");
    const QImage atRest = Picture(work / "rest.png");
    ASSERT_EQ(atRest.size(), QSize(200, 100));
    EXPECT_GT(WhitePixels(atRest), 50);
    EXPECT_EQ(atRest.pixelColor(2, 2), QColor(Qt::black));

    // Show time 0: the first banner's transition starts over the applet's
    // black, so nothing of the text shows yet.
    ASSERT_EQ(Run({"frame", widget, work / "start.png", "--at", "0"}).exitCode, 0);
    EXPECT_EQ(WhitePixels(Picture(work / "start.png")), 0);
    // A round later (2700 ms) the show is where it was, after its transition.
    ASSERT_EQ(Run({"frame", widget, work / "later.png", "--at", "3700"}).exitCode, 0);
    ASSERT_EQ(Run({"frame", widget, work / "earlier.png", "--at", "1000"}).exitCode, 0);
    EXPECT_EQ(Picture(work / "later.png"), Picture(work / "earlier.png"));

    // Twice the size, the same picture.
    ASSERT_EQ(Run({"frame", widget, work / "double.png", "--scale", "2"}).exitCode, 0);
    const QImage doubled = Picture(work / "double.png");
    ASSERT_EQ(doubled.size(), QSize(400, 200));
    EXPECT_GT(WhitePixels(doubled), 3 * WhitePixels(atRest));
    ASSERT_EQ(Run({"frame", widget, work / "half.png", "--scale", "1.5"}).exitCode, 0);
    EXPECT_EQ(Picture(work / "half.png").size(), QSize(300, 150));
}

TEST_F(GlintraFiles, FrameTakesThePicturesBesideTheWidget)
{
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(work / "red.png")));
    const std::string widget =
        HandMade(work / "w.pgt", "m_nTotalPages = 1\r\nm_PgBKType-0 = 0\r\nm_PgBKImg-0 = red.png\r\nm_ShowText-0 = \r\n");
    const CProcessResult r = Run({"frame", widget, work / "f.png", "--at", "5000"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage frame = Picture(work / "f.png");
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(frame.pixelColor(196, 96), QColor(Qt::red));
}

// Values the command cannot take are a usage error, and nothing is written.
TEST_F(GlintraFiles, FrameRefusesBadValues)
{
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);
    const std::string out = work / "f.png";
    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
             {"--at", "-1"}, {"--at", "x"}, {"--at", "1.5"}, {"--at", ""}, {"--at", "+5"}, {"--at", " 5"},
             {"--at", "99999999999999999999999"}, {"--at", "1e3"}, {"--at"}, {"--scale", "0"}, {"--scale", "5"},
             {"--scale", "0.5"}, {"--scale", "x"}, {"--scale", "1,5"}, {"--scale", "-2"}, {"--scale", "nan"},
             {"--scale", "inf"}, {"--scale", ".5"}, {"--scale", "2."}, {"--scale"}, {"--frob", "1"}, {"extra"}}) {
        std::vector<std::string> args = {"frame", widget, out};
        args.insert(args.end(), extra.begin(), extra.end());
        const CProcessResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << extra[0] << " " << (extra.size() > 1 ? extra[1] : "");
        EXPECT_NE(r.err.find("usage: glintra"), std::string::npos) << r.err;
        // A value the option cannot take is named with the option.
        if (extra.size() == 2 && extra[0] != "--frob") {
            EXPECT_NE(r.err.find("glintra: " + extra[0] + " takes "), std::string::npos) << r.err;
        }
        EXPECT_FALSE(PathIsTaken(out));
    }
    EXPECT_EQ(Run({"frame", widget}).exitCode, 2);
    // A widget that cannot be read and a place that cannot be written: a
    // failure, said in one line.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"frame", work / "missing.pgt", out}, {"frame", widget, work / "no-folder/f.png"}, {"frame", widget, work.Path()}}) {
        const CProcessResult r = Run(args);
        EXPECT_EQ(r.exitCode, 1) << args[1] << " " << args[2];
        EXPECT_TRUE(!r.err.empty() && r.err.find('\n') == r.err.size() - 1) << r.err;
    }
    EXPECT_FALSE(PathIsTaken(out));
}

TEST_F(GlintraFiles, FrameIsInTheCommandList)
{
    const CProcessResult help = Run({"--help"});
    EXPECT_NE(help.out.find("  frame FILE OUT.png [--at MS] [--scale N]"), std::string::npos) << help.out;
}

} // namespace
