// The player of the banner show in a window: its frame timer runs only while
// the show plays and can be seen, the picture is never cut, the position
// follows seeks and new inputs, and the controls are reachable and named.
#include "common/showview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds the smallest input the tests need: the given size and a single parameter, PgTotal set to
// "1". Tests that need more parameters replace params afterwards.
CShowInput Applet(int width, int height)
{
    CShowInput input;
    input.width = width;
    input.height = height;
    input.params = {{"PgTotal", "1"}};
    return input;
}

class ShowView : public ::testing::Test {
protected:
    // The view sits in a layout inside a 600 by 300 window, so it is sized and shown with that
    // window. Waiting until the window is exposed means the first ticking check runs with the view
    // really on screen.
    void SetUp() override
    {
        window.resize(600, 300);
        view = new CShowView(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        view->SetInput(Applet(468, 60));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    // Owned by window through the parent passed to its constructor, so the fixture never deletes
    // it.
    CShowView* view = nullptr;
};

TEST_F(ShowView, TheTimerRunsOnlyWhilePlayingAndSeen)
{
    // Each state from a playing, shown view; then back.
    struct Case {
        const char* what;
        std::function<void()> enter, leave;
    };
    QWidget other;
    other.show();
    // Holds the dialog of the two modal cases so that their leave step can close it by destroying
    // it.
    std::unique_ptr<QDialog> modal;
    const Case cases[] = {
        {"paused", [&] { view->Pause(); }, [&] { view->Play(); }},
        {"hidden", [&] { view->hide(); }, [&] { view->show(); }},
        {"window hidden", [&] { window.hide(); }, [&] { window.show(); }},
        {"minimised", [&] { window.showMinimized(); }, [&] { window.showNormal(); }},
        {"behind another window's modal dialog",
         [&] {
             modal = std::make_unique<QDialog>(&other);
             modal->setModal(true);
             modal->show();
         },
         [&] { modal.reset(); }},
        {"behind a modal dialog of its own window",
         [&] {
             modal = std::make_unique<QDialog>(&window);
             modal->setModal(true);
             modal->show();
         },
         [&] { modal.reset(); }},
    };
    // Each case starts from the state the previous case's leave restored, so the assert before
    // enter also checks that the last leave brought the timer back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Processing events after each step lets show, hide, minimise and modality changes reach
        // the view before IsTicking is read.
        QApplication::processEvents();
        ASSERT_TRUE(view->IsTicking()) << "playing and seen";
        c.enter();
        QApplication::processEvents();
        EXPECT_FALSE(view->IsTicking());
        c.leave();
        QApplication::processEvents();
        EXPECT_TRUE(view->IsTicking());
    }
    // Where the owner asks for it, its own window's dialogs leave it playing.
    view->SetPlaysUnderOwnDialogs(true);
    QDialog own(&window);
    own.setModal(true);
    own.show();
    QApplication::processEvents();
    EXPECT_TRUE(view->IsTicking()) << "a dialog of its own window";
    QDialog foreign(&other);
    // The own dialog is hidden before the foreign one is shown, so only the other window's
    // modality is in effect for the last check.
    own.hide();
    foreign.setModal(true);
    foreign.show();
    QApplication::processEvents();
    EXPECT_FALSE(view->IsTicking()) << "another window's dialog";
}

TEST_F(ShowView, NoInputNoTimer)
{
    // With no input, the play button must be disabled as well as the timer stopped.
    view->Clear();
    QApplication::processEvents();
    EXPECT_FALSE(view->IsTicking());
    EXPECT_FALSE(view->PlayButton()->isEnabled());
}

TEST_F(ShowView, ThePositionMovesWhilePlayingAndStandsWhilePaused)
{
    // Pausing first keeps the timer from moving the position between the seek and the reads. The
    // 50 ms wait then shows a paused view stands still, and the slider and the time label have
    // followed the seek.
    view->Pause();
    view->Seek(1200);
    EXPECT_EQ(view->Position(), 1200);
    QTest::qWait(50);
    EXPECT_EQ(view->Position(), 1200) << "paused";
    EXPECT_EQ(view->PositionSlider()->value(), 1200);
    EXPECT_EQ(view->TimeLabel()->text(), CShowView::TimeText(1200, view->RoundLength()));
    view->Play();
    // Sixty milliseconds of play must be enough for the position to move past 1200.
    QTest::qWait(60);
    EXPECT_GT(view->Position(), 1200);
    // The slider moved by the user is a seek.
    view->Pause();
    // Paused again so the 300 read back can only come from the slider's change.
    view->PositionSlider()->setValue(300);
    EXPECT_EQ(view->Position(), 300);
}

TEST_F(ShowView, ANewInputKeepsThePositionInItsRound)
{
    view->Pause();
    const long long round = view->RoundLength();
    view->Seek(round / 2);
    view->SetInput(Applet(200, 100));
    // The old position is wrapped into the new input's round: were the first round 8000 ms and the
    // new one 3000 ms, the seek to 4000 would read back as 4000 % 3000 = 1000.
    EXPECT_EQ(view->Position(), round / 2 % view->RoundLength());
    // EPosition::Start overrides the wrapping and sends the position to 0.
    view->SetInput(Applet(300, 100), CShowView::EPosition::Start);
    EXPECT_EQ(view->Position(), 0);
}

TEST_F(ShowView, PlayFromBannerSeeksToItsStartAndPlays)
{
    const CShowInput input = Applet(468, 60);
    // A renderer of the same input gives the banner starts that the view's positions are checked
    // against.
    CShowRenderer renderer(input);
    view->Pause();
    for (int banner = 0; banner < renderer.BannerCount(); ++banner) {
        SCOPED_TRACE(banner);
        // Seeking to the round's last millisecond first means the view must move back to reach
        // each banner, so a PlayFromBanner that did not seek would fail.
        view->Seek(renderer.RoundLength() - 1);
        view->PlayFromBanner(banner);
        EXPECT_TRUE(view->IsPlaying());
        view->Pause();
        // Read after pausing so the value is stable; the 200 ms allowed past the banner's start
        // covers the time played in between.
        const long long position = view->Position();
        EXPECT_GE(position, renderer.BannerStart(banner));
        EXPECT_LT(position, renderer.BannerStart(banner) + 200);
    }
}

TEST_F(ShowView, TheTimeIsInTenthsOfSeconds)
{
    // Both parts are in seconds with one decimal place: 1234 ms shows as 1.2 s and a round of 8000
    // ms as 8.0 s.
    EXPECT_EQ(CShowView::TimeText(1234, 8000), "1.2 s / 8.0 s");
    EXPECT_EQ(CShowView::TimeText(0, 2700), "0.0 s / 2.7 s");
}

// An applet smaller than the room shows at its own size; a larger one is
// scaled down whole, keeping its shape, never cut.
TEST_F(ShowView, ThePictureIsWholeAtItsSizeOrSmaller)
{
    // The room is set before any input, and each case is checked against Picture()->rect(), the
    // space the picture really gets.
    view->SetPictureRoom(QSize(400, 100));
    struct Case {
        int width, height;
    };
    // 200 by 80 fits and keeps its size. 728 by 90 and 2000 by 40 are too wide and 300 by 250 is
    // too tall, so those three are scaled. Their width over height must stay within 0.02 of the
    // applet's, e.g. near 728 / 90 ≈ 8.09.
    for (const Case c : {Case{200, 80}, Case{728, 90}, Case{300, 250}, Case{2000, 40}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        view->SetInput(Applet(c.width, c.height));
        QApplication::processEvents();
        // grab forces a paint, so PictureArea and Frame reflect the new input before they are
        // read.
        view->grab();
        const QRectF area = view->PictureArea();
        const QRectF room = view->Picture()->rect();
        EXPECT_TRUE(room.contains(area)) << "inside " << room.width() << "x" << room.height();
        if (c.width <= room.width() && c.height <= room.height())
            EXPECT_EQ(area.size(), QSizeF(c.width, c.height));
        else
            EXPECT_NEAR(area.width() / area.height(), double(c.width) / c.height, 0.02);
        // Drawn at the screen's pixels, twice as many where it has them.
        const double ratio = view->devicePixelRatioF() * area.width() / c.width > 1.25 ? 2.0 : 1.0;
        // The ratio is the screen's device pixel ratio times the drawn width over the applet's
        // width. At ratio 2, a 200 by 80 applet drawn at its own size gives 2.0 and a 400 by 160
        // frame. At ratio 1, a 728-wide applet drawn about 400 wide gives about 0.55, so 1.0 and a
        // 728 by 90 frame.
        EXPECT_EQ(view->Frame().size(), QSize(c.width, c.height) * ratio);
    }
}

// A show with a StopAfter comes to rest: the resting picture is drawn, the
// timer stops and no frame follows; Play starts it again from its start.
TEST_F(ShowView, AShowThatStopsStopsTheTimer)
{
    CShowInput input = Applet(200, 60);
    // Of these parameters, the checks below rest on StopAfter at 150; the renderer is asked for
    // its resting moment at that same 150.
    input.params = {{"Notice", "Glintra banner applet. Banners designed with Pallima Glintra 1.5."},
                    {"PgTotal", "1"}, {"PgText-0", "Rest"}, {"PgTextAnimate-0", "3,0,0"}, {"StopAfter", "150"}};
    // Starting at position 0 gives the show its whole run up to the rest, which the wait below
    // allows up to 3000 ms.
    view->SetInput(input, CShowView::EPosition::Start);
    view->Play();
    ASSERT_TRUE(view->IsTicking());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->IsTicking(); }, 3000)) << "the timer stops at the rest";
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_EQ(view->PlayButton()->accessibleName(), "Play");
    QApplication::processEvents();
    view->grab();
    // Copied so the compared picture cannot change with later drawing.
    const QImage rested = view->Frame().copy();
    CShowRenderer renderer(input);
    QImage expected;
    // The expected picture is rendered at the frame's own device pixel ratio, so both images have
    // the same pixels to compare.
    renderer.Render(expected, renderer.RestingMoment(150), view->Frame().devicePixelRatio());
    EXPECT_EQ(rested, expected) << "the text typed whole, at rest";
    // The count taken now must not grow over the next 200 ms, showing that no frame was made after
    // the rest.
    const int frames = view->FramesDrawn();
    QTest::qWait(200);
    EXPECT_EQ(view->FramesDrawn(), frames) << "no frame after the rest";
    EXPECT_FALSE(view->IsTicking());
    view->Play();
    EXPECT_TRUE(view->IsTicking());
    EXPECT_LT(view->Position(), 150) << "from the start again";
}

TEST_F(ShowView, TheControlsAreReachedByTabAndNamed)
{
    // SetUp left the view playing, so the play button's name is "Pause" until it is clicked.
    QAbstractButton* play = view->PlayButton();
    QSlider* slider = view->PositionSlider();
    EXPECT_TRUE(play->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(slider->focusPolicy() & Qt::TabFocus);
    // Tab goes from the play button straight to the slider.
    EXPECT_EQ(play->nextInFocusChain(), slider);
    EXPECT_EQ(play->accessibleName(), "Pause");
    play->click();
    EXPECT_EQ(play->accessibleName(), "Play");
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_FALSE(slider->accessibleName().isEmpty());
    // Keys on the slider move the show.
    slider->setFocus();
    // From 0, one PageUp on the focused slider must seek by exactly the slider's page step.
    view->Seek(0);
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_EQ(view->Position(), slider->pageStep());
}

} // namespace
