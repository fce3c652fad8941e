#pragma once
// The encoders behind ExportShow, one per kind of file. Each renders the
// plan's frames from the show, streams them into its encoder and leaves
// nothing behind when it fails or is cancelled.

#include "export/showexport.h"

#include <string>

// How the GIF's palette is made (libimagequant's settings).
struct CGifTuning {
    int speed = 3;           // 1 (best) to 10 (fastest)
    int maxQuality = 90;     // fewer colours where they do as well
    float dithering = 0.0f;  // 0 (none) to 1 (full Floyd-Steinberg)
    int sampleFrames = 100;  // frames the palette is made from
};
CGifTuning GifTuningFor(int quality);
CExportResult WriteGifTuned(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                            const std::string& out, const CExportProgress& progress, const CGifTuning& tuning);

// A failed export with its reason.
inline CExportResult Failed(std::string error)
{
    CExportResult result;
    result.error = std::move(error);
    return result;
}
// Why the platform's writer failed, after ": "; "" when it did not say.
std::string FileErrorSuffix();

CExportResult WriteGif(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                       const std::string& out, const CExportProgress& progress);
CExportResult WriteWebP(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                        const std::string& out, const CExportProgress& progress);
// MP4 and WebM, by the ffmpeg program.
CExportResult WriteWithFfmpeg(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                              const std::string& out, const CExportProgress& progress);

// The ffmpeg program found on PATH; empty when there is none.
std::string FfmpegProgram();
