// glintra export: a widget's banner show as a GIF, WebP, film, picture,
// folder of frames or HTML5 ad package, once or in several sizes, with
// every option checked before any work.
#include "tests/cli/glintrafiles.h"
#include "tests/export/exportfiles.h"

#include <gtest/gtest.h>

namespace {

TEST_F(GlintraFiles, ExportWritesTheFormatItsExtensionNames)
{
    // Only ffprobe is checked for. The film cases also need ffmpeg itself, which the same package
    // installs.
    if (!HaveProgram("ffprobe"))
        GTEST_SKIP() << "the ffmpeg package is not installed (scripts/deps.sh test installs it)";
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);
    const struct {
        const char* name;
        const char* codec;
        // Only the GIF and WebP lines mention the 150 KB limit; a film's line must not.
        bool adLimit;  // the line says whether it fits the ad networks' limit
    } cases[] = {{"show.gif", "gif", true}, {"show.webp", nullptr, true}, {"show.MP4", "h264", false},
                 {"show.webm", "vp9", false}};
    for (const auto& c : cases) {
        const std::string out = work / c.name;
        // At 10 fps for 1.5 s, the probed length of every file with a codec must come to 1500 ms,
        // and the default design is 200 pixels wide.
        const CProcessResult r = Run({"export", widget, out, "--fps", "10", "--seconds", "1.5", "--loops", "2"});
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        // Standard error is no terminal here: no progress.
        EXPECT_EQ(r.err, "") << c.name;
        // The byte count the command prints must equal the size of the file it wrote, read back
        // here.
        const std::string bytes = std::to_string(ReadText(out).size());
        const std::string start = "wrote " + out + " (";
        // rfind with position 0 only matches at the start, so this checks that the line begins
        // with "wrote <path> (".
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
    // At 4 fps for 1 s there are four frames. frame-00003 must exist and frame-00004 must not, so
    // no extra frame is written past the last.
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
    // The widget exists, but every case below names missing.pgt instead. An exit of 2 rather than
    // a read failure therefore proves each option is judged first.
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
        {{work / "ad.zip", "--click-tag", "javascript:alert(1)"}, "--click-tag"},
        {{work / "ad.zip", "--stop-after", "601"}, "--stop-after"},
        {{work / "ad.zip", "--stop-after", "-1"}, "--stop-after"},
        {{gif, "--click-tag", "https://x.example/"}, "--click-tag"},
        {{gif, "--stop-after", "10"}, "--stop-after"},
        {{work / "ad.zip", "--format", "gif"}, "--format"},
        {{work / "out", "--sizes", "0x0"}, "--sizes"},
        {{work / "out", "--sizes", "99999x1"}, "--sizes"},
        {{work / "out", "--sizes", "2049x100"}, "--sizes"},
        {{work / "out", "--sizes", "abc"}, "--sizes"},
        {{work / "out", "--sizes", "300x250,"}, "--sizes"},
        {{work / "out", "--sizes", "300x250,,728x90"}, "--sizes"},
        {{work / "out", "--sizes", "300 x250"}, "--sizes"},
        {{work / "out", "--sizes", "-300x250"}, "--sizes"},
        {{work / "out", "--sizes", "300x250x1"}, "--sizes"},
        {{work / "out", "--sizes", "300x250,728x90,300X250"}, "twice"},
        {{work / "out", "--sizes", "300x250", "--format", "tiff"}, "--format"},
        {{work / "out", "--sizes", "300x250", "--frames"}, "--frames"},
    };
    for (const auto& c : cases) {
        // c.args[0] is always the output path, so c.args[1] is the option and c.args[2] its value
        // in the failure message.
        std::vector<std::string> args = {"export", work / "missing.pgt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CProcessResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << c.args[1] << " " << (c.args.size() > 2 ? c.args[2] : "");
        const std::vector<std::string> lines = Lines(r.err);
        // A usage error is exactly two lines: the "glintra: " message naming the option, then the
        // usage line.
        ASSERT_EQ(lines.size(), 2u) << r.err;
        EXPECT_EQ(lines[0].rfind("glintra: ", 0), 0u) << r.err;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(lines[1].rfind("usage: glintra", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // An export with no output argument is also a usage error.
    EXPECT_EQ(Run({"export", widget}).exitCode, 2);
    // None of the refused runs may have created the GIF or the sizes folder.
    EXPECT_FALSE(PathIsTaken(gif));
    EXPECT_FALSE(PathIsTaken(work / "out"));
}

// The widget's files in a folder of the test's: a shipped template with
// its picture.
std::string EveningLink(const CTempDir& work)
{
    const std::string widget = work / "EveningLink.pgt";
    // GLINTRA_APP_DIR is a compile-time string pasted in front of each shipped file name. A failed
    // copy is recorded, but the path is still returned.
    EXPECT_TRUE(CopyFileReplacing(GLINTRA_APP_DIR "/EveningLink_PageletServer.Glintra.pgt", widget));
    EXPECT_TRUE(CopyFileReplacing(GLINTRA_APP_DIR "/eveningsky.jpg", work / "eveningsky.jpg"));
    return widget;
}

// The file the page's still picture (its fallback where no player runs) names.
std::string StillName(const std::string& page)
{
    // The still picture's img tag must come before its data-glntfx-still marker, because the
    // search for `<img src="` runs backwards from the marker. Either one missing gives an empty
    // name.
    const size_t still = page.find("data-glntfx-still");
    const size_t img = page.rfind("<img src=\"", still);
    if (still == std::string::npos || img == std::string::npos)
        return "";
    // 10 is the length of `<img src="`, so start is the first character of the file name, and the
    // name runs up to the next double quote.
    const size_t start = img + 10;
    return page.substr(start, page.find('"', start) - start);
}

std::string Unzipped(const std::string& zip, const std::string& folder)
{
    EXPECT_EQ(RunTool("unzip -q -o " + ShellQuote(zip) + " -d " + ShellQuote(folder)).exitCode, 0) << zip;
    // LC_ALL=C sorts in byte order, so the listing, one "./name" per line, compares as a fixed
    // string whatever the locale.
    return RunTool("cd " + ShellQuote(folder) + " && find . -type f | LC_ALL=C sort").out;
}

TEST_F(GlintraFiles, ExportWritesAnAdPackageAndItsBudget)
{
    // Unlike the ffprobe check, a missing unzip fails the test rather than skipping it.
    ASSERT_TRUE(HaveProgram("unzip")) << "unzip is not installed: scripts/deps.sh test installs it";
    const std::string widget = EveningLink(work);
    const std::string zip = work / "ad.zip";
    // The click tag holds an ampersand and double quotes, to check how the page escapes it.
    // --stop-after 15 must appear as 15000 in the page's StopAfter parameter.
    const CProcessResult r = Run({"export", widget, zip, "--click-tag", "https://click.example/?id=1&k=\"2\"",
                                  "--stop-after", "15"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // Four files: the sky picture, the still backup picture, the player script and index.html,
    // matching the sorted listing below.
    EXPECT_EQ(lines[0], "wrote " + zip + " (4 files, " + std::to_string(ReadText(zip).size()) + " bytes)");
    EXPECT_EQ(lines[1].rfind("ad.zip: ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" KB, initial load "), std::string::npos) << lines[1];
    // The shipped template is 468 × 60, a size the summary says has no budget.
    EXPECT_NE(lines[1].find("; 468 \u00d7 60 has no budget"), std::string::npos) << lines[1];

    const std::string files = Unzipped(zip, work / "ad");
    const std::string page = ReadText(work / "ad/index.html");
    // The backup image is the picture the block's fallback names.
    const std::string still = StillName(page);
    ASSERT_EQ(still.rfind("glntfx-", 0), 0u) << page;
    EXPECT_EQ(files, "./eveningsky.jpg\n./" + still + "\n./glntfx.js\n./index.html\n");
    EXPECT_EQ(QImage(QString::fromStdString(work / ("ad/" + still))).size(), QSize(468, 60));
    EXPECT_NE(page.find("<meta name=\"ad.size\" content=\"width=468,height=60\">"), std::string::npos) << page;
    EXPECT_NE(page.find("\nvar clickTag = \"https://click.example/?id=1\\u0026k=\\\"2\\\"\";\n"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<param name=\"StopAfter\" value=\"15000\">"), std::string::npos);
    EXPECT_NE(page.find("value=\"0,000000,eveningsky.jpg,0\""), std::string::npos) << "the picture by its bare name";
    // The packaged player must be identical to the server's own player file.
    EXPECT_EQ(ReadText(work / "ad/glntfx.js"), ReadText(server.PlayerFile()));

    // The same design again: the same bytes.
    const std::string again = work / "again.zip";
    ASSERT_EQ(Run({"export", widget, again, "--click-tag", "https://click.example/?id=1&k=\"2\"", "--stop-after", "15"})
                  .exitCode,
              0);
    // EXPECT_TRUE on == keeps two whole zip files out of the failure message.
    EXPECT_TRUE(ReadText(again) == ReadText(zip));
}

// Over its budget the package is written all the same, with a warning on
// standard error; its initial load is what the line says.
TEST_F(GlintraFiles, ExportWarnsOfAPackageOverItsBudget)
{
    const std::string widget = EveningLink(work);
    // A sky of noise that no compression makes small.
    QImage noise(700, 300, QImage::Format_RGB32);
    // A linear congruential step per pixel, with seed >> 8 kept as the 24-bit colour. It is
    // fixed-seeded, so every run draws the same noise.
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, seed >> 8);
        }
    // The noise replaces the template's sky under the same name, so the packages take it in place
    // of the real picture.
    ASSERT_TRUE(noise.save(QString::fromStdString(work / "eveningsky.jpg"), "JPEG", 100));
    // Two sizes with different budgets, 50 KB for 320 × 50 and 150 KB for 300 × 250. The run still
    // exits 0 and gives one warning line per package.
    const CProcessResult r = Run({"export", widget, work / "big", "--sizes", "320x50,300x250"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> warnings = Lines(r.err);
    ASSERT_EQ(warnings.size(), 2u) << r.err;
    EXPECT_EQ(warnings[0].rfind("glintra: warning: EveningLink-320x50.zip: the initial load of ", 0), 0u) << r.err;
    EXPECT_NE(warnings[0].find(" KB is over the 50 KB budget for 320 \u00d7 50"), std::string::npos) << r.err;
    EXPECT_NE(warnings[1].find("EveningLink-300x250.zip"), std::string::npos) << r.err;
    EXPECT_NE(warnings[1].find("over the 150 KB budget for 300 \u00d7 250"), std::string::npos) << r.err;
    EXPECT_TRUE(FileExists(work / "big/EveningLink-320x50.zip"));
}

// One design in three sizes: each package, picture or film is laid out in
// its size and named after it.
TEST_F(GlintraFiles, ExportInSeveralSizes)
{
    const std::string widget = EveningLink(work);
    // Neither sizes nor sizes/new exists yet; the export must make both.
    const std::string out = work / "sizes/new";  // made with its parent
    const CProcessResult r = Run({"export", widget, out, "--sizes", "300x250,728x90,160x600"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const struct {
        const char* name;
        const char* size;
        const char* budget;
    } sizes[] = {{"300x250", "width=300,height=250", "of the 150 KB budget for 300 \u00d7 250"},
                 {"728x90", "width=728,height=90", "of the 150 KB budget for 728 \u00d7 90"},
                 {"160x600", "width=160,height=600", "of the 150 KB budget for 160 \u00d7 600"}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        // Each size's package is named after the widget file's base name and the size, here
        // EveningLink-300x250.zip.
        const std::string zip = out + "/EveningLink-" + c.name + ".zip";
        EXPECT_NE(r.out.find("wrote " + zip + " (4 files, "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string(c.budget) + "\n"), std::string::npos) << r.out;
        Unzipped(zip, out + "/" + c.name);
        const std::string page = ReadText(out + "/" + c.name + "/index.html");
        EXPECT_NE(page.find(std::string("<meta name=\"ad.size\" content=\"") + c.size + "\">"), std::string::npos);
        // Replacing the x turns "300x250" into `300" height="250`, so the next check looks for
        // `width="300" height="250">`.
        const std::string attributes = std::string(c.name).replace(std::string(c.name).find('x'), 1, "\" height=\"");
        EXPECT_NE(page.find("width=\"" + attributes + "\">"), std::string::npos) << page.substr(0, 800);
        // The same width and height must also sit right before alt= on the still picture's tag.
        EXPECT_NE(page.find("\" width=\"" + attributes + "\" alt="), std::string::npos) << "the still picture's size";
        const QImage backup(QString::fromStdString(out + "/" + c.name + "/" + StillName(page)));
        // The backup picture's real pixel size, written as WxH, must be the size it was made for.
        EXPECT_EQ(std::to_string(backup.width()) + "x" + std::to_string(backup.height()), c.name);
    }

    // Pictures too, named the same way.
    const CProcessResult pngs = Run({"export", widget, out, "--sizes", "300x250,120x600", "--format", "png"});
    ASSERT_EQ(pngs.exitCode, 0) << pngs.err;
    EXPECT_EQ(QImage(QString::fromStdString(out + "/EveningLink-300x250.png")).size(), QSize(300, 250));
    EXPECT_EQ(QImage(QString::fromStdString(out + "/EveningLink-120x600.png")).size(), QSize(120, 600));
    // A file in the folder's place is no folder to write into.
    ASSERT_TRUE(WriteText(work / "file", "x"));
    // A plain file where the sizes folder should be is a failure, exit 1, not a usage error.
    EXPECT_EQ(Run({"export", widget, work / "file", "--sizes", "300x250"}).exitCode, 1);
}

TEST_F(GlintraFiles, ExportOfAFilmWithoutFfmpegSaysWhatToInstall)
{
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);
    CTempDir emptyPath;
    for (const char* name : {"x.mp4", "x.webm"}) {
        // env runs glintra with PATH set to an empty folder, so no ffmpeg can be found for the
        // film formats.
        const CProcessResult r = RunProcess({"/usr/bin/env", "PATH=" + emptyPath.Path(), server.Glintra(), "export",
                                             widget, work / name}, scratch);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("install the ffmpeg package"), std::string::npos) << r.err;
        // A film that cannot be made leaves no output file behind.
        EXPECT_FALSE(PathIsTaken(work / name));
    }
    // A GIF needs no ffmpeg.
    const CProcessResult gif = RunProcess({"/usr/bin/env", "PATH=" + emptyPath.Path(), server.Glintra(), "export",
                                           widget, work / "x.gif", "--seconds", "0.5"}, scratch);
    EXPECT_EQ(gif.exitCode, 0) << gif.err;
}

} // namespace
