#pragma once
// A player of the banner show in a window: the picture of the show, and
// under it Play/Pause, the position in the round and the time.
//
// The applet is shown at its own size when the room allows, otherwise
// scaled down whole, keeping its shape; it is drawn at the screen's pixel
// ratio. The frames come from a timer that runs only while the show plays
// and can be seen: paused, hidden, minimised or waiting behind a modal
// dialog of another window, the view costs nothing. A modal dialog of the
// view's own window (a detail dialog of the wizard) does not stop it: its
// changes are seen moving.
//
// A show with a StopAfter comes to rest as a page shows it: from that show
// time on (counted from the last start or seek) the resting picture stays,
// the timer stops and the view is paused; Play starts the show again.
//
// The input can be given whole, or as a source that is asked for it when
// the view next draws: an owner that tells of many changes in one go pays
// for one renderer, and a change is in the next frame painted.

#include "show/showrenderer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QSlider;
class CShowCanvas;

class CShowView : public QWidget {
    Q_OBJECT
public:
    // The controls' numbers.
    static constexpr int IDC_PLAY = 4030;
    static constexpr int IDC_POSITION = 4031;
    static constexpr int IDC_TIME = 4032;
    static constexpr int IDC_PICTURE = 4033;

    explicit CShowView(QWidget* parent = nullptr);
    ~CShowView() override;

    using CInputSource = std::function<CShowInput()>;

    // What a new input does to the position.
    enum class EPosition {
        Keep,   // the same moment, or its place in a shorter round
        Start,  // the start of the round: another show altogether
    };

    // A new input, taken at once.
    void SetInput(CShowInput input, EPosition position = EPosition::Keep);
    // The source is asked for the input before the next frame, and again
    // after each InputChanged().
    void SetInputSource(CInputSource source);
    void InputChanged();
    // How the renderer is given the pictures; used from the next input on.
    void SetPictureLoader(CShowPictureLoader loader);
    // No input: the view shows nothing and holds no renderer.
    void Clear();

    // The input now (a pending change of the source taken first).
    const CShowInput& Input();
    bool HasInput() const { return m_bHasInput || m_source != nullptr; }

    void Play();
    void Pause();
    bool IsPlaying() const { return m_bPlaying; }
    // Whether the frame timer runs (playing, seen and not blocked).
    bool IsTicking() const { return m_tick.isActive(); }
    // The moment shown, in ms of the round.
    long long Position();
    void Seek(long long ms);
    // To the start of banner k of the block (its transition in) and play.
    void PlayFromBanner(int banner);
    long long RoundLength();

    // The band the picture is shown in: as tall as room, at most as wide;
    // an applet larger than it is scaled down. An empty size: the applet's
    // own size.
    void SetPictureRoom(QSize room);
    // Whether a modal dialog that belongs to the view's window leaves the
    // show playing (by default any other window's modal dialog stops it).
    void SetPlaysUnderOwnDialogs(bool plays) { m_bPlaysUnderOwnDialogs = plays; }

    // The last frame drawn (kept between frames), for tests and tools.
    const QImage& Frame() const { return m_frame; }
    int FramesDrawn() const { return m_nFrames; }
    // Where the last frame was drawn, in the picture's own coordinates, and
    // the picture itself.
    QRectF PictureArea() const { return m_pictureArea; }
    QWidget* Picture() const;

    QAbstractButton* PlayButton() const { return m_pPlay; }
    QSlider* PositionSlider() const { return m_pPosition; }
    QLabel* TimeLabel() const { return m_pTime; }

    // "1.2 s / 8.0 s"
    static QString TimeText(long long position, long long round);

signals:
    // A frame was painted (after a change of input: the first with it).
    void FramePainted();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class CShowCanvas;
    // The renderer for the input now; null without input.
    CShowRenderer* Renderer();
    void TakePendingInput();
    void PaintPicture(class QPainter& painter, const QRect& area, qreal ratio);
    void OnTick();
    void UpdateTimer();
    void UpdateControls();
    bool Blocked() const;
    void WatchWindow();

    CShowCanvas* m_pCanvas = nullptr;
    QAbstractButton* m_pPlay = nullptr;
    QSlider* m_pPosition = nullptr;
    QLabel* m_pTime = nullptr;

    CInputSource m_source;
    CShowPictureLoader m_loader;
    CShowInput m_input;
    bool m_bHasInput = false;
    bool m_bPending = false;
    std::unique_ptr<CShowRenderer> m_renderer;
    QImage m_frame;
    int m_nFrames = 0;

    QTimer m_tick;
    QElapsedTimer m_clock;     // runs while playing
    long long m_nAnchor = 0;   // the position when the clock started
    long long m_nStopped = 0;  // the position while paused
    bool m_bPlaying = true;
    bool m_bPlaysUnderOwnDialogs = false;
    long long m_nRound = 1;
    QSize m_room;
    QRectF m_pictureArea;
    QWidget* m_pWatchedWindow = nullptr;
};
