/*
 * Turns the host's pictures, decoded ahead of time, into Qt pixmaps and icons, and falls back to
 * the resource table when a number has none decoded. ImageOf wraps one decoded picture in a QImage
 * with its colors and resolution; HostPicture takes the last decoded entry, and HostIcon adds them
 * all.
 */
#include "host/output/hostpictures.h"

#include "platform/ui/modulepictures.h"
#include "resources/host/decodedpicture.h"
#include "resources/host/hostresources.h"

#include <QImage>

namespace {

// The image over the picture's data, which it never writes.
QImage ImageOf(const CDecodedPicture& picture)
{
    QImage image(picture.bits, picture.width, picture.height, picture.bytesPerLine, QImage::Format(picture.format));
    // A color table is set only when the picture lists colors.
    if (picture.colorCount > 0)
        image.setColorTable(QList<QRgb>(picture.colors, picture.colors + picture.colorCount));
    image.setDotsPerMeterX(picture.dotsPerMeterX);
    image.setDotsPerMeterY(picture.dotsPerMeterY);
    return image;
}

} // namespace

QPixmap HostPicture(UINT id)
{
    // As a module's picture: its largest.
    const std::vector<const CDecodedPicture*> decoded = HostDecodedPictures(id);
    return decoded.empty() ? ModulePicture(HostResources(), id) : QPixmap::fromImage(ImageOf(*decoded.back()));
}

QIcon HostIcon()
{
    const std::vector<const CDecodedPicture*> decoded = HostDecodedPictures(IDR_MAINFRAME);
    // With nothing decoded for the main frame, the icon is read from the resource table instead.
    if (decoded.empty())
        return ModuleIcon(HostResources(), IDR_MAINFRAME);
    QIcon icon;
    // Each decoded size becomes one pixmap of the icon, so Qt can pick among them by size.
    for (const CDecodedPicture* picture : decoded)
        icon.addPixmap(QPixmap::fromImage(ImageOf(*picture)));
    return icon;
}
