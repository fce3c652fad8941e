#pragma once
// The banner show written out as pictures and films: animated GIF, animated
// WebP, MP4 (H.264), WebM (VP9), one PNG picture, or a folder of numbered
// PNG frames; and as an HTML5 ad package (export/adpackage.h). Frames come from the native renderer (show/showrenderer.h);
// the files are made by encoders made for the job.
//
// An export runs on any thread: it makes its own renderer from the input,
// so a caller hands over a copy of the input and a loader that is safe to
// call there.

#include "show/showinput.h"
#include "show/showrenderer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class EExportFormat { Gif, WebP, Mp4, WebM, Png, PngFrames, AdPackage };

// The limits of the settings, which the dialog and glintra offer.
namespace ExportLimits {
inline constexpr int kMinFps = 1;
inline constexpr int kMaxFps = 60;
inline constexpr int kDefaultFps = 24;
// A length in seconds, when one is asked for instead of one round.
inline constexpr double kMinSeconds = 0.1;
inline constexpr double kMaxSeconds = 600;
inline constexpr int kMaxLoops = 65535;
inline constexpr int kMinQuality = 1;
inline constexpr int kMaxQuality = 100;
inline constexpr int kDefaultQuality = 80;
// The size a show can be laid out in, each way, in page pixels.
inline constexpr int kMaxSide = 2048;
} // namespace ExportLimits

struct CExportSettings {
    EExportFormat format = EExportFormat::Gif;
    int fps = ExportLimits::kDefaultFps;
    // 1 or 2 (a dense screen's pictures).
    int scale = 1;
    // The length in seconds; none: one round of the show.
    std::optional<double> seconds;
    // How often a GIF or WebP plays; 0: forever.
    int loops = 0;
    // The moment of a still picture (Png) in ms; none: the first banner at
    // rest (CShowRenderer::RestMoment(0)).
    std::optional<long long> atMs;
    // 1 to 100 where the format has a quality (GIF: how close the palette
    // keeps to the show, and from 90 on light dithering of gradients; WebP,
    // MP4, WebM: the encoder's quality).
    int quality = ExportLimits::kDefaultQuality;
    // The size the show is laid out in, in page pixels (1 to kMaxSide each
    // way); 0 and 0: the applet element's own.
    int width = 0;
    int height = 0;
    // An HTML5 ad package's clickTag, an http: or https: address or "";
    // none: the first banner's link (DefaultClickTag).
    std::optional<std::string> clickTag;
    // When the package's show stops, in seconds from its start; 0: never.
    int stopAfterSeconds = 30;
};

// What an export of these settings will make, before it starts.
struct CExportPlan {
    int frames = 0;           // 1 for a still picture
    long long lengthMs = 0;   // the length the frames' delays add up to
    int width = 0, height = 0;  // of each frame, in pixels
};

// The format that a path's extension names (.gif, .webp, .mp4, .webm,
// .png, .zip; letter case ignored); PngFrames when `frames` is set, whatever the
// name. None for any other extension.
std::optional<EExportFormat> ExportFormatOfPath(const std::string& path, bool frames);
// The extension written for a format (".gif"...; "" for a folder of frames).
const char* ExportExtension(EExportFormat format);
// A format's name as the user sees it ("Animated GIF", ...).
const char* ExportFormatName(EExportFormat format);

// Why these settings cannot be used (a frame rate outside 1-60, a length
// outside its range, a scale other than 1 or 2, a loop count or quality out
// of range, a negative moment, a size outside 1 to 2048, a stop time
// outside 0 to 600 seconds, a clickTag that is no http(s) address), in one
// sentence; empty when they can.
std::string ExportSettingsProblem(const CExportSettings& settings);

// The frames and length of an export of this show.
CExportPlan PlanExport(const CShowRenderer& show, const CExportSettings& settings);

// Frame k shows the show's moment k * 1000 / fps ms (rounded down to a whole
// millisecond).
long long ExportFrameMoment(int k, int fps);
// The GIF's delays in hundredths of a second for `frames` frames at `fps`,
// adding up to the length rounded to a hundredth, the rounding spread so it
// never drifts: delay k = round((k + 1) * 100 / fps) - round(k * 100 / fps).
// Browsers show a delay under 2 hundredths as 10, so above 50 frames a
// second a frame that would get less than 2 is left out: its delay is 0 and
// its time goes to the frame kept before it (the total stays exact).
std::vector<int> GifDelays(int frames, int fps);
// The same for an export of lengthMs (its last frame cut short where the
// length ends before that frame would: frame k starts at k * 100 / fps
// hundredths, the last ends at the length rounded to a hundredth).
std::vector<int> GifDelaysFor(int frames, int fps, long long lengthMs);
// The length of an export: the seconds asked for, or one round of the show.
long long ExportLengthMs(const CShowRenderer& show, const CExportSettings& settings);

// Whether this machine can write the format now; when it cannot, the
// reason in a sentence and the Debian package that provides what is
// missing (MP4 and WebM need the `ffmpeg` program).
struct CExportAvailability {
    bool available = true;
    std::string reason;
    std::string package;
};
CExportAvailability ExportAvailability(EExportFormat format);

// Called after each frame is encoded, with the frames done and in all;
// returning false cancels the export.
using CExportProgress = std::function<bool(int done, int total)>;

struct CExportResult {
    bool ok = false;
    bool cancelled = false;
    // Why it failed, in a sentence that names the file; empty on success.
    std::string error;
    // The size of what was written (for frames, all of them together).
    std::uint64_t bytes = 0;
    int frames = 0;
    // For an ad package: its budget line (AdBudgetLine), and the warning
    // when it is over its budget (AdBudgetWarning; empty when it is not).
    std::string report;
    std::string warning;
};

// Writes one picture to `out` as PNG, at its size in pixels, whole or not
// at all (a file already there is replaced only by the complete picture).
CExportResult WritePicture(const QImage& picture, const std::string& out);

// The input with the settings' size in place of the applet's own.
CShowInput SizedShowInput(CShowInput input, const CExportSettings& settings);

// Writes the show to `out` (a file; for PngFrames a folder, made when it is
// not there, that receives frame-00000.png and on), laid out in the
// settings' size. An ad package is made from the widget's HTML instead
// (ExportAdPackage): asked for here, it fails. Nothing is left of a
// cancelled or failed export; a file already at `out` is replaced only by a
// complete export, atomically.
CExportResult ExportShow(const CShowInput& input, const CShowPictureLoader& pictures, const CExportSettings& settings,
                         const std::string& out, const CExportProgress& progress = {});
