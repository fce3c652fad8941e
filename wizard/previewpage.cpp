#include "wizard/previewpage.h"

#include "applet/appletcodes.h"
#include "applet/applethtml.h"
#include "applet/supportfilecopy.h"
#include "platform/base/files.h"
#include "platform/base/pagecharset.h"
#include "show/showstill.h"

std::string WritePreviewPage(const CGlintraAppletParams& design, HMODULE32 resources, const std::string& tempFolder)
{
    CreatePrivateFolderPath(tempFolder);
    const std::string folder = WithTrailingSlash(tempFolder);
    CopySupportFilesOver(design, folder);
    // A preview exists to be seen: the script player goes with it whatever
    // the publishing setting says.
    CopyFileReplacing(design.m_strClassLocalPath + kPlayerScriptFile, folder + kPlayerScriptFile);

    const CAppletWords words = LoadAppletWords(resources);
    CAppletOptions options;
    options.player = true;
    options.still = true;
    options.words = &words;
    const CAppletBlock block = BuildAppletBlock(design, options, FindMissingPictures(design));
    // The picture for browsers without a player, as a page has it. A preview
    // without it still shows the show.
    const CShowInput input = ShowInputOf(block, folder);
    if (block.still)
        WriteStillPicture(input, {}, folder + block.still->name);
    const std::string page = folder + "preview.htm";
    std::string text = "<HTML>\r\n<HEAD>\r\n<TITLE>Preview</TITLE>\r\n";
    text += "<BODY>\r\n";
    text += FormatAppletHtml(block);
    text += "\r\n</BODY>\r\n";
    text += "</HTML>";
    MakeUtf8Page(text);
    return WriteFileAtomically(page, text) ? page : std::string();
}
