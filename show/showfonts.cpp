#include "show/showfonts.h"

#include <QString>

#include <cmath>

namespace {

// A measure in whole pixels, rounded up; a fraction below 0.05 is the
// font's rounding, not a pixel more.
int WholeUp(double v)
{
    return int(std::floor(v + 0.95));
}

} // namespace

CShowFace::CShowFace(const QFont& f) : font(f), metrics(f)
{
    ascent = WholeUp(metrics.ascent());
    descent = WholeUp(metrics.descent());
    const int leading = std::max(0, int(std::lround(metrics.leading())));
    lineHeight = std::max(1, ascent + descent + leading);
}

double CShowFace::Advance(QStringView letter)
{
    qsizetype length = 0;
    const char32_t key = letter.isEmpty() ? 0 : LetterAt(letter, 0, length);
    const auto found = advances.constFind(key);
    if (found != advances.cend())
        return *found;
    const double advance = metrics.horizontalAdvance(letter.toString());
    advances.insert(key, advance);
    return advance;
}

int CShowFace::Width(const QString& text) const
{
    return int(std::floor(0.5 + metrics.horizontalAdvance(text)));
}

CShowFace& CShowFonts::Face(EShowFamily family, EShowFontStyle style, int size)
{
    std::unique_ptr<CShowFace>& face = m_faces[{int(family), int(style), size}];
    if (!face)
        face = std::make_unique<CShowFace>(MakeFont(family, style, size));
    return *face;
}

QFont CShowFonts::MakeFont(EShowFamily family, EShowFontStyle style, int size)
{
    static const struct {
        const char* name;
        QFont::StyleHint hint;
    } kinds[] = {{"serif", QFont::Serif}, {"sans-serif", QFont::SansSerif}, {"monospace", QFont::Monospace}};
    const auto& kind = kinds[int(family)];
    QFont font{QString::fromLatin1(kind.name)};
    font.setStyleHint(kind.hint);
    font.setPixelSize(std::max(1, size));
    font.setWeight(style == EShowFontStyle::Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style == EShowFontStyle::Italic);
    // Letters side by side at their own advances: no kerning, and no
    // shaping (so no ligatures) where a script needs none.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Glyphs on whole pixels, as the applet's fonts are hinted: with
    // subpixel positions, Qt's glyph caches settle how many positions they
    // keep from the first glyph they hold, so the same moment could come out
    // a level of anti-aliasing apart depending on what was drawn before.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
