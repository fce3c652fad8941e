#pragma once
// The fonts of a show and their measures (docs/banner-show.md, 11.1): the
// generic family of a font letter in Qt, whole-pixel ascent, descent and
// line height, and each letter's advance measured alone, once per font.

#include "show/showdesign.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <map>
#include <memory>
#include <tuple>

struct CShowFace {
    QFont font;
    QFontMetricsF metrics;
    int ascent = 0;
    int descent = 0;
    int lineHeight = 1;
    // Advances of the letters measured so far, by code point (a lone
    // surrogate by its own value).
    QHash<char32_t, double> advances;

    explicit CShowFace(const QFont& f);
    // The advance of one letter, as the font gives it for the letter alone.
    double Advance(QStringView letter);
    // A text's width in whole pixels, measured whole (the loading message
    // and the notice rows).
    int Width(const QString& text) const;
};

class CShowFonts {
public:
    // The face of a banner's font; made on first use and kept.
    CShowFace& Face(EShowFamily family, EShowFontStyle style, int size);
    // The font a player asks for: the generic family (the alias that
    // fontconfig and the browser map to the same installed family) with the
    // matching style hint as a fallback, no kerning, no ligatures.
    static QFont MakeFont(EShowFamily family, EShowFontStyle style, int size);

private:
    std::map<std::tuple<int, int, int>, std::unique_ptr<CShowFace>> m_faces;
};

// The letter that starts at text[j], one or two UTF-16 units long; its code
// point, or the lone surrogate's own value.
inline char32_t LetterAt(QStringView text, qsizetype j, qsizetype& length)
{
    const QChar c = text[j];
    if (c.isHighSurrogate() && j + 1 < text.size() && text[j + 1].isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(c, text[j + 1]);
    }
    length = 1;
    return c.unicode();
}
