/*
 * Measures a banner's lines letter by letter with the face's advances when constructed, places the
 * block in the banner area with Place, and draws whole lines, parts of long lines or single
 * letters with their layers. Letter positions and shaped glyphs are built lazily: per line in
 * LineLetters, for parts in a small most-recently-used list, and per letter in a hash, all dropped
 * by Forget while the measures stay. Drawing goes in two passes, the layers behind and then the
 * faces. For long left-to-right lines, only the letters that can reach the view are shaped and
 * drawn.
 */
#include "show/showtext.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Lines whose letters do not all lie left to right in writing order: a part
// of one would not land where the whole line puts it (the same code units
// the other players look for).
bool WrittenLeftToRight(const QString& line)
{
    // Checked per UTF-16 code unit: right-to-left script blocks, presentation forms and direction
    // controls, with a letter outside the basic plane judged by its high surrogate alone.
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if ((c >= 0x0590 && c <= 0x08ff) || (c >= 0xfb1d && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff) ||
            c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) ||
            c == 0xd802 || c == 0xd803 || c == 0xd83a || c == 0xd83b)
            return false;
    }
    return true;
}

// Parts of lines kept shaped: a frame draws a few (a ticker's view, the line
// being typed), and the next frame mostly the same ones.
constexpr size_t kKeptParts = 8;

// Both relief colours are translucent (alpha 170), so what lies beneath shows through them.
const QColor kReliefLight(255, 255, 255, 170);
const QColor kReliefDark(0, 0, 0, 170);

} // namespace

// xs has Letters(k) + 1 entries and at has the matching UTF-16 offsets, so letter m spans at[m] to
// at[m + 1]; glyphs holds something only once shaped is set.
struct CShowText::CLineLetters {
    std::vector<double> xs;  // letter m starts at xs[m]; xs[letters] is the end
    std::vector<int> at;     // and at this UTF-16 index of the line
    bool shaped = false;
    std::vector<QGlyphRun> glyphs;  // the whole line
};

CShowText::CShowText(const CBannerDesign& banner, CShowFace& face)
    : m_banner(banner), m_face(face), m_lines(banner.lines)
{
    // Every per-line vector gets one slot per line here; the m_letters slots stay null until a
    // line is first drawn.
    const size_t n = m_lines.size();
    m_lineLetters.resize(n);
    m_lineWidths.resize(n);
    m_lineStarts.resize(n);
    m_cut.resize(n);
    m_letters.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const QString& line = m_lines[k];
        double x = 0;
        int letters = 0;
        // A letter can span more than one code unit: j steps by the length LetterAt reports, and
        // letters counts the steps.
        for (qsizetype j = 0, length = 0; j < line.size(); j += length, ++letters) {
            LetterAt(line, j, length);
            x += m_face.Advance(QStringView(line).mid(j, length));
        }
        m_lineLetters[k] = letters;
        // Rounded half up, e.g. advances summing to 37.5 give 38 and 37.4 give 37.
        m_lineWidths[k] = int(std::floor(0.5 + x));
        m_nBlockWidth = std::max(m_nBlockWidth, m_lineWidths[k]);
        m_lineStarts[k] = m_nLetterCount;
        // Only lines of at least kLongLine letters that are written left to right are cut, since
        // in mixed-direction text a slice would not land where the whole line puts it.
        m_cut[k] = letters >= ShowLimits::kLongLine && WrittenLeftToRight(line);
        m_nLetterCount += letters;
    }
    m_nBlockHeight = int(n - 1) * LineHeight() + Ascent() + Descent();
}

CShowText::~CShowText() = default;

void CShowText::Place(int aw, int ah)
{
    m_nAreaWidth = aw;
    m_nAreaHeight = ah;
    // align holds two choices in base 3: align / 3 is horizontal and align % 3 vertical, 1 meaning
    // left or top, 2 right or bottom and 0 centred, with 2 px of padding. For example, align 5
    // gives hz 1 and vt 2, left and bottom.
    const int hz = m_banner.align / 3, vt = m_banner.align % 3, pad = 2;
    const auto top = [&](int height) { return vt == 1 ? pad : vt == 2 ? ah - height - pad : (ah - height) / 2; };
    // Centring divides as integers: an area of 101 and a block of 50 put x at 25.
    int x = hz == 1 ? pad : hz == 2 ? aw - m_nBlockWidth - pad : (aw - m_nBlockWidth) / 2;
    if (m_banner.animation == 1 && m_nBlockWidth > aw)
        x = pad;  // a long ticker text stops with its start in view
    m_nRestX = x + m_banner.offsetX;
    m_nRestY = top(m_nBlockHeight) + m_banner.offsetY;
    // Vertical scrolling (animation 2) goes a line per screen only when there are several lines
    // and the block is taller than the area.
    m_bScreenPerLine = m_banner.animation == 2 && LineCount() > 1 && m_nBlockHeight > ah;
    // The single screen line is placed as top() would place a block one line high (ascent plus
    // descent).
    m_nScreenTop = top(Ascent() + Descent()) + m_banner.offsetY;
}

int CShowText::LineLeft(int k) const
{
    // A line narrower than the block aligns within it, e.g. a block of 200 and a centred line of
    // 150 start 25 in.
    const int hz = m_banner.align / 3, free = m_nBlockWidth - LineWidth(k);
    return m_nRestX + (hz == 1 ? 0 : hz == 2 ? free : free / 2);
}

CShowText::CLineLetters& CShowText::LineLetters(int k)
{
    // Built on first use and kept until Forget resets the slot.
    std::unique_ptr<CLineLetters>& letters = m_letters[size_t(k)];
    if (!letters) {
        letters = std::make_unique<CLineLetters>();
        const QString& line = m_lines[size_t(k)];
        const size_t count = size_t(Letters(k));
        letters->xs.reserve(count + 1);
        letters->at.reserve(count + 1);
        double x = 0;
        letters->xs.push_back(0);
        letters->at.push_back(0);
        // Stepped exactly as in the constructor, so the last xs entry is the unrounded line width.
        for (qsizetype j = 0, length = 0; j < line.size(); j += length) {
            LetterAt(line, j, length);
            letters->xs.push_back(x += m_face.Advance(QStringView(line).mid(j, length)));
            letters->at.push_back(int(j + length));
        }
    }
    return *letters;
}

const std::vector<double>& CShowText::LetterX(int k)
{
    return LineLetters(k).xs;
}

QStringView CShowText::Letter(int k, int m)
{
    const std::vector<int>& at = LineLetters(k).at;
    // m must be below Letters(k), since it reads at[m + 1].
    return QStringView(m_lines[size_t(k)]).mid(at[size_t(m)], at[size_t(m) + 1] - at[size_t(m)]);
}

void CShowText::Forget()
{
    for (auto& letters : m_letters)
        letters.reset();
    m_letterGlyphs.clear();
    m_parts.clear();
}

// The layout is one unwrapped line forced left to right, so glyph positions run from x = 0 in
// writing order, as DrawLine's cut and DrawLetter's cache expect.
std::vector<QGlyphRun> CShowText::Glyphs(const QFont& font, QStringView piece)
{
    // A line or paragraph separator would end the layout's one line: it is
    // drawn as the blank it is.
    QString text = piece.toString();
    for (QChar& c : text) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // When no line can be made, an empty list comes back, and Paint draws nothing for it.
    if (!line.isValid()) {
        layout.endLayout();
        return {};
    }
    // A zero width with NoWrap still keeps all the text on this one line.
    line.setLineWidth(0);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // Positions from the baseline, so a piece is drawn at its baseline point.
    const double baseline = line.ascent();
    std::vector<QGlyphRun> glyphs;
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= baseline;
        run.setPositions(positions);
        glyphs.push_back(std::move(run));
    }
    return glyphs;
}

const std::vector<QGlyphRun>& CShowText::PieceGlyphs(int k, int a, int b)
{
    CLineLetters& letters = LineLetters(k);
    // The whole line is shaped once and kept with its letters; other spans go through m_parts.
    if (a == 0 && b == Letters(k)) {
        if (!letters.shaped) {
            letters.glyphs = Glyphs(m_face.font, m_lines[size_t(k)]);
            letters.shaped = true;
        }
        return letters.glyphs;
    }
    for (size_t j = 0; j < m_parts.size(); ++j) {
        if (m_parts[j].k == k && m_parts[j].a == a && m_parts[j].b == b) {
            // The latest at the back: the one to go is the one unused longest.
            std::rotate(m_parts.begin() + long(j), m_parts.begin() + long(j) + 1, m_parts.end());
            return m_parts.back().glyphs;
        }
    }
    // At most kKeptParts are kept; when full, the front one, the one unused longest, goes.
    if (m_parts.size() >= kKeptParts)
        m_parts.erase(m_parts.begin());
    // Letters a to b map to UTF-16 offsets at[a] to at[b]; the piece is shaped from 0 and DrawLine
    // draws it at xs[a].
    const int from = letters.at[size_t(a)], to = letters.at[size_t(b)];
    m_parts.push_back({k, a, b, Glyphs(m_face.font, QStringView(m_lines[size_t(k)]).mid(from, to - from))});
    return m_parts.back().glyphs;
}

int CShowText::Pass(int layers, int p) const
{
    // Pass 1 keeps only the face; pass 0 keeps back, relief and shadow.
    const int l = layers & (p ? kFace : kBack | kRelief | kShadow);
    if (p)
        return l;
    // Pass 0 gives 0 when its only layer is kBack and the effect has no layers of its own (outside
    // 1 to 4). For example, kAll with effect 0 gives l = kBack and then 0, so DrawBlock skips that
    // pass.
    const bool effectBehind = m_banner.effect >= 1 && m_banner.effect <= 4;
    return (l & (kShadow | kRelief)) || ((l & kBack) && effectBehind) ? l : 0;
}

void CShowText::Paint(QPainter& g, const std::vector<QGlyphRun>& glyphs, double x, double y, int layers) const
{
    if (glyphs.empty() || !layers)
        return;
    const int size = m_banner.fontSize;
    // The offsets grow with the font size: at size 44, e = 2 and d = 4; at size 10, size / 22
    // rounds to 0, so e is raised to 1 and d to 2.
    const int e = std::max(1, int(std::floor(size / 22.0 + 0.5)));
    const int d = std::max(2, int(std::floor(size / 12.0 + 0.5)));
    const QColor shadow = QColor::fromRgb(m_banner.shadowColour);
    struct CStep {
        QColor colour;
        int dx, dy;
    };
    // Twelve steps are enough: shadow 1, relief 2, at most 8 from effect 1, and the face 1.
    CStep steps[12];
    int n = 0;
    const auto add = [&](QColor c, int dx, int dy) { steps[n++] = {c, dx, dy}; };
    // In this order: shadow, relief, the effect's own layers, face.
    if (layers & kShadow)
        add(shadow, d, d);
    if (layers & kRelief) {
        add(kReliefDark, -e, -e);
        add(kReliefLight, e, e);
    }
    if (layers & kBack) {
        switch (m_banner.effect) {
        // An outline: eight copies at -e, 0 or e each way, skipping the centre.
        case 1:
            for (int dx = -e; dx <= e; dx += e)
                for (int dy = -e; dy <= e; dy += e)
                    if (dx || dy)
                        add(shadow, dx, dy);
            break;
        case 2:
            add(kReliefDark, -e, -e);
            add(kReliefLight, e, e);
            break;
        case 3:
            add(kReliefLight, -e, -e);
            add(kReliefDark, e, e);
            break;
        case 4:
            add(shadow, d, d);
            break;
        default:
            break;
        }
    }
    if (layers & kFace)
        add(QColor::fromRgb(m_banner.textColour), 0, 0);
    // Steps are drawn in order, each over the ones before, so the face ends on top.
    for (int s = 0; s < n; ++s) {
        g.setPen(steps[s].colour);
        const QPointF at(x + steps[s].dx, y + steps[s].dy);
        for (const QGlyphRun& run : glyphs)
            g.drawGlyphRun(at, run);
    }
}

void CShowText::DrawBlock(QPainter& g, double dx, double dy, int layers, const CView& view)
{
    // top is the first line's baseline.
    const double m = Reach(), top = m_nRestY + Ascent() + dy, n = LineCount();
    // The lines that can reach the view; in doubles, as a far-off block
    // would pass the range of an int.
    const double from = std::max(0.0, std::floor((view.y0 - m - Descent() - top) / LineHeight()));
    const double to = std::min(n - 1, std::ceil((view.y1 + m + Ascent() - top) / LineHeight()));
    // When no line can reach the view, from exceeds to and nothing is drawn.
    if (!(from <= to))
        return;
    // Every visible line's back layers come before any face, so no line's shadow or effect falls
    // over another line's face.
    for (int p = 0; p < 2; ++p) {
        const int l = Pass(layers, p);
        for (int k = int(from); k <= int(to) && l; ++k)
            DrawLine(g, k, Letters(k), LineLeft(k) + dx, Baseline(k) + dy, l, view);
    }
}

void CShowText::DrawLine(QPainter& g, int k, int len, double x, double y, int layers, const CView& view)
{
    const double m = Reach();
    // The whole line is skipped when it lies, reach included, above or below the view.
    if (len <= 0 || y + Descent() + m < view.y0 || y - Ascent() - m > view.y1)
        return;
    const std::vector<double>& xs = LetterX(k);
    int a = 0, b = len;
    if (m_cut[size_t(k)]) {
        // lower_bound finds the first letter starting at or past v; one more letter on each side
        // is taken, since a letter starting outside the view can still reach into it.
        const auto firstFrom = [&](double v) {
            return int(std::lower_bound(xs.begin(), xs.begin() + len, v) - xs.begin());
        };
        a = std::max(0, firstFrom(view.x0 - m - x) - 1);
        b = std::min(len, firstFrom(view.x1 + m - x) + 1);
        if (a >= b)
            return;
    }
    // Piece glyphs start at 0, so they are drawn at the x of letter a.
    Paint(g, PieceGlyphs(k, a, b), x + xs[size_t(a)], y, layers);
}

void CShowText::DrawWholeLine(QPainter& g, int k, double x, double y)
{
    // Both passes of line k alone, seen through the banner area.
    for (int p = 0; p < 2; ++p)
        DrawLine(g, k, Letters(k), x, y, Pass(kAll, p), Area());
}

void CShowText::DrawLetter(QPainter& g, QStringView letter, double x, double y, int layers)
{
    if (letter.isEmpty() || !layers)
        return;
    qsizetype length = 0;
    // Glyphs are cached by the code point LetterAt returns for the letter, shaped once until
    // Forget.
    const char32_t key = LetterAt(letter, 0, length);
    auto found = m_letterGlyphs.find(key);
    if (found == m_letterGlyphs.end())
        found = m_letterGlyphs.insert(key, Glyphs(m_face.font, letter));
    Paint(g, *found, x, y, layers);
}
