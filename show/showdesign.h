#pragma once
// The show a block describes, read from its params as both other players
// read them (docs/banner-show.md, sections 3 and 4): every value parsed,
// limited and defaulted once, so that drawing never looks at text again.

#include "show/showinput.h"

#include <QRgb>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The family a font letter names; the renderer asks for Qt's generic family
// of the same kind.
enum class EShowFamily { Serif, SansSerif, Monospace };
enum class EShowFontStyle { Plain, Bold, Italic };

// The fixed numbers of the show, shared by the three players.
namespace ShowLimits {
inline constexpr int kMaxBanners = 1000;
inline constexpr int kMaxLetters = 10000;
inline constexpr int kMaxMessageLetters = 1000;
inline constexpr int kMaxFontSize = 1000;
inline constexpr int kMaxDelay = 3600000;
inline constexpr long long kMaxPhase = 36000000;
inline constexpr int kMaxSide = 2048;
inline constexpr int kTransitionMs = 700;
inline constexpr int kLongLine = 256;
} // namespace ShowLimits

struct CBannerDesign {
    // PgBKStyle-k
    int fillType = 1;
    QRgb fillColour = 0;
    std::string picturePath;  // trimmed; used only with fill type 0
    int placement = 0;
    // PgConnStyle-k and PgDelay-k
    int showStyle = 0;
    int delay = 2000;
    // FontStyle-k
    int fontSize = 18;
    EShowFamily family = EShowFamily::Serif;
    EShowFontStyle fontStyle = EShowFontStyle::Plain;
    QRgb textColour = 0xffffff;
    int align = 0;
    int offsetX = 0;
    int offsetY = 0;
    int effect = 0;
    QRgb shadowColour = 0;
    // PgText-k: its lines (at least one), cut after the letter limit.
    std::vector<QString> lines = {QString()};
    // PgTextSpeed-k and PgTextAnimate-k
    int speed = 0;
    int animation = 6;
    int misc1 = 0;
    int misc2 = 0;
};

class CShowDesign {
public:
    explicit CShowDesign(const CShowInput& input);

    // The applet element's size (not yet limited to what is drawn).
    int m_nWidth = 0;
    int m_nHeight = 0;
    // ProgressBar
    bool m_bWithBar = true;
    QString m_strLoadMessage = QStringLiteral("Loading Image...");
    // ApMargin, ApBorderWidth, ApBorderType, ApBKImg, ApBKColor
    int m_nMarginH = 0;
    int m_nMarginV = 0;
    int m_nBorderWidth = 0;
    int m_nBorderType = 0;
    std::string m_strBorderPicture;
    QRgb m_appColour = 0;
    // BackMoveSpeed
    int m_nBackMoveSpeed = 0;
    // StopAfter: the show time from which the show rests; 0 when it never
    // stops.
    int m_nStopAfter = 0;
    // Notice: accepted only when it is exactly the program's text.
    bool m_bNoticeOk = false;
    std::vector<CBannerDesign> m_banners;
};

// The notice a block must carry to play its banners.
extern const char* const kShowNotice;

// How values are read (docs/banner-show.md, section 3), for the design and
// for the tests that hold them to the document.
namespace ShowValues {
// Characters U+0000 to U+0020 cut off both ends.
std::string_view Trimmed(std::string_view text);
// An integer: trimmed, an optional sign, ASCII digits, within int range;
// otherwise fallback.
int IntOr(std::string_view text, int fallback);
// A colour rrggbb: trimmed, one leading '#' or "0x" dropped, one to six hex
// digits; otherwise fallback.
QRgb ColourOr(std::string_view text, QRgb fallback);
// The value split at its first n - 1 commas; missing fields are empty.
std::vector<std::string_view> Fields(std::string_view text, size_t n);
// A banner text's lines: the line-break code and real line ends break, a tab
// is a space, cut after the letter limit (a line break counting as one).
std::vector<QString> TextLines(std::string_view text);
// The first max letters (code points; a lone surrogate is one) of text.
QString FirstLetters(const QString& text, qsizetype max);
} // namespace ShowValues
