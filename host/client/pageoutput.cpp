/*
 * Builds the widget's HTML output and the files that go beside a page. Segments are gathered from
 * the pagelet per position and composed into a whole page or an insertion block. A resource file
 * written through the pagelet makes it copy its support files into the page's folder. The helpers
 * guard that step against name clashes: FreeResourceConfigPath picks a resource file name that
 * touches nothing already there, and SupportFileNamedLikePage stops a write that would copy a
 * support file over the page. The player script is located and copied separately, because it takes
 * the class file's folders.
 */
#include "host/client/pageoutput.h"

#include "host/client/pagelet.h"
#include "host/client/resourcefilejournal.h"
#include "interface/pageletinterface.h"
#include "platform/base/codepage.h"
#include "platform/base/displaytext.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "platform/base/pagecharset.h"
#include "platform/base/webpath.h"

CHtmlSegmentTexts GatherSegments(const CPagelet& pagelet, const CPublishOptions& options)
{
    // The output mode is derived from the publish options by PublishedOutputMode.
    return GatherSegmentsInMode(pagelet, PublishedOutputMode(options));
}

CHtmlSegmentTexts GatherSegmentsInMode(const CPagelet& pagelet, short mode)
{
    CHtmlSegmentTexts texts;
    const short count = pagelet.GetHTMLSegmentNumber();
    for (short i = 0; i < count; ++i) {
        // The body is fetched only for the three known positions. A later segment at the same
        // position replaces an earlier one.
        const std::string position = pagelet.GetHTMLPosition(i);
        // Pages and the clipboard take UTF-8: text of an older widget that
        // is not is read as the Windows-1252 it was written in.
        if (position == kPositionStyle)
            texts.style = Utf8WithWindows1252Bytes(pagelet.GetHTMLBody(i, mode));
        else if (position == kPositionScript)
            texts.script = Utf8WithWindows1252Bytes(pagelet.GetHTMLBody(i, mode));
        else if (position == kPositionCursor)
            texts.cursor = Utf8WithWindows1252Bytes(pagelet.GetHTMLBody(i, mode));
    }
    return texts;
}

std::string PageTitle(const std::string& pagePath)
{
    const std::string name = PathFileName(pagePath);
    const size_t dot = name.rfind('.');
    // The cut is at the last dot: "a.b.htm" gives "a.b", "page" stays "page", and ".htm" gives "".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ResourceConfigPath(const std::string& pagePath)
{
    return PathFolder(pagePath) + "/" + PageTitle(pagePath) + ".respgt";
}

std::string FreeResourceConfigPath(const CPagelet& pagelet, const std::string& pagePath,
                                   const std::function<bool(const std::string& path)>& alsoTaken)
{
    const std::string folder = PathFolder(pagePath) + "/";
    const std::string title = PageTitle(pagePath);
    // The lambda is tried once per candidate name and asks the pagelet for its support file names
    // each time.
    const auto free = [&](const std::string& name) {
        // The pagelet copies the support files beside the resource file:
        // a support file of this name would be written and then deleted.
        for (short i = 0; i < pagelet.GetResourceNumber(); ++i) {
            if (pagelet.GetResourceName(i) == name)
                return false;
        }
        // alsoTaken is consulted only when one was given.
        return !PathIsTaken(folder + name) && !(alsoTaken && alsoTaken(folder + name));
    };
    std::string name = title + ".respgt";
    // For "index.htm" the candidates are index.respgt, then index-2.respgt, index-3.respgt and so
    // on. The loop ends only when a name is free.
    for (int n = 2; !free(name); ++n)
        name = title + "-" + FormatInt(n) + ".respgt";
    return folder + name;
}

std::string SupportFileNamedLikePage(const CPagelet& pagelet, const std::string& pagePath,
                                     const CPublishOptions& options)
{
    const std::string page = PathFileName(pagePath);
    // The player script counts as a support file only when the options carry the player.
    if (options.withPlayer && page == kPlayerScriptFile)
        return page;
    for (short i = 0; i < pagelet.GetResourceNumber(); ++i) {
        // The comparison is exact and case-sensitive.
        if (pagelet.GetResourceName(i) == page)
            return page;
    }
    return {};
}

std::string PageNameClashMessage(const std::string& pagePath, const std::string& supportFile)
{
    return "The page " + DisplayText(pagePath, 1000) + " is not written: the banner's support file " +
           DisplayText(supportFile) +
           " has the same name and would be copied into its place. Choose another name for the page.";
}

std::string LeftOutWebPathsMessage(const CPagelet& pagelet)
{
    // A message names a few and counts the rest; a path shared by several
    // support files is named once.
    constexpr size_t kNamed = 5;
    std::vector<std::string> paths;
    std::vector<std::string> names;
    const short count = pagelet.GetResourceNumber();
    for (short i = 0; i < count; ++i) {
        const std::string webPath = pagelet.GetResourceWebPath(i);
        // Support files whose web path passes IsSafeWebPath are not mentioned.
        if (IsSafeWebPath(webPath))
            continue;
        bool named = false;
        for (const std::string& path : paths)
            named = named || path == webPath;
        if (!named) {
            paths.push_back(webPath);
            names.push_back(pagelet.GetResourceName(i));
        }
    }
    if (paths.empty())
        return {};
    std::string message = paths.size() == 1 ? "The widget's web path " : "The widget's web paths ";
    // At most five paths are named. With seven, five are named and " and 2 more" follows.
    for (size_t i = 0; i < paths.size() && i < kNamed; ++i) {
        if (i > 0)
            message += ", ";
        message += "\"" + DisplayText(paths[i], 60) + "\" (for " + DisplayText(names[i]) + ")";
    }
    if (paths.size() > kNamed)
        message += " and " + FormatInt((long long)(paths.size() - kNamed)) + " more";
    // Verb and noun follow the count of distinct paths: one path takes "is", several take "are".
    message += paths.size() == 1 ? " is" : " are";
    message += paths.size() == 1 ? " neither a path on the site nor an http: or https: address, so the HTML leaves it"
                                 : " neither paths on the site nor http: or https: addresses, so the HTML leaves them";
    message += " out and looks for the files beside the page. Put the files there, or give a web path such as "
               "images/ or https://example.com/images/ in the wizard.";
    return message;
}

std::string ComposeNewPage(const std::string& pageletName, const CHtmlSegmentTexts& segments)
{
    // Every line ends in CR LF. The title, style and script go in the head, and the cursor segment
    // goes in the body.
    std::string page = "<HTML>\r\n<HEAD>\r\n<TITLE>";
    page += pageletName;
    page += "</TITLE>\r\n";
    page += segments.style;
    page += "\r\n";
    page += segments.script;
    page += "\r\n</HEAD>\r\n";
    page += "<BODY>\r\n";
    page += segments.cursor;
    page += "\r\n</BODY>\r\n";
    page += "</HTML>";
    // MakeUtf8Page runs only once the whole page is built.
    MakeUtf8Page(page);
    return page;
}

std::string InsertionBlock(const std::string& html)
{
    // The html is wrapped between two fixed comment lines, each followed by CR LF, so the inserted
    // block can be found in the page.
    return "<!--Insert By Norvane Glintra-->\r\n" + html + "\r\n<!--End of Glintra-->\r\n";
}

bool WriteNewPage(CPagelet& pagelet, const std::string& pagePath, const CPublishOptions& options)
{
    // The clash is checked before anything is written, so a clash leaves the folder untouched.
    if (!SupportFileNamedLikePage(pagelet, pagePath, options).empty())
        return false;
    {
        // The braces end the claim before the page is composed and written.
        CResourceFileClaim resources(pagelet, pagePath);
        // Writing points the design at the copied support files, so the segments are gathered only
        // after this, and their paths refer to the copies.
        pagelet.WriteConfigFile(resources.Path());
        resources.Written();
    }
    const std::string page = ComposeNewPage(pagelet.m_strPageletName, GatherSegments(pagelet, options));
    return WritePageText(pagePath, page);
}

void CopySupportFilesBeside(CPagelet& pagelet, const std::string& pagePath, const CPublishOptions& options)
{
    if (!SupportFileNamedLikePage(pagelet, pagePath, options).empty())
        return;
    CResourceFileClaim resources(pagelet, pagePath);
    // Unlike WriteNewPage, this passes overwrite 1, so support files already in the folder are
    // replaced.
    pagelet.WriteConfigFileEx(resources.Path(), 1);
    resources.Written();
}

std::optional<CSupportFile> PlayerSupportFile(const CPagelet& pagelet)
{
    for (short i = 0; i < pagelet.GetResourceNumber(); ++i) {
        // The first support file named as the applet's class file decides the result. The script
        // takes its local folder, given a trailing slash, and its web path.
        if (pagelet.GetResourceName(i) == kAppletClassFile)
            return CSupportFile{kPlayerScriptFile, WithTrailingSlash(pagelet.GetResourceLocalPath(i)),
                                pagelet.GetResourceWebPath(i)};
    }
    return std::nullopt;
}

std::string CopyPlayerBeside(const CPagelet& pagelet, const std::string& pagePath)
{
    // The target folder gets a trailing slash, so the script's name can be appended to it
    // directly.
    const std::string target = WithTrailingSlash(PathFolder(pagePath)) + kPlayerScriptFile;
    const std::optional<CSupportFile> player = PlayerSupportFile(pagelet);
    if (!player)
        return "The banner player " + target + " could not be copied: the widget names no applet class file.";
    // The local folder ends in '/', so the name is appended directly.
    const std::string source = player->localFolder + player->name;
    if (!CopyFileReplacing(source, target))
        return "The banner player could not be copied from " + source + " to " + target +
               ", so browsers without Java will not play the banners on this page.";
    // An empty result means the copy succeeded.
    return {};
}
