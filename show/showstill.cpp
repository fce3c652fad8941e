/*
 * Builds a renderer for the input, draws one banner at its rest moment at scale 1, encodes that
 * frame as PNG in memory and writes the bytes through an atomic file, so the target is replaced
 * whole or left as it was. A failure at either step comes back as a sentence naming the path.
 */
#include "show/showstill.h"

#include "platform/base/files.h"

#include <QBuffer>

QByteArray PngBytesOf(QImage picture)
{
    picture.setDevicePixelRatio(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        png.clear();
    return png;
}

QImage StillPictureOf(const CShowInput& input, const CShowPictureLoader& pictures, int banner)
{
    CShowRenderer show(input, pictures);
    QImage picture;
    show.Render(picture, show.RestMoment(banner));
    return picture;
}

std::string WriteStillPicture(const CShowInput& input, const CShowPictureLoader& pictures, const std::string& path)
{
    // Without a still setting in the input, banner 0 is the one pictured.
    const QByteArray png = PngBytesOf(StillPictureOf(input, pictures, input.still ? input.still->banner : 0));
    if (png.isEmpty())
        return "The picture of the banners for browsers without a player could not be made for " + path + ".";
    // The file error text is cleared first so that a reason read after a failure belongs to this
    // write and not to an earlier one.
    ClearLastFileError();
    CAtomicFile file;
    if (file.Open(path, true, CAtomicFile::ELinks::Replace) && file.Write(std::string_view(png.constData(), size_t(png.size()))) &&
        file.Commit())
        return {};
    const std::string reason = LastFileErrorText();
    return "The picture of the banners for browsers without a player could not be written to " + path +
           (reason.empty() ? std::string(".") : ": " + reason + ".");
}
