#include "applet/resourcelist.h"

#include "applet/appletcodes.h"
#include "platform/base/files.h"

namespace {

void AddPicture(const std::string& path, const std::string& webPath, const CMissingPictures& missing,
                CPageletConfigFile& config)
{
    if (path.empty() || missing.Contains(path))
        return;
    config.AddResource(PathFileName(path), PathFolderPrefix(path), webPath);
}

} // namespace

int BuildResourceList(const CGlintraAppletParams& design, const CMissingPictures& missing, CPageletConfigFile& config)
{
    config.RemoveAllResources();
    config.AddResource(kAppletClassFile, design.m_strClassLocalPath, design.m_ClassWebPath);
    AddPicture(design.m_appBKImagePath, design.m_appBKImageWebPath, missing, config);
    // Every banner takes part, enabled or not and whatever its fill: a page
    // may enable it later and needs its picture then.
    for (const CBannerBackground& background : design.m_aBackgrounds)
        AddPicture(background.m_PgBKImg, background.m_PgBKImgWebPath, missing, config);
    return config.GetResourceCount();
}
