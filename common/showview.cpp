/*
 * Plays a banner show: a canvas paints frames that a renderer, built lazily from the input, draws,
 * and a play button, a position slider and a time label sit beneath it. Time is kept as a stopped
 * position or, while the timer runs, an anchor plus a restarted clock, taken modulo the round
 * length. Input is either set directly or comes from a source that is only called when the view
 * next needs the input or paints, through a pending flag. The timer runs only while playing with
 * input, visible, not minimised and not blocked by a modal dialog, and window events caught by an
 * event filter check this again.
 */
#include "common/showview.h"

#include "common/focusring.h"
#include "platform/ui/dialogresource.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>

// Where the picture is painted: it asks the view for the frame.
class CShowCanvas : public QWidget {
public:
    explicit CShowCanvas(CShowView& view) : QWidget(&view), m_view(view)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // The show's own size, at least 1 by 1, shrunk with its aspect ratio kept when it exceeds the
    // room, then given the room's full height; an 800 by 200 show in a 400 by 300 room becomes 400
    // by 100, then 400 by 300.
    QSize sizeHint() const override
    {
        QSize applet(std::max(1, m_view.m_input.width), std::max(1, m_view.m_input.height));
        if (!m_view.m_bHasInput)
            applet = QSize(1, 1);
        if (m_view.m_room.isValid() && (applet.width() > m_view.m_room.width() || applet.height() > m_view.m_room.height()))
            applet.scale(m_view.m_room, Qt::KeepAspectRatio);
        if (m_view.m_room.isValid())
            applet.setHeight(m_view.m_room.height());
        return applet;
    }
    QSize minimumSizeHint() const override { return QSize(16, m_view.m_room.isValid() ? m_view.m_room.height() : 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_view.PaintPicture(painter, rect(), devicePixelRatioF());
    }

private:
    CShowView& m_view;
};

namespace {

// The frame interval: the screen's rate, within 30 to 120 frames a second.
int FrameInterval(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    // A screen that reports no usable rate counts as 60 Hz.
    const qreal rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    // At 60 Hz this gives lround(16.67) = 17 ms; at 144 Hz the 7 ms is raised to 8.
    return std::clamp(int(std::lround(1000.0 / rate)), 8, 33);
}

QString Seconds(long long ms)
{
    // One decimal place: 1234 ms reads "1.2".
    return QString::number(double(ms) / 1000.0, 'f', 1);
}

} // namespace

CShowView::CShowView(QWidget* parent) : QWidget(parent)
{
    m_pCanvas = WithControlId(new CShowCanvas(*this), IDC_PICTURE);
    m_pCanvas->setAccessibleName("Banner show");
    m_pPlay = WithControlId(new QPushButton(this), IDC_PLAY);
    m_pPlay->setFocusPolicy(Qt::StrongFocus);
    m_pPosition = WithControlId(new QSlider(Qt::Horizontal, this), IDC_POSITION);
    m_pPosition->setAccessibleName("Position in the show");
    m_pPosition->setFocusPolicy(Qt::StrongFocus);
    m_pPosition->setSingleStep(100);
    m_pPosition->setPageStep(1000);
    m_pTime = WithControlId(new QLabel(this), IDC_TIME);
    m_pTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for the longest expected text, "999.9 s / 999.9 s", so the label keeps its width
    // as the time changes.
    m_pTime->setMinimumWidth(m_pTime->fontMetrics().horizontalAdvance(TimeText(999900, 999900)) + 4);
    m_pTime->setBuddy(m_pPosition);
    ShowFocusRing(m_pPlay);
    ShowFocusRing(m_pPosition);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(m_pPlay);
    controls->addWidget(m_pPosition, 1);
    controls->addWidget(m_pTime);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_pCanvas, 1);
    layout->addLayout(controls);
    setTabOrder(m_pPlay, m_pPosition);

    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &CShowView::OnTick);
    connect(m_pPlay, &QAbstractButton::clicked, this, [this] { m_bPlaying ? Pause() : Play(); });
    // UpdateControls sets the slider under a signal blocker, so only a user's move reaches Seek.
    connect(m_pPosition, &QSlider::valueChanged, this, [this](int value) { Seek(value); });
    UpdateControls();
}

CShowView::~CShowView() = default;

QWidget* CShowView::Picture() const
{
    return m_pCanvas;
}

QString CShowView::TimeText(long long position, long long round)
{
    return Seconds(position) + " s / " + Seconds(round) + " s";
}

void CShowView::SetInput(CShowInput input, EPosition position)
{
    // Dropping the source and its pending flag keeps a later paint from replacing this input with
    // the source's.
    m_source = nullptr;
    m_bPending = false;
    const QSize before(m_input.width, m_input.height);
    m_input = std::move(input);
    m_bHasInput = true;
    m_renderer.reset();
    // With any other position the current time is kept.
    if (position == EPosition::Start)
        Seek(0);
    // The layout is asked for a new size only when the show's size changed.
    if (before != QSize(m_input.width, m_input.height))
        m_pCanvas->updateGeometry();
    UpdateTimer();
    UpdateControls();
    m_pCanvas->update();
}

void CShowView::SetInputSource(CInputSource source)
{
    m_source = std::move(source);
    InputChanged();
    UpdateTimer();
}

void CShowView::InputChanged()
{
    // Nothing more: whatever the change, it is asked for when the view
    // draws next, so a hidden view pays nothing for it.
    m_bPending = m_source != nullptr;
    // A hidden view is not repainted; the pending flag alone carries the change until it is drawn.
    if (isVisible())
        m_pCanvas->update();
}

void CShowView::SetPictureLoader(CShowPictureLoader loader)
{
    m_loader = std::move(loader);
    m_renderer.reset();
    m_pCanvas->update();
}

void CShowView::Clear()
{
    m_source = nullptr;
    m_bPending = false;
    m_bHasInput = false;
    m_input = {};
    m_renderer.reset();
    m_frame = QImage();
    UpdateTimer();
    UpdateControls();
    m_pCanvas->update();
}

void CShowView::TakePendingInput()
{
    // The source is called at most once per InputChanged, however many times the view asks.
    if (!m_bPending || !m_source)
        return;
    m_bPending = false;
    const QSize before(m_input.width, m_input.height);
    m_input = m_source();
    m_bHasInput = true;
    m_renderer.reset();
    if (before != QSize(m_input.width, m_input.height))
        m_pCanvas->updateGeometry();
}

const CShowInput& CShowView::Input()
{
    TakePendingInput();
    return m_input;
}

CShowRenderer* CShowView::Renderer()
{
    TakePendingInput();
    // The renderer is rebuilt only after the input, its source or the loader changed, all of which
    // reset it.
    if (!m_renderer && m_bHasInput) {
        m_renderer = std::make_unique<CShowRenderer>(m_input, m_loader);
        // The round is at least 1 ms, so the modulo in Position and UpdateControls never divides
        // by zero.
        m_nRound = std::max(1LL, m_renderer->RoundLength());
        // The slider is refreshed only when the new round changes its maximum.
        if (m_pPosition->maximum() != int(std::min<long long>(m_nRound - 1, INT_MAX)))
            UpdateControls();
    }
    return m_renderer.get();
}

long long CShowView::RoundLength()
{
    Renderer();
    // Without input the round counts as 1, so every position reads 0.
    return m_bHasInput ? m_nRound : 1;
}

long long CShowView::Position()
{
    const long long raw = m_tick.isActive() ? m_nAnchor + m_clock.elapsed() : m_nStopped;
    // Anchor 5000 ms, 7000 ms elapsed and a 10000 ms round give 12000 % 10000 = 2000.
    return raw % RoundLength();
}

void CShowView::Seek(long long ms)
{
    // While the timer runs, restarting the clock at the new anchor makes the elapsed time count
    // from the sought position.
    ms = std::max(0LL, ms);
    m_nStopped = ms;
    if (m_tick.isActive()) {
        m_nAnchor = ms;
        m_clock.restart();
    }
    UpdateControls();
    m_pCanvas->update();
}

void CShowView::Play()
{
    // A show that has come to rest (StopAfter) plays again from its start.
    if (CShowRenderer* renderer = Renderer(); renderer && !m_tick.isActive() && renderer->Rests(m_nStopped))
        Seek(0);
    m_bPlaying = true;
    UpdateTimer();
    UpdateControls();
}

void CShowView::Pause()
{
    m_bPlaying = false;
    UpdateTimer();
    UpdateControls();
}

void CShowView::PlayFromBanner(int banner)
{
    // A banner number out of range, or no renderer, leaves the position as it is before playing.
    if (CShowRenderer* renderer = Renderer(); renderer && banner >= 0 && banner < renderer->BannerCount())
        Seek(renderer->BannerStart(banner));
    Play();
}

void CShowView::SetPictureRoom(QSize room)
{
    m_room = room;
    m_pCanvas->setMinimumHeight(room.isValid() ? room.height() : 0);
    m_pCanvas->updateGeometry();
}

bool CShowView::Blocked() const
{
    QWidget* modal = QApplication::activeModalWidget();
    const QWidget* own = window();
    // No modal dialog, or the view's own window being the modal one, never blocks.
    if (!modal || modal == own)
        return false;
    // With this flag set, a modal dialog whose parent chain leads to the view's window does not
    // stop the show.
    if (m_bPlaysUnderOwnDialogs)
        for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget())
            if (w == own)
                return false;
    // Blocked unless the modal dialog is one the view itself lies in.
    for (const QWidget* w = this; w; w = w->parentWidget())
        if (w == modal)
            return false;
    return true;
}

void CShowView::UpdateTimer()
{
    const QWidget* top = window();
    const bool wanted = m_bPlaying && HasInput() && isVisible() && !(top->windowState() & Qt::WindowMinimized) &&
                        !Blocked();
    // Returning when nothing changes keeps a running clock from being restarted.
    if (wanted == m_tick.isActive())
        return;
    if (wanted) {
        m_nAnchor = m_nStopped;
        m_clock.start();
        m_tick.start(FrameInterval(*this));
    } else {
        // The stopped time is kept whole, not reduced to the round, so Rests can still tell that
        // the show has come to rest.
        m_nStopped = m_nAnchor + m_clock.elapsed();
        m_tick.stop();
    }
}

void CShowView::OnTick()
{
    // From StopAfter on the show rests on one picture: it is drawn once
    // more, and the timer stops.
    if (CShowRenderer* renderer = Renderer(); renderer && renderer->Rests(m_nAnchor + m_clock.elapsed())) {
        m_bPlaying = false;
        UpdateTimer();
    }
    UpdateControls();
    m_pCanvas->update();
}

void CShowView::UpdateControls()
{
    const bool playing = m_bPlaying;
    const QString action = playing ? "Pause" : "Play";
    if (m_pPlay->accessibleName() != action) {
        m_pPlay->setAccessibleName(action);
        m_pPlay->setToolTip(action);
        m_pPlay->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    }
    // The round and position are worked out here from stored values rather than through Position,
    // so updating the controls neither builds a renderer nor takes pending input; the round may
    // still be the previous one until Renderer runs.
    const long long round = m_bHasInput || m_source ? m_nRound : 1;
    const long long position = m_bHasInput ? (m_tick.isActive() ? m_nAnchor + m_clock.elapsed() : m_nStopped) % round : 0;
    {
        const QSignalBlocker quiet(m_pPosition);
        // The slider holds ints, so a round beyond INT_MAX is capped.
        m_pPosition->setRange(0, int(std::min<long long>(round - 1, INT_MAX)));
        m_pPosition->setValue(int(std::min<long long>(position, INT_MAX)));
    }
    m_pPosition->setEnabled(m_bHasInput || m_source);
    m_pPlay->setEnabled(m_bHasInput || m_source);
    const QString time = TimeText(position, round);
    if (m_pTime->text() != time) {
        m_pTime->setText(time);
        m_pTime->setAccessibleName(time);
    }
}

void CShowView::PaintPicture(QPainter& painter, const QRect& area, qreal ratio)
{
    CShowRenderer* renderer = Renderer();
    if (!renderer || m_input.width <= 0 || m_input.height <= 0)
        return;
    const QSize applet = renderer->Size();
    // The picture is shrunk to the area but never enlarged: an 800 by 200 show in a 400 by 300
    // area gives fit = min(1, 0.5, 1.5) = 0.5, shown 400 by 100 and centred 100 pixels down.
    const double fit = std::min({1.0, double(area.width()) / applet.width(), double(area.height()) / applet.height()});
    const QSizeF shown = QSizeF(applet) * fit;
    const QRectF target(area.left() + (area.width() - shown.width()) / 2, area.top() + (area.height() - shown.height()) / 2,
                        shown.width(), shown.height());
    // Twice the pixels only where the screen shows them.
    const double scale = ratio * fit > 1.25 ? 2.0 : 1.0;
    // The round's moment, but the whole show's time once it rests.
    const long long raw = m_tick.isActive() ? m_nAnchor + m_clock.elapsed() : m_nStopped;
    renderer->Render(m_frame, renderer->Rests(raw) ? raw : Position(), scale);
    // Smoothing is needed only when the frame is drawn smaller than rendered.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, fit < 1.0);
    painter.drawImage(target, m_frame);
    // The area and frame count record what was last painted, and FramePainted tells listeners a
    // frame is on screen.
    m_pictureArea = target;
    ++m_nFrames;
    emit FramePainted();
}

void CShowView::WatchWindow()
{
    QWidget* top = window();
    if (top == m_pWatchedWindow)
        return;
    // Only the current top-level window is watched; the old one stops feeding the filter after a
    // reparent.
    if (m_pWatchedWindow)
        m_pWatchedWindow->removeEventFilter(this);
    m_pWatchedWindow = top;
    // A view that is itself the window gets these events directly, so no filter is installed.
    if (top != this)
        top->installEventFilter(this);
}

bool CShowView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        // Being reparented can put the view in another window, whose state and modal dialogs
        // decide the timer.
        WatchWindow();
        UpdateTimer();
    }
    return QWidget::event(event);
}

bool CShowView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pWatchedWindow) {
        switch (event->type()) {
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
            UpdateTimer();
            // The modal dialog may only be known as such once shown.
            QTimer::singleShot(0, this, &CShowView::UpdateTimer);
            break;
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Hide:
            UpdateTimer();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CShowView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WatchWindow();
    UpdateTimer();
}

void CShowView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    UpdateTimer();
}
