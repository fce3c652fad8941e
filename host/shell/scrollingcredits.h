#pragma once
// The credits area of the About box: lines of text and bitmaps rising one
// pixel per tick, without end.
//
// Every drawing goes to an off-screen work image the size of the control.
// A tick moves the scrolling column of that image one row up (a copy, not a
// redraw), refills the freed bottom row, draws the line that is coming in
// clipped to the rows of it shown so far, and then asks for one update; a
// paint copies the work image, so covering and uncovering the control shows
// it again at once. A tick's cost does not grow with the number of lines.
//
// A line's last character chooses its kind: a tab a main title, a line feed
// a heading, a carriage return a group title, "^" a bitmap (the rest of the
// line names it); anything else is plain text. The marker is never drawn.

#include "platform/base/types.h"

#include <QFrame>
#include <QImage>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CScrollingCredits : public QFrame {
    Q_OBJECT
public:
    // The timer of the scroll, by the number the system's credits control
    // gives it; ours is whatever number Qt hands out.
    static constexpr int kTimerId = 150;
    static constexpr COLORREF kTransparentColor = RGB(192, 192, 192);

    explicit CScrollingCredits(QWidget* parent = nullptr);
    ~CScrollingCredits() override;

    // The pieces of text between separators become the lines, in order;
    // empty pieces are empty lines, and a text that ends with the separator
    // ends with an empty line. The scroll starts again from the first line.
    void SetLines(std::string_view text, char separator);
    // index 0 to 2; an interval of 0 keeps the table's. For the next
    // StartScroll.
    void SelectSpeed(int index, int interval);
    // Slot 0 is the background; 1 to 4 colour the four line kinds.
    void SetSlotColor(int slot, COLORREF color);
    // Bitmap lines leave out their pixels of kTransparentColor.
    void SetTransparentBitmaps(bool transparent);
    // FALSE (and nothing happens) when there are no lines. Otherwise starts
    // the timer from the first line, with a fresh work image.
    bool StartScroll();

    // Where bitmap lines come from: the picture of that name, or a null
    // image when there is none. The host's own pictures by default.
    std::function<QImage(const std::string& name)> m_loadBitmap;

    // One tick of the timer; the timer calls it, and so may a test or a
    // benchmark that counts ticks itself.
    void Tick();

    // What the tests read.
    const QImage& WorkImage() const { return m_work; }
    int ColumnWidth() const { return m_columnWidth; }
    const std::string& CurrentLine() const { return m_current; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    bool TimerRunning() const { return m_timer != 0; }
    int IntervalInUse() const { return m_speeds[size_t(m_speedIndex)]; }

    QSize sizeHint() const override;

protected:
    // Starts the repeating timer: its id, or 0 when the system refuses it.
    virtual int StartTimer(int interval);

    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class EKind { None, MainTitle, Heading, GroupTitle, Bitmap, Plain };
    static EKind KindOf(std::string_view line);
    static std::string_view TextOf(std::string_view line, EKind kind);
    QFont FontOf(EKind kind) const;
    // The font's size in pixels.
    static int HeightOf(EKind kind);
    // The rows a line of this kind takes: the full height of its font,
    // ascent and descent, so that what hangs below the baseline ("g", "p")
    // comes in whole with whatever font the desktop gives for the name.
    int BandOf(EKind kind);
    QColor ColorOf(EKind kind) const;
    QRect Column() const;
    QImage LoadBitmap(std::string_view line) const;
    // The picture when there is no timer: the lines stacked from the top.
    void PaintStill(QPainter& painter);

    std::array<COLORREF, 5> m_slots;
    std::array<int, 3> m_speeds{70, 40, 5};
    int m_speedIndex = 1;
    std::vector<std::string> m_lines;
    std::string m_current;
    int m_tick = 1;
    size_t m_next = 0;
    int m_rowsShown = 0;
    int m_step = -1;
    int m_lineHeight = 15;
    std::array<int, 6> m_bands{};  // BandOf by kind, 0 until measured
    bool m_lineStarted = false;  // the current line has not been drawn yet
    bool m_measure = false;      // and it belongs to the first pass
    bool m_bitmapTried = false;
    QImage m_bitmap;
    QPoint m_bitmapPlace;  // left edge and the bottom it comes in from
    bool m_inBitmap = false;
    QImage m_work;
    bool m_firstPass = true;
    bool m_transparent = false;
    int m_columnWidth = 0;
    int m_columnLeft = 0;
    int m_timer = 0;
    bool m_timerRefused = false;
};
