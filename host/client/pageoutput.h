#pragma once
// The widget's HTML on its way out: the segments a pagelet supplies, the
// page New Page writes, the block Insert puts into a page, the resource
// file that makes the pagelet copy its support files, and pages read and
// written as 8-bit text with CR LF line ends.

#include "host/client/pagetext.h"
#include "host/client/publishoptions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CPagelet;

// The texts of the segments at the three positions the host knows; the
// last segment of a position wins, other positions are left out.
struct CHtmlSegmentTexts {
    std::string style;
    std::string script;
    std::string cursor;
};
CHtmlSegmentTexts GatherSegments(const CPagelet& pagelet, const CPublishOptions& options = {});
// The same in any output mode of GetHTMLBody.
CHtmlSegmentTexts GatherSegmentsInMode(const CPagelet& pagelet, short outputMode);

// A page's file name without its last extension: "a.b" for ".../a.b.htm".
std::string PageTitle(const std::string& pagePath);
// The file that makes the pagelet copy its support files beside the page:
// the page's folder, the page's title, ".respgt".
std::string ResourceConfigPath(const std::string& pagePath);
// The resource file to use for a page: ResourceConfigPath when nothing of
// that name is in the folder (it is deleted again, and a file the user has
// there must not go with it), else the first free "<title>-2.respgt",
// "<title>-3.respgt"... Never the name of one of the pagelet's support files,
// nor one that alsoTaken says is taken.
std::string FreeResourceConfigPath(const CPagelet& pagelet, const std::string& pagePath,
                                   const std::function<bool(const std::string& path)>& alsoTaken = {});

// The support file whose name is the page's file name, or "": copying it
// beside the page would replace the page (or the page the picture). With
// the player, its script is one of the support files.
std::string SupportFileNamedLikePage(const CPagelet& pagelet, const std::string& pagePath,
                                     const CPublishOptions& options = {});
// What the user is told then.
std::string PageNameClashMessage(const std::string& pagePath, const std::string& supportFile);

// The widget's web paths that its HTML leaves out because they are neither
// relative paths nor http: or https: addresses (IsSafeWebPath), in a
// message for the user; "" when there are none.
std::string LeftOutWebPathsMessage(const CPagelet& pagelet);

// The page New Page writes, byte for byte.
std::string ComposeNewPage(const std::string& pageletName, const CHtmlSegmentTexts& segments);
// The block Insert puts at the caret.
std::string InsertionBlock(const std::string& html);

// New Page after its dialog: the resource file written through the
// pagelet (copying the support files with overwrite 0) and deleted, then
// the page written as a whole. FALSE when the page could not be written;
// an old page of that name is then left as it was. Nothing is written when
// a support file is named like the page (SupportFileNamedLikePage).
// With the player, the page loads it; the caller copies it beside the page
// (CopyPlayerBeside) and tells the user when that fails.
bool WriteNewPage(CPagelet& pagelet, const std::string& pagePath, const CPublishOptions& options = {});
// The resource file of a page written with overwrite 1 and deleted; nothing
// when a support file is named like the page.
void CopySupportFilesBeside(CPagelet& pagelet, const std::string& pagePath, const CPublishOptions& options = {});

// A support file as the Support Files list shows it.
struct CSupportFile {
    std::string name;
    std::string localFolder;  // ends in '/'
    std::string webPath;
};
// The player's script: it lies where the class file lies and goes where the
// class file goes. None when the pagelet names no class file.
std::optional<CSupportFile> PlayerSupportFile(const CPagelet& pagelet);
// Copies the player's script into the page's folder, replacing one that is
// there, as the class file is. Empty when it is there; otherwise what went
// wrong, in a sentence for the user.
std::string CopyPlayerBeside(const CPagelet& pagelet, const std::string& pagePath);

