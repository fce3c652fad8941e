#pragma once
// One banner's text as the show lays it out and draws it
// (docs/banner-show.md, section 11): its lines measured with the banner's
// font, the block placed at rest in the banner area, and pieces of it (lines,
// parts of long lines, single letters) drawn with their layers.
//
// The measures are taken once, when the show is read: the timeline needs
// them for every banner. Where each letter lies and the glyphs to draw are
// built when the banner is first drawn and kept until Forget(), so a show of
// many long texts holds the letters of the few banners it is drawing.

#include "show/showdesign.h"
#include "show/showfonts.h"

#include <QGlyphRun>
#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

class QPainter;

class CShowText {
public:
    // The layers of a piece of text (11.4).
    enum ELayer { kBack = 1, kFace = 2, kRelief = 4, kShadow = 8, kAll = kBack | kFace };

    // What can be seen, in the coordinates a piece is drawn in: pieces
    // wholly outside it (give or take Reach()) are not drawn.
    struct CView {
        double x0, y0, x1, y1;
    };

    CShowText(const CBannerDesign& banner, CShowFace& face);
    ~CShowText();
    CShowText(const CShowText&) = delete;
    CShowText& operator=(const CShowText&) = delete;

    // The measures (11.1, 11.2).
    int Ascent() const { return m_face.ascent; }
    int Descent() const { return m_face.descent; }
    int LineHeight() const { return m_face.lineHeight; }
    int BlockWidth() const { return m_nBlockWidth; }
    int BlockHeight() const { return m_nBlockHeight; }
    int LineCount() const { return int(m_lines.size()); }
    int Letters(int k) const { return m_lineLetters[size_t(k)]; }
    int LineWidth(int k) const { return m_lineWidths[size_t(k)]; }
    // Letters of all lines, and those before line k.
    long long LetterCount() const { return m_nLetterCount; }
    long long LineStart(int k) const { return m_lineStarts[size_t(k)]; }

    // The block at rest in a banner area of aw x ah (11.3), and for vertical
    // scrolling whether it goes one line per screen and that line's top.
    void Place(int aw, int ah);
    int RestX() const { return m_nRestX; }
    int RestY() const { return m_nRestY; }
    bool ScreenPerLine() const { return m_bScreenPerLine; }
    int ScreenTop() const { return m_nScreenTop; }
    int AreaWidth() const { return m_nAreaWidth; }
    int AreaHeight() const { return m_nAreaHeight; }
    int LineLeft(int k) const;
    int Baseline(int k) const { return m_nRestY + Ascent() + k * LineHeight(); }
    // How far from a letter's place its drawing can reach (effects, slant).
    double Reach() const { return m_banner.fontSize * 2.0 + 8; }
    CView Area() const { return {0, 0, double(m_nAreaWidth), double(m_nAreaHeight)}; }

    // Where letter m of line k starts from the line's start (m = Letters(k):
    // the line's end), and the letter itself.
    const std::vector<double>& LetterX(int k);
    QStringView Letter(int k, int m);

    // The layers of `layers` that pass p draws (0 those behind, 1 the face),
    // or 0 when that pass has nothing to draw.
    int Pass(int layers, int p) const;
    // The whole block moved by (dx, dy): the layers behind of every line,
    // then the faces.
    void DrawBlock(QPainter& g, double dx, double dy, int layers, const CView& view);
    void DrawBlock(QPainter& g, double dx, double dy, int layers) { DrawBlock(g, dx, dy, layers, Area()); }
    // The first len letters of line k with their baseline at (x, y); of a
    // long line only the part that can be seen.
    void DrawLine(QPainter& g, int k, int len, double x, double y, int layers, const CView& view);
    // Line k whole, both passes: a text of its own.
    void DrawWholeLine(QPainter& g, int k, double x, double y);
    // One letter with its baseline at (x, y).
    void DrawLetter(QPainter& g, QStringView letter, double x, double y, int layers);

    // fn(letter, x, baseline, advance, j) for the letters in reading order,
    // j counting over all lines; of a long line only those across from the
    // area, give or take Reach() + more.
    template <typename F>
    void ForEachLetter(double more, F&& fn);

    // Lets the letters' places and glyphs go; they are built again when needed.
    void Forget();

    // The glyphs of a piece of text in a font, laid out from x = 0 with the
    // baseline at y = 0 (left to right, in one line).
    static std::vector<QGlyphRun> Glyphs(const QFont& font, QStringView piece);

private:
    struct CLineLetters;
    CLineLetters& LineLetters(int k);
    const std::vector<QGlyphRun>& PieceGlyphs(int k, int a, int b);
    void Paint(QPainter& g, const std::vector<QGlyphRun>& glyphs, double x, double y, int layers) const;

    const CBannerDesign& m_banner;
    CShowFace& m_face;
    const std::vector<QString>& m_lines;
    std::vector<int> m_lineLetters;
    std::vector<int> m_lineWidths;
    std::vector<long long> m_lineStarts;
    std::vector<bool> m_cut;  // drawn in part: long and written left to right
    long long m_nLetterCount = 0;
    int m_nBlockWidth = 0;
    int m_nBlockHeight = 0;

    int m_nAreaWidth = 1;
    int m_nAreaHeight = 1;
    int m_nRestX = 0;
    int m_nRestY = 0;
    bool m_bScreenPerLine = false;
    int m_nScreenTop = 0;

    std::vector<std::unique_ptr<CLineLetters>> m_letters;
    QHash<char32_t, std::vector<QGlyphRun>> m_letterGlyphs;
    // Parts of lines shaped lately (a ticker's view, a line being typed).
    struct CPart {
        int k, a, b;
        std::vector<QGlyphRun> glyphs;
    };
    std::vector<CPart> m_parts;
};

template <typename F>
void CShowText::ForEachLetter(double more, F&& fn)
{
    for (int k = 0; k < LineCount(); ++k) {
        const std::vector<double>& xs = LetterX(k);
        const int x0 = LineLeft(k);
        int a = 0, b = Letters(k);
        if (m_cut[size_t(k)]) {
            const double m = Reach() + more;
            const auto firstFrom = [&](double v) {
                return int(std::lower_bound(xs.begin(), xs.begin() + b, v) - xs.begin());
            };
            a = std::max(0, firstFrom(-m - x0) - 1);
            b = std::min(b, firstFrom(m_nAreaWidth + m - x0) + 1);
        }
        for (long long j = LineStart(k) + a; a < b; ++a, ++j)
            fn(Letter(k, a), x0 + xs[size_t(a)], Baseline(k), xs[size_t(a) + 1] - xs[size_t(a)], j);
    }
}
