#pragma once
// The fifteen animation styles (docs/banner-show.md, section 12): a
// banner's text drawn at a moment of its own clock, over its background in
// the banner area. Texts that fade are composed on a scratch surface first
// and then laid on with their opacity as a whole (11.4).

#include "show/showdesign.h"
#include "show/showtext.h"
#include "show/showtimeline.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>

#include <optional>

class CShowAnimator {
public:
    // The banner area's size in page pixels and the scale of the surfaces
    // drawn on.
    void SetArea(int aw, int ah, double scale);
    // The text of a banner at tt (>= 0) on g: a painter of the area in page
    // pixels (ScaleToPage), clipped to it.
    void Draw(QPainter& g, const CBannerDesign& banner, CShowText& text, const CBannerPhases& phases, long long tt);

private:
    // The area's pixels from (x0, y0) to (x1, y1), or none.
    std::optional<QRect> Box(double x0, double y0, double x1, double y1) const;
    // The scratch surface cleared within r, to compose a text in, in page
    // pixels and clipped to r; Lay() lays what was composed on g.
    QPainter& Layer(const QRect& r);
    void Lay(QPainter& g, double alpha);

    void FadeBlock(QPainter& g, double dx, double dy, int layers, double alpha, double scale = 1, double cx = 0,
                   double cy = 0, double sx = 0);
    QPointF Entry(int dir) const;
    bool NearArea(double x, double y) const;

    void VerticalScroll(QPainter& g, long long t);
    void Typing(QPainter& g, long long t);
    void Rain(QPainter& g, long long t);
    void DirectionalFade(QPainter& g, long long t);
    void Smash(QPainter& g, long long t);
    void TwoParts(QPainter& g, long long t);
    void Drunk(QPainter& g, long long t);

    int m_nAreaWidth = 1;
    int m_nAreaHeight = 1;
    double m_scale = 1;
    QImage m_scratch;
    QPainter m_layer;
    QRect m_spot;  // the scratch's device pixels in use

    // The banner being drawn.
    const CBannerDesign* m_banner = nullptr;
    CShowText* m_text = nullptr;
    const CBannerPhases* m_phases = nullptr;
};
