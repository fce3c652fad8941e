#pragma once
// What the applet block of a design says, before it is HTML: the
// paragraph's alignment, the applet element's attributes and its parameters
// in order, and where the script player is loaded from. A pure function of a
// design and a few plain options, so that everything that shows the design
// (the HTML writer, the show's own renderer, the preview) reads one list.
// The list can also be handed on entry by entry as it is made, so that a
// large design's block is written without a second copy of it in memory.

#include "applet/missingpictures.h"
#include "model/glintraappletparams.h"
#include "platform/base/types.h"
#include "platform/resources/moduleresources.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words of the block that come from the string table: the alignment of
// the paragraph, and the letters of a font name and of a font style. Only
// 0 to 2 have words; any other value gives the empty word.
struct CAppletWords {
    std::array<std::string, 3> align;
    std::array<std::string, 3> fontLetters;
    std::array<std::string, 3> styleLetters;
};
CAppletWords LoadAppletWords(HMODULE32 module);

// What a block is made for.
struct CAppletOptions {
    // The design's own web paths in front of the class file and each picture
    // (on the published page); otherwise `prefix` in front of all of them
    // (beside a written file: the description value PreviewPath).
    bool webPaths = false;
    std::string prefix;
    // One line more after the block, loading the script player from where
    // the class file is.
    bool player = false;
    // A still picture of the show inside the applet element, for browsers,
    // mail and feed readers that run no player (CAppletStill).
    bool still = false;
    const CAppletWords* words = nullptr;

    // The options of an output mode of GetHTMLBody (interface/pageletinterface.h).
    static CAppletOptions ForOutputMode(SHORT outputMode, std::string previewPath, const CAppletWords& words);
};

// One param element: its name (a stem, and the banner's number after it when
// it is a banner's) and the value the applet is handed.
struct CAppletParam {
    std::string_view stem;
    int banner = -1;  // -1: the name is the stem alone
    std::string value;

    std::string Name() const;
};

// The applet element's attributes and what follows the block.
struct CAppletHead {
    std::string align;     // the paragraph's alignment word
    std::string codebase;  // empty: the element has no codebase attribute
    int width = 0;
    int height = 0;
    // Where the player's script is loaded from; empty without the player.
    std::string playerSource;
};

// The picture that stands in for the show where no player runs: one banner
// with its text at rest, drawn by the program into a PNG that goes where the
// player's script goes. Its name is made from the block, so the pictures of
// two designs on one page never share a file, and the same design always
// names the same one.
struct CAppletStill {
    std::string name;    // "glntfx-" and 8 hexadecimal digits, ".png"
    std::string source;  // the name behind the class file's folder
    std::string alt;     // the banners' texts
    int banner = 0;      // the shown banner it pictures, from 0
    int width = 0;
    int height = 0;
};

// The words a picture of the banners says in their place: each shown
// banner's text that shows (style 0 shows none) in order, its blanks made
// single spaces, a text said before not said again, joined by "; ", cut at
// 1000 letters; "Animated banner" without any.
inline constexpr const char* kNoBannerTexts = "Animated banner";

struct CAppletBlock {
    CAppletHead head;
    std::vector<CAppletParam> params;
    std::optional<CAppletStill> still;
};

// Where the block goes as it is made: the head first, then each parameter in
// order. A value is only valid during the call.
class IAppletBlockSink {
public:
    virtual ~IAppletBlockSink() = default;
    virtual void Head(const CAppletHead& head) = 0;
    virtual void Param(std::string_view stem, int banner, std::string_view value) = 0;
    // After the last parameter, when the options ask for the still picture.
    virtual void Still(const CAppletStill& still) { (void)still; }
};

// The block of the design, into the sink. Pictures in `missing` are left
// out, as every web path that is no relative path or http(s) address
// (IsSafeWebPath): the page then refers to the file beside it.
void MakeAppletBlock(const CGlintraAppletParams& design, const CAppletOptions& options, IAppletBlockSink& sink,
                     const CMissingPictures& missing = {});
// The same as a list.
CAppletBlock BuildAppletBlock(const CGlintraAppletParams& design, const CAppletOptions& options,
                              const CMissingPictures& missing = {});

// Six lower-case hexadecimal digits: red, green, blue.
std::string ColorToHex(COLORREF color);
