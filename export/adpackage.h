#pragma once
// The HTML5 ad package: one zip that an ad server takes as a rich-media
// ad. At its root it holds index.html (the widget's block with the script
// player, the ad's size and its clickTag), glntfx.js, the pictures the block
// names and the backup image, a still picture of the show that ad servers
// show where the ad cannot play (the file the block's still picture names).
// The zip is made in memory, so its size is known before anything is
// written, and then replaces the file whole.
//
// The budget of an ad is counted in KB of 1024 bytes, against the standard
// size's budget of the initial load (model/adsizes.h).

#include "export/showexport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A file on disk that the block may name, by the name it has in the block.
struct CAdPackageFile {
    std::string name;
    std::string path;
};

// What a package is made of: the widget's block as the pagelet gives it
// beside a file with the player (kOutputBesideFileWithPlayer), its pictures
// and the player named without a folder; the segments of the other
// positions (style, script), which go into the page's head; and the support
// files the block may name, among them the script player glntfx.js.
struct CAdPackageSource {
    std::string block;
    std::string style;
    std::string script;
    std::vector<CAdPackageFile> files;
};

namespace AdPackageLimits {
// Ad servers take at most this many files in one package.
inline constexpr int kMaxFiles = 40;
inline constexpr int kDefaultStopAfterSeconds = 30;
inline constexpr int kMaxStopAfterSeconds = 600;
} // namespace AdPackageLimits

// The backup image's name when the block names no still picture of its own
// (<img data-glntfx-still> inside the applet element; with one, the backup
// image is that file, showing that banner at rest).
inline constexpr const char* kAdBackupImage = "backup.png";
inline constexpr const char* kAdIndexPage = "index.html";

// The clickTag a package gets by default: the first banner's link
// (PgURL-0) when it is an http: or https: address, else "".
std::string DefaultClickTag(std::string_view block);
// Why the text cannot be a clickTag (anything but an http: or https:
// address, or nothing), in one sentence; empty when it can.
std::string ClickTagProblem(std::string_view clickTag);

// The text as a JavaScript string literal in double quotes that stays one
// string inside a <script> element of an HTML page: quotes, backslashes,
// control characters, '<' and '>' (so no "</script" or "<!--" can close
// or change the element), U+2028, U+2029 and every other character beyond
// ASCII are escapes (bytes that are no UTF-8 become U+FFFD).
std::string JsStringLiteral(std::string_view text);

// The block with <param name="StopAfter" value="ms"> as the first param of
// its applet element (the first of two params of one name counts, so it
// overrides the design's own). None when the block has no applet element.
std::optional<std::string> WithStopAfter(std::string_view block, long long ms);
// The block with its applet element's width and height attributes set, and
// those of the still picture inside it. None when the block has no applet
// element.
std::optional<std::string> WithAppletSize(std::string_view block, int width, int height);

// The page of the package, byte for byte (LF line ends).
std::string AdIndexPage(const CAdPackageSource& source, const std::string& block, const std::string& clickTag,
                        int width, int height);

// A file in the zip: its size and its size as stored (deflated or not).
struct CAdPackageEntry {
    std::string name;
    std::uint64_t bytes = 0;
    std::uint64_t storedBytes = 0;
};

// The budget report of a package.
struct CAdBudget {
    std::uint64_t packageBytes = 0;
    // What a browser loads first: the stored (compressed) sizes of every
    // file of the package added up (index.html, glntfx.js, the pictures and
    // the backup image; the page's fallback image is loaded with the page).
    std::uint64_t initialLoadBytes = 0;
    int width = 0;
    int height = 0;
    bool standardSize = false;
    // The standard size's budget of the initial load in KB; 0: none.
    int budgetKB = 0;

    bool Over() const { return budgetKB > 0 && initialLoadBytes > std::uint64_t(budgetKB) * 1024; }
};
CAdBudget AdBudgetOf(std::uint64_t packageBytes, std::uint64_t initialLoadBytes, int width, int height);
// Bytes in KB of 1024 to a tenth, rounded up (so a size over a budget never
// reads as the budget itself): "36.0 KB".
std::string AdKBText(std::uint64_t bytes);
// "ad.zip: 38.2 KB, initial load 36.0 KB of the 150 KB budget for 300 × 250",
// or with "; 300 × 600 has no budget" / "; 123 × 45 is no standard ad size,
// so it has no budget" in place of the budget.
std::string AdBudgetLine(const std::string& name, const CAdBudget& budget);
// "ad.zip: the initial load of 160.2 KB is over the 150 KB budget for
// 300 × 250"; empty when it is within the budget or there is none.
std::string AdBudgetWarning(const std::string& name, const CAdBudget& budget);

// A package made in memory.
struct CAdPackage {
    bool ok = false;
    std::string error;  // why it could not be made, in one sentence
    std::string zip;    // the bytes of the file
    std::vector<CAdPackageEntry> entries;  // in the zip's order
    CAdBudget budget;
};

// The package of the source with the settings' clickTag, stop time and
// size (none: the applet's own).
CAdPackage MakeAdPackage(const CAdPackageSource& source, const CExportSettings& settings);

// The package made and written to `out`, replacing a file there only when
// it is complete; nothing is left of a failed one. The result's bytes are
// the zip's; `made` receives the package (its budget) when given.
CExportResult ExportAdPackage(const CAdPackageSource& source, const CExportSettings& settings, const std::string& out,
                              CAdPackage* made = nullptr);
