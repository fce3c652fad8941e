#pragma once
// The colour arithmetic of the show (docs/banner-show.md, section 1).

#include <QRgb>

#include <cmath>

// The colour between a and b: per channel round(a + (b - a) * f).
inline QRgb ShowMix(QRgb a, QRgb b, double f)
{
    const auto channel = [f](int x, int y) { return int(std::floor(x + (y - x) * f + 0.5)); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

inline bool ShowIsDark(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c) < 128;
}

// A colour that reads well on c.
inline QRgb ShowContrast(QRgb c)
{
    return ShowIsDark(c) ? ShowMix(c, 0xffffff, 0.65) : ShowMix(c, 0, 0.65);
}
