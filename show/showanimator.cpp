/*
 * Draws a banner's text at one moment of its animation, choosing the style by banner.animation and
 * the timing from the in, hold and out lengths of CBannerPhases. Draw stores the banner, text and
 * phases in members that the private style methods read, so those methods work only inside a Draw
 * call. Styles that fade compose on a scratch surface: Layer clears a rectangle of it and hands
 * back a painter, and Lay ends that painter, scales the pixels by the opacity and copies the
 * rectangle onto the target. SetArea builds the scratch surface, so it must run before any fading
 * style is drawn.
 */
#include "show/showanimator.h"

#include "show/showsurface.h"

#include <QLinearGradient>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives the fraction of length elapsed at t, clamped to [0, 1]; t=150 with length 600 gives 0.25.
// A zero or negative length counts as finished, so an empty phase jumps straight to its end.
double Progress(long long t, long long length)
{
    return length <= 0 ? 1 : std::clamp(double(t) / double(length), 0.0, 1.0);
}

// Starts fast and ends slow: 0.5 maps to 0.75.
double EaseOut(double p)
{
    p = std::clamp(p, 0.0, 1.0);
    return 1 - (1 - p) * (1 - p);
}

// Starts slow and ends fast: 0.5 maps to 0.25.
double EaseIn(double p)
{
    p = std::clamp(p, 0.0, 1.0);
    return p * p;
}

// A repeatable number in [0, 1) for n.
double Rnd(double n, double salt)
{
    // Different salts give unrelated values for the same n. Smash uses salts 1, 2 and 3 per letter
    // for its angle, distance and spin.
    const double v = std::sin(n * 12.9898 + salt * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// misc1 as a direction: 0 top to bottom, 1 bottom to top, 2 left to
// right, 3 right to left; any other number is 0.
int Direction(int misc)
{
    return misc >= 0 && misc <= 3 ? misc : 0;
}

int Opposite(int dir)
{
    // XOR with 1 swaps each pair: 0 with 1 (vertical), 2 with 3 (horizontal).
    return dir ^ 1;
}

double Degrees(double radians)
{
    return radians * 180 / kPi;
}

} // namespace

void CShowAnimator::SetArea(int aw, int ah, double scale)
{
    // The surface is rebuilt only when the size or scale changes or none exists yet, so calling
    // this every frame costs nothing.
    if (aw == m_nAreaWidth && ah == m_nAreaHeight && scale == m_scale && !m_scratch.isNull())
        return;
    m_nAreaWidth = aw;
    m_nAreaHeight = ah;
    m_scale = scale;
    // The premultiplied format matters for Lay, which scales all four channels alike; that is
    // right only for premultiplied pixels.
    m_scratch = ShowSurface(aw, ah, scale, QImage::Format_ARGB32_Premultiplied);
}

std::optional<QRect> CShowAnimator::Box(double x0, double y0, double x1, double y1) const
{
    // Rounds outward to whole pixels and clips to the area. In a 100x50 area, (-3.5, 2.2) to
    // (10.1, 7.9) gives QRect(0, 2, 11, 6). A box wholly outside the area, or an empty one, gives
    // nullopt.
    const double a = std::max(0.0, std::floor(std::min(x0, x1))), b = std::max(0.0, std::floor(std::min(y0, y1)));
    const double c = std::min(double(m_nAreaWidth), std::ceil(std::max(x0, x1)));
    const double d = std::min(double(m_nAreaHeight), std::ceil(std::max(y0, y1)));
    if (!(a < c && b < d))
        return std::nullopt;
    return QRect(int(a), int(b), int(c - a), int(d - b));
}

QPainter& CShowAnimator::Layer(const QRect& r)
{
    // k and l are scratch device pixels per page pixel. m_spot is rounded outward: with r.x()=3
    // and k=1.5, the spot starts at 4.
    const double k = double(m_scratch.width()) / m_nAreaWidth, l = double(m_scratch.height()) / m_nAreaHeight;
    const int x = int(std::floor(r.x() * k)), y = int(std::floor(r.y() * l));
    m_spot = QRect(x, y, int(std::ceil((r.x() + r.width()) * k)) - x, int(std::ceil((r.y() + r.height()) * l)) - y)
                 .intersected(m_scratch.rect());
    // Each Layer begins the painter and the matching Lay ends it, so every Layer must be followed
    // by a Lay before the next Layer.
    m_layer.begin(&m_scratch);
    // Source mode makes the transparent fill replace the previous frame's pixels instead of
    // blending over them.
    m_layer.setCompositionMode(QPainter::CompositionMode_Source);
    m_layer.fillRect(m_spot, Qt::transparent);
    m_layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The clip keeps drawing inside the cleared spot, which is exactly what Lay copies.
    m_layer.setClipRect(m_spot);
    m_layer.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Callers then draw in page pixels.
    m_layer.scale(k, l);
    return m_layer;
}

void CShowAnimator::Lay(QPainter& g, double alpha)
{
    // The painter must be ended before the scan lines are changed directly.
    m_layer.end();
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha < 1) {
        // Faded here rather than by the painter's opacity, which works in
        // 256ths and rounds down: every channel to the nearest level, as a
        // browser lays a canvas on with globalAlpha (white at one half is
        // 128, not 127).
        const quint32 k = quint32(std::lround(alpha * 65536));
        for (int y = m_spot.top(); y <= m_spot.bottom(); ++y) {
            // Reading each pixel as a quint32 relies on the 32-bit format set in SetArea.
            auto* row = reinterpret_cast<quint32*>(m_scratch.scanLine(y)) + m_spot.left();
            for (int x = 0; x < m_spot.width(); ++x) {
                const quint32 p = row[x];
                // Fully transparent pixels stay zero at any alpha.
                if (!p)
                    continue;
                const auto part = [k](quint32 c) { return (c * k + 32768) >> 16; };
                row[x] = part(p >> 24) << 24 | part(p >> 16 & 255) << 16 | part(p >> 8 & 255) << 8 | part(p & 255);
            }
        }
    }
    g.save();
    // The transform is cleared so that m_spot's device pixels land on the same pixels of g. save
    // and restore give the caller back its transform.
    g.resetTransform();
    g.drawImage(m_spot.topLeft(), m_scratch, m_spot);
    g.restore();
}

// Returns the offset from the rest position that puts the block just outside the area on the side
// dir names, 4 pixels clear. For 0, the block's bottom ends 4 pixels above the top edge. For 3,
// its left edge sits 4 pixels past the right edge.
QPointF CShowAnimator::Entry(int dir) const
{
    const CShowText& t = *m_text;
    switch (dir) {
    case 1:
        return {0, double(m_nAreaHeight - t.RestY())};
    case 2:
        return {-(double(t.RestX()) + t.BlockWidth() + 4), 0};
    case 3:
        return {double(m_nAreaWidth) - t.RestX() + 4, 0};
    default:
        return {0, -(double(t.RestY()) + t.BlockHeight() + 4)};
    }
}

bool CShowAnimator::NearArea(double x, double y) const
{
    // Reach is the margin within which a point outside the area can still put ink into it.
    const double m = m_text->Reach();
    return x > -m && x < m_nAreaWidth + m && y > -m && y < m_nAreaHeight + m;
}

// Draws the block moved by (dx, dy), then scaled by scale about (cx, cy) and shifted sideways by
// sx, at the given opacity. The Box covers the block's transformed bounds widened by Reach. Alpha
// of 1 or more draws straight on g; between 0 and 1 it composes on the scratch and lays it on.
// Alpha of 0 or less, or a box outside the area, draws nothing.
void CShowAnimator::FadeBlock(QPainter& g, double dx, double dy, int layers, double alpha, double scale, double cx,
                              double cy, double sx)
{
    CShowText& text = *m_text;
    const double m = text.Reach(), x0 = text.RestX() + dx - m, y0 = text.RestY() + dy - m;
    const double x1 = x0 + text.BlockWidth() + 2 * m, y1 = y0 + text.BlockHeight() + 2 * m;
    const std::optional<QRect> r = Box(cx + sx + (x0 - cx) * scale, cy + (y0 - cy) * scale,
                                       cx + sx + (x1 - cx) * scale, cy + (y1 - cy) * scale);
    if (alpha <= 0 || !r)
        return;
    QPainter& f = alpha >= 1 ? g : Layer(*r);
    f.save();
    // A point p maps to (cx + sx) + (p - cx) * scale across and cy + (p - cy) * scale down, the
    // same mapping the Box used.
    f.translate(cx + sx, cy);
    f.scale(scale, scale);
    f.translate(-cx, -cy);
    // The area as seen in these coordinates.
    const double aw = m_nAreaWidth, ah = m_nAreaHeight;
    // The area is mapped back through that transform. With scale 2, cx=50, sx=0 and aw=100, it
    // spans x from 25 to 75.
    text.DrawBlock(f, dx, dy, layers,
                   {cx - (cx + sx) / scale, cy - cy / scale, cx + (aw - cx - sx) / scale, cy + (ah - cy) / scale});
    f.restore();
    if (alpha < 1)
        Lay(g, alpha);
}

void CShowAnimator::Draw(QPainter& g, const CBannerDesign& banner, CShowText& text, const CBannerPhases& phases,
                         long long t)
{
    // These pointers are valid only for the helpers called during this Draw.
    m_banner = &banner;
    m_text = &text;
    m_phases = &phases;
    const long long in = phases.in, hold = phases.hold, out = phases.out;
    switch (banner.animation) {
    // Style 0 draws no text.
    case 0:
        return;
    case 1: {
        // At a steady pace in from the right edge, at rest, out to the left.
        const double rx = text.RestX(), aw = m_nAreaWidth;
        double x;
        if (t < in)
            x = aw + (rx - aw) * Progress(t, in);
        else if (t < in + hold)
            x = rx;
        else
            x = rx - (rx + text.BlockWidth() + 4) * Progress(t - in - hold, out);
        // DrawBlock takes an offset from the rest position, hence x - rx.
        text.DrawBlock(g, x - rx, 0, CShowText::kAll);
        return;
    }
    case 2:
        VerticalScroll(g, t);
        return;
    case 3:
        Typing(g, t);
        return;
    case 4:
        Rain(g, t);
        return;
    case 5: {
        // Slides in and slows down to its place; four fading ghosts trail it.
        const QPointF from = Entry(Direction(banner.misc1));
        // The move ends 250 before the in phase does, so the block rests for the last 250. An in
        // shorter than 250 makes move non-positive, and Progress then puts the block at rest at
        // once.
        const long long move = in - 250;
        // Ghosts show only during the in phase. Ghost k lags k*60 behind the block, and the oldest
        // (k=4, alpha 0.12) is drawn first, up to k=1 at alpha 0.48. A ghost whose lagged time is
        // still negative is skipped.
        for (int k = 4; k >= 1 && t < in; --k) {
            const long long tk = t - k * 60;
            const double f = 1 - EaseOut(Progress(tk, move));
            if (tk >= 0)
                FadeBlock(g, from.x() * f, from.y() * f, CShowText::kFace, 0.12 * (5 - k));
        }
        // From the end of in onward, f is 0 and the block stays at rest; this style has no out
        // motion.
        const double f = 1 - EaseOut(Progress(t, move));
        text.DrawBlock(g, from.x() * f, from.y() * f, CShowText::kAll);
        return;
    }
    case 7:
        FadeBlock(g, 0, 0, CShowText::kAll, Progress(t, in));
        return;
    case 8:
        DirectionalFade(g, t);
        return;
    case 9:
    case 10:
        Smash(g, t);
        return;
    case 11: {
        // The engraved relief first, then the text over it.
        const double p = Progress(t, in);
        // The relief is fully shown at half of in, and the text fades in over the second half: at
        // p=0.75 the relief is at 1 and the text at 0.5.
        FadeBlock(g, 0, 0, CShowText::kRelief, std::min(1.0, p * 2));
        if (p > 0.5)
            FadeBlock(g, 0, 0, CShowText::kAll, (p - 0.5) * 2);
        return;
    }
    case 12:
        TwoParts(g, t);
        return;
    case 13: {
        // In travelling one way, at rest, out on the far side.
        const int dir = Direction(banner.misc1);
        double dx = 0, dy = 0;
        if (t < in) {
            const QPointF from = Entry(dir);
            const double f = 1 - EaseOut(Progress(t, in));
            dx = from.x() * f;
            dy = from.y() * f;
        } else if (t >= in + hold) {
            // The text leaves toward the side opposite its entry; entering from the top (0), it
            // leaves through Entry(1) at the bottom. EaseIn makes it speed up.
            const QPointF to = Entry(Opposite(dir));
            const double f = EaseIn(Progress(t - in - hold, out));
            dx = to.x() * f;
            dy = to.y() * f;
        }
        text.DrawBlock(g, dx, dy, CShowText::kAll);
        return;
    }
    case 14:
        Drunk(g, t);
        return;
    default:  // 6 static, and any other style
        text.DrawBlock(g, 0, 0, CShowText::kAll);
        return;
    }
}

void CShowAnimator::VerticalScroll(QPainter& g, long long t)
{
    CShowText& text = *m_text;
    const CBannerPhases& ph = *m_phases;
    const double ah = m_nAreaHeight;
    // Without one line per screen, the whole block rises from below the area to rest during in,
    // then stays.
    if (!text.ScreenPerLine()) {
        const double y = ah + (text.RestY() - ah) * Progress(t, ph.in);
        text.DrawBlock(g, 0, y - text.RestY(), CShowText::kAll);
        return;
    }
    // One line per screen: each comes up, waits misc1, leaves at the top;
    // the last one stays.
    const int n = text.LineCount();
    const double top = text.ScreenTop(), h = text.Ascent() + text.Descent();
    // The screen index is t divided by the screen length, capped at the last line. With screen
    // 2000, t=4500 and three lines, screen is 2 and ts is 500. A screen length of zero or less
    // shows only the last line.
    const int screen = ph.screen <= 0 ? n - 1 : int(std::min<long long>(n - 1, t / ph.screen));
    const long long ts = t - screen * ph.screen, wait = std::max(0, m_banner->misc1);
    double y;
    // A line rises over step, waits, then leaves over leave until y reaches -h, fully above the
    // area. The last line never leaves.
    if (ts < ph.step)
        y = ah + (top - ah) * Progress(ts, ph.step);
    else if (screen == n - 1 || ts < ph.step + wait)
        y = top;
    else
        y = top - (top + h) * Progress(ts - ph.step - wait, ph.leave);
    // y is the line's top, so its baseline is y plus the ascent.
    text.DrawWholeLine(g, screen, text.LineLeft(screen), y + text.Ascent());
}

void CShowAnimator::Typing(QPainter& g, long long t)
{
    CShowText& text = *m_text;
    // A step of at least 1 keeps the division defined.
    const long long step = std::max(1LL, m_phases->step);
    long long shown = t / step;
    const int n = text.LineCount();
    // Each pass draws its layers across all lines before the next pass starts.
    for (int p = 0; p < 2; ++p) {
        const int layers = text.Pass(CShowText::kAll, p);
        long long left = shown;
        for (int k = 0; k < n && left > 0 && layers; left -= text.Letters(k++))
            text.DrawLine(g, k, int(std::min<long long>(text.Letters(k), left)), text.LineLeft(k), text.Baseline(k),
                          layers, text.Area());
    }
    // No caret once every letter is typed, and none in every other span of 250, which makes it
    // blink.
    if (shown >= text.LetterCount() || (t / 250) % 2)
        return;
    // While typing, a blinking caret after the last letter typed (at the
    // start of the next line with letters when a line is complete).
    int k = 0;
    // Finds the line and index of the next letter. Lines with no letters are passed over, and a
    // complete line moves the caret to index 0 of the following line.
    while (shown >= text.Letters(k))
        shown -= text.Letters(k++);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    // The caret is fontSize/12 wide but at least 1; fontSize 36 gives 3.
    g.fillRect(QRectF(text.LineLeft(k) + text.LetterX(k)[size_t(shown)] + 1, text.Baseline(k) - text.Ascent() + 2,
                      std::max(1, m_banner->fontSize / 12), text.Ascent()),
               QColor::fromRgb(m_banner->textColour));
    g.restore();
}

void CShowAnimator::Rain(QPainter& g, long long t)
{
    CShowText& text = *m_text;
    const long long step = m_phases->step;
    const int de = text.Descent();
    for (int p = 0; p < 2; ++p) {
        const int layers = text.Pass(CShowText::kAll, p);
        if (!layers)
            continue;
        text.ForEachLetter(0, [&](QStringView letter, double x, double y, double, long long j) {
            const long long tj = t - j * step;
            // Letter j starts j*step late and falls for 450. It starts where its bottom sits 2
            // pixels above the top edge and ends at rest.
            const double fall = (y + de + 2) * (1 - EaseIn(Progress(tj, 450)));
            if (tj > 0 && NearArea(x, y - fall))
                text.DrawLetter(g, letter, x, y - fall, layers);
        });
    }
}

void CShowAnimator::DirectionalFade(QPainter& g, long long t)
{
    CShowText& text = *m_text;
    const double p = Progress(t, m_phases->in), m = text.Reach(), rx = text.RestX(), ry = text.RestY();
    const std::optional<QRect> r = Box(rx - m, ry - m, rx + text.BlockWidth() + m, ry + text.BlockHeight() + m);
    // After in, or when the box misses the area, the text is drawn plainly.
    if (p >= 1 || !r) {
        text.DrawBlock(g, 0, 0, CShowText::kAll);
        return;
    }
    QPainter& f = Layer(*r);
    text.DrawBlock(f, 0, 0, CShowText::kAll);
    // A soft edge running ahead along the direction: shown before it,
    // hidden after it.
    const int dir = Direction(m_banner->misc1);
    const bool vertical = dir < 2, reverse = dir == 1 || dir == 3;
    const double start = (vertical ? ry : rx) - 4;
    const double length = (vertical ? text.BlockHeight() : text.BlockWidth()) + 8.0;
    const double band = std::max(8.0, length * 0.35);
    // Going forward, the edge sweeps from start - band to start + length over in. The gradient is
    // opaque at the edge and clear at e1, one band ahead, and it pads beyond both ends. At p=0
    // everything from start on is hidden; at p=1 all is shown. With start 10, length 100 and band
    // 35, p=0.5 puts the edge at 42.5.
    const double edge = reverse ? start + length + band - (length + band) * p : start - band + (length + band) * p;
    const double e1 = reverse ? edge - band : edge + band;
    QLinearGradient mask = vertical ? QLinearGradient(0, edge, 0, e1) : QLinearGradient(edge, 0, e1, 0);
    mask.setColorAt(0, QColor(0, 0, 0, 255));
    mask.setColorAt(1, QColor(0, 0, 0, 0));
    // DestinationIn multiplies the composed pixels by the mask's alpha and leaves the cleared
    // pixels empty.
    f.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    f.fillRect(*r, mask);
    f.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Lay(g, 1);
}

void CShowAnimator::Smash(QPainter& g, long long t)
{
    CShowText& text = *m_text;
    const CBannerPhases& ph = *m_phases;
    const double rx = text.RestX(), ry = text.RestY();
    // Style 9 zooms about the block's left edge, and style 10 about its horizontal centre.
    const double cx = m_banner->animation == 9 ? rx : rx + text.BlockWidth() / 2.0;
    const double cy = ry + text.BlockHeight() / 2.0;
    if (t < ph.in) {
        // Flies in large and lands with a little shake.
        const long long fly = ph.in - 150;
        const double p = Progress(t, fly);
        const double shake = t > fly ? std::sin(double(t) * 0.09) * 3 * (1 - Progress(t - fly, 150)) : 0;
        FadeBlock(g, 0, 0, CShowText::kAll, p, 1 + 2.5 * (1 - EaseOut(p)), cx, cy, shake);
        return;
    }
    if (t < ph.in + ph.hold) {
        text.DrawBlock(g, 0, 0, CShowText::kAll);
        return;
    }
    const double p = Progress(t - ph.in - ph.hold, ph.out);
    if (p >= 1)
        return;
    // Apart: every letter flies off its own way, spinning; together they
    // are one text fading out.
    const double reach = std::max(m_nAreaWidth, m_nAreaHeight) * 0.8, far = reach * EaseIn(p) * 1.5 + 1;
    const double asc = text.Ascent(), m = text.Reach() + far;
    const std::optional<QRect> box = Box(rx - m, ry - m, rx + text.BlockWidth() + m, ry + text.BlockHeight() + m);
    if (!box)
        return;
    QPainter& z = Layer(*box);
    for (int q = 0; q < 2; ++q) {
        const int layers = text.Pass(CShowText::kAll, q);
        if (!layers)
            continue;
        text.ForEachLetter(far, [&](QStringView letter, double x, double y, double lw, long long j) {
            const double lx = x + lw / 2, ly = y - asc / 2;
            // Each letter heads away from the centre, turned by up to ±0.8 rad, and travels
            // between 0.5 and 1.5 times reach*EaseIn(p).
            const double ang = std::atan2(ly - cy, lx - cx) + (Rnd(double(j), 1) - 0.5) * 1.6;
            const double dist = reach * EaseIn(p) * (0.5 + Rnd(double(j), 2));
            const double px = lx + std::cos(ang) * dist, py = ly + std::sin(ang) * dist;
            if (letter == QLatin1String(" ") || !NearArea(px, py))
                return;
            z.save();
            z.translate(px, py);
            // Spin grows to at most ±3p rad.
            z.rotate(Degrees((Rnd(double(j), 3) - 0.5) * 6 * p));
            text.DrawLetter(z, letter, -lw / 2, asc / 2, layers);
            z.restore();
        });
    }
    // The scattered letters fade out as one image at 1 - p.
    Lay(g, 1 - p);
}

void CShowAnimator::TwoParts(QPainter& g, long long t)
{
    CShowText& text = *m_text;
    const int dir = Direction(m_banner->misc1);
    const QPointF a = Entry(dir), b = Entry(Opposite(dir));
    const double f = 1 - EaseOut(Progress(t, m_phases->in));
    if (m_banner->misc2 == 1) {
        // The shadow from one side, the text from the other.
        text.DrawBlock(g, a.x() * f, a.y() * f, CShowText::kShadow);
        // With effect 4, the face alone is drawn instead of all layers.
        text.DrawBlock(g, b.x() * f, b.y() * f, m_banner->effect == 4 ? CShowText::kFace : CShowText::kAll);
        return;
    }
    // With several lines, even lines from one side and odd ones from the
    // other; with one, even and odd letters (those that can touch the area).
    const int lines = text.LineCount();
    for (int p = 0; p < 2; ++p) {
        const int layers = text.Pass(CShowText::kAll, p);
        for (int k = 0; k < lines && layers; ++k) {
            const double x0 = text.LineLeft(k), y0 = text.Baseline(k);
            const int n = text.Letters(k);
            if (lines > 1) {
                const QPointF o = k % 2 ? b : a;
                text.DrawLine(g, k, n, x0 + o.x() * f, y0 + o.y() * f, layers, text.Area());
                continue;
            }
            const std::vector<double>& xs = text.LetterX(k);
            // With a single line, alternate letters come from opposite sides.
            for (int m = 0; m < n; ++m) {
                const QPointF o = m % 2 ? b : a;
                const double x = x0 + xs[size_t(m)] + o.x() * f, y = y0 + o.y() * f;
                if (NearArea(x, y))
                    text.DrawLetter(g, text.Letter(k, m), x, y, layers);
            }
        }
    }
}

void CShowAnimator::Drunk(QPainter& g, long long t)
{
    CShowText& text = *m_text;
    const double p = Progress(t, m_phases->in);
    if (p >= 1) {
        text.DrawBlock(g, 0, 0, CShowText::kAll);
        return;
    }
    // The sway is 0.35 of the font size and shrinks to 0 by the end of in: fontSize 40 at p=0.5
    // gives 7.
    const double amp = m_banner->fontSize * 0.35 * (1 - p);
    // rate is 1 at speed 0 and 0.5 at speed 20, so the sway's frequency runs from 1.6 cycles per
    // 1000 of t down toward 0.4.
    const double rate = 20.0 / (20.0 + std::max(0, m_banner->speed));
    const double w = 2 * kPi * (0.4 + 1.2 * rate) * double(t) / 1000;
    for (int q = 0; q < 2; ++q) {
        const int layers = text.Pass(CShowText::kAll, q);
        if (!layers)
            continue;
        text.ForEachLetter(amp + 1, [&](QStringView letter, double x, double y, double lw, long long j) {
            const double lx = x + lw / 2 + amp * 0.4 * std::sin(w * 0.7 + double(j) * 1.7);
            const double ly = y + amp * std::sin(w + double(j) * 0.9);
            if (!NearArea(lx, ly))
                return;
            g.save();
            g.translate(lx, ly);
            // The tilt is at most 0.45 rad and shrinks with the sway.
            g.rotate(Degrees(0.45 * (1 - p) * std::sin(w * 0.8 + double(j) * 1.3)));
            text.DrawLetter(g, letter, -lw / 2, 0, layers);
            g.restore();
        });
    }
}
