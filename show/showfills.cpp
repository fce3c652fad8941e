#include "show/showfills.h"

#include "show/showcolours.h"
#include "show/showsurface.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The canvas texture's grain g(px, py), rows py, as the document gives it
// (rnd(px * 16 + py, 7) * 10, rounded down, less 5): a table, so the last
// bits of a sine can never change a pixel.
constexpr signed char kGrain[16][16] = {
    {-4, 1, 0, 0, -5, -1, 1, -4, 1, 4, 4, 3, 0, -2, -1, -5},
    {-4, 3, -1, -1, -4, -5, -1, 0, 1, -3, -1, -1, 0, 1, 3, 2},
    {4, 2, 0, 2, 4, 1, -5, 4, -1, 1, -4, 1, -2, 2, -4, -4},
    {0, 4, 2, 2, -1, 2, 4, 4, -1, 2, -4, -1, -2, -3, 1, 2},
    {2, -3, -3, 2, -4, -1, 1, 1, 3, -3, -3, 3, 1, -1, -2, 1},
    {-2, 1, 4, -5, 4, 4, -5, -2, -5, -1, 1, 2, -3, 2, 0, 0},
    {2, -4, -5, 2, 1, -3, 0, -4, -4, 1, 0, -3, -5, -2, 0, 0},
    {-5, -5, -1, 4, 4, -5, -4, 4, 4, 3, 2, -2, -3, -3, -5, -3},
    {3, 1, -2, -5, 0, 4, 2, 1, -4, 2, 2, 1, 2, 2, 4, 2},
    {4, 2, 0, 2, -4, 4, 2, -5, 0, -1, 2, -3, -2, -5, -2, -4},
    {-4, 2, 1, 1, 3, 4, 0, -3, 1, -1, -3, -4, 3, 1, -5, 4},
    {4, -4, -5, 1, -3, 4, -3, 3, -1, 2, 1, 1, -2, 0, 2, -3},
    {-5, -2, -3, -1, -3, 4, 2, 3, 3, 2, 2, -5, 1, 4, -1, 3},
    {0, -3, -4, -2, -5, -1, -5, -3, -5, 1, 3, -1, -2, 2, 0, 4},
    {4, -5, -5, -3, -4, -5, -4, 1, 3, 1, -5, 3, -4, 3, -1, 1},
    {0, -3, -5, 2, -5, -4, 2, 3, 3, -4, 3, 4, 2, -3, 0, -5},
};

} // namespace

CShowFills::CShowFills(const CShowDesign& design, const std::vector<QImage>& pictures)
    : m_design(design), m_pictures(pictures)
{
}

void CShowFills::SetArea(int aw, int ah, double scale)
{
    if (aw == m_nAreaWidth && ah == m_nAreaHeight && scale == m_scale)
        return;
    m_nAreaWidth = aw;
    m_nAreaHeight = ah;
    m_scale = scale;
    m_built.clear();
}

QImage CShowFills::CanvasTile(QRgb c)
{
    QImage tile(16, 16, QImage::Format_RGB32);
    const int lift = ShowIsDark(c) ? 22 : 16;
    for (int py = 0; py < 16; ++py) {
        for (int px = 0; px < 16; ++px) {
            const bool over = (((px >> 2) + (py >> 2)) & 1) == 0;
            int d = over ? ((py & 3) == 0 ? -lift : lift / 3) : ((px & 3) == 0 ? -lift : 0);
            d += kGrain[py][px];
            tile.setPixel(px, py, qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                                       std::clamp(qBlue(c) + d, 0, 255)));
        }
    }
    return tile;
}

bool CShowFills::Moves(int i) const
{
    const int type = m_design.m_banners[size_t(i)].fillType;
    return m_design.m_nBackMoveSpeed > 0 && ((type == 0 && !m_pictures[size_t(i)].isNull()) || type == 2 || type == 3);
}

int CShowFills::Period(int i) const
{
    const CBannerDesign& b = m_design.m_banners[size_t(i)];
    if (b.fillType == 0 && !m_pictures[size_t(i)].isNull() && b.placement == 1)
        return m_pictures[size_t(i)].width();
    return b.fillType == 2 ? 16 : b.fillType == 3 ? 6 : 0;
}

QImage CShowFills::Paint(int i, int w, int h) const
{
    const CBannerDesign& b = m_design.m_banners[size_t(i)];
    const QRgb c = b.fillColour;
    QImage surface = ShowSurface(w, h, m_scale, QImage::Format_RGB32);
    QPainter g(&surface);
    ScaleToPage(g, surface, w, h);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.fillRect(QRect(0, 0, w, h), QColor::fromRgb(c));
    const int type = b.fillType;
    if (type == 0) {
        const QImage& picture = m_pictures[size_t(i)];
        if (!picture.isNull()) {
            const int iw = picture.width(), ih = picture.height();
            if (b.placement == 0)
                g.drawImage(QRectF((w - iw) / 2, (h - ih) / 2, iw, ih), picture);
            else if (b.placement == 1)
                g.fillRect(QRect(0, 0, w, h), QBrush(picture));  // one pattern, repeated from (0, 0)
            else
                g.drawImage(QRectF(0, 0, w, h), picture);
        }
    } else if (type == 2) {
        // A pattern of page pixels: each texture pixel a square of the scale.
        g.setRenderHint(QPainter::SmoothPixmapTransform, false);
        g.fillRect(QRect(0, 0, w, h), QBrush(CanvasTile(c)));
    } else if (type == 3) {
        const QColor wide = QColor::fromRgb(ShowMix(c, 0xffffff, 0.28)), thin = QColor::fromRgb(ShowMix(c, 0xffffff, 0.10));
        for (int x = 0; x < w; x += 6) {
            g.fillRect(QRect(x, 0, 1, h), wide);
            g.fillRect(QRect(x + 1, 0, 1, h), thin);
        }
    } else if (type >= 4 && type <= 19) {
        // The edge colour and the far (gradient) or middle (shade) one; the
        // shades take the gradients' pairs in the order 2, 3, 0, 1.
        static const QRgb kBlack = 0, kWhite = 0xffffff;
        const QRgb pairs[4][2] = {{c, kBlack}, {c, kWhite}, {kBlack, c}, {kWhite, c}};
        const QRgb* ab = pairs[((type - 4) % 4) ^ (type >= 12 ? 2 : 0)];
        const bool horizontal = type <= 7 || (type >= 12 && type <= 15), shade = type >= 12;
        QLinearGradient gradient(0, 0, horizontal ? w : 0, horizontal ? 0 : h);
        gradient.setColorAt(0, QColor::fromRgb(ab[0]));
        gradient.setColorAt(shade ? 0.5 : 1, QColor::fromRgb(ab[1]));
        if (shade)
            gradient.setColorAt(1, QColor::fromRgb(ab[0]));
        g.fillRect(QRect(0, 0, w, h), gradient);
    }
    return surface;
}

const CShowFills::CBuilt& CShowFills::Built(int i)
{
    for (size_t j = 0; j < m_built.size(); ++j) {
        if (m_built[j].banner == i) {
            std::rotate(m_built.begin() + long(j), m_built.begin() + long(j) + 1, m_built.end());
            return m_built.back();
        }
    }
    if (m_built.size() >= kKept)
        m_built.erase(m_built.begin());
    const int aw = m_nAreaWidth, ah = m_nAreaHeight, period = Period(i);
    CBuilt built{i, aw, {}};
    if (Moves(i) && period == 0) {
        // A picture that does not repeat moves as itself followed by its
        // mirror image, so both joins are seamless.
        const QImage one = Paint(i, aw, ah);
        QImage two = ShowSurface(2 * aw, ah, m_scale, QImage::Format_RGB32);
        QPainter g(&two);
        g.drawImage(QPoint(0, 0), one);
        g.drawImage(QPoint(two.width() - one.width(), 0), one.mirrored(true, false));
        g.end();
        built = {i, 2 * aw, std::move(two)};
    } else {
        const int width = Moves(i) ? (aw + period - 1) / period * period : aw;
        built = {i, width, Paint(i, width, ah)};
    }
    m_built.push_back(std::move(built));
    return m_built.back();
}

void CShowFills::Draw(QPainter& g, int i, long long t)
{
    const CBuilt& built = Built(i);
    const int width = built.width;
    if (!Moves(i)) {
        DrawSurface(g, 0, 0, built.image, width, m_nAreaHeight);
        return;
    }
    // 4000 / (speed + 20) pixels a second; t is first taken modulo a whole
    // number of rounds of the strip, so no product can overflow.
    const long long q = m_design.m_nBackMoveSpeed + 20;
    const long long off = 4 * (std::max(0LL, t) % (q * width)) / q % width;
    // At a scale that puts the join between device pixels, its pixel is a
    // blend of both copies over what lies beneath: the banner's colour, never
    // what an earlier frame left there.
    g.fillRect(QRect(0, 0, m_nAreaWidth, m_nAreaHeight), QColor::fromRgb(m_design.m_banners[size_t(i)].fillColour));
    DrawSurface(g, -off, 0, built.image, width, m_nAreaHeight);
    if (width - off < m_nAreaWidth)
        DrawSurface(g, double(width - off), 0, built.image, width, m_nAreaHeight);
}
