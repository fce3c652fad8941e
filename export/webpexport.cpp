// Animated WebP by libwebp's animation encoder: each frame given at its
// moment to the millisecond, lossy at the quality asked for, lossless
// where that comes out smaller (flat banners often do), frames that change
// nothing merged by the encoder.
#include "export/exportencoders.h"

#include "platform/base/files.h"

#include <QImage>

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>

namespace {

struct CEncoderDeleter {
    void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

struct CPicture {
    WebPPicture picture;
    CPicture() { WebPPictureInit(&picture); }
    ~CPicture() { WebPPictureFree(&picture); }
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;
};

struct CData {
    WebPData data;
    CData() { WebPDataInit(&data); }
    ~CData() { WebPDataClear(&data); }
    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;
};

} // namespace

CExportResult WriteWebP(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                        const std::string& out, const CExportProgress& progress)
{
    // The target is looked at before the work: a folder or a device there
    // is refused now, not after the last frame.
    {
        CAtomicFile probe;
        ClearLastFileError();
        if (!probe.Open(out, false))
            return Failed("cannot write " + out + FileErrorSuffix());
    }
    WebPAnimEncoderOptions options;
    WebPConfig config;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config))
        return Failed("could not start the WebP encoder for " + out);
    options.anim_params.loop_count = settings.loops;
    options.allow_mixed = 1;
    config.quality = float(settings.quality);
    config.method = 4;
    config.lossless = 0;
    std::unique_ptr<WebPAnimEncoder, CEncoderDeleter> encoder(WebPAnimEncoderNew(plan.width, plan.height, &options));
    if (!encoder)
        return Failed("could not start the WebP encoder for " + out);

    QImage frame;
    for (int k = 0; k < plan.frames; ++k) {
        const long long moment = ExportFrameMoment(k, settings.fps);
        show.Render(frame, moment, settings.scale);
        if (frame.width() != plan.width || frame.height() != plan.height)
            return Failed("could not draw the frames of " + out);
        CPicture picture;
        picture.picture.use_argb = 1;
        picture.picture.width = frame.width();
        picture.picture.height = frame.height();
        // RGB32 is B, G, R, 255 in memory.
        if (!WebPPictureImportBGRX(&picture.picture, frame.constBits(), int(frame.bytesPerLine())) ||
            !WebPAnimEncoderAdd(encoder.get(), &picture.picture, int(moment), &config))
            return Failed("the WebP encoder failed on " + out + ": " + WebPAnimEncoderGetError(encoder.get()));
        if (progress && !progress(k + 1, plan.frames)) {
            CExportResult cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
    }
    CData data;
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, int(plan.lengthMs), nullptr) ||
        !WebPAnimEncoderAssemble(encoder.get(), &data.data))
        return Failed("the WebP encoder failed on " + out + ": " + WebPAnimEncoderGetError(encoder.get()));
    ClearLastFileError();
    if (!WriteFileAtomically(out, std::string_view(reinterpret_cast<const char*>(data.data.bytes), data.data.size)))
        return Failed("cannot write " + out + FileErrorSuffix());
    CExportResult result;
    result.ok = true;
    result.frames = plan.frames;
    result.bytes = data.data.size;
    return result;
}
