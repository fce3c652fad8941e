#pragma once
// How two players' frames of one show are told apart: the one comparison
// the applet, the script player and the native renderer are all held to.
//
// Outside the text, each pixel may be 12 levels off per channel (gradients
// and shades may differ by 3 levels; a blend of two of them and the
// smoothing of a stretched picture add a few more), and 2% of the pixels may
// be further off: the edges of corner wipes, and of rotated or scaled
// letters, are smoothed in one player and hard in another. Around the text,
// the fonts themselves may differ (their glyphs and measures, not the
// layout rules), so only where the text stands (within 8 pixels each way)
// and what colours it is made of (80% of its pixels alike) are held. A text
// that is missing, misplaced, of another colour or effect, or a background
// of another fill, another stage of a transition or another moment of a
// moving fill fails all the same.

#include "tests/player/showcases.h"

#include <map>
#include <string>

namespace ShowCases {

// What differs between the script player's picture and another player's,
// in words; empty when they agree. ground is the plain colour the text
// stands on (invalid when the case shows no text on one).
inline std::string Disagreement(const QImage& script, const QImage& other, QColor ground)
{
    if (script.size() != other.size())
        return "sizes differ";
    const int tolerance = 12;
    QRect near;  // around the text, where the fonts may differ
    if (ground.isValid()) {
        const QRect a = Ink(script, ground), b = Ink(other, ground);
        if (a.isNull() != b.isNull())
            return "text in one only: script " + Rect(a) + ", other " + Rect(b);
        if (!a.isNull()) {
            const int slack = 8;
            if (std::abs(a.left() - b.left()) > slack || std::abs(a.right() - b.right()) > slack ||
                std::abs(a.top() - b.top()) > slack || std::abs(a.bottom() - b.bottom()) > slack)
                return "the text stands elsewhere: script " + Rect(a) + ", other " + Rect(b);
            near = (a | b).adjusted(-4, -4, 4, 4);
            // Inside, the same colours in about the same amounts: the face,
            // the outline, the relief, the shadow.
            const auto histogram = [&](const QImage& image) {
                std::map<int, int> bins;
                for (int y = near.top(); y <= near.bottom(); ++y)
                    for (int x = near.left(); x <= near.right(); ++x)
                        if (image.rect().contains(x, y)) {
                            const QColor p = image.pixelColor(x, y);
                            ++bins[(p.red() / 64) * 16 + (p.green() / 64) * 4 + p.blue() / 64];
                        }
                return bins;
            };
            const std::map<int, int> ha = histogram(script), hb = histogram(other);
            int shared = 0, total = 0;
            for (const auto& [bin, count] : ha) {
                total += count;
                const auto other = hb.find(bin);
                shared += other == hb.end() ? 0 : std::min(count, other->second);
            }
            if (shared * 10 < total * 8)
                return "the text's colours differ: " + std::to_string(shared) + " of " + std::to_string(total) +
                       " pixels alike";
        }
    }
    int differing = 0, counted = 0;
    for (int y = 0; y < script.height(); ++y)
        for (int x = 0; x < script.width(); ++x) {
            if (near.contains(x, y))
                continue;
            ++counted;
            if (!Near(script.pixelColor(x, y), other.pixelColor(x, y), tolerance))
                ++differing;
        }
    // A diagonal edge is smoothed in one player and hard in the other.
    if (differing * 100 > counted * 2)
        return std::to_string(differing) + " of " + std::to_string(counted) + " pixels differ outside the text";
    return {};
}

} // namespace ShowCases
