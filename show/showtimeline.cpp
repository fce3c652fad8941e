/*
 * Computes each banner's phases in integer milliseconds from its design and placed text, one
 * banner after another, so each start is the sum of the durations before it and the cycle is their
 * total. Each animation style sets the entrance, hold and exit; styles 9, 10 and 13 keep their own
 * hold and leave the rest of the delay as rest. Every phase is capped, and each duration is at
 * least 100.
 */
#include "show/showtimeline.h"

#include "show/showtext.h"

#include <algorithm>

long long CShowTimeline::Cap(long long ms)
{
    return std::clamp<long long>(ms, 0, ShowLimits::kMaxPhase);
}

long long CShowTimeline::Slow(long long x, int s)
{
    // Truncating scale by (20 + s) / 20: Slow(400, 10) is 600, and s = 0 leaves x unchanged.
    return x * (20 + s) / 20;
}

long long CShowTimeline::Travel(long long dist, int base, int s)
{
    if (dist <= 0)
        return 0;
    // The time to cover dist px at base px a second, slowed by s and rounded up: 480 px at 240 and
    // s = 0 give 2000 ms, and 1 px gives 5 (4.17 rounded up).
    const long long num = dist * 1000 * (20 + s), den = static_cast<long long>(base) * 20;
    return Cap((num + den - 1) / den);
}

CShowTimeline::CShowTimeline(const std::vector<CBannerDesign>& banners, const std::vector<const CShowText*>& texts)
{
    m_phases.resize(banners.size());
    long long at = 0;
    for (size_t i = 0; i < banners.size(); ++i) {
        const CBannerDesign& b = banners[i];
        const CShowText& text = *texts[i];
        CBannerPhases& ph = m_phases[i];
        const int s = b.speed;
        const long long d = b.delay;
        // By default the text holds for the delay and has no entrance or exit.
        long long in = 0, hold = d, out = 0;
        bool ownTime = false;
        switch (b.animation) {
        case 1:  // in from the right, at rest, out at the left
            in = Travel(text.AreaWidth() - text.RestX(), 240, s);
            out = Travel(static_cast<long long>(text.RestX()) + text.BlockWidth(), 240, s);
            break;
        case 2:
            if (text.ScreenPerLine()) {
                // One line a screen: up, wait misc1, out at the top.
                ph.step = Travel(text.AreaHeight() - text.ScreenTop(), 120, s);
                ph.leave = Travel(static_cast<long long>(text.ScreenTop()) + text.Ascent() + text.Descent(), 120, s);
                // Each screen rises, waits misc1 (a negative value counts as 0) and leaves; the
                // last line only rises. For example, 3 lines with step 500, leave 300 and misc1
                // 1000 give screen 1800 and in 4100.
                ph.screen = Cap(ph.step + std::max(0, b.misc1) + ph.leave);
                in = Cap((text.LineCount() - 1) * ph.screen + ph.step);
            } else {
                in = Travel(text.AreaHeight() - text.RestY(), 120, s);
            }
            break;
        case 3:
            ph.step = Slow(40, s);
            in = Cap(text.LetterCount() * ph.step);
            break;
        case 4:
            // The last letter starts a step after the one before it, then 450 ms follow: 10
            // letters at s = 0 give 990.
            ph.step = Slow(60, s);
            in = Cap(std::max(0LL, text.LetterCount() - 1) * ph.step + 450);
            break;
        case 5:
            in = Slow(600, s) + 250;
            break;
        case 7:
            in = Slow(400, s);
            break;
        case 8:
            in = Slow(500, s);
            break;
        case 9:
        case 10:
            in = Slow(250, s) + 150;
            hold = b.misc1 > 0 ? b.misc1 : d;
            out = Slow(300, s) + 200;
            ownTime = true;
            break;
        case 11:
            in = Slow(700, s);
            break;
        case 12:
            in = Slow(600, s);
            break;
        case 13:
            in = out = Slow(600, s);
            hold = b.misc2 > 0 ? b.misc2 : d;
            ownTime = true;
            break;
        case 14:
            in = b.misc1 > 0 ? b.misc1 : 2000;
            break;
        default:  // 0 no text, 6 static, and anything unknown
            break;
        }
        // Show styles 0 to 12 get the transition time; any other is a cut with none.
        ph.transition = b.showStyle >= 0 && b.showStyle <= 12 ? ShowLimits::kTransitionMs : 0;
        ph.in = in = Cap(in);
        ph.hold = hold = Cap(hold);
        ph.out = out = Cap(out);
        // A negative remainder is clamped to 0 by Cap: a delay of 3000 with phases of 400, 1000
        // and 500 leaves 1100.
        ph.rest = ownTime ? Cap(d - (in + hold + out)) : 0;
        ph.duration = std::max(100LL, ph.transition + in + hold + out + ph.rest);
        ph.start = at;
        at += ph.duration;
    }
    m_nCycle = std::max(1LL, at);
}

int CShowTimeline::BannerAt(long long tc) const
{
    // The last banner that starts at or before tc.
    const auto after = std::upper_bound(m_phases.begin(), m_phases.end(), tc,
                                        [](long long t, const CBannerPhases& ph) { return t < ph.start; });
    return std::max(0, int(after - m_phases.begin()) - 1);
}
