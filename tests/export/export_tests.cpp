// The show's export: its arithmetic of frames and delays, the files read
// back by decoders that did not write them and compared with the renderer's
// pictures, and exports that are cancelled or fail leaving nothing behind.
#include "export/showexport.h"
#include "tests/export/exportfiles.h"

#include <QColor>
#include <QImage>

#include <gif_lib.h>
#include <webp/demux.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <map>
#include <numeric>
#include <set>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A shipped template's block, as the widget's HTML gives it.
CShowInput Template(const char* name)
{
    const std::string html = ReadAll(std::string(GLINTRA_TEST_DATA) + "/templates/" + name + ".mode0.html");
    return ShowInputFromHtml(html).value_or(CShowInput{});
}

// A show of the given size: one banner typed letter by letter over a flat
// colour, so that most of each frame stays as it was.
CShowInput Typing(int width = 200, int height = 60)
{
    CShowInput input;
    input.width = width;
    input.height = height;
    input.params = {{"Notice", "Glintra banner applet. Banners designed with Pallima Glintra 1.5."},
                    {"PgText-0", "Export me"}, {"PgTextAnimate-0", "3,0,0"}, {"PgTextSpeed-0", "0"},
                    {"PgDelay-0", "500"},      {"PgBKType-0", "0"},         {"PgBKColor-0", "3355545"}};
    return input;
}

CExportSettings Settings(EExportFormat format, int fps = 24, std::optional<double> seconds = 2.0)
{
    CExportSettings settings;
    settings.format = format;
    settings.fps = fps;
    settings.seconds = seconds;
    return settings;
}

QImage RenderAt(const CShowInput& input, long long ms, int scale = 1)
{
    CShowRenderer show(input);
    QImage image;
    show.Render(image, ms, scale);
    image.setDevicePixelRatio(1);
    return image;
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ShowExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveProgram("ffprobe") || !HaveProgram("ffmpeg"))
            GTEST_SKIP() << "the ffmpeg package is not installed (scripts/deps.sh test installs it)";
    }
    CTempDir work, scratch;
};

TEST(ExportNames, FormatFollowsTheExtension)
{
    const struct {
        const char* path;
        bool frames;
        std::optional<EExportFormat> format;
    } cases[] = {
        {"a/b.gif", false, EExportFormat::Gif},   {"B.GIF", false, EExportFormat::Gif},
        {"x.WebP", false, EExportFormat::WebP},   {"x.mp4", false, EExportFormat::Mp4},
        {"x.webm", false, EExportFormat::WebM},   {"x.png", false, EExportFormat::Png},
        {"folder", true, EExportFormat::PngFrames}, {"x.gif", true, EExportFormat::PngFrames},
        {"x.jpeg", false, std::nullopt},          {"gif", false, std::nullopt},
        {".gif", false, std::nullopt},            {"dir.gif/x", false, std::nullopt},
        {"", false, std::nullopt},                {"ad.ZIP", false, EExportFormat::AdPackage},
        {".zip", false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFormatOfPath(c.path, c.frames), c.format) << c.path;
}

TEST(ExportNames, SettingsOutsideTheirRangeAreNamed)
{
    const struct {
        const char* what;
        void (*change)(CExportSettings&);
        const char* problem;  // a word the sentence holds; null: none
    } cases[] = {
        {"the defaults", [](CExportSettings&) {}, nullptr},
        {"60 fps", [](CExportSettings& s) { s.fps = 60; }, nullptr},
        {"0 fps", [](CExportSettings& s) { s.fps = 0; }, "frame rate"},
        {"1000 fps", [](CExportSettings& s) { s.fps = 1000; }, "frame rate"},
        {"-5 s", [](CExportSettings& s) { s.seconds = -5; }, "length"},
        {"a year", [](CExportSettings& s) { s.seconds = 365.0 * 24 * 3600; }, "length"},
        {"not a number", [](CExportSettings& s) { s.seconds = std::nan(""); }, "length"},
        {"600 s", [](CExportSettings& s) { s.seconds = 600; }, nullptr},
        {"scale 9", [](CExportSettings& s) { s.scale = 9; }, "scale"},
        {"loops -1", [](CExportSettings& s) { s.loops = -1; }, "plays"},
        {"quality 0", [](CExportSettings& s) { s.quality = 0; }, "quality"},
        {"quality 101", [](CExportSettings& s) { s.quality = 101; }, "quality"},
        {"a moment before the start", [](CExportSettings& s) { s.atMs = -1; }, "moment"},
        {"a standard size", [](CExportSettings& s) { s.width = 300; s.height = 250; }, nullptr},
        {"the largest size", [](CExportSettings& s) { s.width = 2048; s.height = 1; }, nullptr},
        {"a width alone", [](CExportSettings& s) { s.width = 300; }, "width"},
        {"too wide", [](CExportSettings& s) { s.width = 2049; s.height = 10; }, "width"},
        {"a negative height", [](CExportSettings& s) { s.width = 10; s.height = -10; }, "height"},
        {"never stopping", [](CExportSettings& s) { s.stopAfterSeconds = 0; }, nullptr},
        {"stopping too late", [](CExportSettings& s) { s.stopAfterSeconds = 601; }, "stop time"},
        {"a script as the clickTag", [](CExportSettings& s) { s.format = EExportFormat::AdPackage; s.clickTag = "javascript:x"; },
         "clickTag"},
        {"no clickTag", [](CExportSettings& s) { s.format = EExportFormat::AdPackage; s.clickTag = ""; }, nullptr},
    };
    for (const auto& c : cases) {
        CExportSettings settings;
        c.change(settings);
        const std::string problem = ExportSettingsProblem(settings);
        if (c.problem)
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        else
            EXPECT_EQ(problem, "") << c.what;
    }
}

TEST(ExportPlan, FramesCoverTheLengthAtExactMoments)
{
    EXPECT_EQ(ExportFrameMoment(0, 24), 0);
    EXPECT_EQ(ExportFrameMoment(1, 24), 41);
    EXPECT_EQ(ExportFrameMoment(24, 24), 1000);
    EXPECT_EQ(ExportFrameMoment(2, 60), 33);
    EXPECT_EQ(ExportFrameMoment(7, 7), 1000);

    CShowRenderer show(Typing(201, 61));
    const long long round = show.RoundLength();
    const struct {
        EExportFormat format;
        int fps, scale;
        std::optional<double> seconds;
        long long length;
        int frames, width, height;
    } cases[] = {
        {EExportFormat::Gif, 24, 1, 2.0, 2000, 48, 201, 61},
        {EExportFormat::Gif, 24, 1, 0.1, 100, 3, 201, 61},        // 2.4 frames: the third shows the end
        {EExportFormat::WebP, 7, 2, 1.0, 1000, 7, 402, 122},
        {EExportFormat::Mp4, 25, 1, 1.0, 1000, 25, 202, 62},     // even, for 4:2:0
        {EExportFormat::WebM, 60, 1, 0.5, 500, 30, 202, 62},
        {EExportFormat::Gif, 10, 1, std::nullopt, round, int((round * 10 + 999) / 1000), 201, 61},
        {EExportFormat::Png, 24, 1, std::nullopt, 0, 1, 201, 61},
    };
    for (const auto& c : cases) {
        CExportSettings settings = Settings(c.format, c.fps, c.seconds);
        settings.scale = c.scale;
        const CExportPlan plan = PlanExport(show, settings);
        EXPECT_EQ(plan.lengthMs, c.length) << ExportFormatName(c.format) << " " << c.fps;
        EXPECT_EQ(plan.frames, c.frames) << ExportFormatName(c.format) << " " << c.fps;
        EXPECT_EQ(plan.width, c.width);
        EXPECT_EQ(plan.height, c.height);
        if (c.format != EExportFormat::Png) {
            // The last frame starts before the end, and no frame is needed after it.
            EXPECT_LT(ExportFrameMoment(plan.frames - 1, c.fps), plan.lengthMs);
            EXPECT_GE(ExportFrameMoment(plan.frames, c.fps), plan.lengthMs);
        }
    }
}

TEST(ExportPlan, GifDelaysAddUpExactlyAndNeverUnderTwoHundredths)
{
    const struct {
        int frames, fps;
        long long lengthMs;  // -1: the frames' own length
        int total;
        std::vector<int> start;  // the first delays
    } cases[] = {
        {24, 24, -1, 100, {4, 4, 5, 4, 4, 4, 4, 4, 5}},
        {7, 7, -1, 100, {14, 15, 14, 14, 14, 15, 14}},
        {60, 60, -1, 100, {2, 3, 0, 2, 3, 0}},   // a frame whose time would be under 2 goes
        {50, 50, -1, 100, {2, 2, 2, 2}},
        {360, 24, -1, 1500, {4, 4, 5}},
        {80, 24, 3333, 333, {4, 4, 5}},          // the last frame cut at the length
        {3, 24, 100, 10, {4, 4, 2}},
        {2, 60, 20, 2, {2, 0}},                   // the second would show for 0.3 hundredths
        {1, 60, 10, 1, {1}},                      // a lone frame keeps its time, however short
    };
    for (const auto& c : cases) {
        const std::vector<int> delays = c.lengthMs < 0 ? GifDelays(c.frames, c.fps)
                                                       : GifDelaysFor(c.frames, c.fps, c.lengthMs);
        ASSERT_EQ(int(delays.size()), c.frames);
        EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), 0), c.total) << c.frames << "@" << c.fps;
        EXPECT_GT(delays[0], 0);
        for (size_t k = 0; k < c.start.size(); ++k)
            EXPECT_EQ(delays[k], c.start[k]) << c.frames << "@" << c.fps << " frame " << k;
        if (c.frames > 1) {
            for (size_t k = 0; k < delays.size(); ++k)
                EXPECT_TRUE(delays[k] == 0 || delays[k] >= 2) << c.frames << "@" << c.fps << " frame " << k;
        }
    }
    // Frames dropped at 60 fps are spread, not gathered at the end: each
    // second keeps 40 of its frames (2.5 hundredths each).
    const std::vector<int> sixty = GifDelays(600, 60);
    for (int second = 0; second < 10; ++second) {
        const int kept = int(std::count_if(sixty.begin() + second * 60, sixty.begin() + second * 60 + 60,
                                           [](int d) { return d > 0; }));
        EXPECT_NEAR(kept, 40, 1) << second;
    }
}

// The GIF as ffprobe and ffmpeg read it: its delays add up to the length,
// its pictures are the renderer's within what 255 colours allow, and the
// frames after the first keep only what changed.
TEST_F(ShowExport, GifReadsBackAsTheShow)
{
    const CShowInput input = Typing();
    CExportSettings settings = Settings(EExportFormat::Gif, 24, 2.0);
    settings.loops = 3;
    const std::string out = work / "show.gif";
    std::vector<int> progress;
    const CExportResult result = ExportShow(input, {}, settings, out, [&](int done, int total) {
        EXPECT_EQ(total, 48);
        // While the palette is gathered no frame is done yet.
        if (done > 0)
            progress.push_back(done);
        return true;
    });
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<int> each(48);
    std::iota(each.begin(), each.end(), 1);
    EXPECT_EQ(progress, each);
    EXPECT_EQ(result.bytes, ReadAll(out).size());

    const CProbe probe = Probe(out);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.codec, "gif");
    EXPECT_EQ(probe.width, 200);
    EXPECT_EQ(probe.height, 60);
    EXPECT_EQ(probe.frames, result.frames);
    EXPECT_EQ(probe.TotalMs(), 2000);
    for (long long d : probe.durations)
        EXPECT_GE(d * 100 * probe.timeBaseNum / probe.timeBaseDen, 2);

    // Each stored frame against the export frame that starts at its time:
    // within 4 levels of 255 on average (255 colours with light dithering
    // give 1 to 2; a wrong frame or a lost rectangle gives tens).
    for (int i : {0, probe.frames / 2, probe.frames - 1}) {
        const long long hundredths = probe.pts[size_t(i)] * 100 * probe.timeBaseNum / probe.timeBaseDen;
        int k = 0;
        while ((2 * (k + 1) * 100 + 24) / 48 <= hundredths)
            ++k;
        EXPECT_LT(MeanDifference(DecodeFrame(out, i, scratch), RenderAt(input, ExportFrameMoment(k, 24))), 4)
            << "frame " << i << " (export frame " << k << ")";
    }

    // The file's own blocks: the loop count, and frames after the first
    // that are smaller than the picture and see through to the one before.
    int error = 0;
    GifFileType* gif = DGifOpenFileName(out.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_GT(gif->ImageCount, 4) << "the text is typed: the picture changes";
    int loops = -1, partial = 0, seeThrough = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
                loops = data.Bytes[1] | (data.Bytes[2] << 8);
            }
        }
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        if (i > 0) {
            partial += image.ImageDesc.Width * image.ImageDesc.Height < 200 * 60 ? 1 : 0;
            seeThrough += control.TransparentColor != NO_TRANSPARENT_COLOR ? 1 : 0;
        }
    }
    EXPECT_EQ(loops, 2) << "three plays: the first and two repeats";
    EXPECT_EQ(partial, gif->ImageCount - 1);
    EXPECT_EQ(seeThrough, gif->ImageCount - 1);
    DGifCloseFile(gif, &error);
}

// Where the picture has a flat colour, the GIF has one colour too: no
// dithering noise on flat text and fills, also at the qualities that dither.
TEST_F(ShowExport, GifKeepsFlatAreasFlat)
{
    for (const int quality : {ExportLimits::kDefaultQuality, 95})
    for (const char* name : {"GradientSale", "Normal", "TextureShow"}) {
        SCOPED_TRACE(quality);
        const CShowInput input = Template(name);
        ASSERT_GT(input.width, 0) << name;
        CExportSettings settings = Settings(EExportFormat::Gif, 10, 1.0);
        settings.quality = quality;
        const std::string out = work / (std::string(name) + ".gif");
        ASSERT_TRUE(ExportShow(input, {}, settings, out).ok) << name;
        const QImage decoded = DecodeFrame(out, 0, scratch);
        const QImage rendered = RenderAt(input, 0);
        ASSERT_EQ(decoded.size(), rendered.size());
        std::map<QRgb, std::set<QRgb>> shownAs;
        for (int y = 1; y + 1 < rendered.height(); ++y) {
            for (int x = 1; x + 1 < rendered.width(); ++x) {
                const QRgb c = rendered.pixel(x, y);
                bool flat = true;
                for (int dy = -1; dy <= 1 && flat; ++dy)
                    for (int dx = -1; dx <= 1 && flat; ++dx)
                        flat = rendered.pixel(x + dx, y + dy) == c;
                if (flat)
                    shownAs[c].insert(decoded.pixel(x, y));
            }
        }
        ASSERT_FALSE(shownAs.empty()) << name;
        for (const auto& [colour, shown] : shownAs)
            EXPECT_EQ(shown.size(), 1u) << name << ": the flat colour " << QColor(colour).name().toStdString()
                                        << " shows as " << shown.size() << " colours";
    }
}

// Above 50 frames a second the GIF drops frames instead of writing delays
// that browsers would stretch to a tenth of a second.
TEST_F(ShowExport, GifAtSixtyFramesKeepsItsLength)
{
    const std::string out = work / "sixty.gif";
    const CExportResult result = ExportShow(Typing(), {}, Settings(EExportFormat::Gif, 60, 1.5), out);
    ASSERT_TRUE(result.ok) << result.error;
    const CProbe probe = Probe(out);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.TotalMs(), 1500);
    for (long long d : probe.durations)
        EXPECT_GE(d * 100 * probe.timeBaseNum / probe.timeBaseDen, 2);
}

// The animated WebP as libwebp's demuxing decoder reads it: every frame at
// its moment to the millisecond, the loop count, the pictures.
TEST_F(ShowExport, WebPReadsBackAsTheShow)
{
    const CShowInput input = Typing();
    CExportSettings settings = Settings(EExportFormat::WebP, 24, 2.0);
    settings.loops = 2;
    settings.quality = 90;
    const std::string out = work / "show.webp";
    const CExportResult result = ExportShow(input, {}, settings, out);
    ASSERT_TRUE(result.ok) << result.error;
    const std::string bytes = ReadAll(out);
    EXPECT_EQ(result.bytes, bytes.size());

    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
    options.color_mode = MODE_BGRA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    ASSERT_NE(decoder, nullptr);
    WebPAnimInfo info;
    ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
    EXPECT_EQ(info.canvas_width, 200u);
    EXPECT_EQ(info.canvas_height, 60u);
    EXPECT_EQ(info.loop_count, 2u);
    EXPECT_GE(info.frame_count, 2u);
    EXPECT_LE(info.frame_count, 48u);
    int timestamp = 0, previous = 0, compared = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* pixels = nullptr;
        ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &pixels, &timestamp));
        // Frames that look the same are merged: this one started where the
        // one before ended, at a frame's moment.
        int k = 0;
        while (ExportFrameMoment(k, 24) < previous)
            ++k;
        EXPECT_EQ(ExportFrameMoment(k, 24), previous);
        const QImage decoded = QImage(pixels, 200, 60, 200 * 4, QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
        // Lossy at quality 90: within 4 levels on average.
        EXPECT_LT(MeanDifference(decoded, RenderAt(input, previous)), 4) << "at " << previous << " ms";
        ++compared;
        previous = timestamp;
    }
    EXPECT_EQ(timestamp, 2000) << "the last frame ends at the length";
    EXPECT_EQ(compared, int(info.frame_count));
    WebPAnimDecoderDelete(decoder);
}

// MP4 and WebM as ffprobe and ffmpeg read them: every frame at the exact
// rate, 4:2:0, an odd size made even by repeating the last column and row.
TEST_F(ShowExport, FilmsReadBackAsTheShow)
{
    const CShowInput input = Typing(201, 61);
    const struct {
        EExportFormat format;
        const char* name;
        const char* codec;
    } cases[] = {{EExportFormat::Mp4, "show.mp4", "h264"}, {EExportFormat::WebM, "show.webm", "vp9"}};
    for (const auto& c : cases) {
        const std::string out = work / c.name;
        const CExportResult result = ExportShow(input, {}, Settings(c.format, 25, 2.0), out);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.frames, 50);
        EXPECT_EQ(result.bytes, ReadAll(out).size());
        const CProbe probe = Probe(out);
        ASSERT_TRUE(probe.ok) << c.name;
        EXPECT_EQ(probe.codec, c.codec);
        EXPECT_EQ(probe.pixelFormat, "yuv420p");
        EXPECT_EQ(probe.width, 202);
        EXPECT_EQ(probe.height, 62);
        EXPECT_EQ(probe.frames, 50) << c.name;
        EXPECT_EQ(probe.TotalMs(), 2000) << c.name;
        for (int k : {0, 17, 49}) {
            const QImage decoded = DecodeFrame(out, k, scratch);
            ASSERT_EQ(decoded.size(), QSize(202, 62)) << c.name << " frame " << k;
            const QImage rendered = RenderAt(input, ExportFrameMoment(k, 25));
            // Video codecs at the default quality, chroma at half size:
            // within 6 levels on average.
            EXPECT_LT(MeanDifference(decoded.copy(0, 0, 201, 61), rendered), 6) << c.name << " frame " << k;
            // The added column repeats the one beside it.
            EXPECT_LT(MeanDifference(decoded.copy(201, 0, 1, 61), decoded.copy(200, 0, 1, 61)), 6) << c.name;
        }
    }
}

TEST_F(ShowExport, StillAndFramesArePngsOfTheRenderer)
{
    const CShowInput input = Typing();
    CExportSettings still = Settings(EExportFormat::Png);
    still.atMs = 900;
    still.scale = 2;
    ASSERT_TRUE(ExportShow(input, {}, still, work / "still.png").ok);
    EXPECT_EQ(QImage(QString::fromStdString(work / "still.png")).convertToFormat(QImage::Format_RGB32),
              RenderAt(input, 900, 2));

    // A new folder, and an empty one, receive the frames.
    CreateFolder(work / "empty");
    for (const char* folder : {"new", "empty"}) {
        const CExportResult result = ExportShow(input, {}, Settings(EExportFormat::PngFrames, 10, 1.0), work / folder);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.frames, 10);
        const std::vector<std::string> names = Entries(work / folder);
        ASSERT_EQ(names.size(), 10u);
        EXPECT_EQ(names.front(), "frame-00000.png");
        EXPECT_EQ(names.back(), "frame-00009.png");
        EXPECT_EQ(QImage(QString::fromStdString(work / folder + "/frame-00007.png")).convertToFormat(QImage::Format_RGB32),
                  RenderAt(input, 700));
    }
    // A folder with files of its own is left alone.
    CreateFolder(work / "full");
    ASSERT_TRUE(WriteText(work / "full/notes.txt", "mine"));
    const CExportResult refused = ExportShow(input, {}, Settings(EExportFormat::PngFrames, 10, 1.0), work / "full");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find(work / "full"), std::string::npos) << refused.error;
    EXPECT_EQ(Entries(work / "full"), std::vector<std::string>{"notes.txt"});
}

// Cancelled at once (a GIF is then still gathering its palette) or
// half-way, each format leaves nothing of its own, and the file that was
// there stays as it was.
TEST_F(ShowExport, CancelLeavesNothingAndKeepsTheOldFile)
{
    const EExportFormat formats[] = {EExportFormat::Gif, EExportFormat::WebP, EExportFormat::Mp4,
                                     EExportFormat::WebM, EExportFormat::PngFrames};
    for (const bool atOnce : {true, false})
    for (EExportFormat format : formats) {
        SCOPED_TRACE(atOnce ? "at once" : "half-way");
        CTempDir folder;
        const std::string out = folder / (std::string("old") + ExportExtension(format));
        if (format == EExportFormat::PngFrames)
            CreateFolder(out);
        else
            ASSERT_TRUE(WriteText(out, "the old file"));
        int last = -1;
        const CExportResult result = ExportShow(Typing(), {}, Settings(format, 24, 2.0), out, [&](int done, int total) {
            last = done;
            return !atOnce && done < total / 2;
        });
        EXPECT_TRUE(result.cancelled) << ExportFormatName(format);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(last, atOnce && format == EExportFormat::Gif ? 0 : atOnce ? 1 : 24) << ExportFormatName(format);
        EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{PathFileName(out)}) << ExportFormatName(format);
        if (format == EExportFormat::PngFrames)
            EXPECT_TRUE(Entries(out).empty());
        else
            EXPECT_EQ(ReadText(out), "the old file") << ExportFormatName(format);
    }
}

// Places that cannot take the file, and a disk that fills up on the way:
// a sentence that names the file, and nothing left behind.
TEST_F(ShowExport, FailuresNameTheFileAndLeaveNothing)
{
    const EExportFormat formats[] = {EExportFormat::Gif, EExportFormat::WebP, EExportFormat::Mp4,
                                     EExportFormat::WebM, EExportFormat::Png};
    ASSERT_TRUE(WriteText(work / "plain", "a file"));
    CreateFolder(work / "folder.gif");
    for (EExportFormat format : formats) {
        const std::string name = ExportFormatName(format);
        const std::string targets[] = {work / "folder.gif", work / "plain" + "/x" + ExportExtension(format),
                                       "/dev/full", work / "missing/x" + ExportExtension(format)};
        for (const std::string& out : targets) {
            const CExportResult result = ExportShow(Typing(), {}, Settings(format, 10, 0.5), out);
            EXPECT_FALSE(result.ok) << name << " to " << out;
            EXPECT_FALSE(result.cancelled);
            EXPECT_NE(result.error.find(out), std::string::npos) << name << ": " << result.error;
        }
        EXPECT_EQ(Entries(work.Path()), (std::vector<std::string>{"folder.gif", "plain"})) << name;
        EXPECT_TRUE(Entries(work / "folder.gif").empty());

        // A disk with room for 1 KB: the old file stays, no temporary does.
        CTempDir folder;
        const std::string out = folder / (std::string("show") + ExportExtension(format));
        ASSERT_TRUE(WriteText(out, "the old file"));
        CExportResult result;
        {
            CFileSizeLimit limit(1024);
            CExportSettings settings = Settings(format, 24, 3.0);
            settings.scale = 2;
            result = ExportShow(Template("TextureShow"), {}, settings, out);
        }
        EXPECT_FALSE(result.ok) << name;
        EXPECT_NE(result.error.find(out), std::string::npos) << name << ": " << result.error;
        EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"show" + std::string(ExportExtension(format))}) << name;
        EXPECT_EQ(ReadText(out), "the old file") << name;
    }
}

TEST(ExportAvailability, FilmsNeedTheFfmpegProgram)
{
    EXPECT_TRUE(ExportAvailability(EExportFormat::Gif).available);
    EXPECT_TRUE(ExportAvailability(EExportFormat::PngFrames).available);
    CTempDir empty;
    CScopedEnv path("PATH", empty.Path());
    for (EExportFormat format : {EExportFormat::Mp4, EExportFormat::WebM}) {
        const CExportAvailability availability = ExportAvailability(format);
        EXPECT_FALSE(availability.available);
        EXPECT_EQ(availability.package, "ffmpeg");
        EXPECT_NE(availability.reason.find("install the ffmpeg package"), std::string::npos) << availability.reason;
        const CExportResult result = ExportShow(Typing(), {}, Settings(format, 10, 0.5), empty / "x.mp4");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("ffmpeg"), std::string::npos);
        EXPECT_TRUE(Entries(empty.Path()).empty());
    }
    EXPECT_TRUE(ExportAvailability(EExportFormat::WebP).available);
}

} // namespace
