#include "applet/supportfilecopy.h"

#include "applet/appletcodes.h"
#include "platform/base/files.h"

BOOL CopyImageFile(std::string& field, const std::string& targetFolder,
                   std::unordered_map<std::string, std::string>& copied, SHORT overwrite, CExistingFiles* files)
{
    CExistingFiles ownFiles;
    CExistingFiles& known = files ? *files : ownFiles;
    if (field.empty())
        return TRUE;
    const std::string name = PathFileName(field);
    const std::string sourceFolder = PathFolderPrefix(field);
    if (overwrite != 0) {
        // Everything is copied over what is there; a picture that several
        // banners share is copied once in a run.
        if (copied.try_emplace(sourceFolder + name, targetFolder + name).second &&
            CopyFileReplacing(sourceFolder + name, targetFolder + name))
            known.Made(targetFolder + name);
        return TRUE;
    }
    // A picture this run has copied already goes to its copy: the file of
    // that name in the target is the copy itself, no clash to ask about.
    if (const auto done = copied.find(field); done != copied.end()) {
        field = done->second;
        return TRUE;
    }
    if (!known.IsPicture(field)) {
        field.clear();
        return TRUE;
    }
    if (sourceFolder == targetFolder)
        return TRUE;
    if (known.Exists(targetFolder + name))
        return FALSE;
    // The field follows only a copy that is really there: pointing it at a
    // failed copy would lose the image from the design at the next rebuild.
    if (CopyFileReplacing(field, targetFolder + name)) {
        copied.emplace(field, targetFolder + name);
        known.Made(targetFolder + name);
        field = targetFolder + name;
    }
    return TRUE;
}

void CopySupportFilesOver(const CGlintraAppletParams& params, const std::string& targetFolder)
{
    CopyFileReplacing(params.m_strClassLocalPath + kAppletClassFile, targetFolder + kAppletClassFile);
    std::unordered_map<std::string, std::string> copied;
    auto copyImage = [&](std::string field) { CopyImageFile(field, targetFolder, copied, 1); };
    copyImage(params.m_appBKImagePath);
    for (const CBannerBackground& background : params.m_aBackgrounds)
        copyImage(background.m_PgBKImg);
}

void CopySupportFiles(CGlintraAppletParams& params, const std::string& targetFolder, SHORT overwrite,
                      ICopyResourcesPrompt& prompt)
{
    if (overwrite != 0) {
        CopySupportFilesOver(params, targetFolder);
        return;
    }
    CopyFileReplacing(params.m_strClassLocalPath + kAppletClassFile, targetFolder + kAppletClassFile);

    std::unordered_map<std::string, std::string> copied;  // source -> its copy
    CExistingFiles files;
    auto copyImage = [&](std::string& field) {
        if (!CopyImageFile(field, targetFolder, copied, overwrite, &files))
            prompt.AddFile(&field);
    };
    copyImage(params.m_appBKImagePath);
    for (auto& background : params.m_aBackgrounds)
        copyImage(background.m_PgBKImg);

    if (prompt.GetReferenceCount() > 0)
        prompt.Run();
}
