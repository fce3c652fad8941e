// glintra export: a widget's banner show as a GIF, WebP, film, picture or
// folder of frames, with every option checked before any work.
#include "tests/cli/glintrafiles.h"
#include "tests/export/exportfiles.h"

#include <gtest/gtest.h>

namespace {

TEST_F(GlintraFiles, ExportWritesTheFormatItsExtensionNames)
{
    if (!HaveProgram("ffprobe"))
        GTEST_SKIP() << "the ffmpeg package is not installed (scripts/deps.sh test installs it)";
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);
    const struct {
        const char* name;
        const char* codec;
        bool adLimit;  // the line says whether it fits the ad networks' limit
    } cases[] = {{"show.gif", "gif", true}, {"show.webp", nullptr, true}, {"show.MP4", "h264", false},
                 {"show.webm", "vp9", false}};
    for (const auto& c : cases) {
        const std::string out = work / c.name;
        const CProcessResult r = Run({"export", widget, out, "--fps", "10", "--seconds", "1.5", "--loops", "2"});
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        // Standard error is no terminal here: no progress.
        EXPECT_EQ(r.err, "") << c.name;
        const std::string bytes = std::to_string(ReadText(out).size());
        const std::string start = "wrote " + out + " (";
        EXPECT_EQ(r.out.rfind(start, 0), 0u) << r.out;
        EXPECT_NE(r.out.find(" frames, " + bytes + " bytes)"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("within the 150 KB") != std::string::npos, c.adLimit) << r.out;
        if (c.codec) {
            const CProbe probe = Probe(out);
            EXPECT_EQ(probe.codec, c.codec);
            EXPECT_EQ(probe.width, 200);
            EXPECT_EQ(probe.TotalMs(), 1500) << c.name;
        }
    }
    // One picture at a moment, twice the size; numbered frames in a folder.
    ASSERT_EQ(Run({"export", widget, work / "still.png", "--at", "1000", "--scale", "2"}).exitCode, 0);
    EXPECT_EQ(QImage(QString::fromStdString(work / "still.png")).size(), QSize(400, 200));
    const CProcessResult frames = Run({"export", widget, work / "frames", "--frames", "--fps", "4", "--seconds", "1"});
    ASSERT_EQ(frames.exitCode, 0) << frames.err;
    EXPECT_TRUE(FileExists(work / "frames/frame-00003.png"));
    EXPECT_FALSE(PathIsTaken(work / "frames/frame-00004.png"));
    // Into a folder that holds files already: refused, the files kept.
    const CProcessResult again = Run({"export", widget, work / "frames", "--frames"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("holds files already"), std::string::npos) << again.err;
    EXPECT_FALSE(PathIsTaken(work / "frames/frame-00004.png"));
}

// Options it cannot take: exit 2 naming the option, before the widget is
// even read, and nothing written.
TEST_F(GlintraFiles, ExportRefusesBadOptionsBeforeAnyWork)
{
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);
    const std::string gif = work / "x.gif";
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{gif, "--fps", "0"}, "--fps"},
        {{gif, "--fps", "1000"}, "--fps"},
        {{gif, "--fps", "2x"}, "--fps"},
        {{gif, "--fps", "+5"}, "--fps"},
        {{gif, "--seconds", "-5"}, "--seconds"},
        {{gif, "--seconds", "31536000"}, "--seconds"},
        {{gif, "--seconds", "1,5"}, "--seconds"},
        {{gif, "--seconds", "nan"}, "--seconds"},
        {{gif, "--scale", "9"}, "--scale"},
        {{gif, "--scale", "1.5"}, "--scale"},
        {{gif, "--loops", "-1"}, "--loops"},
        {{gif, "--loops", "70000"}, "--loops"},
        {{gif, "--quality", "0"}, "--quality"},
        {{gif, "--quality", "101"}, "--quality"},
        {{gif, "--at", "100"}, "--at"},
        {{work / "x.png", "--at", "soon"}, "--at"},
        {{work / "x.jpeg"}, "extension"},
        {{work / "noextension"}, "extension"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"export", work / "missing.pgt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CProcessResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << c.args[1] << " " << (c.args.size() > 2 ? c.args[2] : "");
        const std::vector<std::string> lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 2u) << r.err;
        EXPECT_EQ(lines[0].rfind("glintra: ", 0), 0u) << r.err;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(lines[1].rfind("usage: glintra", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Run({"export", widget}).exitCode, 2);
    EXPECT_FALSE(PathIsTaken(gif));
}

TEST_F(GlintraFiles, ExportOfAFilmWithoutFfmpegSaysWhatToInstall)
{
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);
    CTempDir emptyPath;
    for (const char* name : {"x.mp4", "x.webm"}) {
        const CProcessResult r = RunProcess({"/usr/bin/env", "PATH=" + emptyPath.Path(), server.Glintra(), "export",
                                             widget, work / name}, scratch);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("install the ffmpeg package"), std::string::npos) << r.err;
        EXPECT_FALSE(PathIsTaken(work / name));
    }
    // A GIF needs no ffmpeg.
    const CProcessResult gif = RunProcess({"/usr/bin/env", "PATH=" + emptyPath.Path(), server.Glintra(), "export",
                                           widget, work / "x.gif", "--seconds", "0.5"}, scratch);
    EXPECT_EQ(gif.exitCode, 0) << gif.err;
}

} // namespace
