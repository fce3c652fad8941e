#pragma once
// Surfaces of the show in page pixels drawn at a scale (docs/banner-show.md,
// section 16 and the renderer's duties): a picture w x h page pixels has
// round(w * scale) x round(h * scale) device pixels, and what is drawn on it
// is drawn in page pixels scaled up.

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

// An image of w x h page pixels at the scale (not yet painted).
inline QImage ShowSurface(int w, int h, double scale, QImage::Format format)
{
    return QImage(std::max(1, int(std::lround(w * scale))), std::max(1, int(std::lround(h * scale))), format);
}

// Page pixels to the surface's device pixels (a surface of w x h page pixels).
inline void ScaleToPage(QPainter& g, const QImage& surface, int w, int h)
{
    g.scale(double(surface.width()) / std::max(1, w), double(surface.height()) / std::max(1, h));
}

// Draws a surface of w x h page pixels with its top left at the page point
// (x, y) of a painter whose world transform is ScaleToPage's: where the
// device pixels fall on device pixels (whole scales) they are copied as
// they are.
inline void DrawSurface(QPainter& g, double x, double y, const QImage& surface, int w, int h)
{
    const QTransform m = g.worldTransform();
    const double dx = m.m11() * x + m.dx(), dy = m.m22() * y + m.dy();
    const bool whole = m.type() <= QTransform::TxScale && std::abs(m.m11() * w - surface.width()) < 1e-6 &&
                       std::abs(m.m22() * h - surface.height()) < 1e-6 && dx == std::floor(dx) && dy == std::floor(dy);
    if (whole) {
        g.save();
        g.resetTransform();
        g.drawImage(QPoint(int(dx), int(dy)), surface);
        g.restore();
    } else {
        g.drawImage(QRectF(x, y, w, h), surface);
    }
}
