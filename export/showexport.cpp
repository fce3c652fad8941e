/*
 * Turns a show into export files. ExportShow checks the settings, the target name and whether the
 * format can be written, then builds a renderer from the input at the settings' size, plans the
 * frames with PlanExport and hands off to the writer for the format. The single PNG and PNG-frames
 * writers are here; the others are called from the encoders. A table of format facts gives path
 * lookup, extensions and display names. GifDelaysFor derives each GIF frame's delay from rounded
 * frame starts, so the delays add up to the exact length.
 */
#include "export/showexport.h"

#include "export/adpackage.h"
#include "export/exportencoders.h"
#include "show/showstill.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only ASCII A to Z are lowered; every other byte, UTF-8 included, passes through unchanged.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return text;
}

// Matching is case-sensitive, which is why ExportFormatOfPath lowers the name first.
bool EndsWith(const std::string& text, const char* end)
{
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}


// ok stays false and error stays empty, so callers can tell a cancel from a failure.
CExportResult Cancelled()
{
    CExportResult result;
    result.cancelled = true;
    return result;
}

// A still picture, written whole or not at all.
CExportResult WritePng(CShowRenderer& show, const CExportSettings& settings, const std::string& out,
                       const CExportProgress& progress)
{
    QImage frame;
    // The moment is atMs when set, else the first banner at rest; the frame is rendered before any
    // file is touched.
    show.Render(frame, settings.atMs ? *settings.atMs : show.RestMoment(0), settings.scale);
    // Progress is reported once, as 1 of 1, before writing, so a cancel here leaves no file.
    if (progress && !progress(1, 1))
        return Cancelled();
    return WritePicture(frame, out);
}

// The names in a folder other than "." and ".."; none when it cannot be read.
std::optional<std::vector<std::string>> FolderEntries(const std::string& folder)
{
    // When opendir fails, errno is left for the caller, which reports it with strerror.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Numbered frames, made in a folder beside the target and renamed into
// place when all are there. A folder that holds anything already is left
// alone: the export never mixes its frames with files of the user's, nor
// deletes any.
CExportResult WritePngFrames(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                             std::string out, const CExportProgress& progress)
{
    // Trailing slashes are dropped so "out/frames//" and "out/frames" name the same folder and
    // PathFileName gets its last part; a lone "/" is kept.
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    struct stat st{};
    // When stat fails, nothing is there yet and the rename at the end creates the folder; an
    // existing empty folder is allowed because rename replaces an empty directory.
    if (::stat(out.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            return Failed("cannot write the frames into " + out + ": it is a file, not a folder");
        const auto entries = FolderEntries(out);
        if (!entries)
            return Failed("cannot read the folder " + out + ": " + std::strerror(errno));
        if (!entries->empty())
            return Failed("the folder " + out + " holds files already; the frames go into an empty or a new folder");
    }
    const std::string parent = PathFolderPrefix(out);
    // The temporary folder sits beside out, so the final rename stays on one file system. It is
    // hidden by a leading dot and made unique by the process id and the six X's that mkdtemp fills
    // in.
    std::string pattern = (parent.empty() ? std::string("./") : parent) + "." + PathFileName(out) + ".glintra-tmp-" +
                          FormatInt(::getpid()) + "-XXXXXX";
    // mkdtemp rewrites the X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return Failed("cannot make the folder for the frames beside " + out + ": " + std::strerror(errno));
    // mkdtemp makes the folder 0700; the next line gives it the mode a plain mkdir would get,
    // reading the umask by setting it and putting it back.
    const std::string temp = name.data();
    ::chmod(temp.c_str(), 0777 & ~[] { const mode_t m = ::umask(0); ::umask(m); return m; }());

    CExportResult result;
    // Every failure after this point goes through fail, so the half-made folder and its frames are
    // removed.
    const auto fail = [&](std::string error) {
        RemoveFolderTree(temp);
        return Failed(std::move(error));
    };
    QImage frame;
    for (int k = 0; k < plan.frames; ++k) {
        // For example, frame 3 at 24 fps shows moment 125 ms.
        show.Render(frame, ExportFrameMoment(k, settings.fps), settings.scale);
        const QByteArray png = PngBytesOf(frame);
        if (png.isEmpty())
            return fail("could not make the PNG picture of frame " + FormatInt(k) + " for " + out);
        std::string digits = FormatInt(k);
        // Numbers are padded to five digits, e.g. 7 becomes "00007", so names sort in frame order;
        // 100000 and above keep all their digits.
        digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
        const std::string file = temp + "/frame-" + digits + ".png";
        // O_EXCL refuses to open any file already at that name instead of writing over it.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return fail("cannot write the frames into " + out + ": " + std::strerror(errno));
        const char* data = png.constData();
        size_t left = size_t(png.size());
        int error = 0;
        // write may take only part of the data or be interrupted, so it loops until all bytes are
        // out. A write of zero bytes is reported as ENOSPC so the loop cannot spin.
        while (left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = n < 0 ? errno : ENOSPC;
                break;
            }
            data += n;
            left -= size_t(n);
        }
        // A close error is taken only when no write error came first, so the first cause is the
        // one reported.
        if (::close(fd) != 0 && !error)
            error = errno;
        if (error)
            return fail("cannot write the frames into " + out + ": " + std::strerror(error));
        result.bytes += std::uint64_t(png.size());
        // Progress is reported after each frame is on disk; a cancel removes the folder and
        // everything in it.
        if (progress && !progress(k + 1, plan.frames)) {
            RemoveFolderTree(temp);
            return Cancelled();
        }
    }
    // The frames reach the disk before they take the folder's name.
    if (const int dirFd = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::syncfs(dirFd);
        ::close(dirFd);
    }
    // An empty folder at out is replaced by the full one in one step.
    if (::rename(temp.c_str(), out.c_str()) != 0)
        return fail("cannot put the frames in place as " + out + ": " + std::strerror(errno));
    result.ok = true;
    result.frames = plan.frames;
    return result;
}

} // namespace

// Callers call ClearLastFileError before the write, so any reason found here belongs to that
// write; with no reason the suffix is empty.
std::string FileErrorSuffix()
{
    const std::string reason = LastFileErrorText();
    return reason.empty() ? reason : ": " + reason;
}

// The PNG is encoded in memory first; when encoding yields no bytes, the file at out is never
// touched.
CExportResult WritePicture(const QImage& picture, const std::string& out)
{
    const QByteArray png = PngBytesOf(picture);
    if (png.isEmpty())
        return Failed("could not make the PNG picture for " + out);
    ClearLastFileError();
    if (!WriteFileAtomically(out, std::string_view(png.constData(), size_t(png.size()))))
        return Failed("cannot write " + out + FileErrorSuffix());
    CExportResult result;
    result.ok = true;
    result.frames = 1;
    result.bytes = std::uint64_t(png.size());
    return result;
}

namespace {

// Each format with the extension of its file ("" for a folder of frames)
// and the name the user sees.
struct CFormatFacts {
    EExportFormat format;
    const char* extension;
    const char* name;
};
// ExportFormatOfPath takes the first entry that matches. PngFrames has an empty extension, so a
// path never selects it.
constexpr CFormatFacts kFormats[] = {
    {EExportFormat::Gif, ".gif", "Animated GIF"},
    {EExportFormat::WebP, ".webp", "Animated WebP"},
    {EExportFormat::Mp4, ".mp4", "MP4 video (H.264)"},
    {EExportFormat::WebM, ".webm", "WebM video (VP9)"},
    {EExportFormat::Png, ".png", "PNG picture"},
    {EExportFormat::PngFrames, "", "PNG frames in a folder"},
    {EExportFormat::AdPackage, ".zip", "HTML5 ad (.zip)"},
};

// A format not in the table gives nullptr, which the callers below turn into an empty string.
const CFormatFacts* FactsOf(EExportFormat format)
{
    for (const CFormatFacts& facts : kFormats) {
        if (facts.format == format)
            return &facts;
    }
    return nullptr;
}

} // namespace

std::optional<EExportFormat> ExportFormatOfPath(const std::string& path, bool frames)
{
    if (frames)
        return EExportFormat::PngFrames;
    const std::string name = Lower(PathFileName(path));
    for (const CFormatFacts& facts : kFormats) {
        // The name must be longer than the extension, so a file named just ".gif" selects nothing;
        // "Banner.GIF" becomes "banner.gif" and gives Gif.
        if (*facts.extension && name.size() > std::strlen(facts.extension) && EndsWith(name, facts.extension))
            return facts.format;
    }
    return std::nullopt;
}

const char* ExportExtension(EExportFormat format)
{
    const CFormatFacts* facts = FactsOf(format);
    return facts ? facts->extension : "";
}

const char* ExportFormatName(EExportFormat format)
{
    const CFormatFacts* facts = FactsOf(format);
    return facts ? facts->name : "";
}

// The checks run in a fixed order and only the first problem found is returned.
std::string ExportSettingsProblem(const CExportSettings& s)
{
    using namespace ExportLimits;
    if (s.fps < kMinFps || s.fps > kMaxFps)
        return "The frame rate must be " + FormatInt(kMinFps) + " to " + FormatInt(kMaxFps) + " frames a second.";
    // The range test is negated rather than split, so a NaN length fails too.
    if (s.seconds && !(*s.seconds >= kMinSeconds && *s.seconds <= kMaxSeconds))
        return "The length must be " + FormatFixed(kMinSeconds, 1) + " to " + FormatInt(int(kMaxSeconds)) +
               " seconds.";
    if (s.scale != 1 && s.scale != 2)
        return "The scale must be 1 or 2.";
    if (s.loops < 0 || s.loops > kMaxLoops)
        return "The number of plays must be 0 (forever) to " + FormatInt(kMaxLoops) + ".";
    if (s.quality < kMinQuality || s.quality > kMaxQuality)
        return "The quality must be " + FormatInt(kMinQuality) + " to " + FormatInt(kMaxQuality) + ".";
    if (s.atMs && *s.atMs < 0)
        return "The moment of the picture cannot be before the show's start.";
    // Both sides zero means the element's own size; setting only one of them fails, since the
    // other is below 1.
    if ((s.width != 0 || s.height != 0) &&
        (s.width < 1 || s.width > kMaxSide || s.height < 1 || s.height > kMaxSide))
        return "The width and the height must be 1 to " + FormatInt(kMaxSide) + " pixels.";
    if (s.stopAfterSeconds < 0 || s.stopAfterSeconds > AdPackageLimits::kMaxStopAfterSeconds)
        return "The stop time must be 0 (never) to " + FormatInt(AdPackageLimits::kMaxStopAfterSeconds) +
               " seconds.";
    // The clickTag is checked only for an ad package; other formats ignore it.
    if (s.clickTag && s.format == EExportFormat::AdPackage)
        if (std::string problem = ClickTagProblem(*s.clickTag); !problem.empty())
            return problem;
    return {};
}

long long ExportLengthMs(const CShowRenderer& show, const CExportSettings& settings)
{
    // For example, 2.5 seconds gives 2500 ms; both branches give at least 1 ms, so the frame count
    // below is never zero.
    if (settings.seconds)
        return std::max<long long>(1, std::llround(*settings.seconds * 1000));
    return std::max<long long>(1, show.RoundLength());
}

CExportPlan PlanExport(const CShowRenderer& show, const CExportSettings& settings)
{
    CExportPlan plan;
    QSize size = show.Size();
    // The settings' size is used only when both sides are positive, the same rule as
    // SizedShowInput, and it is capped at kMaxSide.
    if (settings.width > 0 && settings.height > 0)
        size = QSize(std::min(settings.width, ExportLimits::kMaxSide), std::min(settings.height, ExportLimits::kMaxSide));
    const double scale = show.Scale(settings.scale);
    // Each side is rounded and kept at least 1 pixel.
    plan.width = std::max(1, int(std::lround(size.width() * scale)));
    plan.height = std::max(1, int(std::lround(size.height() * scale)));
    if (settings.format == EExportFormat::Mp4 || settings.format == EExportFormat::WebM) {
        // Video sides are made even by adding the remainder, e.g. 301 becomes 302; even sides stay
        // as they are.
        plan.width += plan.width % 2;
        plan.height += plan.height % 2;
    }
    // A still picture and an ad package have one frame and no length.
    if (settings.format == EExportFormat::Png || settings.format == EExportFormat::AdPackage) {
        plan.frames = 1;
        plan.lengthMs = 0;
        return plan;
    }
    // fps is clamped again because PlanExport can be called without ExportSettingsProblem having
    // run first.
    const int fps = std::clamp(settings.fps, ExportLimits::kMinFps, ExportLimits::kMaxFps);
    plan.lengthMs = ExportLengthMs(show, settings);
    // The frame count is the ceiling of length times rate, e.g. 1100 ms at 24 fps gives (26400 +
    // 999) / 1000 = 27 frames.
    plan.frames = int(std::max<long long>(1, (plan.lengthMs * fps + 999) / 1000));
    return plan;
}

long long ExportFrameMoment(int k, int fps)
{
    // A nonpositive frame or rate gives moment 0. Otherwise the result is floored: frame 1 at 24
    // fps is 41 ms.
    if (fps <= 0 || k <= 0)
        return 0;
    return (long long)k * 1000 / fps;
}

// A length of -1 makes GifDelaysFor end at the start that a frame after the last one would have.
std::vector<int> GifDelays(int frames, int fps)
{
    if (frames <= 0 || fps <= 0)
        return {};
    // The length of the frames at that rate, to a tenth of a millisecond's
    // worth of exactness in hundredths.
    return GifDelaysFor(frames, fps, -1);
}

std::vector<int> GifDelaysFor(int frames, int fps, long long lengthMs)
{
    std::vector<int> delays;
    if (frames <= 0 || fps <= 0)
        return delays;
    // Where frame k starts, in hundredths: k * 100 / fps rounded half up;
    // the end is the length rounded to a hundredth.
    const auto start = [fps](long long k) { return (2 * k * 100 + fps) / (2 * fps); };
    // The length is rounded half up to hundredths, e.g. 1005 ms gives 101.
    const long long end = lengthMs < 0 ? start(frames) : (lengthMs + 5) / 10;
    delays.assign(size_t(frames), 0);
    // A frame that would show for less than 2 hundredths is left out and
    // its time given to the frame before it (players stretch such a delay
    // to a tenth of a second).
    int kept = 0;
    long long keptStart = 0;
    // Starts past the end are clamped to it. A kept frame's delay runs to the next start at least
    // 2 hundredths later, and the frames skipped in between stay 0. At 60 fps the starts are 2, 3
    // and 5: frame 0 gets 2, frame 1 gets 3, frame 2 gets 0.
    for (int k = 1; k < frames; ++k) {
        const long long s = std::min(start(k), end);
        if (s - keptStart >= 2) {
            delays[size_t(kept)] = int(s - keptStart);
            kept = k;
            keptStart = s;
        }
    }
    // Starts never pass end, so this remainder is never negative.
    long long last = end - keptStart;
    // When it is the only frame kept, that frame takes the whole remainder even if it is short.
    if (last < 2 && kept > 0) {
        // The last frame kept is too short: it goes, the one before takes its time.
        int before = kept - 1;
        // The frames just before the last kept one may have been dropped with delay 0; the loop
        // walks back to the frame that holds time. Frame 0 always holds time here, because kept >
        // 0 means it was given a delay.
        while (before > 0 && delays[size_t(before)] == 0)
            --before;
        delays[size_t(before)] += int(last);
        delays[size_t(kept)] = 0;
    } else {
        delays[size_t(kept)] = int(last);
    }
    return delays;
}

CExportAvailability ExportAvailability(EExportFormat format)
{
    CExportAvailability availability;
    // Only MP4 and WebM depend on something outside the program; the other formats are always
    // reported available.
    if (format != EExportFormat::Mp4 && format != EExportFormat::WebM)
        return availability;
    // An empty result from FfmpegProgram means the program was not found.
    if (FfmpegProgram().empty()) {
        availability.available = false;
        availability.reason = std::string(ExportFormatName(format)) +
                              " is made by the ffmpeg program, which is not installed; install the ffmpeg package.";
        availability.package = "ffmpeg";
    }
    return availability;
}

CShowInput SizedShowInput(CShowInput input, const CExportSettings& settings)
{
    // The size is replaced only when both sides are positive, so the renderer and PlanExport lay
    // the show out at the same size.
    if (settings.width > 0 && settings.height > 0) {
        input.width = settings.width;
        input.height = settings.height;
    }
    return input;
}

CExportResult ExportShow(const CShowInput& input, const CShowPictureLoader& pictures, const CExportSettings& settings,
                         const std::string& out, const CExportProgress& progress)
{
    // Every check runs before a renderer is built, so a refused export costs no rendering.
    if (const std::string problem = ExportSettingsProblem(settings); !problem.empty())
        return Failed(problem);
    if (out.empty())
        return Failed("no file to write the export to was given");
    const CExportAvailability availability = ExportAvailability(settings.format);
    if (!availability.available)
        return Failed("cannot write " + out + ": " + availability.reason);
    if (settings.format == EExportFormat::AdPackage)
        return Failed("an HTML5 ad package is made from the widget's HTML, not from its show alone");
    // The renderer lays the show out at the settings' size, and the plan is then taken from this
    // renderer.
    CShowRenderer show(SizedShowInput(input, settings), pictures);
    const CExportPlan plan = PlanExport(show, settings);
    switch (settings.format) {
    case EExportFormat::Png:
        return WritePng(show, settings, out, progress);
    case EExportFormat::PngFrames:
        return WritePngFrames(show, settings, plan, out, progress);
    case EExportFormat::Gif:
        return WriteGif(show, settings, plan, out, progress);
    case EExportFormat::WebP:
        return WriteWebP(show, settings, plan, out, progress);
    case EExportFormat::Mp4:
    case EExportFormat::WebM:
        return WriteWithFfmpeg(show, settings, plan, out, progress);
    // AdPackage was refused above. It breaks out, like any value outside the cases, into the final
    // failure.
    case EExportFormat::AdPackage:
        break;
    }
    return Failed("unknown format");
}
