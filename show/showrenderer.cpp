#include "show/showrenderer.h"

#include "show/showanimator.h"
#include "show/showcolours.h"
#include "show/showdesign.h"
#include "show/showfills.h"
#include "show/showfonts.h"
#include "show/showpictures.h"
#include "show/showsurface.h"
#include "show/showtext.h"
#include "show/showtimeline.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The browser player's limit on its drawing surface, which the renderer
// keeps too: the scale is lowered until the picture has no more pixels.
constexpr double kMaxDevicePixels = 4e6;
constexpr double kMaxScale = 4;

// How many banners keep their letters laid out: a frame draws two at most.
constexpr size_t kLaidOutTexts = 4;

double Smooth(double p)
{
    p = std::clamp(p, 0.0, 1.0);
    return p * p * (3 - 2 * p);
}

int Round(double v)
{
    return int(std::floor(v + 0.5));
}

} // namespace

struct CShowRenderer::CState {
    explicit CState(const CShowInput& input, const CShowPictureLoader& loader);

    // The applet's area and the banner area in it (6.1).
    void Layout();
    CShowText& Text(int i);
    double EffectiveScale(double scale) const;
    void UseScale(double scale);
    void Begin(QImage& image, QPainter& g, double scale);

    void DrawBorder(QPainter& g, bool loading);
    void DrawNotice(QPainter& g);
    void DrawBanner(QImage& surface, int i, long long tt, long long t);
    void DrawTransition(QPainter& g, int style, double p);
    void DrawGlyphs(QPainter& g, const std::vector<QGlyphRun>& glyphs, double x, double y);

    CShowDesign design;
    CShowFonts fonts;
    int W = 1, H = 1, inset = 0, ax = 0, ay = 0, aw = 1, ah = 1;
    CShowPictures pictures;
    QImage borderPicture;
    std::vector<QImage> bannerPictures;
    std::vector<std::unique_ptr<CShowText>> texts;
    std::unique_ptr<CShowTimeline> timeline;
    CShowFills fills;
    CShowAnimator animator;

    double scale = 0;  // of the surfaces below; 0 before the first frame
    QImage cur, prev;
    std::vector<int> laidOut;  // the texts with their letters built, the one drawn last at the back

    // The notice's rows and the loading message, measured once.
    struct CRow {
        std::vector<QGlyphRun> glyphs;
        int width;
    };
    std::vector<CRow> noticeRows;
    std::optional<CRow> message;
};

CShowRenderer::CState::CState(const CShowInput& input, const CShowPictureLoader& loader)
    : design(input),
      pictures(design, loader, input.pictureFolder),
      fills(design, bannerPictures)
{
    Layout();
    if (design.m_nBorderType == 4 && !design.m_strBorderPicture.empty())
        borderPicture = pictures.Picture(design.m_strBorderPicture);
    std::vector<const CShowText*> placed;
    for (const CBannerDesign& b : design.m_banners) {
        bannerPictures.push_back(b.fillType == 0 && !b.picturePath.empty() ? pictures.Picture(b.picturePath) : QImage());
        texts.push_back(std::make_unique<CShowText>(b, fonts.Face(b.family, b.fontStyle, b.fontSize)));
        texts.back()->Place(aw, ah);
        placed.push_back(texts.back().get());
    }
    timeline = std::make_unique<CShowTimeline>(design.m_banners, placed);
}

void CShowRenderer::CState::Layout()
{
    // At most 2048 pixels each way are drawn.
    W = std::clamp(design.m_nWidth, 1, ShowLimits::kMaxSide);
    H = std::clamp(design.m_nHeight, 1, ShowLimits::kMaxSide);
    inset = design.m_nBorderType != 0 ? std::min(design.m_nBorderWidth, std::min(W, H) / 2) : 0;
    ax = inset + design.m_nMarginH;
    ay = inset + design.m_nMarginV;
    aw = W - 2 * ax;
    ah = H - 2 * ay;
    if (aw < 1) {
        ax = W / 2;
        aw = 1;
    }
    if (ah < 1) {
        ay = H / 2;
        ah = 1;
    }
}

CShowText& CShowRenderer::CState::Text(int i)
{
    const auto found = std::find(laidOut.begin(), laidOut.end(), i);
    if (found != laidOut.end()) {
        laidOut.erase(found);
    } else if (laidOut.size() >= kLaidOutTexts) {
        texts[size_t(laidOut.front())]->Forget();
        laidOut.erase(laidOut.begin());
    }
    laidOut.push_back(i);
    return *texts[size_t(i)];
}

double CShowRenderer::CState::EffectiveScale(double wanted) const
{
    if (!(wanted > 0) || !std::isfinite(wanted))
        wanted = 1;
    return std::min({wanted, kMaxScale, std::sqrt(kMaxDevicePixels / (double(W) * H))});
}

void CShowRenderer::CState::UseScale(double s)
{
    if (s == scale)
        return;
    scale = s;
    cur = ShowSurface(aw, ah, s, QImage::Format_RGB32);
    prev = ShowSurface(aw, ah, s, QImage::Format_RGB32);
    fills.SetArea(aw, ah, s);
    animator.SetArea(aw, ah, s);
}

void CShowRenderer::CState::Begin(QImage& image, QPainter& g, double s)
{
    UseScale(s);
    const QSize size(std::max(1, int(std::lround(W * s))), std::max(1, int(std::lround(H * s))));
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    // Painted in device pixels with the scale as the painter's own; the
    // picture tells its density once it is done.
    image.setDevicePixelRatio(1);
    g.begin(&image);
    ScaleToPage(g, image, W, H);
    g.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    g.fillRect(QRect(0, 0, W, H), QColor::fromRgb(design.m_appColour));
}

void CShowRenderer::CState::DrawBorder(QPainter& g, bool loading)
{
    const int b = inset;
    if (b <= 0)
        return;
    const QRgb app = design.m_appColour;
    if (design.m_nBorderType == 2 || design.m_nBorderType == 3) {
        // Rings lit from the top left (bulge) or the bottom right (sunken).
        const QRgb light = ShowMix(app, 0xffffff, 0.7), dark = ShowMix(app, 0, 0.6);
        const bool raised = design.m_nBorderType == 2;
        for (int k = 0; k < b; ++k) {
            const double f = b == 1 ? 0 : double(k) / (b - 1) * 0.35;
            const QColor topLeft = QColor::fromRgb(ShowMix(raised ? light : dark, app, f));
            const QColor bottomRight = QColor::fromRgb(ShowMix(raised ? dark : light, app, f));
            g.fillRect(QRect(k, k, W - 2 * k, 1), topLeft);
            g.fillRect(QRect(k, k, 1, H - 2 * k), topLeft);
            g.fillRect(QRect(k, H - 1 - k, W - 2 * k, 1), bottomRight);
            g.fillRect(QRect(W - 1 - k, k + 1, 1, H - 2 * k - 1), bottomRight);
        }
        return;
    }
    // The picture repeated from the applet's top left, seen through the
    // frame; a plain frame while loading or without it.
    const QBrush brush = design.m_nBorderType == 4 && !loading && !borderPicture.isNull()
                             ? QBrush(borderPicture)
                             : QBrush(QColor::fromRgb(ShowContrast(app)));
    g.fillRect(QRect(0, 0, W, b), brush);
    g.fillRect(QRect(0, H - b, W, b), brush);
    g.fillRect(QRect(0, b, b, H - 2 * b), brush);
    g.fillRect(QRect(W - b, b, b, H - 2 * b), brush);
}

void CShowRenderer::CState::DrawGlyphs(QPainter& g, const std::vector<QGlyphRun>& glyphs, double x, double y)
{
    for (const QGlyphRun& run : glyphs)
        g.drawGlyphRun(QPointF(x, y), run);
}

void CShowRenderer::CState::DrawNotice(QPainter& g)
{
    const CShowFace& face = fonts.Face(EShowFamily::SansSerif, EShowFontStyle::Plain, 11);
    if (noticeRows.empty()) {
        // The words wrapped greedily into rows no wider than the area less 4.
        std::vector<QString> rows;
        QString row;
        for (const QString& word : QString::fromLatin1(kShowNotice).split(QLatin1Char(' '))) {
            const QString next = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
            if (!row.isEmpty() && face.Width(next) > aw - 4) {
                rows.push_back(row);
                row = word;
            } else {
                row = next;
            }
        }
        rows.push_back(row);
        for (const QString& r : rows)
            noticeRows.push_back({CShowText::Glyphs(face.font, r), face.Width(r)});
    }
    const int n = int(noticeRows.size());
    int y = ay + (ah - n * face.lineHeight) / 2 + face.ascent;
    g.setPen(QColor::fromRgb(ShowContrast(design.m_appColour)));
    for (const CRow& row : noticeRows) {
        DrawGlyphs(g, row.glyphs, ax + (aw - row.width) / 2, y);
        y += face.lineHeight;
    }
}

void CShowRenderer::CState::DrawBanner(QImage& surface, int i, long long tt, long long t)
{
    QPainter g(&surface);
    ScaleToPage(g, surface, aw, ah);
    g.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    fills.Draw(g, i, t);
    animator.Draw(g, design.m_banners[size_t(i)], Text(i), timeline->Phases(i), std::max(0LL, tt));
}

void CShowRenderer::CState::DrawTransition(QPainter& g, int style, double p)
{
    g.save();
    g.setClipRect(QRect(ax, ay, aw, ah));
    // Gone of the old picture and still to come of the new add up to the
    // area, so pushed pictures touch.
    const int ox = Round(aw * p), oy = Round(ah * p), ix = aw - ox, iy = ah - oy;
    if (style >= 1 && style <= 8) {
        // Covers (1-4) and pushes (5-8): left to right, right to left, top
        // to bottom, bottom to top; the new picture comes in from the side
        // `from` (-1 left or top), a push moves the old one out on the other.
        const int way = (style - 1) % 4, from = way % 2 ? 1 : -1, push = style > 4 ? -from : 0;
        DrawSurface(g, ax + (way < 2 ? push * ox : 0), ay + (way < 2 ? 0 : push * oy), prev, aw, ah);
        DrawSurface(g, ax + (way < 2 ? from * ix : 0), ay + (way < 2 ? 0 : from * iy), cur, aw, ah);
    } else if (style == 0) {
        DrawSurface(g, ax, ay, prev, aw, ah);
        g.setOpacity(p);  // a blend
        DrawSurface(g, ax, ay, cur, aw, ah);
    } else if (style >= 9 && style <= 12) {
        DrawSurface(g, ax, ay, prev, aw, ah);
        // A triangle grows from the corner until it covers the area; drawn
        // in device pixels, so the new picture's pixels fall on their own.
        const double sx = std::ceil(2.0 * aw * p), sy = std::ceil(2.0 * ah * p);
        const bool right = style == 10 || style == 11, bottom = style == 10 || style == 12;
        const double cx = right ? aw : 0, cy = bottom ? ah : 0;
        const QTransform m = g.worldTransform();
        const double kx = m.m11(), ky = m.m22(), ox0 = ax * kx + m.dx(), oy0 = ay * ky + m.dy();
        QPainterPath triangle;
        triangle.moveTo(ox0 + cx * kx, oy0 + cy * ky);
        triangle.lineTo(ox0 + (right ? cx - sx : cx + sx) * kx, oy0 + cy * ky);
        triangle.lineTo(ox0 + cx * kx, oy0 + (bottom ? cy - sy : cy + sy) * ky);
        triangle.closeSubpath();
        g.resetTransform();
        g.setBrushOrigin(QPointF(std::round(ox0), std::round(oy0)));
        g.fillPath(triangle, QBrush(cur));
    } else {
        DrawSurface(g, ax, ay, cur, aw, ah);
    }
    g.restore();
}

CShowRenderer::CShowRenderer(const CShowInput& input, CShowPictureLoader pictures)
    : m_state(std::make_unique<CState>(input, pictures))
{
}

CShowRenderer::~CShowRenderer() = default;

QSize CShowRenderer::Size() const
{
    return QSize(m_state->W, m_state->H);
}

long long CShowRenderer::RoundLength() const
{
    return m_state->timeline->Cycle();
}

int CShowRenderer::BannerCount() const
{
    return m_state->timeline->Count();
}

long long CShowRenderer::BannerStart(int banner) const
{
    if (banner < 0)
        return 0;
    if (banner >= BannerCount())
        return RoundLength();
    return m_state->timeline->Phases(banner).start;
}

int CShowRenderer::BannerAt(long long ms) const
{
    if (BannerCount() == 0)
        return -1;
    return m_state->timeline->BannerAt(std::max(0LL, ms) % RoundLength());
}

long long CShowRenderer::RestMoment(int banner) const
{
    if (banner < 0 || banner >= BannerCount())
        return 0;
    const CBannerPhases& ph = m_state->timeline->Phases(banner);
    return ph.start + ph.transition + ph.in;
}

std::optional<long long> CShowRenderer::StopMoment() const
{
    if (m_state->design.m_nStopAfter <= 0)
        return std::nullopt;
    return m_state->design.m_nStopAfter;
}

bool CShowRenderer::Rests(long long ms) const
{
    const int stop = m_state->design.m_nStopAfter;
    return stop > 0 && ms >= stop;
}

long long CShowRenderer::RestingMoment(long long ms) const
{
    ms = std::max(0LL, ms);
    if (!Rests(ms))
        return ms;
    // Banner i, showing at the stop (the incoming one in a transition), at
    // the end of its hold in the round the stop falls in.
    const long long stop = m_state->design.m_nStopAfter;
    const CShowTimeline& timeline = *m_state->timeline;
    if (timeline.Count() == 0)
        return stop;
    const long long tc = stop % timeline.Cycle();
    const CBannerPhases& ph = timeline.Phases(timeline.BannerAt(tc));
    return stop - tc + ph.start + ph.transition + ph.in + ph.hold;
}

double CShowRenderer::Scale(double wanted) const
{
    return m_state->EffectiveScale(wanted);
}

void CShowRenderer::Render(QImage& image, long long ms, double scale)
{
    CState& s = *m_state;
    QPainter g;
    const double k = s.EffectiveScale(scale);
    s.Begin(image, g, k);
    s.DrawBorder(g, false);
    const int n = s.timeline->Count();
    if (!s.design.m_bNoticeOk) {
        s.DrawNotice(g);
    } else if (n > 0) {
        const bool rests = Rests(ms);
        const long long cycle = s.timeline->Cycle();
        // At rest: the banner showing at the stop, at the end of its hold,
        // whole (even where that moment also starts the next banner).
        const long long t = rests ? RestingMoment(ms) : std::max(0LL, ms);
        const int i = s.timeline->BannerAt((rests ? s.design.m_nStopAfter : t) % cycle);
        const CBannerPhases& ph = s.timeline->Phases(i);
        const long long local = rests ? ph.transition + ph.in + ph.hold : t % cycle - ph.start;
        s.DrawBanner(s.cur, i, local - ph.transition, t);
        if (local < ph.transition) {
            // The very first banner comes in over the bare applet colour;
            // any other over the previous banner frozen at its end.
            const int before = t < cycle && i == 0 ? -1 : (i + n - 1) % n;
            if (before >= 0)
                s.DrawBanner(s.prev, before, s.timeline->Phases(before).End(), t);
            else
                s.prev.fill(QColor::fromRgb(s.design.m_appColour));
            s.DrawTransition(g, s.design.m_banners[size_t(i)].showStyle, Smooth(double(local) / double(ph.transition)));
        } else {
            DrawSurface(g, s.ax, s.ay, s.cur, s.aw, s.ah);
        }
    }
    g.end();
    image.setDevicePixelRatio(k);
}

void CShowRenderer::RenderLoading(QImage& image, double done, double scale)
{
    CState& s = *m_state;
    if (!(done >= 0))
        done = 0;
    done = std::min(done, 1.0);
    QPainter g;
    const double k = s.EffectiveScale(scale);
    s.Begin(image, g, k);
    s.DrawBorder(g, true);
    const CShowFace& face = s.fonts.Face(EShowFamily::SansSerif, EShowFontStyle::Plain, 12);
    const QColor ink = QColor::fromRgb(ShowContrast(s.design.m_appColour));
    const QString& text = s.design.m_strLoadMessage;
    const int barH = s.design.m_bWithBar ? 8 : 0, gap = s.design.m_bWithBar ? 6 : 0;
    const int textH = text.isEmpty() ? 0 : face.lineHeight;
    const int top = (s.H - textH - gap - barH) / 2;
    if (textH > 0) {
        if (!s.message)
            s.message = CState::CRow{CShowText::Glyphs(face.font, text), face.Width(text)};
        g.setPen(ink);
        s.DrawGlyphs(g, s.message->glyphs, (s.W - s.message->width) / 2, top + face.ascent);
    }
    if (s.design.m_bWithBar) {
        const int bw = std::max(10, std::min(s.W - 2 * s.inset - 20, 200)), bx = (s.W - bw) / 2, by = top + textH + gap;
        g.fillRect(QRect(bx, by, bw, 1), ink);
        g.fillRect(QRect(bx, by + barH - 1, bw, 1), ink);
        g.fillRect(QRect(bx, by, 1, barH), ink);
        g.fillRect(QRect(bx + bw - 1, by, 1, barH), ink);
        g.fillRect(QRect(bx + 2, by + 2, int(std::floor((bw - 4) * done)), barH - 4), ink);
    }
    g.end();
    image.setDevicePixelRatio(k);
}
