/*
 * Collects the pictures a show design names and loads each distinct path once, keeping failures as
 * null images so that Picture answers for every path it was asked for. The constructor gathers the
 * border picture (border type 4) and the pictures of banners with fill type 0. It loads each
 * through the given loader, or through Load when the loader is empty, and turns each success into
 * premultiplied ARGB at density 1. Load first maps the path to a local file with FileOf, then
 * reads and decodes it within kMaxPictureBytes and kMaxPicturePixels.
 */
#include "show/showpictures.h"

#include "platform/base/files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QUrl>

CShowPictures::CShowPictures(const CShowDesign& design, const CShowPictureLoader& loader,
                             const std::string& pictureFolder)
{
    std::vector<std::string> paths;
    if (design.m_nBorderType == 4 && !design.m_strBorderPicture.empty())
        paths.push_back(design.m_strBorderPicture);
    for (const CBannerDesign& b : design.m_banners) {
        if (b.fillType == 0 && !b.picturePath.empty())
            paths.push_back(b.picturePath);
    }
    for (const std::string& path : paths) {
        // A path named twice, such as one shared by the border and a banner, is loaded only the
        // first time.
        if (m_pictures.count(path))
            continue;
        QImage picture;
        try {
            picture = loader ? loader(path) : Load(pictureFolder, path);
        } catch (...) {
            picture = QImage();  // a loader that gave up: the picture failed
        }
        if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
            // Drawn one picture pixel to one page pixel, whatever the
            // loader said of its density.
            picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(1);
        } else {
            picture = QImage();
        }
        // Failed pictures are stored too, so Count includes them.
        m_pictures.emplace(path, std::move(picture));
    }
}

QImage CShowPictures::Picture(const std::string& path) const
{
    const auto found = m_pictures.find(path);
    return found == m_pictures.end() ? QImage() : found->second;
}

std::optional<std::string> CShowPictures::FileOf(const std::string& folder, const std::string& path)
{
    QString ref = QString::fromUtf8(path.data(), qsizetype(path.size()));
    ref.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ref.replace(QLatin1Char(' '), QLatin1String("%20"));
    const QUrl reference(ref, QUrl::TolerantMode);
    if (!reference.isValid())
        return std::nullopt;
    QUrl url = reference;
    if (reference.isRelative()) {
        if (folder.empty())
            return std::nullopt;
        // The folder is resolved as a file URL, so it must end in '/': with "/a/b/" and "c.png"
        // the result is /a/b/c.png, but with "/a/b" it would be /a/c.png.
        url = QUrl::fromLocalFile(QString::fromUtf8(folder.data(), qsizetype(folder.size()))).resolved(reference);
    }
    const QString host = url.host();
    if (url.scheme() != QLatin1String("file") || !(host.isEmpty() || host == QLatin1String("localhost")))
        return std::nullopt;
    const QString file = url.toLocalFile();
    if (file.isEmpty())
        return std::nullopt;
    return file.toStdString();
}

QImage CShowPictures::Load(const std::string& folder, const std::string& path)
{
    const std::optional<std::string> file = FileOf(folder, path);
    if (!file)
        return {};
    // Only a regular file (a pipe or a device would never end), and only as
    // much as a picture can be.
    const CUniqueFile in = OpenRegularFile(*file);
    if (!in)
        return {};
    QByteArray data;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
        data.append(buffer, qsizetype(n));
        // The limit is checked after each append, so at most one extra 64 KiB chunk is read before
        // giving up.
        if (data.size() > kMaxPictureBytes)
            return {};
    }
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    // The limit is given in MiB: 16 Mi pixels times 4 bytes, shifted right by 20, is 64.
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 >> 20));
    const QSize size = reader.size();
    // A size the header does not tell comes back invalid, and the check after decoding covers that
    // case.
    if (size.isValid() && (long long)size.width() * size.height() > kMaxPicturePixels)
        return {};
    // Of an animated picture, the first frame.
    QImage picture = reader.read();
    if (picture.isNull() || (long long)picture.width() * picture.height() > kMaxPicturePixels)
        return {};
    return picture;
}
