#pragma once
// The timeline of a show (docs/banner-show.md, section 7): the phases of
// every banner in exact integer arithmetic, where each banner starts, and
// the cycle after which the show starts again.

#include "show/showdesign.h"

#include <vector>

class CShowText;

// The phases of one banner, in ms.
struct CBannerPhases {
    long long transition = 0;  // 700, or 0 for a cut
    long long in = 0;          // the text's entrance
    long long hold = 0;        // the text at rest
    long long out = 0;         // its exit
    long long rest = 0;        // what remains of PgDelay (styles 9, 10, 13)
    // Typing's and raindrops' step a letter; vertical scrolling's way up
    // (Sin), screen and way out (Sout) when it goes one line per screen.
    long long step = 0;
    long long screen = 0;
    long long leave = 0;
    long long start = 0;
    long long duration = 0;
    // The text's clock at the banner's final moment.
    long long End() const { return duration - transition; }
};

class CShowTimeline {
public:
    // texts: one per banner, placed in the banner area.
    CShowTimeline(const std::vector<CBannerDesign>& banners, const std::vector<const CShowText*>& texts);

    int Count() const { return int(m_phases.size()); }
    const CBannerPhases& Phases(int i) const { return m_phases[size_t(i)]; }
    // The sum of all durations, at least 1.
    long long Cycle() const { return m_nCycle; }
    // The banner showing at tc, a time within one round (the last banner
    // when none).
    int BannerAt(long long tc) const;

    // The helpers of 7.2, at speed s.
    static long long Slow(long long x, int s);
    static long long Travel(long long dist, int base, int s);
    // A phase capped at 10 hours.
    static long long Cap(long long ms);

private:
    std::vector<CBannerPhases> m_phases;
    long long m_nCycle = 1;
};
