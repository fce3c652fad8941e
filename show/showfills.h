#pragma once
// The banners' backgrounds (docs/banner-show.md, section 10): each fill is
// built once as a picture of the area (or the strip a moving fill is drawn
// from) and copied into every frame. Only the four used last are kept.

#include "show/showdesign.h"

#include <QImage>

#include <vector>

class QPainter;

class CShowFills {
public:
    // pictures: each banner's picture, a null image where it has none or
    // it failed.
    CShowFills(const CShowDesign& design, const std::vector<QImage>& pictures);

    // The banner area's size in page pixels and the scale; what was built
    // for another size or scale goes.
    void SetArea(int aw, int ah, double scale);
    // Banner i's background at show time t, over the area of a painter in
    // page pixels (ScaleToPage) with the area's top left at (0, 0).
    void Draw(QPainter& g, int i, long long t);

    // The 16 x 16 piece of the canvas texture in colour c.
    static QImage CanvasTile(QRgb c);
    // Whether banner i's fill moves with BackMoveSpeed, and over what width
    // it repeats (0: it does not repeat by itself).
    bool Moves(int i) const;
    int Period(int i) const;

    // How many built fills are kept: a frame needs two at most.
    static constexpr size_t kKept = 4;

private:
    struct CBuilt {
        int banner;
        int width;  // page pixels
        QImage image;
    };
    const CBuilt& Built(int i);
    QImage Paint(int i, int w, int h) const;

    const CShowDesign& m_design;
    const std::vector<QImage>& m_pictures;
    int m_nAreaWidth = 1;
    int m_nAreaHeight = 1;
    double m_scale = 1;
    std::vector<CBuilt> m_built;  // the one used last at the back
};
