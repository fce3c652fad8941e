#pragma once
// What a player of the banner show reads: the applet's size and the
// name/value pairs of its <param> elements, as a browser hands them over
// (docs/banner-show.md, section 2), and where the pictures they name are
// looked for.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CAppletBlock;

// The still picture a block asks for in place of the show where no player
// runs: the first <img data-glntfx-still> inside the applet element.
struct CShowStill {
    std::string source;  // its src, as written (decoded)
    int banner = 0;      // the banner, from 0, whose text at rest it shows
};

struct CShowInput {
    // The applet element's width and height attributes, as numbers.
    int width = 0;
    int height = 0;
    // In the block's order; names as written (the player matches them
    // without regard to case, the first of two counting), values decoded.
    std::vector<std::pair<std::string, std::string>> params;
    // The local folder (ending in '/') that a picture's relative path is
    // resolved against, as a page's address is; empty: no picture is found.
    std::string pictureFolder;
    std::optional<CShowStill> still;
};

// The input of a block the block generator made (applet/appletblock.h):
// nothing is parsed.
CShowInput ShowInputOf(const CAppletBlock& block, std::string pictureFolder = {});

// The input of the first applet element of class glntfx.class in an HTML
// text (what GetHTMLBody returns, or a page), read as a browser reads it:
// attribute values with their character references decoded, a <param>
// without a value attribute left out. None when there is no such element.
std::optional<CShowInput> ShowInputFromHtml(std::string_view html, std::string pictureFolder = {});
