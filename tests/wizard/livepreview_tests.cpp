// The design playing under the wizard's pages: it follows every field as it
// is typed, chosen or picked, the banner list's changes and the detail
// dialogs' values while they are open (Cancel puts it back), plays a chosen
// banner from its start, and can be hidden, a choice kept for the user.
#include "wizardfixture.h"

#include "common/showview.h"
#include "wizard/movingspeeddlg.h"
#include "wizard/showsource.h"
#include "applet/appletblock.h"
#include "platform/base/files.h"
#include "wizard/textfontdlg.h"

#include <QCheckBox>
#include <QImage>
#include <QSlider>

#include <optional>

namespace {

class LivePreview : public WizardFixture {
protected:
    static CShowView& View(CGlintraPrpSheet& sheet) { return *sheet.ShowView(); }
    static std::string Param(CGlintraPrpSheet& sheet, const std::string& name)
    {
        for (const auto& [key, value] : View(sheet).Input().params)
            if (key == name)
                return value;
        return "(none)";
    }
    static void GoTo(CGlintraPrpSheet& sheet, int id)
    {
        while (sheet.currentId() < id)
            Next(sheet);
    }
};

// A field typed shows in the input the next frame is drawn from, and that
// frame is drawn; the design itself is only written when the page is left,
// and Cancel leaves it as it was.
TEST_F(LivePreview, ATypedFieldShowsAtOnce)
{
    struct Case {
        int page, control;
        const char* typed;
        const char* param;  // "" : the applet's width
        const char* shown;  // the value, or a part of it
    };
    const Case cases[] = {
        {CGlintraPrpSheet::GeneralPageId, CGeneralPage::IDC_WIDTH, "333", "", "333"},
        {CGlintraPrpSheet::GeneralPageId, CGeneralPage::IDC_MARGIN_WIDTH, "7", "ApMargin", "7,0"},
        {CGlintraPrpSheet::GeneralPageId, CGeneralPage::IDC_BORDER_WIDTH, "4", "ApBorderWidth", "4"},
        {CGlintraPrpSheet::BackgroundPageId, CBackgroundPage::IDC_DELAY, "1234", "PgDelay-0", "1234"},
        {CGlintraPrpSheet::TextPageId, CTextPage::IDC_TEXT, "Hello there", "PgText-0", "Hello there"},
        {CGlintraPrpSheet::TextPageId, CTextPage::IDC_LINK, "http://x.example/", "PgURL-0", "http://x.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        design = CGlintraAppletParams();
        const CGlintraAppletParams before = design;
        Run([&](CGlintraPrpSheet& sheet) {
            GoTo(sheet, c.page);
            CShowView& view = View(sheet);
            ASSERT_TRUE(view.isVisible());
            view.grab();
            const int frames = view.FramesDrawn();
            QWidget* field = Ctl<QWidget>(*sheet.currentPage(), c.control);
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                TypeInto(edit, c.typed);
            } else {
                field->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, c.typed);
            }
            const std::string shown = *c.param ? Param(sheet, c.param) : std::to_string(view.Input().width);
            EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
            // The next frame painted is drawn from it.
            view.grab();
            EXPECT_GT(view.FramesDrawn(), frames);
            if (!*c.param) {
                EXPECT_EQ(view.Frame().width() / view.Frame().devicePixelRatio(), 333);
            }
            EXPECT_EQ(*sheet.m_pParams, before) << "the design waits for the page to be left";
            Cancel(sheet);
        });
        EXPECT_EQ(design, before);
    }
}

TEST_F(LivePreview, ChoicesPicksAndBannerChangesShowAtOnce)
{
    design = Titled({"A", "B", "C"});
    Run([&](CGlintraPrpSheet& sheet) {
        Choose(Ctl<QComboBox>(General(sheet), CGeneralPage::IDC_BORDER_STYLE), 2);
        EXPECT_EQ(Param(sheet, "ApBorderType"), "2");
        ui.QueueColor(RGB(0x12, 0x34, 0x56));
        UserClick(General(sheet), CGeneralPage::IDC_BACK_COLOR);
        EXPECT_EQ(Param(sheet, "ApBKColor"), "123456");

        Next(sheet);
        CBackgroundPage& page = Background(sheet);
        EXPECT_EQ(Param(sheet, "PgTotal"), "3");
        Lines(page).setData(Lines(page).index(1), Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_EQ(Param(sheet, "PgTotal"), "2") << "unchecked";
        UserClick(page, CBannerListPage::IDC_INSERT);
        EXPECT_EQ(Param(sheet, "PgTotal"), "3") << "inserted";
        ui.QueueAnswer(IDYES);
        UserClick(page, CBannerListPage::IDC_DELETE);
        EXPECT_EQ(Param(sheet, "PgTotal"), "2") << "deleted";
        // Moved: the third banner's delay, typed and not yet stored, goes
        // with it to its new place.
        SelectLine(page, 2);
        TypeInto(Ctl<QLineEdit>(page, CBackgroundPage::IDC_DELAY), "4321");
        EXPECT_EQ(Param(sheet, "PgDelay-1"), "4321");
        UserClick(page, CBannerListPage::IDC_MOVEUP);
        EXPECT_EQ(Param(sheet, "PgDelay-1"), "4321") << "above the unchecked one, still second shown";
        UserClick(page, CBannerListPage::IDC_MOVEUP);
        EXPECT_EQ(Param(sheet, "PgDelay-0"), "4321") << "first";
        EXPECT_EQ(Param(sheet, "PgDelay-1"), std::to_string(design.m_aBackgrounds[0].m_PgDelay));
        Cancel(sheet);
    });
}

// While a detail dialog is open the preview shows its values as they are
// chosen; OK keeps them, Cancel puts the preview back as it was.
TEST_F(LivePreview, DetailDialogsShowTheirValuesAndCancelPutsThemBack)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        design = CGlintraAppletParams();
        design.m_BackMoveSpeed = 40;
        design.m_aTexts[0].m_FontSize = 12;
        Run([&](CGlintraPrpSheet& sheet) {
            EXPECT_EQ(Param(sheet, "BackMoveSpeed"), "40");
            ui.QueueDialog([&](QDialog& dialog) {
                Ctl<QSlider>(dialog, CMovingSpeedDlg::IDC_SPEED)->setValue(220);
                EXPECT_EQ(Param(sheet, "BackMoveSpeed"), "220") << "as it is being chosen";
                UserClick(dialog, ok ? IDOK : IDCANCEL);
            });
            UserClick(General(sheet), CGeneralPage::IDC_MOVING_SPEED);
            EXPECT_EQ(Param(sheet, "BackMoveSpeed"), ok ? "220" : "40");

            Next(sheet);
            Next(sheet);
            EXPECT_EQ(Param(sheet, "FontStyle-0").substr(0, 3), "12,");
            ui.QueueDialog([&](QDialog& dialog) {
                TypeInto(Ctl<QLineEdit>(dialog, CTextFontDlg::IDC_FONT_SIZE), "31");
                EXPECT_EQ(Param(sheet, "FontStyle-0").substr(0, 3), "31,") << "as it is being typed";
                UserClick(dialog, ok ? IDOK : IDCANCEL);
            });
            UserClick(Text(sheet), CTextPage::IDC_FONT);
            EXPECT_EQ(Param(sheet, "FontStyle-0").substr(0, 3), ok ? "31," : "12,");
            Finish(sheet);
        });
        EXPECT_EQ(design.m_BackMoveSpeed, ok ? 220 : 40);
        EXPECT_EQ(design.m_aTexts[0].m_FontSize, ok ? 31 : 12);
    }
}

// The preview's input is the block of the Preview button's page, pictures
// named by their file names and those not there left out, and its loader
// reads each from where the design has it.
TEST_F(LivePreview, TheInputIsThePreviewPagesBlock)
{
    CTempDir pictures;
    const std::string sky = pictures / "sky.png";
    QImage(4, 3, QImage::Format_RGB32).save(QString::fromStdString(sky));
    design = Titled({"A", "B", "C"});
    design.m_appBorderType = 4;
    design.m_appBKImagePath = pictures / "gone.png";
    for (CBannerBackground& background : design.m_aBackgrounds) {
        background.m_PgBKType = 0;  // an image
        background.m_PgBKImg = sky;
    }
    design.m_aBackgrounds[2].m_PgBKImg = pictures / "missing.gif";
    design.m_aBackgrounds[1].m_bBKEnable = FALSE;
    design.m_aTexts[0].m_ShowText = "one & <two>";

    CWizardShowSource source(WizardResources());
    const CShowInput input = source.InputOf(design);
    const CAppletWords words = LoadAppletWords(WizardResources());
    CAppletOptions options;
    options.words = &words;
    const CShowInput expected = ShowInputOf(BuildAppletBlock(design, options, FindMissingPictures(design)));
    EXPECT_EQ(input.width, expected.width);
    EXPECT_EQ(input.height, expected.height);
    EXPECT_EQ(input.params, expected.params);

    const CShowPictureLoader loader = source.Loader();
    EXPECT_EQ(loader("sky.png").size(), QSize(4, 3));
    EXPECT_TRUE(loader("missing.gif").isNull());
    EXPECT_TRUE(loader("gone.png").isNull());
}

// A banner chosen in the list is played from its start, its transition in;
// the show numbers the checked banners only.
TEST_F(LivePreview, ChoosingABannerPlaysItFromItsStart)
{
    design = Titled({"A", "B", "C", "D"});
    design.m_aBackgrounds[1].m_bBKEnable = design.m_aTexts[1].m_bTextEnable = FALSE;
    Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        CShowView& view = View(sheet);
        const CShowRenderer renderer(view.Input());
        struct Case {
            int line, shown;
        };
        for (const Case c : {Case{3, 2}, Case{0, 0}, Case{2, 1}}) {
            SCOPED_TRACE(c.line);
            view.Pause();
            view.Seek(renderer.RoundLength() - 1);
            SelectLine(Background(sheet), c.line);
            EXPECT_TRUE(view.IsPlaying());
            view.Pause();
            if (c.shown >= renderer.BannerCount())
                continue;  // a renderer that plays fewer banners
            EXPECT_GE(view.Position(), renderer.BannerStart(c.shown));
            EXPECT_LT(view.Position(), renderer.BannerStart(c.shown) + 200);
        }
        Cancel(sheet);
    });
}

// Hidden, the preview holds no renderer, runs no timer and follows no
// change; the choice is the user's next time.
TEST_F(LivePreview, HiddenItCostsNothingAndTheChoiceIsKept)
{
    Run([&](CGlintraPrpSheet& sheet) {
        CShowView& view = View(sheet);
        QApplication::processEvents();
        EXPECT_TRUE(view.IsTicking());
        const int height = sheet.height();
        UserClick(sheet.LivePreviewBox());
        EXPECT_FALSE(view.isVisible());
        EXPECT_FALSE(view.IsTicking());
        EXPECT_FALSE(view.HasInput());
        EXPECT_LT(sheet.height(), height) << "the band is given back";
        TypeInto(Ctl<QLineEdit>(General(sheet), CGeneralPage::IDC_WIDTH), "444");
        EXPECT_EQ(view.Input().width, 0) << "nothing made";
        Cancel(sheet);
    });
    EXPECT_EQ(settings.GetProfileInt(CGlintraPrpSheet::kSettingsSection, CGlintraPrpSheet::kLivePreviewEntry, 1), 0);
    Run([&](CGlintraPrpSheet& sheet) {
        EXPECT_FALSE(sheet.LivePreviewBox()->isChecked());
        EXPECT_FALSE(View(sheet).isVisible());
        UserClick(sheet.LivePreviewBox());
        QApplication::processEvents();
        EXPECT_TRUE(View(sheet).isVisible());
        EXPECT_TRUE(View(sheet).IsTicking());
        EXPECT_EQ(View(sheet).Input().width, design.m_appWidth);
        Cancel(sheet);
    });
    EXPECT_EQ(settings.GetProfileInt(CGlintraPrpSheet::kSettingsSection, CGlintraPrpSheet::kLivePreviewEntry, 0), 1);
}

// Behind a message box over the wizard the show stops; under the wizard's
// own detail dialogs it plays on.
TEST_F(LivePreview, TheTimerStopsBehindAnotherWindowsModalDialog)
{
    Run([&](CGlintraPrpSheet& sheet) {
        CShowView& view = View(sheet);
        QApplication::processEvents();
        ASSERT_TRUE(view.IsTicking());
        std::optional<bool> underDialog;
        ui.QueueDialog([&](QDialog& dialog) {
            QApplication::processEvents();
            underDialog = view.IsTicking();
            UserClick(dialog, IDCANCEL);
        });
        UserClick(General(sheet), CGeneralPage::IDC_MOVING_SPEED);
        EXPECT_EQ(underDialog, true) << "its own detail dialog";
        QWidget other;
        other.show();
        QDialog foreign(&other);
        foreign.setModal(true);
        foreign.show();
        QApplication::processEvents();
        EXPECT_FALSE(view.IsTicking()) << "another window's modal dialog";
        foreign.hide();
        QApplication::processEvents();
        EXPECT_TRUE(view.IsTicking());
        Cancel(sheet);
    });
}

} // namespace
