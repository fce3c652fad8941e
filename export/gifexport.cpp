// Animated GIF: one palette for the whole show, made by libimagequant from
// a sample of its frames; each frame after the first stores only the
// rectangle where the picture changed, with the pixels that stayed the same
// transparent, over the frame before (disposal: keep). giflib writes the
// file, streamed into a temporary beside the target.
#include "export/exportencoders.h"

#include "platform/base/files.h"

#include <QImage>

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct CGifSink {
    CAtomicFile file;
    bool failed = false;
    std::uint64_t bytes = 0;
};

int WriteToSink(GifFileType* gif, const GifByteType* data, int length)
{
    auto* sink = static_cast<CGifSink*>(gif->UserData);
    if (sink->failed || !sink->file.Write(std::string_view(reinterpret_cast<const char*>(data), size_t(length)))) {
        sink->failed = true;
        return 0;
    }
    sink->bytes += std::uint64_t(length);
    return length;
}

struct CLiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_histogram* p) const { liq_histogram_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
template <class T> using CLiq = std::unique_ptr<T, CLiqDeleter>;

// RGB32 (0xffRRGGBB) as libimagequant's RGBA bytes.
void ToRgba(const QImage& frame, std::vector<liq_color>& rgba)
{
    const int w = frame.width(), h = frame.height();
    rgba.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        liq_color* to = rgba.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            to[x] = {std::uint8_t(qRed(line[x])), std::uint8_t(qGreen(line[x])), std::uint8_t(qBlue(line[x])), 255};
    }
}

// One frame, written once the frames after it that look the same have
// added their time to its delay.
struct CPendingFrame {
    bool valid = false;
    int left = 0, top = 0, width = 0, height = 0;
    bool transparent = false;
    int delay = 0;
    std::vector<GifByteType> indices;
};

} // namespace

CGifTuning GifTuningFor(int quality)
{
    CGifTuning tuning;
    tuning.speed = quality >= 90 ? 1 : quality >= 70 ? 3 : quality >= 40 ? 5 : 8;
    // Measured on the shipped templates (bench/export_bench): a palette
    // from up to 100 frames at full quality is smaller and closer to the
    // show than ffmpeg's two-pass palette, and made in less time; 400 frames
    // gain a little closeness on a few templates at twice the time.
    // Dithering made every template's GIF larger, farther from its frames
    // (SSIM) and slower: its noise changes from frame to frame, so less of
    // each frame stays transparent. The 255 colours carry the gradients; at
    // 90 and above the remap dithers lightly (0.3, with the quantiser's map
    // of edges, which keeps flat text and fills clean) for the smoothest
    // gradients, at the cost of size. Full Floyd-Steinberg breaks up even
    // the unchanged areas.
    tuning.maxQuality = std::clamp(quality + 20, 10, 100);
    tuning.dithering = quality >= 90 ? 0.3f : 0.0f;
    tuning.sampleFrames = 100;
    return tuning;
}

CExportResult WriteGif(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                       const std::string& out, const CExportProgress& progress)
{
    return WriteGifTuned(show, settings, plan, out, progress, GifTuningFor(settings.quality));
}

CExportResult WriteGifTuned(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                            const std::string& out, const CExportProgress& progress, const CGifTuning& tuning)
{
    CExportResult result;
    const std::vector<int> delays = GifDelaysFor(plan.frames, settings.fps, plan.lengthMs);
    std::vector<int> kept;
    for (int k = 0; k < plan.frames; ++k) {
        if (delays[size_t(k)] > 0 || k == 0)
            kept.push_back(k);
    }

    QImage frame;
    std::vector<liq_color> rgba;
    const auto render = [&](int k) {
        show.Render(frame, ExportFrameMoment(k, settings.fps), settings.scale);
        ToRgba(frame, rgba);
    };

    // The palette, from frames spread evenly over the show.
    CLiq<liq_attr> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), 255);  // the 256th is the transparent one
    liq_set_speed(attr.get(), tuning.speed);
    liq_set_quality(attr.get(), 0, tuning.maxQuality);
    CLiq<liq_histogram> histogram(liq_histogram_create(attr.get()));
    // The frames are sampled without the quantiser's map of edges and noise
    // (it costs a third of the export and, measured on the templates, changes
    // neither the size nor the closeness to the show); the palette itself is
    // still made at the chosen speed.
    CLiq<liq_attr> sampling(liq_attr_copy(attr.get()));
    liq_set_speed(sampling.get(), 8);
    const int samples = std::min<int>(int(kept.size()), std::max(1, tuning.sampleFrames));
    int width = 0, height = 0;
    for (int i = 0; i < samples; ++i) {
        // No frame is written yet, but a Cancel is heard while the palette
        // is gathered.
        if (progress && !progress(0, plan.frames)) {
            CExportResult cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
        render(kept[size_t((long long)i * (long long)kept.size() / samples)]);
        width = frame.width();
        height = frame.height();
        CLiq<liq_image> image(liq_image_create_rgba(sampling.get(), rgba.data(), width, height, 0));
        if (!image || liq_histogram_add_image(histogram.get(), sampling.get(), image.get()) != LIQ_OK)
            return Failed("could not make the palette for " + out);
    }
    liq_result* quantized = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &quantized) != LIQ_OK || !quantized)
        return Failed("could not make the palette for " + out);
    CLiq<liq_result> palette(quantized);
    liq_set_dithering_level(palette.get(), tuning.dithering);
    // The palette as it was made: remapping may refine the colours for each
    // picture, and every frame here shares the first.
    std::vector<GifColorType> colours;
    {
        const liq_palette* p = liq_get_palette(palette.get());
        for (unsigned i = 0; i < p->count; ++i)
            colours.push_back({p->entries[i].r, p->entries[i].g, p->entries[i].b});
    }
    const int transparentIndex = int(colours.size());
    int bits = 1;
    while ((1 << bits) < transparentIndex + 1)
        ++bits;
    colours.resize(size_t(1) << bits, GifColorType{0, 0, 0});

    auto sink = std::make_unique<CGifSink>();
    ClearLastFileError();
    if (!sink->file.Open(out))
        return Failed("cannot write " + out + FileErrorSuffix());
    int error = 0;
    GifFileType* gif = EGifOpen(sink.get(), WriteToSink, &error);
    if (!gif)
        return Failed("could not start the GIF " + out);
    const auto close = [&] {
        int closeError = 0;
        const bool ok = EGifCloseFile(gif, &closeError) == GIF_OK;
        gif = nullptr;
        return ok;
    };
    const auto failWriting = [&] {
        if (gif)
            close();
        const std::string reason = sink->failed ? FileErrorSuffix() : std::string(": the GIF encoder failed");
        sink->file.Abandon();
        return Failed("cannot write " + out + reason);
    };

    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    const bool screen = map && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!screen)
        return failWriting();
    if (settings.loops != 1) {
        // NETSCAPE2.0: how often the animation repeats after its first play.
        static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const int repeats = settings.loops == 0 ? 0 : settings.loops - 1;
        const GifByteType count[] = {1, GifByteType(repeats & 0xff), GifByteType((repeats >> 8) & 0xff)};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif, sizeof netscape, netscape) != GIF_OK ||
            EGifPutExtensionBlock(gif, sizeof count, count) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK)
            return failWriting();
    }

    CPendingFrame pending;
    int written = 0;
    const auto flush = [&] {
        if (!pending.valid)
            return true;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = std::min(pending.delay, 65535);
        control.TransparentColor = pending.transparent ? transparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
            EGifPutImageDesc(gif, pending.left, pending.top, pending.width, pending.height, false, nullptr) != GIF_OK)
            return false;
        for (int y = 0; y < pending.height; ++y) {
            if (EGifPutLine(gif, pending.indices.data() + size_t(y) * size_t(pending.width), pending.width) != GIF_OK)
                return false;
        }
        pending.valid = false;
        ++written;
        return true;
    };

    std::vector<liq_color> shown;  // what each pixel of the picture shows now
    std::vector<unsigned char*> rows;
    std::vector<GifByteType> remapped;
    for (int k = 0; k < plan.frames; ++k) {
        if (k == 0 || delays[size_t(k)] > 0) {
            render(k);
            if (frame.width() != width || frame.height() != height)
                return failWriting();
            // The rectangle that changed.
            int left = 0, top = 0, right = width - 1, bottom = height - 1;
            const bool first = shown.empty();
            if (!first) {
                left = width, top = height, right = -1, bottom = -1;
                for (int y = 0; y < height; ++y) {
                    const liq_color* now = rgba.data() + size_t(y) * size_t(width);
                    const liq_color* was = shown.data() + size_t(y) * size_t(width);
                    if (std::memcmp(now, was, sizeof(liq_color) * size_t(width)) == 0)
                        continue;
                    int x0 = 0, x1 = width - 1;
                    while (std::memcmp(&now[x0], &was[x0], sizeof(liq_color)) == 0)
                        ++x0;
                    while (std::memcmp(&now[x1], &was[x1], sizeof(liq_color)) == 0)
                        --x1;
                    left = std::min(left, x0);
                    right = std::max(right, x1);
                    top = std::min(top, y);
                    bottom = y;
                }
            }
            if (right < 0) {
                // Nothing changed: the frame before shows longer.
                pending.delay += delays[size_t(k)];
            } else {
                const int w = right - left + 1, h = bottom - top + 1;
                rows.resize(size_t(h));
                for (int y = 0; y < h; ++y)
                    rows[size_t(y)] = reinterpret_cast<unsigned char*>(rgba.data() + size_t(top + y) * size_t(width) + left);
                CLiq<liq_image> image(liq_image_create_rgba_rows(attr.get(), reinterpret_cast<void**>(rows.data()), w, h, 0));
                remapped.resize(size_t(w) * size_t(h));
                if (!image || liq_write_remapped_image(palette.get(), image.get(), remapped.data(), remapped.size()) != LIQ_OK)
                    return failWriting();
                if (!flush())
                    return failWriting();
                pending.valid = true;
                pending.left = left;
                pending.top = top;
                pending.width = w;
                pending.height = h;
                pending.delay = delays[size_t(k)];
                pending.transparent = !first;
                pending.indices.swap(remapped);
                if (first) {
                    shown = rgba;
                } else {
                    for (int y = 0; y < h; ++y) {
                        liq_color* was = shown.data() + size_t(top + y) * size_t(width) + left;
                        const liq_color* now = rgba.data() + size_t(top + y) * size_t(width) + left;
                        GifByteType* index = pending.indices.data() + size_t(y) * size_t(w);
                        for (int x = 0; x < w; ++x) {
                            if (std::memcmp(&now[x], &was[x], sizeof(liq_color)) == 0)
                                index[x] = GifByteType(transparentIndex);
                            else
                                was[x] = now[x];
                        }
                    }
                }
            }
        }
        if (progress && !progress(k + 1, plan.frames)) {
            close();
            sink->file.Abandon();
            CExportResult cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
    }
    if (!flush() || !close() || sink->failed)
        return failWriting();
    ClearLastFileError();
    if (!sink->file.Commit())
        return Failed("cannot write " + out + FileErrorSuffix());
    result.ok = true;
    result.frames = written;
    result.bytes = sink->bytes;
    return result;
}
