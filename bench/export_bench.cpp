// The show's export, measured:
//
// 1. Each shipped template, one round at 24 fps, to our GIF: its size, the
//    time, and its mean SSIM against the rendered frames. Beside it the
//    same frames made into a GIF by ffmpeg's two-pass palette
//    (palettegen=stats_mode=diff, paletteuse=diff_mode=rectangle) from the
//    frames as PNGs: size, time from the PNG frames, SSIM by the same
//    method; and our WebP's size.
// 2. 15 s of the 728 x 90 benchmark show at 24 fps (360 frames) to GIF,
//    WebP and MP4: the whole export's time and the share of it that is the
//    rendering of the frames.
//
// SSIM: on luma (BT.601), 8 x 8 windows moved 4 pixels at a time, the
// usual constants (K1 0.01, K2 0.03, L 255); each GIF is decoded by ffmpeg
// frame by frame and the picture it shows at each export frame's moment is
// compared with that frame as rendered.
//
//   build/bench/export_bench
#include "bench/benchmarkshow.h"
#include "export/showexport.h"
#include "platform/base/files.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Run(const std::string& command, int* exitCode = nullptr)
{
    std::string out;
    if (std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        const int status = ::pclose(pipe);
        if (exitCode)
            *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return out;
}

std::uint64_t FileSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? std::uint64_t(in.tellg()) : 0;
}

std::vector<float> Luma(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<float> y(size_t(rgb.width()) * size_t(rgb.height()));
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        for (int x = 0; x < rgb.width(); ++x)
            y[size_t(row) * size_t(rgb.width()) + size_t(x)] =
                0.299f * float(qRed(line[x])) + 0.587f * float(qGreen(line[x])) + 0.114f * float(qBlue(line[x]));
    }
    return y;
}

double Ssim(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const int w = a.width(), h = a.height();
    const std::vector<float> x = Luma(a), y = Luma(b);
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    double sum = 0;
    int windows = 0;
    const int size = std::min({8, w, h});
    for (int top = 0; top + size <= h; top += std::max(1, size / 2)) {
        for (int left = 0; left + size <= w; left += std::max(1, size / 2)) {
            double mx = 0, my = 0, vx = 0, vy = 0, cxy = 0;
            for (int j = 0; j < size; ++j)
                for (int i = 0; i < size; ++i) {
                    const size_t at = size_t(top + j) * size_t(w) + size_t(left + i);
                    mx += x[at];
                    my += y[at];
                }
            const double n = double(size) * size;
            mx /= n;
            my /= n;
            for (int j = 0; j < size; ++j)
                for (int i = 0; i < size; ++i) {
                    const size_t at = size_t(top + j) * size_t(w) + size_t(left + i);
                    vx += (x[at] - mx) * (x[at] - mx);
                    vy += (y[at] - my) * (y[at] - my);
                    cxy += (x[at] - mx) * (y[at] - my);
                }
            vx /= n - 1;
            vy /= n - 1;
            cxy /= n - 1;
            sum += ((2 * mx * my + c1) * (2 * cxy + c2)) / ((mx * mx + my * my + c1) * (vx + vy + c2));
            ++windows;
        }
    }
    return windows ? sum / windows : 0;
}

// The mean SSIM of a GIF against the rendered frames (PNG files): the GIF's
// stored frames decoded by ffmpeg, and for each export frame the one that
// shows at its moment.
double GifSsim(const std::string& gif, const std::string& frames, int count, int fps, const std::string& scratch)
{
    RemoveFolderTree(scratch);
    CreateFolderPath(scratch);
    Run("ffmpeg -v error -y -i " + Quote(gif) + " -fps_mode passthrough " + Quote(scratch + "/d-%05d.png"));
    std::vector<long long> starts;  // in hundredths
    std::istringstream pts(Run("ffprobe -v error -select_streams v:0 -show_entries packet=pts -of csv=p=0 " + Quote(gif)));
    for (std::string line; std::getline(pts, line);)
        if (!line.empty())
            starts.push_back(std::atoll(line.c_str()));
    double sum = 0;
    int compared = 0;
    size_t shown = 0;
    QImage decoded;
    size_t loaded = size_t(-1);
    for (int k = 0; k < count; ++k) {
        const long long at = (2LL * k * 100 + fps) / (2LL * fps);
        while (shown + 1 < starts.size() && starts[shown + 1] <= at)
            ++shown;
        if (loaded != shown) {
            char name[32];
            std::snprintf(name, sizeof name, "/d-%05zu.png", shown + 1);
            decoded = QImage(QString::fromStdString(scratch + name));
            loaded = shown;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.png", k);
        sum += Ssim(decoded, QImage(QString::fromStdString(frames + name)));
        ++compared;
    }
    return compared ? sum / compared : 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    char pattern[] = "/tmp/glintra-export-bench-XXXXXX";
    const std::string work = ::mkdtemp(pattern);
    const char* names[] = {"Normal", "NewsTicker", "TypingHeadline", "GradientSale", "EveningLink", "TextureShow",
                           "DrunkWelcome"};

    std::printf("Each template, one round at 24 fps (quality 80)\n");
    std::printf("%-15s %7s %6s | %9s %7s %7s | %9s %7s %7s | %9s\n", "template", "frames", "length", "our GIF",
                "time", "SSIM", "ffmpeg", "time", "SSIM", "our WebP");
    const char* only = std::getenv("BENCH_ONLY");
    for (const char* name : names) {
        if (only && std::string(only).find(name) == std::string::npos)
            continue;
        // The templates' pictures ship beside them in the program's folder.
        std::string html;
        if (!ReadWholeFile(std::string(GLINTRA_TEST_DATA) + "/templates/" + name + ".mode0.html", html))
            continue;
        const auto input = ShowInputFromHtml(html, GLINTRA_APP_DIR "/");
        if (!input)
            continue;
        const std::string folder = work + "/" + name;
        CreateFolderPath(folder);
        CExportSettings settings;
        settings.format = EExportFormat::PngFrames;
        const CExportResult frames = ExportShow(*input, {}, settings, folder + "/frames");
        CShowRenderer show(*input);
        const long long length = show.RoundLength();

        settings.format = EExportFormat::Gif;
        auto start = Clock::now();
        const CExportResult gif = ExportShow(*input, {}, settings, folder + "/ours.gif");
        const double ourTime = Seconds(start);
        settings.format = EExportFormat::WebP;
        const CExportResult webp = ExportShow(*input, {}, settings, folder + "/ours.webp");

        start = Clock::now();
        const std::string in = "-framerate 24 -i " + Quote(folder + "/frames/frame-%05d.png");
        int rc1 = 0, rc2 = 0;
        Run("ffmpeg -v error -y " + in + " -vf palettegen=stats_mode=diff " + Quote(folder + "/palette.png"), &rc1);
        Run("ffmpeg -v error -y " + in + " -i " + Quote(folder + "/palette.png") +
                " -lavfi paletteuse=diff_mode=rectangle " + Quote(folder + "/ffmpeg.gif"),
            &rc2);
        const double theirTime = Seconds(start);

        const double ourSsim = GifSsim(folder + "/ours.gif", folder + "/frames", frames.frames, 24, folder + "/d1");
        const double theirSsim = GifSsim(folder + "/ffmpeg.gif", folder + "/frames", frames.frames, 24, folder + "/d2");
        std::printf("%-15s %7d %5.1fs | %9llu %6.2fs %7.4f | %9llu %6.2fs %7.4f | %9llu%s\n", name, frames.frames,
                    double(length) / 1000, (unsigned long long)gif.bytes, ourTime, ourSsim,
                    (unsigned long long)FileSize(folder + "/ffmpeg.gif"), theirTime, theirSsim,
                    (unsigned long long)webp.bytes, gif.ok && webp.ok && rc1 == 0 && rc2 == 0 ? "" : "  (failed)");
        RemoveFolderTree(folder);
    }

    std::printf("\n15 s of the 728 x 90 benchmark show at 24 fps (360 frames)\n");
    const CShowInput input = BenchmarkShowInput();
    double renderTime = 0;
    {
        CShowRenderer show(input);
        QImage frame;
        const auto start = Clock::now();
        for (int k = 0; k < 360; ++k)
            show.Render(frame, ExportFrameMoment(k, 24));
        renderTime = Seconds(start);
    }
    std::printf("%-6s %9s %8s %10s\n", "format", "bytes", "time", "rendering");
    for (EExportFormat format : {EExportFormat::Gif, EExportFormat::WebP, EExportFormat::Mp4}) {
        CExportSettings settings;
        settings.format = format;
        settings.seconds = 15;
        const std::string out = work + "/long" + ExportExtension(format);
        const auto start = Clock::now();
        const CExportResult result = ExportShow(input, {}, settings, out);
        const double time = Seconds(start);
        // The GIF renders its palette's sample of 60 frames besides the 360.
        const double rendered = format == EExportFormat::Gif ? renderTime * 420 / 360 : renderTime;
        std::printf("%-6s %9llu %7.2fs %9.0f%%%s\n", ExportExtension(format) + 1, (unsigned long long)result.bytes,
                    time, 100 * rendered / time, result.ok ? "" : ("  " + result.error).c_str());
    }
    std::printf("(rendering 360 frames alone: %.2f s)\n", renderTime);
    RemoveFolderTree(work);
    return 0;
}
