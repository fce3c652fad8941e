#pragma once
// Whether a control shows the focus where a user can see it: its picture
// with the focus against its picture without, pixel by pixel. A faint mark
// (a tint, an outline in a shade of the colour under it) does not count;
// a mark counts when it frames what has the focus.

#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// A pixel changed so that it can be seen: by this much in one channel.
inline constexpr int kClearChange = 80;

inline bool ClearlyChanged(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) >=
           kClearChange;
}

// The widget as it looks now.
inline QImage Picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// TRUE when the clear changes from `without` to `with` frame `area` (in the
// widget's own coordinates): along each of its four sides, three pixels in
// four have one within three pixels inside the edge.
inline bool Framed(const QImage& without, const QImage& with, const QRect& area)
{
    if (without.size() != with.size() || area.isEmpty())
        return false;
    const qreal scale = with.devicePixelRatio();
    const QRect box = QRect(QPoint(int(area.left() * scale), int(area.top() * scale)),
                            QPoint(int((area.right() + 1) * scale) - 1, int((area.bottom() + 1) * scale) - 1))
                          .intersected(with.rect());
    const int band = std::max(1, int(3 * scale));
    if (box.width() <= 2 * band || box.height() <= 2 * band)
        return false;
    const auto changed = [&](int x, int y) { return ClearlyChanged(without.pixel(x, y), with.pixel(x, y)); };
    // Hits along one side: t runs along it, d inwards from its edge.
    const auto side = [&](int length, auto at) {
        int hits = 0, count = 0;
        for (int t = band; t < length - band; ++t, ++count) {
            for (int d = 0; d < band; ++d) {
                if (at(t, d)) {
                    ++hits;
                    break;
                }
            }
        }
        return count > 0 && hits * 4 >= count * 3;
    };
    return side(box.width(), [&](int t, int d) { return changed(box.left() + t, box.top() + d); }) &&
           side(box.width(), [&](int t, int d) { return changed(box.left() + t, box.bottom() - d); }) &&
           side(box.height(), [&](int t, int d) { return changed(box.left() + d, box.top() + t); }) &&
           side(box.height(), [&](int t, int d) { return changed(box.right() - d, box.top() + t); });
}
