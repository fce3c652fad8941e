#pragma once
// The pictures of a show (docs/banner-show.md, section 5): which paths are
// asked for, how a path names a file as a page in the picture folder would
// resolve it, and the default loader that reads only such local files.

#include "show/showdesign.h"
#include "show/showrenderer.h"

#include <QImage>

#include <map>
#include <optional>
#include <string>
#include <vector>

class CShowPictures {
public:
    // Every picture the design asks for, each distinct path once, from the
    // loader (the default one when it is empty). A picture that could not be
    // had, or has no pixels, counts as failed.
    CShowPictures(const CShowDesign& design, const CShowPictureLoader& loader, const std::string& pictureFolder);

    // The picture of a path; a null image when it failed or was not asked for.
    QImage Picture(const std::string& path) const;
    // How many pictures the show asks for.
    int Count() const { return int(m_pictures.size()); }

    // The local file a path of the show names when the page lies in folder
    // (ending in '/'): backslashes made '/', spaces made %20, the reference
    // resolved as a browser resolves it, and only a local file: address
    // taken, its %-escapes undone. None for anything else (http, https, a
    // remote host, no folder for a relative path).
    static std::optional<std::string> FileOf(const std::string& folder, const std::string& path);
    // The default loader's work: the picture of that file, when it is a
    // regular file that can be held (see kMaxPictureBytes/Pixels).
    static QImage Load(const std::string& folder, const std::string& path);

    // A picture larger than this, as a file or decoded, cannot be held and
    // counts as failed.
    static constexpr long long kMaxPictureBytes = 64LL << 20;
    static constexpr long long kMaxPicturePixels = 16LL << 20;

private:
    std::map<std::string, QImage> m_pictures;
};
