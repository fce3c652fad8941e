#pragma once
// The banner show drawn natively: a third player of the show that
// glntfx.class and glntfx.js play, following docs/banner-show.md, on Qt GUI
// (QPainter, QImage, QFont; no widgets).
//
// A renderer is made once per input; then any moment of the show can be
// drawn, in any order, and gives the same picture as playing up to it. What
// does not change between frames (fills, pictures, measured texts) is
// built once and kept.

#include "show/showinput.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Gives the picture a path of the show names (resolved as the page would
// resolve it); a null image when it cannot be had (it then counts as
// failed). The default loader reads local files under the input's
// pictureFolder and nothing from the network.
using CShowPictureLoader = std::function<QImage(const std::string& path)>;

class CShowRenderer {
public:
    explicit CShowRenderer(const CShowInput& input, CShowPictureLoader pictures = {});
    ~CShowRenderer();
    CShowRenderer(const CShowRenderer&) = delete;
    CShowRenderer& operator=(const CShowRenderer&) = delete;

    // The applet's size in page pixels, as the element gives it, at most
    // 2048 and at least 1 each way (a picture of the show is this size times
    // the scale).
    QSize Size() const;
    // The length of one round of the show in ms (its cycle, at least 1): the
    // time after which it starts again.
    long long RoundLength() const;
    // How many banners the show plays, and where banner k (of the block's
    // numbering) starts, its transition included (0 before the first
    // banner, RoundLength() from BannerCount() on).
    int BannerCount() const;
    long long BannerStart(int banner) const;
    // The banner showing at show time ms (during a transition, the incoming
    // one); -1 when the show has no banners.
    int BannerAt(long long ms) const;
    // The first moment of banner k's first round at which its text stands at
    // rest: its transition and its text's entrance are over (a still of the
    // banner as designed). 0 for a banner that is not there.
    long long RestMoment(int banner) const;
    // The show time from which the show rests (StopAfter, docs/banner-show.md
    // 7.5); none when it never stops.
    std::optional<long long> StopMoment() const;
    // The moment whose picture the show shows at ms: from StopMoment() on,
    // the end of the hold of the banner showing then, in that round (the
    // same for every such ms, and Render draws it for all of them); before
    // it, or for a show that never stops, ms itself. A negative time is 0.
    long long RestingMoment(long long ms) const;
    // Whether the picture at ms is the resting one, so that a player showing
    // the show can stop drawing.
    bool Rests(long long ms) const;
    // The scale a picture is drawn at when `wanted` is asked for: 1 for
    // anything that is no positive number, at most 4, and lowered so that the
    // picture has at most 4 million pixels (as the browser player lowers its
    // device pixel ratio).
    double Scale(double wanted) const;

    // The show at show time ms (the loading phase over: pictures are all
    // there or failed) into image, at scale (1 or 2; a device pixel ratio:
    // every length in page pixels scaled, pictures at their size in page
    // pixels). A negative time is 0. The image is made or resized to
    // Size() * Scale(scale) device pixels as needed (format RGB32, its device
    // pixel ratio set to the scale); a caller that keeps it between frames
    // pays for no allocation. From StopMoment() on, every ms draws the
    // resting picture (RestingMoment).
    void Render(QImage& image, long long ms, double scale = 1.0);
    // The loading screen with the given share (0 to 1) of the pictures
    // arrived.
    void RenderLoading(QImage& image, double done, double scale = 1.0);

private:
    struct CState;
    std::unique_ptr<CState> m_state;
};
