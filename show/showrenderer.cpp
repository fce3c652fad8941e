#include "show/showrenderer.h"

#include <QColor>
#include <QPainter>

// A first stand-in: the applet's size and colour only, until the renderer
// proper replaces this file.
struct CShowRenderer::CState {
    CShowInput input;
};

CShowRenderer::CShowRenderer(const CShowInput& input, CShowPictureLoader) : m_state(std::make_unique<CState>())
{
    m_state->input = input;
}

CShowRenderer::~CShowRenderer() = default;

QSize CShowRenderer::Size() const
{
    return QSize(std::max(1, m_state->input.width), std::max(1, m_state->input.height));
}

long long CShowRenderer::RoundLength() const
{
    return 2700;
}

int CShowRenderer::BannerCount() const
{
    return 1;
}

long long CShowRenderer::BannerStart(int) const
{
    return 0;
}

void CShowRenderer::Render(QImage& image, long long, double scale)
{
    const QSize size = Size() * scale;
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
}

void CShowRenderer::RenderLoading(QImage& image, double, double scale)
{
    Render(image, 0, scale);
}
