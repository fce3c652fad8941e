// The colour swatch: what it draws, pixel by pixel, raised, pressed,
// focused and disabled, on a parent of a known colour; and the colour
// dialog its owners open on a click.
#include "wizard/colorbutton.h"

#include "tests/support/scripteduiservices.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the colour swatch button pixel by pixel and the colour dialog its owners open. Place sets
// the swatch in a parent filled with kBackground, beside a line edit that takes the focus. Grab
// renders the button alone, and ExpectDrawn compares every pixel with Expected, which encodes the
// border, the gap and the colour field. The focus tests let ExpectDrawn collect mismatches on the
// colour field's outer ring as focus dots, then check how those dots are spaced and how far round
// they reach. The choosing tests install scripted UI services, so the dialog answers from a queue
// and records the colour it opened on. kBackground differs from white, black and the swatch
// colour, so any pixel the button leaves unpainted reads as exactly this value.
const QRgb kBackground = qRgb(1, 2, 3);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const COLORREF kSwatch = RGB(200, 100, 50);
constexpr int kInset = 5;

// Formats a pixel as "(r,g,b,a)" for failure messages, with alpha included so an unexpected
// transparency is visible.
std::string Describe(QRgb c)
{
    std::ostringstream s;
    s << "(" << qRed(c) << "," << qGreen(c) << "," << qBlue(c) << "," << qAlpha(c) << ")";
    return s.str();
}

// Takes each channel out of the COLORREF into an opaque QRgb, so it compares equal to grabbed
// pixels once their alpha is forced to 255; RGB(200, 100, 50) becomes qRgb(200, 100, 50).
QRgb ToRgb(COLORREF color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the button still paints while it is being
        // counted.
        return false;
    }
};

// A swatch in a parent that paints its own background, plus an edit that
// can hold the focus instead of it.
class ColorButtonTest : public ::testing::Test {
protected:
    // Must run before Grab in every test, since it sets the geometry and resets the colour to
    // kSwatch; the loops call it once per size. The parent is 16 wider and 40 taller than the
    // button so the edit fits below it: for 40x24 the parent is 56x64 and the edit spans y 36 to
    // 55.
    void Place(int width, int height)
    {
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, QColor(kBackground));
        parent.setPalette(palette);
        // Without auto-fill the parent would not paint kBackground under the swatch's gap pixels.
        parent.setAutoFillBackground(true);
        parent.resize(width + 16, height + 40);
        button.setGeometry(8, 8, width, height);
        other.setGeometry(8, height + 12, width, 20);
        button.SetColor(kSwatch);
        parent.show();
        // The window is shown and activated, and events are processed, before the focus moves; a
        // focus change in a window that is not active does not give hasFocus.
        parent.activateWindow();
        QApplication::processEvents();
        // The edit takes the focus so the swatch starts without a focus rectangle; the second
        // processEvents delivers the focus change before anything is grabbed.
        other.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    // Converting to RGB32 gives pixel() values in one format whatever the grab produced.
    QImage Grab() { return button.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // What the rules say the swatch shows at (x, y): a one-pixel border
    // (white top and left, black bottom and right; all black while pressed),
    // the parent's background, and the colour from 5 pixels in to 5 pixels
    // before the far edges.
    static QRgb Expected(int x, int y, int w, int h, bool pressed, QRgb color)
    {
        // The far edges are tested first, so the corners (w-1, 0) and (0, h-1) come out black
        // rather than white.
        if (x == w - 1 || y == h - 1)
            return kBlack;
        if (x == 0 || y == 0)
            return pressed ? kBlack : kWhite;
        // The field covers kInset to w-1-kInset inclusive: x 5..34 and y 5..18 for 40x24, but only
        // x 5..11 and y 5..7 for 17x13; pixels 1..4 from the border show the parent.
        if (x >= kInset && x <= w - 1 - kInset && y >= kInset && y <= h - 1 - kInset)
            return color;
        return kBackground;
    }

    // Every pixel against the rules; a pixel on the colour field's edge may
    // be a dot of the focus rectangle when `dots` is given, and those that
    // are get collected there.
    static void ExpectDrawn(const QImage& image, bool pressed, QRgb color,
                            std::vector<QPoint>* dots = nullptr)
    {
        const int w = image.width(), h = image.height();
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb expected = Expected(x, y, w, h, pressed, color);
                // ORing in 0xff000000 makes the pixel opaque, so an alpha difference alone never
                // counts as wrong.
                const QRgb seen = image.pixel(x, y) | 0xff000000u;
                // True only on the colour field's outermost ring, the one place a focus dot may
                // appear.
                const bool onFieldEdge = (x == kInset || x == w - 1 - kInset || y == kInset || y == h - 1 - kInset) &&
                                         x >= kInset && x <= w - 1 - kInset && y >= kInset && y <= h - 1 - kInset;
                if (seen == expected)
                    continue;
                // A mismatch on that ring is taken as a dot only when the caller asked for dots;
                // otherwise it counts as wrong like any other.
                if (dots && onFieldEdge) {
                    dots->push_back(QPoint(x, y));
                    continue;
                }
                // Only the first 8 wrong pixels are reported, to keep output short; the total is
                // checked below.
                if (++wrong <= 8)
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") of " << w << "x" << h << " is "
                                  << Describe(seen) << ", expected " << Describe(expected);
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels differing from the rules";
    }

    // The parent is declared first so it is destroyed last: the line edit and the button go first,
    // as C++ destroys members in reverse, and the parent then has no children left to delete.
    QWidget parent;
    CColorButton button{&parent};
    QLineEdit other{&parent};
};

using ColorButton = ColorButtonTest;

// 17x13 leaves a colour field only 7x3 pixels, which tests the rules at a size close to the inset.
const QSize kSizes[] = {QSize(40, 24), QSize(60, 24), QSize(17, 13)};

TEST_F(ColorButton, RaisedBorderThenTheParentThenTheColour)
{
    for (const QSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        Place(size.width(), size.height());
        ASSERT_FALSE(button.hasFocus());
        const QImage image = Grab();
        // The grab must have exactly the geometry Place set, or Expected's edge positions would
        // not line up.
        ASSERT_EQ(image.size(), size);
        ExpectDrawn(image, false, ToRgb(kSwatch));
    }
}

TEST_F(ColorButton, PressedHasABlackBorderAllRound)
{
    for (const QSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        Place(size.width(), size.height());
        // setDown draws the pressed state without clicking, so nothing reacts to a click.
        button.setDown(true);
        ExpectDrawn(Grab(), true, ToRgb(kSwatch));
        button.setDown(false);
        ExpectDrawn(Grab(), false, ToRgb(kSwatch));
    }
}

TEST_F(ColorButton, DisabledDrawsNothing)
{
    Place(40, 24);
    const QRect area = button.geometry();
    // Scans the button's rectangle in parent coordinates over the parent's picture and reports
    // whether every pixel there is the background.
    const auto backgroundOnly = [&](const QImage& image) {
        int drawn = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                drawn += (image.pixel(x, y) | 0xff000000u) != kBackground;
        return drawn == 0;
    };
    // Without this guard the later checks could pass simply because nothing showed at that spot.
    ASSERT_FALSE(backgroundOnly(parent.grab().toImage())) << "the enabled swatch shows in the parent's picture";
    button.setEnabled(false);
    EXPECT_TRUE(backgroundOnly(parent.grab().toImage()));
    button.setDown(true);
    EXPECT_TRUE(backgroundOnly(parent.grab().toImage())) << "nor while pressed";
}

TEST_F(ColorButton, FocusDotsTheColourFieldsEdge)
{
    for (const QSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        Place(size.width(), size.height());
        // The focus comes by Tab so the button shows the focus rectangle; the window must still be
        // active for hasFocus to hold.
        button.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(parent.isActiveWindow());
        ASSERT_TRUE(button.hasFocus());
        std::vector<QPoint> dots;
        ExpectDrawn(Grab(), false, ToRgb(kSwatch), &dots);
        ASSERT_FALSE(dots.empty()) << "no focus rectangle";
        // Dotted: along each side, no two neighbours are both dots, and the
        // dots reach round all four sides.
        bool top = false, bottom = false, left = false, right = false;
        // Each pair is checked once in each order: a right or lower neighbour that is also a dot
        // means the line is solid, not dotted.
        for (const QPoint& dot : dots) {
            top = top || dot.y() == kInset;
            bottom = bottom || dot.y() == size.height() - 1 - kInset;
            left = left || dot.x() == kInset;
            right = right || dot.x() == size.width() - 1 - kInset;
            for (const QPoint& other : dots) {
                const bool neighbours = (other.y() == dot.y() && other.x() == dot.x() + 1) ||
                                        (other.x() == dot.x() && other.y() == dot.y() + 1);
                EXPECT_FALSE(neighbours) << "dots at (" << dot.x() << "," << dot.y() << ") and (" << other.x()
                                         << "," << other.y() << ")";
            }
        }
        EXPECT_TRUE(top && bottom && left && right) << dots.size() << " dots";
        // Away from the focus, the dots go.
        other.setFocus(Qt::TabFocusReason);
        ExpectDrawn(Grab(), false, ToRgb(kSwatch));
    }
}

TEST_F(ColorButton, FocusDotsShowOnBlackAndWhiteToo)
{
    // Black and white equal the border colours, so the dots must still stand out against a field
    // in either colour.
    for (const COLORREF color : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
        SCOPED_TRACE(Describe(ToRgb(color)));
        Place(40, 24);
        // Set after Place, which resets the colour to kSwatch.
        button.SetColor(color);
        button.setFocus(Qt::TabFocusReason);
        std::vector<QPoint> dots;
        ExpectDrawn(Grab(), false, ToRgb(color), &dots);
        EXPECT_FALSE(dots.empty());
    }
}

class ColorButtonChoosing : public ColorButtonTest {
protected:
    // Declared before installUi so the services exist when they are installed and outlive the
    // installation.
    CScriptedUiServices ui;
    CScopedUiServices installUi{&ui};
};

TEST_F(ColorButtonChoosing, AChosenColourIsSetAndPainted)
{
    Place(40, 24);
    PaintCounter counter;
    button.installEventFilter(&counter);
    // The next colour dialog returns this colour, as if the user had picked it.
    ui.QueueColor(RGB(10, 220, 30));
    EXPECT_TRUE(ChooseSwatchColor(button));
    // Lets the pending repaint run, so the counter, installed only just before, sees a paint
    // caused by the change.
    QApplication::processEvents();
    EXPECT_EQ(button.Color(), RGB(10, 220, 30));
    EXPECT_GT(counter.paints, 0) << "the swatch must repaint itself";
    const auto asked = ui.RecordsOf(EUiExchange::ChooseColor);
    ASSERT_EQ(asked.size(), 1u);
    // The dialog must open on the colour the swatch showed before.
    EXPECT_EQ(asked[0].initialColor, kSwatch);
    ExpectDrawn(Grab(), false, qRgb(10, 220, 30));
}

TEST_F(ColorButtonChoosing, ACancelledColourDialogChangesNothing)
{
    Place(40, 24);
    // An empty answer stands for the user cancelling the colour dialog.
    ui.QueueColor(std::nullopt);
    EXPECT_FALSE(ChooseSwatchColor(button));
    EXPECT_EQ(button.Color(), kSwatch);
    ASSERT_EQ(ui.RecordsOf(EUiExchange::ChooseColor).size(), 1u);
    EXPECT_EQ(ui.RecordsOf(EUiExchange::ChooseColor)[0].initialColor, kSwatch);
    ExpectDrawn(Grab(), false, ToRgb(kSwatch));
}

} // namespace
