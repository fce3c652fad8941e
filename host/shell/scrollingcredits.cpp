/*
 * Scrolls credit lines up through a frame, one row of pixels per timer tick, into an offscreen
 * work image that paintEvent copies to the screen. A line's kind comes from its last character:
 * main title, heading, group title, bitmap or plain text. Each kind has its own size, weight and
 * colour slot. During the first pass through the lines the scrolling column widens to the widest
 * line and stays centred. When no timer can be started, paintEvent instead lays the lines out
 * still, from the top.
 */
#include "host/shell/scrollingcredits.h"

#include "platform/ui/qtconversions.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTimerEvent>

#include <algorithm>
#include <cstring>

namespace {

// Marker characters end a line; a separator passed to SetLines has to differ from them so that
// they reach KindOf.
constexpr char kMainTitleMarker = '\t';
constexpr char kHeadingMarker = '\n';
constexpr char kGroupTitleMarker = '\r';
constexpr char kBitmapMarker = '^';

} // namespace

// Slot 0 is the background; slots 1 to 4 colour main titles, headings, group titles and every
// other line.
CScrollingCredits::CScrollingCredits(QWidget* parent)
    : QFrame(parent),
      m_slots{RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 255, 255)}
{
    // The work image covers every pixel: nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Until another loader is set, every bitmap comes back null, and bitmap lines show nothing.
    m_loadBitmap = [](const std::string&) { return QImage(); };
}

CScrollingCredits::~CScrollingCredits() = default;

QSize CScrollingCredits::sizeHint() const
{
    return {220, 120};
}

// Splits text at every separator. A trailing separator gives a final empty line, so with '|',
// "Cast\n|Ann|" gives "Cast\n", "Ann" and "". The result always holds at least one line.
void CScrollingCredits::SetLines(std::string_view text, char separator)
{
    m_lines.clear();
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != std::string_view::npos; start = found + 1)
        m_lines.emplace_back(text.substr(start, found - start));
    m_lines.emplace_back(text.substr(start));
    m_next = 0;
    m_tick = 1;
    m_rowsShown = 0;
}

void CScrollingCredits::SelectSpeed(int index, int interval)
{
    if (index < 0 || index >= int(m_speeds.size()))
        return;
    // An interval of 0 selects the stored speed unchanged; the timer picks up the speed only on
    // the next StartScroll.
    if (interval != 0)
        m_speeds[size_t(index)] = interval;
    m_speedIndex = index;
}

void CScrollingCredits::SetSlotColor(int slot, COLORREF color)
{
    if (slot >= 0 && slot < int(m_slots.size()))
        m_slots[size_t(slot)] = color;
}

void CScrollingCredits::SetTransparentBitmaps(bool transparent)
{
    m_transparent = transparent;
}

// Returns false only before SetLines has ever been called, since SetLines always leaves a line.
bool CScrollingCredits::StartScroll()
{
    // No timer is started in that case.
    if (m_lines.empty())
        return false;
    m_work = QImage();
    if (m_timer != 0)
        killTimer(m_timer);
    m_timer = StartTimer(m_speeds[size_t(m_speedIndex)]);
    // A refused timer switches paintEvent to the still layout.
    m_timerRefused = m_timer == 0;
    m_next = 0;
    m_tick = 1;
    m_rowsShown = 0;
    update();
    return true;
}

int CScrollingCredits::StartTimer(int interval)
{
    return startTimer(interval, Qt::PreciseTimer);
}

// Timers other than the scroll timer go to the base class.
void CScrollingCredits::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer || m_timer == 0) {
        QFrame::timerEvent(event);
        return;
    }
    Tick();
}

// An empty line is None; a line whose last character is not a marker is Plain.
CScrollingCredits::EKind CScrollingCredits::KindOf(std::string_view line)
{
    if (line.empty())
        return EKind::None;
    switch (line.back()) {
    case kMainTitleMarker: return EKind::MainTitle;
    case kHeadingMarker: return EKind::Heading;
    case kGroupTitleMarker: return EKind::GroupTitle;
    case kBitmapMarker: return EKind::Bitmap;
    default: return EKind::Plain;
    }
}

// Drops the marker character, which every kind except Plain and None has.
std::string_view CScrollingCredits::TextOf(std::string_view line, EKind kind)
{
    if (kind == EKind::Plain || kind == EKind::None)
        return line;
    return line.substr(0, line.size() - 1);
}

// Pixel sizes of the font for each kind; None and Bitmap share the plain size.
int CScrollingCredits::HeightOf(EKind kind)
{
    switch (kind) {
    case EKind::MainTitle: return 21;
    case EKind::Heading: return 19;
    case EKind::GroupTitle: return 17;
    default: return 15;
    }
}

QFont CScrollingCredits::FontOf(EKind kind) const
{
    QFont font("Arial");
    font.setPixelSize(HeightOf(kind));
    font.setWeight(kind == EKind::Plain ? QFont::Thin : QFont::Bold);
    // Drawn once per tick over what it drew before: pixels without blending
    // stay the same however often they are drawn.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Caches the line height of each kind in m_bands, indexed by kind.
int CScrollingCredits::BandOf(EKind kind)
{
    // Measured once: a tick must not pay for the font engine.
    int& band = m_bands[size_t(kind)];
    // A zero slot means not yet measured; the result is at least 1, so it is never measured again
    // and never divides the tick count by zero.
    if (band == 0)
        band = std::max(QFontMetrics(FontOf(kind)).height(), 1);
    return band;
}

QColor CScrollingCredits::ColorOf(EKind kind) const
{
    switch (kind) {
    case EKind::MainTitle: return ToQColor(m_slots[1]);
    case EKind::Heading: return ToQColor(m_slots[2]);
    case EKind::GroupTitle: return ToQColor(m_slots[3]);
    default: return ToQColor(m_slots[4]);
    }
}

QRect CScrollingCredits::Column() const
{
    return {m_columnLeft, 0, m_columnWidth, contentsRect().height()};
}

// The name is the line without its trailing '^'.
QImage CScrollingCredits::LoadBitmap(std::string_view line) const
{
    QImage bitmap = m_loadBitmap(std::string(line.substr(0, line.size() - 1)));
    if (bitmap.isNull() || !m_transparent)
        return bitmap;
    QImage masked = bitmap.convertToFormat(QImage::Format_ARGB32);
    // The colour's rgb() carries full alpha, so forcing full alpha on each pixel compares colour
    // alone; matching pixels become fully transparent.
    const QRgb transparent = ToQColor(kTransparentColor).rgb();
    for (int y = 0; y < masked.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((row[x] | 0xFF000000u) == transparent)
                row[x] = 0;
        }
    }
    return masked;
}

// Advances the credits by one row; does nothing while the widget has no area.
void CScrollingCredits::Tick()
{
    const QSize client = contentsRect().size();
    if (client.isEmpty() || m_lines.empty())
        return;

    // 1. A new line every line height ticks, unless a bitmap is coming in.
    if (!m_inBitmap) {
        const int before = m_tick++;
        // With a line height of 15, a line starts, the tick is reset to 1, and the next line
        // starts 15 ticks later, when the tick count before incrementing reaches 15.
        if (m_lineHeight > 0 && before % m_lineHeight == 0) {
            m_tick = 1;
            m_rowsShown = 0;
            m_current = m_lines[m_next];
            m_measure = m_firstPass;  // the line that wraps still counts as one of the first pass
            // Wrapping to the first line ends the first pass, so later lines no longer widen the
            // column.
            if (++m_next >= m_lines.size()) {
                m_next = 0;
                m_firstPass = false;
            }
            m_lineStarted = true;
            m_bitmapTried = false;
        }
    }

    // 2., 3. The column, and a work image in the background colour.
    const QColor background = ToQColor(m_slots[0]);
    if (m_work.size() != client) {
        m_work = QImage(client, QImage::Format_RGB32);
        m_work.fill(background);
    }
    const int height = client.height();

    // 4. The column moves one row up; the freed bottom row is refilled.
    QRect column = Column();
    if (m_columnWidth > 0 && height > 1) {
        // Only the column's pixels move, 4 bytes per pixel in RGB32; the margins are never
        // scrolled.
        const qsizetype bytes = qsizetype(column.width()) * 4;
        for (int y = 0; y + 1 < height; ++y) {
            std::memmove(m_work.scanLine(y) + column.left() * 4, m_work.constScanLine(y + 1) + column.left() * 4,
                         size_t(bytes));
        }
    }
    {
        auto* bottom = reinterpret_cast<QRgb*>(m_work.scanLine(height - 1));
        const QRgb fill = background.rgb();
        // With no column yet, the whole bottom row is cleared.
        const int from = m_columnWidth > 0 ? column.left() : 0;
        const int to = m_columnWidth > 0 ? column.right() + 1 : client.width();
        std::fill(bottom + from, bottom + to, fill);
    }

    // 5. One more row of the current line.
    m_rowsShown -= m_step;

    // 6. Its kind; a bitmap is loaded when it is first met.
    const EKind kind = KindOf(m_current);
    // The line height follows text lines only; a bitmap line keeps the previous height, so a
    // bitmap that fails to load leaves a gap of that height.
    if (kind != EKind::None && kind != EKind::Bitmap)
        m_lineHeight = BandOf(kind);
    // m_bitmapTried makes a failed load happen once per line, not once per tick.
    if (kind == EKind::Bitmap && !m_bitmapTried && !m_inBitmap) {
        m_bitmapTried = true;
        m_bitmap = LoadBitmap(m_current);
        if (!m_bitmap.isNull())
            m_inBitmap = true;
    }
    const std::string_view text = TextOf(m_current, kind);
    const QFont font = FontOf(kind);

    // 7. In the first pass the column grows to the widest line, never
    //    beyond the client width, and stays centred.
    if (m_lineStarted && m_measure) {
        int width = 0;
        if (m_inBitmap)
            width = m_bitmap.width();
        else if (kind != EKind::None && kind != EKind::Bitmap && !text.empty())
            width = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
        m_columnWidth = std::max(m_columnWidth, std::min(width, client.width()));
        m_columnLeft = (client.width() - m_columnWidth) / 2;
        column = Column();
    }
    if (m_lineStarted && m_inBitmap)
        m_bitmapPlace = QPoint(column.left() + column.width() / 2 - m_bitmap.width() / 2, height);
    m_lineStarted = false;

    // 8. The rows of the line shown so far, at the bottom.
    if (m_inBitmap) {
        // The top rows of the bitmap shown so far are drawn ending at the bottom edge.
        const int rows = std::min(m_rowsShown, m_bitmap.height());
        QPainter painter(&m_work);
        // Drawing onto the work image keeps what was already scrolled up above it.
        painter.drawImage(QPoint(m_bitmapPlace.x(), m_bitmapPlace.y() - rows), m_bitmap,
                          QRect(0, 0, m_bitmap.width(), rows));
        // When the whole bitmap is in, the line is cleared and the tick restarts, so the next line
        // comes one line height later.
        if (m_rowsShown >= m_bitmap.height()) {
            m_bitmap = QImage();
            m_inBitmap = false;
            m_current.clear();
            m_tick = 1;
        }
    } else if (kind != EKind::None && kind != EKind::Bitmap && !text.empty() && m_columnWidth > 0) {
        QPainter painter(&m_work);
        const QRect shown(column.left(), height - m_rowsShown, column.width(), m_rowsShown);
        painter.setClipRect(shown);
        painter.setFont(font);
        painter.setPen(ColorOf(kind));
        // The whole line is redrawn each tick, shifted up, and the clip leaves only the rows
        // uncovered so far.
        painter.drawText(QRect(column.left(), height - m_rowsShown, column.width(), m_lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromUtf8(text.data(), qsizetype(text.size())));
    }

    // 9. One copy of the whole image to the screen.
    update();
}

// Three cases: the still layout when the timer was refused, the background before the first tick,
// otherwise the work image.
void CScrollingCredits::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect contents = contentsRect();
    // Translating to the contents' corner lets PaintStill work in client coordinates.
    if (m_timerRefused) {
        painter.setClipRect(contents);
        painter.fillRect(contents, ToQColor(m_slots[0]));
        painter.translate(contents.topLeft());
        PaintStill(painter);
    } else if (m_work.isNull()) {
        painter.fillRect(contents, ToQColor(m_slots[0]));
    } else {
        painter.drawImage(contents.topLeft(), m_work);
    }
    painter.end();
    // The sunken frame around it.
    QFrame::paintEvent(event);
}

// Lays every line out from the top until the client height is filled, with no scrolling.
void CScrollingCredits::PaintStill(QPainter& painter)
{
    const QSize client = contentsRect().size();
    int top = 0;
    for (const std::string& line : m_lines) {
        if (top >= client.height())
            break;
        const EKind kind = KindOf(line);
        if (kind == EKind::Bitmap) {
            const QImage bitmap = LoadBitmap(line);
            if (!bitmap.isNull()) {
                painter.drawImage(QPoint((client.width() - bitmap.width()) / 2, top), bitmap);
                top += bitmap.height();
                continue;
            }
        }
        // The still layout uses its own font and underlines main and group titles.
        QFont font("Arial Black");
        font.setPixelSize(HeightOf(kind));
        font.setWeight(kind == EKind::Plain || kind == EKind::None ? QFont::Thin : QFont::Bold);
        font.setUnderline(kind == EKind::MainTitle || kind == EKind::GroupTitle);
        const QFontMetrics metrics(font);
        const std::string_view text = TextOf(line, kind);
        // Empty lines and bitmaps that fail to load advance by the height of "W" in that line's
        // font.
        if (text.empty() || kind == EKind::Bitmap) {
            top += metrics.tightBoundingRect("W").height();
            continue;
        }
        painter.setFont(font);
        painter.setPen(ColorOf(kind));
        const int lineHeight = metrics.height();
        painter.drawText(QRect(0, top, client.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromUtf8(text.data(), qsizetype(text.size())));
        top += lineHeight;
    }
}
