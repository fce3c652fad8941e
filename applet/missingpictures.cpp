#include "applet/missingpictures.h"

#include "applet/existingfiles.h"

namespace {

// The border picture and every banner's (enabled or not and whatever its
// fill: a page may enable it later and needs its picture then).
template <class Design, class Visit>
void ForEachPicture(Design& design, Visit visit)
{
    visit(design.m_appBKImagePath);
    for (auto& background : design.m_aBackgrounds)
        visit(background.m_PgBKImg);
}

} // namespace

CMissingPictures FindMissingPictures(const CGlintraAppletParams& design)
{
    CMissingPictures missing;
    CExistingFiles files;
    ForEachPicture(design, [&](const std::string& path) {
        if (!path.empty() && !files.IsPicture(path))
            missing.Add(path);
    });
    return missing;
}

void DropMissingPictures(CGlintraAppletParams& design, const CMissingPictures& missing)
{
    if (missing.Empty())
        return;
    ForEachPicture(design, [&](std::string& path) {
        if (missing.Contains(path))
            path.clear();
    });
}
