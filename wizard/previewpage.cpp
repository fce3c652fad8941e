#include "wizard/previewpage.h"

#include "applet/appletcodes.h"
#include "applet/applethtml.h"
#include "applet/supportfilecopy.h"
#include "platform/base/files.h"
#include "platform/base/pagecharset.h"

std::string WritePreviewPage(const CGlintraAppletParams& design, HMODULE32 resources, const std::string& tempFolder)
{
    CreateFolderPath(tempFolder);
    const std::string folder = WithTrailingSlash(tempFolder);
    CopySupportFilesOver(design, folder);
    // A preview exists to be seen: the script player goes with it whatever
    // the publishing setting says.
    CopyFileReplacing(design.m_strClassLocalPath + kPlayerScriptFile, folder + kPlayerScriptFile);

    const CAppletWords words = LoadAppletWords(resources);
    CAppletOptions options;
    options.player = true;
    options.words = &words;
    const std::string page = folder + "preview.htm";
    std::string text = "<HTML>\r\n<HEAD>\r\n<TITLE>Preview</TITLE>\r\n";
    text += "<BODY>\r\n";
    text += MakeAppletHtml(design, options, FindMissingPictures(design));
    text += "\r\n</BODY>\r\n";
    text += "</HTML>";
    MakeUtf8Page(text);
    return WriteFileAtomically(page, text) ? page : std::string();
}
