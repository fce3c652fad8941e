// What each page of the wizard does of its own, driven through its widgets:
// the General page's fields, size warnings, refused numbers, pickers and
// detail dialogs; the Background page's fill, picture and delay; the Text
// page's animation styles with their parameters, the Font dialog's
// placement, the target frame and the text's lines. Last, designs from
// other people's files, with values no control offers, go through the
// whole wizard and its detail dialogs and come back as they were.
#include "wizardfixture.h"

#include "model/bannerstyles.h"

#include "platform/ui/qtconversions.h"
#include "wizard/colorbutton.h"
#include "wizard/textfontdlg.h"
#include "wizard/webpathfiledialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <climits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using PagesGeneral = WizardFixture;
using PagesBackground = WizardFixture;
using PagesText = WizardFixture;
using PagesOutOfRange = WizardFixture;

using Strings = std::vector<std::string>;

// Looks up the line edit with this id on owner. Most callers use the result at once without a null
// check, so the id must name a QLineEdit that exists on that page or dialog.
QLineEdit* Edit(QWidget& owner, int id)
{
    return Ctl<QLineEdit>(owner, id);
}

// Looks up the combo box with this id. Entries accepts a null result, but the callers that read
// currentIndex or currentText need the combo to exist.
QComboBox* Combo(QWidget& owner, int id)
{
    return Ctl<QComboBox>(owner, id);
}

// A control that the lookup does not find counts as disabled. A test of a missing button therefore
// fails as "not enabled" instead of crashing on a null pointer.
bool IsEnabled(QWidget& owner, int id)
{
    QWidget* control = Ctl<QWidget>(owner, id);
    return control && control->isEnabled();
}

// Collects the texts of the items in their list order. A null combo gives an empty list, so
// comparing it with the expected names fails with a readable difference instead of a crash.
Strings Entries(QComboBox* combo)
{
    Strings entries;
    for (int i = 0; combo && i < combo->count(); ++i)
        entries.push_back(combo->itemText(i).toStdString());
    return entries;
}

// Replaces what the edit holds, as the user does; typing nothing over the
// selection is a delete.
void Retype(QLineEdit* edit, const QString& text)
{
    TypeInto(edit, text);
    // An empty text types no key at all, so only this Delete removes the selected old contents.
    // The refused-number cases and the cleared delay depend on it to leave a field truly empty.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
}

// Takes the dialog as its only argument, so it can be queued directly with ui.QueueDialog, as the
// out-of-range test does for dialogs it only needs to close with OK.
void PressOk(QDialog& dialog)
{
    UserClick(dialog, IDOK);
}

// The Cancel counterpart of PressOk. The cancel and special-params tests use it to check that
// nothing changed in a dialog reaches the page or the design.
void PressCancel(QDialog& dialog)
{
    UserClick(dialog, IDCANCEL);
}

// One arrow of an up-down.
QToolButton* Arrow(QWidget& owner, int spinId, const char* which)
{
    // The up-down's arrows are found among the QToolButton children of the spin control, by their
    // accessible name ("Up" or "Down"). A missing spin control, or no arrow with that name, gives
    // null, which callers check with ASSERT_TRUE.
    QWidget* spin = Ctl<QWidget>(owner, spinId);
    // When the spin control is missing, an empty list is iterated, so the function falls through
    // to the null return.
    for (QToolButton* arrow : spin ? spin->findChildren<QToolButton*>() : QList<QToolButton*>())
        if (arrow->accessibleName() == which)
            return arrow;
    return nullptr;
}

// The web path picker (dialog 130) as the user works it: the web path typed
// into its field, then a file of the folder chosen in its browser, or the
// picker cancelled when no file is given.
void UsePicker(QDialog& picker, const QString& webPath, const std::string& folder = {}, const QString& file = {})
{
    // A failed ASSERT only returns from this void helper, so a picker with another object name is
    // left open. The surrounding test then fails on what it checks next.
    ASSERT_EQ(picker.objectName(), "130");
    // The file browser is a child control of the picker. The test drives it directly instead of
    // through a native file dialog.
    auto* files = Ctl<QFileDialog>(picker, CWebPathFileDialog::IDC_FILES);
    ASSERT_NE(files, nullptr);
    // The web path is typed before the browser is closed, so it is already in the field when the
    // picker takes it on accept or reject.
    Retype(Ctl<QLineEdit>(picker, CWebPathFileDialog::IDC_WEB_PATH), webPath);
    // No file given means the user cancels. The browser is rejected, and the cancel cases check
    // that the picker then changes nothing, including the web path typed above.
    if (file.isEmpty()) {
        files->reject();
        return;
    }
    // The folder is set before the file is selected, so the selection names a file in that folder.
    // The tests check the resulting path as the folder joined with the file name.
    files->setDirectory(ToQt(folder));
    files->selectFile(file);
    static_cast<QDialog*>(files)->accept();  // the browser's Open
}

// ---------------------------------------------------------------------------
// The General page

constexpr int kSizeFields[] = {CGeneralPage::IDC_WIDTH, CGeneralPage::IDC_HEIGHT, CGeneralPage::IDC_MARGIN_WIDTH,
                                CGeneralPage::IDC_MARGIN_HEIGHT, CGeneralPage::IDC_BORDER_WIDTH};

// Loads a design in which every General-page value differs from the defaults. It checks that each
// control shows it, changes each one, and then checks that the design is untouched until Next and
// holds the typed values through Finish.
TEST_F(PagesGeneral, ShowsTheDesignAndStoresEveryFieldOnNext)
{
    design.m_Align = 2;
    design.m_appBKColor = RGB(1, 2, 3);
    design.m_appWidth = 320;
    design.m_appHeight = 60;
    design.m_PgHrWidth = 5;
    design.m_PgVtWidth = 6;
    design.m_appBorderWidth = 3;
    design.m_appBorderType = 4;
    design.m_appBKImagePath = "/art/frame.gif";
    // The class path is shown as this folder plus the applet's file name. Its field is read-only
    // and disabled, so the stored folder must survive unchanged.
    design.m_strClassLocalPath = "/srv/glintra/";
    // The same expectations are checked twice: right after Next, inside the wizard, and again
    // after Run returns. Between them the design must not change.
    const auto storedAsTyped = [](const CGlintraAppletParams& d) {
        EXPECT_EQ(d.m_Align, 1);
        EXPECT_EQ(d.m_appBKColor, RGB(40, 50, 60));
        EXPECT_EQ(d.m_appWidth, 640);
        EXPECT_EQ(d.m_appHeight, 120);
        EXPECT_EQ(d.m_PgHrWidth, 7);
        EXPECT_EQ(d.m_PgVtWidth, 8);
        EXPECT_EQ(d.m_appBorderWidth, 9);
        EXPECT_EQ(d.m_appBorderType, 2);
        EXPECT_EQ(d.m_appBKImagePath, "/art/other.gif");
        EXPECT_EQ(d.m_strClassLocalPath, "/srv/glintra/");
    };
    // Run returns TRUE when the wizard ends with Finish. The Background test shows that it returns
    // FALSE when the wizard ends with Cancel.
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        CGeneralPage& page = General(sheet);
        QComboBox* align = Combo(page, CGeneralPage::IDC_ALIGN);
        QComboBox* border = Combo(page, CGeneralPage::IDC_BORDER_STYLE);
        // The stored alignment 2 selects the third entry, "Right", so the index is stored as it is
        // and not remapped.
        EXPECT_EQ(Entries(align), (Strings{"Center", "Left", "Right"}));
        EXPECT_EQ(align->currentIndex(), 2);
        EXPECT_EQ(Ctl<CColorButton>(page, CGeneralPage::IDC_BACK_COLOR)->Color(), RGB(1, 2, 3));
        // The expected texts are in the order of kSizeFields: width, height, margin width, margin
        // height, border width.
        const char* shown[] = {"320", "60", "5", "6", "3"};
        for (size_t i = 0; i < std::size(kSizeFields); ++i)
            EXPECT_EQ(Edit(page, kSizeFields[i])->text(), shown[i]) << kSizeFields[i];
        EXPECT_EQ(Entries(border), (Strings{"No Border", "Plain Border", "Bulge", "Sunken", "Use Image"}));
        EXPECT_EQ(border->currentIndex(), 4);
        EXPECT_EQ(Edit(page, CGeneralPage::IDC_BORDER_IMAGE)->text(), "/art/frame.gif");
        EXPECT_TRUE(IsEnabled(page, CGeneralPage::IDC_BORDER_IMAGE));
        EXPECT_TRUE(IsEnabled(page, CGeneralPage::IDC_BORDER_IMAGE_BROWSE));
        QLineEdit* classPath = Edit(page, CGeneralPage::IDC_CLASS_PATH);
        // The shown path joins the stored local folder and the applet file name, "/srv/glintra/" +
        // "glntfx.class".
        EXPECT_EQ(classPath->text(), "/srv/glintra/glntfx.class");
        EXPECT_TRUE(classPath->isReadOnly());
        EXPECT_FALSE(classPath->isEnabled());

        Choose(align, 1);
        ui.QueueColor(RGB(40, 50, 60));
        UserClick(page, CGeneralPage::IDC_BACK_COLOR);
        // The colour chooser opens with the colour the button shows, RGB(1, 2, 3), and not with a
        // default.
        EXPECT_EQ(ui.RecordsOf(EUiExchange::ChooseColor).back().initialColor, RGB(1, 2, 3));
        const char* typed[] = {"640", "120", "7", "8", "9"};
        for (size_t i = 0; i < std::size(kSizeFields); ++i)
            Retype(Edit(page, kSizeFields[i]), typed[i]);
        Retype(Edit(page, CGeneralPage::IDC_BORDER_IMAGE), "/art/other.gif");
        Choose(border, 2);
        // Typing and choosing only change the page's controls. The design keeps its old width
        // until Next stores the page.
        EXPECT_EQ(design.m_appWidth, 320) << "nothing is stored before the page is left";
        Next(sheet);
        // Next moves from the General page to the Background page, so the page's store ran there.
        EXPECT_EQ(sheet.currentId(), CGlintraPrpSheet::BackgroundPageId);
        storedAsTyped(design);
        Next(sheet);
        Finish(sheet);
    });
    // The transcript lists every scripted exchange, so a wizard that did not finish explains
    // itself in the failure message.
    ASSERT_TRUE(finished) << ui.Transcript();
    storedAsTyped(design);
    // No size warning is expected. Width 640 minus 2 × (7 + 9) leaves 608, and height 120 minus 2
    // × (8 + 9) leaves 86; both are above zero.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Transcript();
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

// The inner size is what is left inside both margins and both borders.
struct SizeCase {
    // Each case names the five typed size fields and whether the width warning, the height
    // warning, or both are expected.
    const char* name;
    // The border counts on both sides in both directions. The margins are separate, marginWidth
    // for the width and marginHeight for the height.
    int width, height, marginWidth, marginHeight, border;
    // A warning is expected when size − 2 × (margin + border) is zero or less. For example 200 − 2
    // × (50 + 50) = 0 warns, and 201 leaves one pixel and does not.
    bool widthWarns, heightWarns;
};

// Each edge is tested in pairs, one case at zero and one a pixel above. Margins of 400 on a
// 300-pixel applet go far below zero and warn for both sides.
const SizeCase kSizeCases[] = {
    {"defaults", 200, 100, 0, 0, 0, false, false},
    {"width used up by margins and borders", 200, 1000, 50, 0, 50, true, false},
    {"one pixel of width left", 201, 1000, 50, 0, 50, false, false},
    {"border alone counts on both sides of the width", 100, 1000, 0, 0, 50, true, false},
    {"margin alone counts on both sides", 98, 1000, 49, 0, 0, true, false},
    {"margin alone, one pixel left", 99, 1000, 49, 0, 0, false, false},
    {"height used up by margins and borders", 1000, 100, 0, 25, 25, false, true},
    {"one pixel of height left", 1000, 101, 0, 25, 25, false, false},
    {"border alone counts on both sides of the height", 1000, 100, 0, 0, 50, false, true},
    {"zero height", 1000, 0, 0, 0, 0, false, true},
    {"both too small", 10, 10, 0, 0, 5, true, true},
    {"margins larger than the applet", 300, 300, 400, 400, 0, true, true},
};

// A too-small size only shows a warning. The page still changes and every typed value is stored,
// so the user may go on with a design that cannot show its text.
TEST_F(PagesGeneral, TooSmallAnAppletIsWarnedOfButStoredAndLeft)
{
    const std::string widthWarning = "The applet width is too small,Please enlarge it!";
    const std::string heightWarning = "The applet height is too small,Please enlarge it!";
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        design = CGlintraAppletParams();
        // Clears the scripted UI's records, so the messages of one case are not counted in the
        // next.
        ui.Clear();
        Run([&](CGlintraPrpSheet& sheet) {
            CGeneralPage& page = General(sheet);
            // The values are in the same order as kSizeFields, so index i fills the matching
            // field.
            const int values[] = {c.width, c.height, c.marginWidth, c.marginHeight, c.border};
            for (size_t i = 0; i < std::size(kSizeFields); ++i)
                Retype(Edit(page, kSizeFields[i]), QString::number(values[i]));
            Next(sheet);
            Strings expected;
            if (c.widthWarns)
                expected.push_back(widthWarning);
            if (c.heightWarns)
                expected.push_back(heightWarning);
            // When both warnings appear, the width warning comes first, as the expected list is
            // built.
            EXPECT_EQ(ui.Messages(), expected);
            for (const CUiExchangeRecord& box : ui.RecordsOf(EUiExchange::MessageBox))
                EXPECT_EQ(box.Buttons(), MB_OK) << "a warning, not a question";
            EXPECT_EQ(sheet.currentId(), CGlintraPrpSheet::BackgroundPageId);
            EXPECT_EQ(design.m_appWidth, c.width);
            EXPECT_EQ(design.m_appHeight, c.height);
            EXPECT_EQ(design.m_PgHrWidth, c.marginWidth);
            EXPECT_EQ(design.m_PgVtWidth, c.marginHeight);
            EXPECT_EQ(design.m_appBorderWidth, c.border);
            Cancel(sheet);
        });
        // Problems would list unexpected exchanges, such as a dialog that no script answered.
        EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
    }
}

struct RefusedCase {
    const char* name;
    // The position in kSizeFields, and the same position in kSizeMembers, of the field that gets
    // the refused text.
    int field;  // index into kSizeFields
    // Either empty or too large for an int. 3000000000 is above INT_MAX, which is 2147483647, and
    // eleven nines are larger still.
    QString text;
};

// Every size field is cleared once, and two fields get numbers that overflow an int, so every
// field takes the refusal path at least once.
const RefusedCase kRefusedCases[] = {
    {"width cleared", 0, ""},
    {"height cleared", 1, ""},
    {"margin width cleared", 2, ""},
    {"margin height cleared", 3, ""},
    {"border width cleared", 4, ""},
    {"width beyond any int", 0, "3000000000"},
    {"border width of eleven digits", 4, "99999999999"},
};

// Pointers to members, in the same order as kSizeFields, so index i pairs a field on the page with
// the design member it is stored in.
int CGlintraAppletParams::*const kSizeMembers[] = {&CGlintraAppletParams::m_appWidth,
                                                   &CGlintraAppletParams::m_appHeight,
                                                   &CGlintraAppletParams::m_PgHrWidth,
                                                   &CGlintraAppletParams::m_PgVtWidth,
                                                   &CGlintraAppletParams::m_appBorderWidth};

// One field cannot be read as an integer. The other four sizes and the border style must still be
// stored, the refused field keeps its earlier value, and the page still moves on after one
// message.
TEST_F(PagesGeneral, AFieldWithoutAnIntegerKeepsItsValueAndTheOthersAreStored)
{
    const int before[] = {300, 80, 4, 5, 6};
    const int typed[] = {310, 90, 14, 15, 16};
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.name);
        design = CGlintraAppletParams();
        for (size_t i = 0; i < std::size(kSizeMembers); ++i)
            design.*kSizeMembers[i] = before[i];
        // The border style starts at 2 and is changed to 3 on the page. The check then shows that
        // controls other than the size fields are stored despite the refusal.
        design.m_appBorderType = 2;
        ui.Clear();
        Run([&](CGlintraPrpSheet& sheet) {
            CGeneralPage& page = General(sheet);
            for (size_t i = 0; i < std::size(kSizeFields); ++i)
                Retype(Edit(page, kSizeFields[i]), int(i) == c.field ? c.text : QString::number(typed[i]));
            Choose(Combo(page, CGeneralPage::IDC_BORDER_STYLE), 3);
            Next(sheet);
            // Exactly one message is expected, even though the refused field is only one of five
            // being stored.
            EXPECT_EQ(ui.Messages(), Strings{"Please enter an integer."});
            EXPECT_EQ(sheet.currentId(), CGlintraPrpSheet::BackgroundPageId) << "the page changes anyway";
            for (size_t i = 0; i < std::size(kSizeMembers); ++i)
                EXPECT_EQ(design.*kSizeMembers[i], int(i) == c.field ? before[i] : typed[i]) << kSizeFields[i];
            EXPECT_EQ(design.m_appBorderType, 3);
            Cancel(sheet);
        });
        EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
    }
}

// With the fixture's design the image fields start disabled. They follow the chosen border style,
// and switching styles never clears the stored picture path.
TEST_F(PagesGeneral, BorderImageFieldsAreEnabledForUseImageOnlyAndKeepThePath)
{
    design.m_appBKImagePath = "/art/frame.gif";
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        CGeneralPage& page = General(sheet);
        QLineEdit* image = Edit(page, CGeneralPage::IDC_BORDER_IMAGE);
        EXPECT_FALSE(image->isEnabled());
        EXPECT_FALSE(IsEnabled(page, CGeneralPage::IDC_BORDER_IMAGE_BROWSE));
        // The list starts and ends away from 4, which is "Use Image", and returns to it once, so
        // enabling and disabling are each seen more than once. The last choice, 3, is the one
        // stored.
        for (const int style : {4, 0, 1, 2, 3, 4, 3}) {
            Choose(Combo(page, CGeneralPage::IDC_BORDER_STYLE), style);
            // Only style 4 enables the image path field and its browse button.
            EXPECT_EQ(image->isEnabled(), style == 4) << style;
            EXPECT_EQ(IsEnabled(page, CGeneralPage::IDC_BORDER_IMAGE_BROWSE), style == 4) << style;
            EXPECT_EQ(image->text(), "/art/frame.gif") << style;
        }
        Next(sheet);
        Next(sheet);
        Finish(sheet);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(design.m_appBorderType, 3);
    EXPECT_EQ(design.m_appBKImagePath, "/art/frame.gif");
}

// The standard sizes: one chosen fills both fields, the fields typed show
// the standard size they hold or "Other Size", and the design keeps what the
// fields say.
TEST_F(PagesGeneral, AStandardSizeFillsBothFieldsAndTypedSizesShowTheirs)
{
    // 468 × 60 is one of the listed standard sizes, so the size list opens showing it and not
    // "Other Size".
    design.m_appWidth = 468;
    design.m_appHeight = 60;
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        CGeneralPage& page = General(sheet);
        QComboBox* sizes = Combo(page, CGeneralPage::IDC_AD_SIZE);
        QLineEdit* width = Edit(page, CGeneralPage::IDC_WIDTH);
        QLineEdit* height = Edit(page, CGeneralPage::IDC_HEIGHT);
        ASSERT_TRUE(sizes);
        EXPECT_EQ(sizes->currentText().toStdString(), "468 \u00d7 60");
        // Entry 2 of the list is 728 × 90, and choosing it writes both numbers into the fields at
        // once.
        Choose(sizes, 2);
        EXPECT_EQ(width->text(), "728");
        EXPECT_EQ(height->text(), "90");
        // Each row is typed in order, width before height. The list follows every change: 300 × 90
        // is not a listed size, while 300 × 250 and 160 × 600 are, and an empty width gives "Other
        // Size".
        const struct {
            const char* width;
            const char* height;
            const char* shown;
        } typed[] = {{"300", "90", "Other Size"}, {"300", "250", "300 \u00d7 250"}, {"", "250", "Other Size"},
                     {"160", "600", "160 \u00d7 600"}};
        for (const auto& t : typed) {
            Retype(width, t.width);
            Retype(height, t.height);
            EXPECT_EQ(sizes->currentText().toStdString(), t.shown) << t.width << "x" << t.height;
        }
        // Entry 0 is "Other Size". The fields keep 160 × 600 and the design stores them.
        Choose(sizes, 0);  // "Other Size" leaves the fields as they are
        EXPECT_EQ(width->text(), "160");
        Next(sheet);
        Next(sheet);
        Finish(sheet);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(design.m_appWidth, 160);
    EXPECT_EQ(design.m_appHeight, 600);
}

// The stop time is off for a design that has none and its seconds field
// is then disabled; set, the design stops after whole seconds. The still
// picture's banner is one of the banners the show plays.
TEST_F(PagesGeneral, TheStopTimeAndTheStillPictureAreSetOnThePage)
{
    // Three banners with the second one disabled. The still-picture list then offers only the two
    // enabled banners.
    design.SetBannerCount(3);
    design.SetBackgroundEnable(1, FALSE);
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        CGeneralPage& page = General(sheet);
        auto* stop = Ctl<QCheckBox>(page, CGeneralPage::IDC_STOP_AFTER);
        QLineEdit* seconds = Edit(page, CGeneralPage::IDC_STOP_SECONDS);
        QComboBox* still = Combo(page, CGeneralPage::IDC_STILL_BANNER);
        ASSERT_TRUE(stop && seconds && still);
        EXPECT_FALSE(stop->isChecked());
        EXPECT_FALSE(seconds->isEnabled());
        // The seconds field shows 30 even though the design has no stop time. Checking the box
        // starts from that value.
        EXPECT_EQ(seconds->text(), "30");
        EXPECT_EQ(still->count(), 2);
        EXPECT_EQ(still->currentText().toStdString(), "Banner 1 at rest");
        // Clicking the box enables the seconds field, and its value is then stored.
        stop->click();
        EXPECT_TRUE(seconds->isEnabled());
        Retype(seconds, "15");
        Choose(still, 1);
        Next(sheet);
        Next(sheet);
        Finish(sheet);
    });
    ASSERT_TRUE(finished);
    // The seconds are stored multiplied by 1000: 15 typed becomes 15000.
    EXPECT_EQ(design.m_nStopAfter, 15000);
    // The still picture is stored as the position in the list of enabled banners, here 1.
    EXPECT_EQ(design.m_nStillBanner, 1);

    // A stop time below a second, from a hand-made file, shows as one second
    // and is kept as the page shows it; unchecked, there is none.
    design.m_nStopAfter = 200;
    // The design from the first run is opened again with a stop time of 200.
    ASSERT_TRUE(Run([&](CGlintraPrpSheet& sheet) {
        CGeneralPage& page = General(sheet);
        EXPECT_EQ(Edit(page, CGeneralPage::IDC_STOP_SECONDS)->text(), "1");
        // The box starts checked because the stored stop time is not zero, so this click turns it
        // off.
        Ctl<QCheckBox>(page, CGeneralPage::IDC_STOP_AFTER)->click();
        Next(sheet);
        Next(sheet);
        Finish(sheet);
    }));
    EXPECT_EQ(design.m_nStopAfter, 0);
}

// Picking a picture fills the path field from the chosen folder and file. The picker's web path
// goes straight into the design, while the path field waits for the page's store.
TEST_F(PagesGeneral, BorderImagePickerFillsThePathAndTheImagesWebPath)
{
    CTempDir art;
    ASSERT_TRUE(WriteText(art / "edge.gif", "GIF89a"));
    design.m_appBorderType = 4;
    design.m_appBKImagePath = "/art/frame.gif";
    // The picker opens with this stored web path in its field.
    design.m_appBKImageWebPath = "art/";
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        CGeneralPage& page = General(sheet);
        ui.QueueDialog([&](QDialog& picker) {
            EXPECT_EQ(Edit(picker, CWebPathFileDialog::IDC_WEB_PATH)->text(), "art/");
            // The web path is typed with backslashes and no final slash.
            UsePicker(picker, "pics\\frames", art.Path(), "edge.gif");
        });
        UserClick(page, CGeneralPage::IDC_BORDER_IMAGE_BROWSE);
        EXPECT_EQ(Edit(page, CGeneralPage::IDC_BORDER_IMAGE)->text().toStdString(), art / "edge.gif");
        // Stored at once, with slashes and a final slash: "pics\\frames" becomes "pics/frames/".
        EXPECT_EQ(design.m_appBKImageWebPath, "pics/frames/");
        Next(sheet);
        Next(sheet);
        Finish(sheet);
    });
    ASSERT_TRUE(finished) << ui.Transcript();
    EXPECT_EQ(design.m_appBKImagePath, art / "edge.gif");
    EXPECT_EQ(design.m_appBKImageWebPath, "pics/frames/");
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

struct WebPathCase {
    // The web path as typed into the picker's field.
    QString typed;
    // The web path the design holds afterwards.
    const char* stored;
};

// Backslashes become slashes and a final slash is added. An empty path stays empty, with no slash
// added, and a path that already ends in a slash keeps only one.
const WebPathCase kWebPathCases[] = {
    {"images\\top", "images/top/"},
    {"", ""},
    {"images/top/", "images/top/"},
    {"\\java\\classes\\", "/java/classes/"},
};

// Another class file is picked from the applet's own folder. Only the class web path changes; the
// local folder, the shown applet path and the border picture fields stay as they were.
TEST_F(PagesGeneral, AppletFileButtonSetsTheWebPathAndNothingElse)
{
    CTempDir folder;
    // Both files exist in the folder, so the browser can select the other one. The applet's own
    // file is there as well.
    ASSERT_TRUE(WriteText(folder / "glntfx.class", "class"));
    ASSERT_TRUE(WriteText(folder / "other.class", "class"));
    const std::string local = folder.Path() + "/";
    for (const WebPathCase& c : kWebPathCases) {
        SCOPED_TRACE(c.typed.toStdString());
        design = CGlintraAppletParams();
        design.m_strClassLocalPath = local;
        design.m_ClassWebPath = "classes/";
        ui.Clear();
        const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
            CGeneralPage& page = General(sheet);
            ui.QueueDialog([&](QDialog& picker) {
                EXPECT_EQ(Edit(picker, CWebPathFileDialog::IDC_WEB_PATH)->text(), "classes/");
                // Another file than the applet's own: it is not taken.
                UsePicker(picker, c.typed, folder.Path(), "other.class");
            });
            UserClick(page, CGeneralPage::IDC_CLASS_BROWSE);
            // The class web path is in the design before Next, like the border picture's web path.
            EXPECT_EQ(design.m_ClassWebPath, c.stored) << "written at once";
            // The shown path still names the applet's own file in the stored folder, although
            // other.class was chosen.
            EXPECT_EQ(Edit(page, CGeneralPage::IDC_CLASS_PATH)->text().toStdString(), local + "glntfx.class");
            Next(sheet);
            Next(sheet);
            Finish(sheet);
        });
        ASSERT_TRUE(finished) << ui.Transcript();
        EXPECT_EQ(design.m_ClassWebPath, c.stored);
        EXPECT_EQ(design.m_strClassLocalPath, local);
        EXPECT_EQ(design.m_appBKImagePath, "");
        EXPECT_EQ(design.m_appBKImageWebPath, "");
        EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
    }
}

// Both dialogs write the design as soon as OK is pressed, before the page is left. Their values
// must still hold after Finish.
TEST_F(PagesGeneral, LoadingMessageAndMovingSpeedAreWrittenWhenTheirDialogSaysOk)
{
    design.m_BackMoveSpeed = 60;
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        CGeneralPage& page = General(sheet);
        ui.QueueDialog([](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "4004");
            // A check box in dialog 4004. Its label and initial check state are asserted below.
            auto* bar = Ctl<QCheckBox>(dialog, 4019);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->text(), "With Progress Bar");
            EXPECT_TRUE(bar->isChecked());
            // The text field of the same dialog starts with this message for a new design.
            EXPECT_EQ(Edit(dialog, 4018)->text(), "Loading Image...");
            // Clicking the check box clears it, and the design then stores FALSE.
            UserClick(bar);
            Retype(Edit(dialog, 4018), "Please wait");
            PressOk(dialog);
        });
        UserClick(page, CGeneralPage::IDC_LOADING_MESSAGE);
        EXPECT_EQ(design.m_bWithBar, FALSE);
        EXPECT_EQ(design.m_strLoadMessage, "Please wait");

        ui.QueueDialog([](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "150");
            auto* slider = Ctl<QSlider>(dialog, 1048);
            ASSERT_NE(slider, nullptr);
            // The slider opens at the stored moving speed, 60.
            EXPECT_EQ(slider->value(), 60);
            slider->setFocus(Qt::MouseFocusReason);
            slider->setValue(240);
            PressOk(dialog);
        });
        UserClick(page, CGeneralPage::IDC_MOVING_SPEED);
        // Written when OK is pressed, before the page is left.
        EXPECT_EQ(design.m_BackMoveSpeed, 240);
        Next(sheet);
        Next(sheet);
        Finish(sheet);
    });
    ASSERT_TRUE(finished) << ui.Transcript();
    EXPECT_EQ(design.m_bWithBar, FALSE);
    EXPECT_EQ(design.m_strLoadMessage, "Please wait");
    EXPECT_EQ(design.m_BackMoveSpeed, 240);
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

// Each row works one of the page's pickers and dialogs, changes what it
// offers and cancels it.
struct CancelCase {
    // The name shown by SCOPED_TRACE for the row.
    const char* name;
    // The General-page button that opens the picker or dialog.
    int button;
    // Queues the scripted answers before the button is clicked. Each row then changes something
    // and cancels.
    std::function<void(CScriptedUiServices&, const std::string& folder)> script;
};

// Each picker or dialog on the General page is cancelled once. The colour row queues no colour,
// which stands for a cancelled chooser, and the picker rows give no file, so UsePicker rejects
// them.
const CancelCase kCancelCases[] = {
    {"colour", CGeneralPage::IDC_BACK_COLOR,
     [](CScriptedUiServices& ui, const std::string&) { ui.QueueColor(std::nullopt); }},
    {"border image", CGeneralPage::IDC_BORDER_IMAGE_BROWSE,
     [](CScriptedUiServices& ui, const std::string&) {
         ui.QueueDialog([](QDialog& picker) { UsePicker(picker, "other\\place"); });
     }},
    {"applet file", CGeneralPage::IDC_CLASS_BROWSE,
     [](CScriptedUiServices& ui, const std::string&) {
         ui.QueueDialog([](QDialog& picker) { UsePicker(picker, "other\\place"); });
     }},
    {"loading message", CGeneralPage::IDC_LOADING_MESSAGE,
     [](CScriptedUiServices& ui, const std::string&) {
         ui.QueueDialog([](QDialog& dialog) {
             // The check box and the text are both changed before Cancel, so a Cancel that kept
             // either change would be caught.
             UserClick(Ctl<QCheckBox>(dialog, 4019));
             Retype(Edit(dialog, 4018), "Changed");
             PressCancel(dialog);
         });
     }},
    {"moving speed", CGeneralPage::IDC_MOVING_SPEED,
     [](CScriptedUiServices& ui, const std::string&) {
         ui.QueueDialog([](QDialog& dialog) {
             Ctl<QSlider>(dialog, 1048)->setValue(300);
             PressCancel(dialog);
         });
     }},
};

// Every stored field is first set away from its default. A cancelled picker or dialog must then
// leave the whole design equal to the copy taken before.
TEST_F(PagesGeneral, ACancelledPickerOrDialogChangesNothing)
{
    for (const CancelCase& c : kCancelCases) {
        SCOPED_TRACE(c.name);
        design = CGlintraAppletParams();
        design.m_appBKColor = RGB(9, 8, 7);
        design.m_appBorderType = 4;
        design.m_appBKImagePath = "/art/frame.gif";
        design.m_appBKImageWebPath = "art/";
        design.m_ClassWebPath = "classes/";
        design.m_strClassLocalPath = server.Path() + "/";
        design.m_bWithBar = FALSE;
        design.m_strLoadMessage = "Wait";
        design.m_BackMoveSpeed = 60;
        // This copy is compared with the whole design after Finish.
        const CGlintraAppletParams before(design);
        ui.Clear();
        const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
            c.script(ui, server.Path());
            UserClick(General(sheet), c.button);
            // No script left in the queue means the button did open the dialog that was scripted
            // for it.
            EXPECT_FALSE(ui.HasPendingScript());
            Next(sheet);
            Next(sheet);
            Finish(sheet);
        });
        ASSERT_TRUE(finished) << ui.Transcript();
        // The whole design is compared, not only the fields the dialog shows.
        EXPECT_TRUE(design == before) << ui.Transcript();
        for (const CUiExchangeRecord& dialog : ui.RecordsOf(EUiExchange::Dialog)) {
            // The wizard itself is recorded as a dialog too, and it ends with Finish. Every other
            // dialog must have been rejected.
            if (dialog.name != "GlintraPrpSheet") {
                EXPECT_EQ(dialog.answer, QDialog::Rejected) << dialog.text;
            }
        }
        EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
    }
}

// ---------------------------------------------------------------------------
// The Background page

TEST_F(PagesBackground, ANewDesignsBannerAndWhatThePageStores)
{
    // Checks what a new design's first banner shows on the Background page. It then changes every
    // control, including one colour chooser that is cancelled, and checks what Next stores.
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        CBackgroundPage& page = Background(sheet);
        EXPECT_EQ(Ctl<QLabel>(page, 1000)->text(), "Set Glintra's Backgrounds Style");
        QComboBox* fill = Combo(page, CBackgroundPage::IDC_FILL_TYPE);
        QComboBox* show = Combo(page, CBackgroundPage::IDC_SHOW_STYLE);
        // 20 fill types, with "Image" first and "Solid Color" second. A new banner starts on Solid
        // Color, so the image button starts disabled.
        EXPECT_EQ(fill->count(), 20);
        EXPECT_EQ(fill->itemText(0), "Image");
        EXPECT_EQ(fill->itemText(1), "Solid Color");
        EXPECT_EQ(fill->currentIndex(), 1);
        EXPECT_EQ(Ctl<CColorButton>(page, CBackgroundPage::IDC_FILL_COLOR)->Color(), RGB(0, 0, 0));
        EXPECT_FALSE(IsEnabled(page, CBackgroundPage::IDC_IMAGE));
        // 13 show styles, with the first one chosen for a new banner.
        EXPECT_EQ(show->count(), 13);
        EXPECT_EQ(show->currentIndex(), 0);
        EXPECT_EQ(Edit(page, CBackgroundPage::IDC_DELAY)->text(), "2000");
        EXPECT_EQ(Edit(page, CBannerListPage::IDC_TITLE)->text(), "Banner");

        // The last entry of each list is chosen, so the highest indexes are stored.
        Choose(fill, 19);
        Choose(show, 12);
        ui.QueueColor(RGB(200, 100, 50));
        UserClick(page, CBackgroundPage::IDC_FILL_COLOR);
        // The first chooser opens with the banner's black.
        EXPECT_EQ(ui.RecordsOf(EUiExchange::ChooseColor).back().initialColor, RGB(0, 0, 0));
        ui.QueueColor(std::nullopt);
        UserClick(page, CBackgroundPage::IDC_FILL_COLOR);
        // The second chooser opens with the colour chosen before. Cancelling it keeps that colour.
        EXPECT_EQ(ui.RecordsOf(EUiExchange::ChooseColor).back().initialColor, RGB(200, 100, 50));
        // A delay of zero is accepted and stored as 0.
        Retype(Edit(page, CBackgroundPage::IDC_DELAY), "0");
        Next(sheet);
        // The store ran at Next, so the first banner record already holds the page's values.
        const CBannerBackground& stored = design.m_aBackgrounds[0];
        EXPECT_EQ(stored.m_PgBKType, 19);
        EXPECT_EQ(stored.m_PgConnStyle, 12);
        EXPECT_EQ(stored.m_PgBKColor, RGB(200, 100, 50)) << "the cancelled colour changed nothing";
        EXPECT_EQ(stored.m_PgDelay, 0);
        Cancel(sheet);
    });
    // Cancel ends the wizard without finishing, so Run returns FALSE.
    EXPECT_FALSE(finished);
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

// Only the Image fill enables the image button. Switching the fill away from Image keeps the
// banner's picture, its web path and its placement.
TEST_F(PagesBackground, ImageButtonIsEnabledForTheImageFillOnlyAndThePictureStays)
{
    CBannerBackground& background = design.m_aBackgrounds[0];
    background.m_PgBKType = 0;
    background.m_PgBKImg = "/art/sky.gif";
    background.m_PgBKImgWebPath = "art/";
    background.m_PgBKImgPutType = 1;
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        CBackgroundPage& page = Background(sheet);
        EXPECT_TRUE(IsEnabled(page, CBackgroundPage::IDC_IMAGE));
        // The fill types are visited from last to first, so the button is disabled again after it
        // has been enabled.
        for (int type = 19; type >= 0; --type) {
            Choose(Combo(page, CBackgroundPage::IDC_FILL_TYPE), type);
            EXPECT_EQ(IsEnabled(page, CBackgroundPage::IDC_IMAGE), type == 0) << type;
        }
        // Fill type 5 is not Image, yet the picture fields below survive the store unchanged.
        Choose(Combo(page, CBackgroundPage::IDC_FILL_TYPE), 5);
        Next(sheet);
        Finish(sheet);
    });
    ASSERT_TRUE(finished);
    const CBannerBackground& stored = design.m_aBackgrounds[0];
    EXPECT_EQ(stored.m_PgBKType, 5);
    EXPECT_EQ(stored.m_PgBKImg, "/art/sky.gif");
    EXPECT_EQ(stored.m_PgBKImgWebPath, "art/");
    EXPECT_EQ(stored.m_PgBKImgPutType, 1);
}

// The image dialog opens with the banner's picture. The first pass cancels, leaving the page's
// banner as it was; the second picks a new file and placement with OK, and the design takes them
// only at Next.
TEST_F(PagesBackground, ImageDialogShowsThePictureAndOkTakesItBackForTheNextStore)
{
    CTempDir art;
    ASSERT_TRUE(WriteText(art / "moon.gif", "GIF89a"));
    CBannerBackground& background = design.m_aBackgrounds[0];
    background.m_PgBKType = 0;
    background.m_PgBKImg = "/art/sky.gif";
    background.m_PgBKImgWebPath = "art/";
    background.m_PgBKImgPutType = 1;
    // This copy is compared with the page's record after Cancel, and with the design before Next.
    const CBannerBackground original = background;
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        CBackgroundPage& page = Background(sheet);

        // Cancel first: nothing changes, however much was changed in it.
        ui.QueueDialog([](QDialog& dialog) {
            // Changes to the path field and the placement in the image dialog are all thrown away
            // by Cancel.
            Retype(Edit(dialog, 1017), "/elsewhere/sun.gif");
            UserClick(dialog, 1018);
            PressCancel(dialog);
        });
        UserClick(page, CBackgroundPage::IDC_IMAGE);
        // m_background is the page's working copy of the selected banner. Cancel leaves it equal
        // to the original.
        EXPECT_EQ(page.m_background, original);

        ui.QueueDialog([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "136");
            EXPECT_EQ(Edit(dialog, 1017)->text(), "/art/sky.gif");
            // Placement 1 shows with 1019 checked and 1018 unchecked. Clicking 1018 below gives
            // placement 0.
            EXPECT_FALSE(Ctl<QRadioButton>(dialog, 1018)->isChecked());
            EXPECT_TRUE(Ctl<QRadioButton>(dialog, 1019)->isChecked());
            // The web path goes to the picker and comes back from it.
            ui.QueueDialog([&](QDialog& picker) {
                EXPECT_EQ(Edit(picker, CWebPathFileDialog::IDC_WEB_PATH)->text(), "art/");
                UsePicker(picker, "pics\\night", art.Path(), "moon.gif");
            });
            UserClick(dialog, 1007);
            // The picker writes the chosen file's full path into the image dialog's path field.
            EXPECT_EQ(Edit(dialog, 1017)->text().toStdString(), art / "moon.gif");
            UserClick(dialog, 1018);
            PressOk(dialog);
        });
        UserClick(page, CBackgroundPage::IDC_IMAGE);
        EXPECT_EQ(page.m_background.m_PgBKImg, art / "moon.gif");
        // The typed "pics\\night" comes back with slashes and a final slash.
        EXPECT_EQ(page.m_background.m_PgBKImgWebPath, "pics/night/");
        EXPECT_EQ(page.m_background.m_PgBKImgPutType, 0);
        // OK updates the page's working copy only. The design changes at Next.
        EXPECT_EQ(design.m_aBackgrounds[0], original) << "the design waits for the page's store";
        Next(sheet);
        EXPECT_EQ(design.m_aBackgrounds[0].m_PgBKImg, art / "moon.gif");
        Finish(sheet);
    });
    ASSERT_TRUE(finished) << ui.Transcript();
    const CBannerBackground& stored = design.m_aBackgrounds[0];
    EXPECT_EQ(stored.m_PgBKImg, art / "moon.gif");
    EXPECT_EQ(stored.m_PgBKImgWebPath, "pics/night/");
    EXPECT_EQ(stored.m_PgBKImgPutType, 0);
    EXPECT_EQ(stored.m_PgBKType, 0);
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

// A typed delay above the arrows' limit is stored as typed. A cleared delay keeps its old value
// with one message. The arrows clamp to the range 0 to 30528, starting from the typed number.
TEST_F(PagesBackground, DelayTakesAnyTypedIntegerButItsArrowsStopAt30528)
{
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        CBackgroundPage& page = Background(sheet);
        QLineEdit* delay = Edit(page, CBackgroundPage::IDC_DELAY);
        QToolButton* up = Arrow(page, CBackgroundPage::IDC_DELAY_SPIN, "Up");
        QToolButton* down = Arrow(page, CBackgroundPage::IDC_DELAY_SPIN, "Down");
        ASSERT_TRUE(up && down);

        // 40000 lies above the arrows' limit, but typing it is allowed.
        Retype(delay, "40000");
        Next(sheet);
        EXPECT_EQ(design.m_aBackgrounds[0].m_PgDelay, 40000);
        // Going back shows the stored 40000 again.
        Back(sheet);
        EXPECT_EQ(delay->text(), "40000");
        Retype(delay, "");
        Next(sheet);
        EXPECT_EQ(ui.Messages(), Strings{"Please enter an integer."});
        // The page still moves on to the Text page after the message.
        EXPECT_EQ(sheet.currentId(), CGlintraPrpSheet::TextPageId);
        EXPECT_EQ(design.m_aBackgrounds[0].m_PgDelay, 40000) << "a cleared delay keeps its value";
        Back(sheet);
        EXPECT_EQ(delay->text(), "40000");

        // Up from 40000 does not add to it. It goes to the limit, 30528.
        QTest::keyClick(delay, Qt::Key_Up);
        EXPECT_EQ(delay->text(), "30528") << "an arrow starts from the typed number, within the range";
        Retype(delay, "30527");
        UserClick(up);
        EXPECT_EQ(delay->text(), "30528");
        // Further Ups, by mouse or by key, stay at 30528.
        UserClick(up);
        QTest::keyClick(delay, Qt::Key_Up);
        EXPECT_EQ(delay->text(), "30528");
        UserClick(down);
        EXPECT_EQ(delay->text(), "30527");
        Retype(delay, "0");
        // Down at 0 stays at 0, the lower end.
        QTest::keyClick(delay, Qt::Key_Down);
        EXPECT_EQ(delay->text(), "0");
        // Up from 0 gives 1, the value checked after Finish.
        QTest::keyClick(delay, Qt::Key_Up);
        Next(sheet);
        Finish(sheet);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(design.m_aBackgrounds[0].m_PgDelay, 1);
}

// ---------------------------------------------------------------------------
// The Text page

const Strings kStyleNames = {"No Text Displaying",
                             "Horizontal Scrolling",
                             "Vertical Scrolling",
                             "Typing",
                             "Letter Raindroping",
                             "Sliping Text with Track",
                             "Static Text",
                             "Fade in Text wholly",
                             "Fade in Text with Direction",
                             "Smashing Text,Border Left",
                             "Smashing whole Text",
                             "Carving Text from Background",
                             "Moving two parts form two sides",
                             "Moving Banner",
                             "drunk"};

TEST_F(PagesText, ANewDesignsBannerShowsStaticText)
{
    // Nothing on the Text page is changed, so the whole design must come back equal to this copy.
    const CGlintraAppletParams before(design);
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        Next(sheet);
        CTextPage& page = Text(sheet);
        EXPECT_EQ(Ctl<QLabel>(page, 1000)->text(), "Set Glintra's Foreground Texts Style");
        QComboBox* style = Combo(page, CTextPage::IDC_STYLE);
        EXPECT_EQ(Entries(style), kStyleNames);
        // Entry 6, Static Text, is a new banner's style.
        EXPECT_EQ(style->currentIndex(), 6);
        EXPECT_EQ(style->currentText(), "Static Text");
        // Static Text has no Special Params dialog, while the Font button is on.
        EXPECT_FALSE(IsEnabled(page, CTextPage::IDC_SPECIAL_PARAMS));
        EXPECT_TRUE(IsEnabled(page, CTextPage::IDC_FONT));
        EXPECT_EQ(Ctl<QPlainTextEdit>(page, CTextPage::IDC_TEXT)->toPlainText(), "Enter Message Here");
        EXPECT_EQ(Edit(page, CTextPage::IDC_LINK)->text(), "");
        EXPECT_EQ(Edit(page, CBannerListPage::IDC_TITLE)->text(), "Banner");
        QComboBox* frame = Combo(page, CTextPage::IDC_TARGET_FRAME);
        EXPECT_EQ(Entries(frame), (Strings{"_self", "_parent", "_top", "_blank"}));
        // The target frame list is editable, and a new banner shows empty text there.
        EXPECT_TRUE(frame->isEditable());
        EXPECT_EQ(frame->currentText(), "");
        Finish(sheet);
    });
    ASSERT_TRUE(finished);
    EXPECT_TRUE(design == before) << "nothing was changed";
}

// For every style, the page takes the style's misc values and speed from AnimateStyleFacts when
// the style is chosen again, and enables Special Params and Font as those facts say.
TEST_F(PagesText, ChoosingAnotherStyleSetsItsParametersAndSpeed)
{
    // What each style brings is the model's table (held to its golden file
    // in the model's tests); the page must follow it.
    for (int style = 0; style < kAnimateStyleCount; ++style) {
        // Every index below kAnimateStyleCount is expected to have an entry, since the result is
        // dereferenced without a check.
        const CAnimateStyleFacts& facts = *AnimateStyleFacts(style);
        const struct {
            int style, misc1, misc2, speed;
            bool specialParams, font;
        } c = {style, facts.misc1, facts.misc2, facts.speed, facts.params != ESpecialParams::None,
               style != kAnimateNoText};
        SCOPED_TRACE("style " + std::to_string(c.style));
        design = CGlintraAppletParams();
        CBannerText& text = design.m_aTexts[0];
        text.m_TextAnimateType = c.style;
        // Numbers that no style's defaults use, so any reset shows up as a change.
        text.m_AnimateMisc1 = 111;
        text.m_AnimateMisc2 = 222;
        text.m_AnimateSpeed = 333;
        const auto params = [](const CBannerText& t) {
            return std::vector<int>{t.m_AnimateMisc1, t.m_AnimateMisc2, t.m_AnimateSpeed};
        };
        const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
            Next(sheet);
            Next(sheet);
            CTextPage& page = Text(sheet);
            QComboBox* style = Combo(page, CTextPage::IDC_STYLE);
            EXPECT_EQ(style->currentIndex(), c.style);
            EXPECT_EQ(IsEnabled(page, CTextPage::IDC_SPECIAL_PARAMS), c.specialParams) << "as loaded";
            EXPECT_EQ(IsEnabled(page, CTextPage::IDC_FONT), c.font) << "as loaded";
            // Choosing the style that is already selected does not reset the stored 111, 222 and
            // 333.
            Choose(style, c.style);
            EXPECT_EQ(params(page.m_text), (std::vector<int>{111, 222, 333})) << "the style already chosen";

            // Another style and then back: the (style + 1) % 15 wraps to style 0 after the last of
            // the 15 entries, so the second choice is a real change and loads the defaults.
            Choose(style, (c.style + 1) % 15);
            Choose(style, c.style);
            EXPECT_EQ(params(page.m_text), (std::vector<int>{c.misc1, c.misc2, c.speed}));
            EXPECT_EQ(IsEnabled(page, CTextPage::IDC_SPECIAL_PARAMS), c.specialParams);
            EXPECT_EQ(IsEnabled(page, CTextPage::IDC_FONT), c.font);
            Finish(sheet);
        });
        ASSERT_TRUE(finished);
        EXPECT_EQ(text.m_TextAnimateType, c.style);
        // The design after Finish holds the defaults of the style chosen on the page.
        EXPECT_EQ(params(design.m_aTexts[0]), (std::vector<int>{c.misc1, c.misc2, c.speed}));
    }
}

// What a detail dialog shows for a freshly chosen style, and the user's
// changes in it.
using DialogStep = std::function<void(QDialog&)>;

// Checks a time dialog: its label reads the style's own description, and its time field shows 2000
// for a freshly chosen style.
DialogStep ShowsTime(const char* description)
{
    return [description](QDialog& dialog) {
        EXPECT_EQ(Ctl<QLabel>(dialog, 1063)->text(), description);
        EXPECT_EQ(Edit(dialog, 1064)->text(), "2000");
    };
}

// Types a time over the time field of the dialog.
DialogStep TypesTime(const char* value)
{
    return [value](QDialog& dialog) { Retype(Edit(dialog, 1064), value); };
}

// Checks the direction list's entries and which entry it shows.
DialogStep ShowsDirections(Strings entries, const char* shown)
{
    return [entries, shown](QDialog& dialog) {
        EXPECT_EQ(Entries(Combo(dialog, 1066)), entries);
        EXPECT_EQ(Combo(dialog, 1066)->currentText(), shown);
    };
}

// Chooses an entry in the list with this id.
DialogStep Chooses(int id, int entry)
{
    return [id, entry](QDialog& dialog) { Choose(Combo(dialog, id), entry); };
}

struct ParamsCase {
    // The style chosen on the Text page before Special Params is clicked.
    int style;
    // The object name expected for the dialog that style opens.
    const char* dialog;
    // Checks the dialog as it opens.
    DialogStep shows;
    // Makes the user's changes in the dialog.
    DialogStep edits;
    // What m_AnimateMisc1 and m_AnimateMisc2 hold after OK. After Cancel the style's defaults must
    // remain.
    int misc1, misc2;  // after OK
};

const Strings kAllDirections = {"Top to Bottom", "Bottom to Top", "Left to Right", "Right to Left"};

// One row for each style with a Special Params dialog. Style 10 takes 40000, above any arrow
// limit, and 14 takes 0. For style 12 the second list's entry 0 leaves misc2 at 0, and style 13
// stores its time, 750, in misc2.
const ParamsCase kParamsCases[] = {
    {2, "140", ShowsTime("Delay of every screen:"), TypesTime("1500"), 1500, 0},
    {9, "140", ShowsTime("Showing static text:"), TypesTime("300"), 300, 0},
    {10, "140", ShowsTime("Showing static text:"), TypesTime("40000"), 40000, 0},
    {14, "140", ShowsTime("Text Animating time:"), TypesTime("0"), 0, 0},
    {5, "141", ShowsDirections({"Top to Bottom", "Bottom to Top"}, "Top to Bottom"), Chooses(1066, 1), 1, 0},
    {8, "141", ShowsDirections(kAllDirections, "Top to Bottom"), Chooses(1066, 3), 3, 0},
    {12, "142",
     [](QDialog& dialog) {
         // Style 12 opens its direction list on "Left to Right", not on the first entry.
         ShowsDirections(kAllDirections, "Left to Right")(dialog);
         EXPECT_EQ(Entries(Combo(dialog, 1067)), (Strings{"Even Lines and Odd Lines", "Text and It's Shadow"}));
         EXPECT_EQ(Combo(dialog, 1067)->currentText(), "Text and It's Shadow");
     },
     [](QDialog& dialog) {
         Chooses(1066, 3)(dialog);
         Chooses(1067, 0)(dialog);
     },
     3, 0},
    {13, "143",
     [](QDialog& dialog) {
         ShowsDirections(kAllDirections, "Top to Bottom")(dialog);
         EXPECT_EQ(Edit(dialog, 1064)->text(), "2000");
     },
     [](QDialog& dialog) {
         Chooses(1066, 2)(dialog);
         TypesTime("750")(dialog);
     },
     2, 750},
};

// Each style's dialog is cancelled and then confirmed. Cancel leaves the style's defaults, OK
// writes the new values into the page's record, and the design waits for Finish; the speed stays
// the style's default.
TEST_F(PagesText, SpecialParamsOpenTheStylesDialogAndOkWritesTheTextRecord)
{
    for (const ParamsCase& c : kParamsCases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        design = CGlintraAppletParams();
        ui.Clear();
        // Copied before the wizard opens, for comparing after Cancel and for the expected speed.
        const CAnimateStyleFacts defaults = *AnimateStyleFacts(c.style);
        const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
            Next(sheet);
            Next(sheet);
            CTextPage& page = Text(sheet);
            Choose(Combo(page, CTextPage::IDC_STYLE), c.style);
            // Cancel comes first, so the OK that follows starts from the defaults.
            for (const bool ok : {false, true}) {
                ui.QueueDialog([&](QDialog& dialog) {
                    EXPECT_EQ(dialog.objectName(), c.dialog);
                    c.shows(dialog);
                    c.edits(dialog);
                    if (ok)
                        PressOk(dialog);
                    else
                        PressCancel(dialog);
                });
                UserClick(page, CTextPage::IDC_SPECIAL_PARAMS);
                EXPECT_EQ(page.m_text.m_AnimateMisc1, ok ? c.misc1 : defaults.misc1) << (ok ? "OK" : "Cancel");
                EXPECT_EQ(page.m_text.m_AnimateMisc2, ok ? c.misc2 : defaults.misc2) << (ok ? "OK" : "Cancel");
            }
            // 0 is the value of a new design, which the page's working record has not yet
            // overwritten in the design.
            EXPECT_EQ(design.m_aTexts[0].m_AnimateMisc1, 0) << "the design waits for the page's store";
            Finish(sheet);
        });
        ASSERT_TRUE(finished) << ui.Transcript();
        const CBannerText& stored = design.m_aTexts[0];
        EXPECT_EQ(stored.m_TextAnimateType, c.style);
        EXPECT_EQ(stored.m_AnimateMisc1, c.misc1);
        EXPECT_EQ(stored.m_AnimateMisc2, c.misc2);
        EXPECT_EQ(stored.m_AnimateSpeed, defaults.speed);
        EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
    }
}

// A file written by hand can give the sliding style a horizontal direction,
// which its Direction dialog does not offer: OK keeps it, as it keeps any
// direction without an entry.
TEST_F(PagesText, SlidingTextKeepsAStoredHorizontalDirection)
{
    // Directions 2 and 3 lie beyond the two entries the sliding style's list offers.
    for (const int direction : {2, 3}) {
        SCOPED_TRACE(direction);
        design = CGlintraAppletParams();
        design.m_aTexts[0].m_TextAnimateType = 5;
        design.m_aTexts[0].m_AnimateMisc1 = direction;
        const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
            Next(sheet);
            Next(sheet);
            ui.QueueDialog([](QDialog& dialog) {
                EXPECT_EQ(Combo(dialog, 1066)->count(), 2);
                // The list shows no entry, yet OK does not replace the stored direction with entry
                // 0.
                EXPECT_EQ(Combo(dialog, 1066)->currentIndex(), -1) << "no entry is the stored direction";
                PressOk(dialog);
            });
            UserClick(Text(sheet), CTextPage::IDC_SPECIAL_PARAMS);
            EXPECT_EQ(Text(sheet).m_text.m_AnimateMisc1, direction);
            Finish(sheet);
        });
        ASSERT_TRUE(finished);
        EXPECT_EQ(design.m_aTexts[0].m_AnimateMisc1, direction);
    }
}

// The Font dialog shows every field of the text record. Cancel leaves the page's record unchanged,
// while OK writes every field back into it; m_TextDisPos is not among them.
TEST_F(PagesText, FontDialogShowsTheRecordAndOkWritesItBack)
{
    CBannerText& text = design.m_aTexts[0];
    text.m_FontName = 2;
    text.m_FontSize = 24;
    text.m_FontColor = RGB(1, 2, 3);
    text.m_ShadowColor = RGB(4, 5, 6);
    text.m_FontStyle = 1;
    text.m_SpecialEffect = 3;
    // 5 = 3 × 1 + 2: entry 1 of the horizontal list, which is Left, and entry 2 of the vertical
    // list, which is Bottom.
    text.m_TextAlign = 5;  // Left, Bottom
    text.m_LeftTopX = 11;
    text.m_LeftTopY = -7;
    text.m_AnimateSpeed = 120;
    // This value has no control in the dialog and must come through untouched.
    text.m_TextDisPos = 77;
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        Next(sheet);
        CTextPage& page = Text(sheet);
        const auto shown = [](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "139");
            EXPECT_EQ(Combo(dialog, 1033)->currentIndex(), 2);
            EXPECT_EQ(Edit(dialog, 1072)->text(), "24");
            EXPECT_EQ(Ctl<CColorButton>(dialog, 1015)->Color(), RGB(1, 2, 3));
            EXPECT_EQ(Ctl<CColorButton>(dialog, 1016)->Color(), RGB(4, 5, 6));
            // Font style 1 shows as radio 1050 checked. Clicking 1051 in the edit step gives style
            // 2.
            EXPECT_TRUE(Ctl<QRadioButton>(dialog, 1050)->isChecked());
            EXPECT_EQ(Combo(dialog, 1043)->currentIndex(), 3);
            EXPECT_EQ(Combo(dialog, 1044)->currentText(), "Left");
            EXPECT_EQ(Combo(dialog, 1045)->currentText(), "Bottom");
            EXPECT_EQ(Edit(dialog, 1059)->text(), "11");
            EXPECT_EQ(Edit(dialog, 1060)->text(), "-7");
            // The slider shows the text's speed, m_AnimateSpeed.
            EXPECT_EQ(Ctl<QSlider>(dialog, 1048)->value(), 120);
        };
        const auto edit = [&](QDialog& dialog) {
            Choose(Combo(dialog, 1033), 0);
            Retype(Edit(dialog, 1072), "30");
            ui.QueueColor(RGB(70, 80, 90));
            UserClick(dialog, 1015);
            ui.QueueColor(RGB(10, 20, 30));
            UserClick(dialog, 1016);
            UserClick(dialog, 1051);
            Choose(Combo(dialog, 1043), 1);
            Choose(Combo(dialog, 1044), 0);
            Choose(Combo(dialog, 1045), 1);
            Retype(Edit(dialog, 1059), "5");
            Retype(Edit(dialog, 1060), "6");
            Ctl<QSlider>(dialog, 1048)->setValue(200);
        };
        // Compared with the page's record after Cancel, and with the design after OK.
        const CBannerText original = page.m_text;
        ui.QueueDialog([&](QDialog& dialog) {
            shown(dialog);
            edit(dialog);
            PressCancel(dialog);
        });
        UserClick(page, CTextPage::IDC_FONT);
        EXPECT_EQ(page.m_text, original) << "Cancel";

        ui.QueueDialog([&](QDialog& dialog) {
            shown(dialog);
            edit(dialog);
            PressOk(dialog);
        });
        UserClick(page, CTextPage::IDC_FONT);
        EXPECT_EQ(design.m_aTexts[0], original) << "the design waits for the page's store";
        Finish(sheet);
    });
    ASSERT_TRUE(finished) << ui.Transcript();
    EXPECT_EQ(text.m_FontName, 0);
    EXPECT_EQ(text.m_FontSize, 30);
    EXPECT_EQ(text.m_FontColor, RGB(70, 80, 90));
    EXPECT_EQ(text.m_ShadowColor, RGB(10, 20, 30));
    EXPECT_EQ(text.m_FontStyle, 2);
    EXPECT_EQ(text.m_SpecialEffect, 1);
    // Entry 0 horizontal and entry 1 vertical give 3 × 0 + 1 = 1.
    EXPECT_EQ(text.m_TextAlign, 1);  // Middle, Top
    EXPECT_EQ(text.m_LeftTopX, 5);
    EXPECT_EQ(text.m_LeftTopY, 6);
    // The slider's 200 is stored as the text's speed.
    EXPECT_EQ(text.m_AnimateSpeed, 200);
    // Left unchanged by the dialog's OK.
    EXPECT_EQ(text.m_TextDisPos, 77);
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

// The placement is one number, 3 x horizontal + vertical: every pair is
// written, then shown again from the number written.
TEST_F(PagesText, FontPlacementIsThreeTimesHorizontalPlusVertical)
{
    // A value that must not be touched by any of the nine placements.
    design.m_aTexts[0].m_TextDisPos = 77;
    const Strings horizontal = {"Middle", "Left", "Right"};
    const Strings vertical = {"Middle", "Top", "Bottom"};
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        Next(sheet);
        CTextPage& page = Text(sheet);
        // All nine pairs are written in turn. Each is read back by reopening the dialog and
        // cancelling, so the shown entries come from the stored number alone.
        for (int h = 0; h < 3; ++h) {
            for (int v = 0; v < 3; ++v) {
                SCOPED_TRACE(horizontal[size_t(h)] + ", " + vertical[size_t(v)]);
                ui.QueueDialog([&](QDialog& dialog) {
                    Choose(Combo(dialog, 1044), h);
                    Choose(Combo(dialog, 1045), v);
                    PressOk(dialog);
                });
                UserClick(page, CTextPage::IDC_FONT);
                // For example, Right and Bottom, entries 2 and 2, give 3 × 2 + 2 = 8.
                EXPECT_EQ(page.m_text.m_TextAlign, 3 * h + v);
                ui.QueueDialog([&](QDialog& dialog) {
                    EXPECT_EQ(Combo(dialog, 1044)->currentText().toStdString(), horizontal[size_t(h)]);
                    EXPECT_EQ(Combo(dialog, 1045)->currentText().toStdString(), vertical[size_t(v)]);
                    PressCancel(dialog);
                });
                UserClick(page, CTextPage::IDC_FONT);
            }
        }
        Finish(sheet);
    });
    ASSERT_TRUE(finished);
    // The last pair written, Right and Bottom, is 8.
    EXPECT_EQ(design.m_aTexts[0].m_TextAlign, 8);  // Right, Bottom
    EXPECT_EQ(design.m_aTexts[0].m_TextDisPos, 77);
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

struct FrameCase {
    // The name the design holds before the wizard opens.
    const char* stored;
    // If set, typed over the list's text before Finish.
    const char* typed;  // null: left as shown
    // The text the list shows when the page opens.
    const char* shown;
    // The selected entry. An empty name selects none, and neither does a name that begins no
    // entry.
    int entry;          // -1: no entry selected
    // The name the design holds after Finish.
    const char* after;
};

// The match ignores case and takes the first entry that begins with the stored name: "_T" gives
// "_top", "_PAR" gives "_parent", and "_" gives "_self", the first entry. The stored name is then
// replaced by that entry. "_topmost" and "main" begin no entry, so they are shown and kept as they
// are.
const FrameCase kFrameCases[] = {
    {"_top", nullptr, "_top", 2, "_top"},
    {"_T", nullptr, "_top", 2, "_top"},
    {"_PAR", nullptr, "_parent", 1, "_parent"},
    {"_", nullptr, "_self", 0, "_self"},
    {"_topmost", nullptr, "_topmost", -1, "_topmost"},
    {"main", nullptr, "main", -1, "main"},
    {"", nullptr, "", -1, ""},
    {"_blank", "main", "_blank", 3, "main"},
    {"", "main", "", -1, "main"},
};

TEST_F(PagesText, TargetFrameSelectsTheFirstEntryBeginningWithTheStoredName)
{
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"" + (c.typed ? std::string(" typed ") + c.typed : ""));
        design = CGlintraAppletParams();
        design.m_aTexts[0].m_TargetFrame = c.stored;
        const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
            Next(sheet);
            Next(sheet);
            QComboBox* frame = Combo(Text(sheet), CTextPage::IDC_TARGET_FRAME);
            EXPECT_EQ(frame->currentText(), c.shown);
            EXPECT_EQ(frame->currentIndex(), c.entry);
            // The typed text replaces both a chosen entry and an empty text.
            if (c.typed)
                Retype(frame->lineEdit(), c.typed);
            Finish(sheet);
        });
        ASSERT_TRUE(finished);
        EXPECT_EQ(design.m_aTexts[0].m_TargetFrame, c.after);
    }
}

// Lines are joined with "\r\n" in the design and with "\n" in the edit. The first banner's edits
// are kept when the second banner is selected, and both banners come back through Finish.
TEST_F(PagesText, TextLinesAreStoredWithCrLfAndShownWithout)
{
    design.SetBannerCount(2);
    design.m_aTexts[1].m_ShowText = "first\r\nsecond";
    const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        Next(sheet);
        CTextPage& page = Text(sheet);
        auto* text = Ctl<QPlainTextEdit>(page, CTextPage::IDC_TEXT);
        text->setFocus(Qt::MouseFocusReason);
        text->selectAll();
        // Typing with Return between the words gives "one\r\ntwo" in the design.
        QTest::keyClicks(text, "one");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "two");
        Retype(Edit(page, CTextPage::IDC_LINK), "http://example.com/sale.htm");
        // Switching banners must keep the first banner's typed text and link.
        SelectLine(page, 1);
        EXPECT_EQ(text->toPlainText(), "first\nsecond");
        Finish(sheet);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(design.m_aTexts[0].m_ShowText, "one\r\ntwo");
    EXPECT_EQ(design.m_aTexts[0].m_URL, "http://example.com/sale.htm");
    EXPECT_EQ(design.m_aTexts[1].m_ShowText, "first\r\nsecond");
}

// ---------------------------------------------------------------------------
// Designs from other people's files

// Values drawn from a control's entries, its edges and just beyond, and
// numbers no control offers.
class CWildValues {
public:
    // Seeding std::mt19937 makes each seed draw the same values every time. The seed shown in the
    // trace reproduces a failing design.
    explicit CWildValues(unsigned seed) : m_random(seed) {}

    // An index for a list of count entries.
    int Index(int count)
    {
        // Below(8) gives 0 to 7, so 1 in 8 gives -1, 1 in 8 gives count (one past the last entry),
        // 1 in 8 gives a wild number, and the remaining 5 in 8 give a valid index.
        switch (Below(8)) {
        case 0:
            return -1;
        case 1:
            return count;
        case 2:
            return Wild();
        default:
            return Below(count);
        }
    }
    // A number for a field whose up-down runs from lower to upper.
    int Number(int lower, int upper)
    {
        // Each edge and one above the upper edge come 1 in 8 each, a wild number 2 in 8, and a
        // value inside the range 3 in 8.
        switch (Below(8)) {
        case 0:
            return lower;
        case 1:
            return upper;
        case 2:
            return upper + 1;
        case 3:
        case 4:
            return Wild();
        default:
            return lower + Below(upper - lower + 1);
        }
    }
    // Any 32-bit value, including the high byte, so colours the chooser cannot produce are tried
    // too.
    COLORREF Color() { return COLORREF(m_random()); }
    bool Coin() { return Below(2) == 0; }
    template <class T, size_t N>
    const T& Of(const T (&values)[N])
    {
        // Picks one element of a fixed array with an even chance.
        return values[Below(int(N))];
    }
    // The remainder of the generator's output. count must be at least 1, since zero would divide
    // by zero.
    int Below(int count) { return int(m_random() % unsigned(count)); }

private:
    int Wild()
    {
        // The table holds both ends of int and values next to them, small negatives, and 30529,
        // one above the delay arrows' limit seen in the delay test.
        static constexpr int kWild[] = {INT_MIN, INT_MIN + 1, -2147483, -5, -4, -3, -1, 7, 9, 12,
                                        20, 40, 99, 30529, 100000, INT_MAX - 1, INT_MAX};
        return Of(kWild);
    }

    std::mt19937 m_random;
};

// The hex escape is split from "ber" because b and e are hex digits and would otherwise be read
// into the escape. The paths mix slashes, backslashes and escaped non-ASCII bytes, and Differences
// compares them byte for byte.
const char* const kPaths[] = {"", "/art/frame.gif", "C:\\art\\frame.gif", "caf\xe9.gif", "\xc3\xbc" "ber/sky.jpg"};
const char* const kFrames[] = {"", "_self", "_parent", "_top", "_blank", "main", "_topmost", "frame two"};
const char* const kTexts[] = {"", "Hello", "one\r\ntwo", "ends\r\n", "caf\xe9 \xc3\xbc"};
const char* const kTitles[] = {"Banner", "", "Sale \xe9t\xe9", "T\xc3\xbc"};

// Every value is drawn in a fixed order from one generator. Adding, removing or reordering a draw
// changes every design that a given seed makes.
CGlintraAppletParams WildDesign(CWildValues& wild)
{
    CGlintraAppletParams made;
    // Between one and four banners.
    made.SetBannerCount(1 + wild.Below(4));
    // Always a valid banner, since Below returns less than the banner count.
    made.m_nCurPage = wild.Below(made.GetTotalPages());
    made.m_Align = wild.Index(3);
    made.m_appBKColor = wild.Color();
    made.m_appWidth = wild.Number(0, 5000);
    made.m_appHeight = wild.Number(0, 5000);
    made.m_PgHrWidth = wild.Number(0, 500);
    made.m_PgVtWidth = wild.Number(0, 500);
    made.m_appBorderWidth = wild.Number(0, 500);
    made.m_appBorderType = wild.Index(5);
    made.m_appBKImagePath = wild.Of(kPaths);
    made.m_appBKImageWebPath = wild.Of(kPaths);
    made.m_ClassWebPath = wild.Of(kPaths);
    // A fixed folder, so the class path field shows the same file name for every seed.
    made.m_strClassLocalPath = "/nowhere/";
    made.m_BackMoveSpeed = wild.Number(0, 400);
    made.m_bWithBar = wild.Coin() ? TRUE : FALSE;
    made.m_strLoadMessage = wild.Of(kTitles);
    for (int i = 0; i < made.GetTotalPages(); ++i) {
        CBannerBackground& background = made.m_aBackgrounds[size_t(i)];
        // One in three an image fill, so that its dialog is opened too.
        background.m_PgBKType = wild.Below(3) == 0 ? 0 : wild.Index(20);
        background.m_PgBKColor = wild.Color();
        background.m_PgConnStyle = wild.Index(13);
        // The delay's full arrow range and its edges, plus wild numbers well outside it.
        background.m_PgDelay = wild.Number(0, 30528);
        background.m_PgBKImg = wild.Of(kPaths);
        background.m_PgBKImgWebPath = wild.Of(kPaths);
        background.m_PgBKImgPutType = wild.Index(2);
        background.m_BKTitle = wild.Of(kTitles);

        CBannerText& text = made.m_aTexts[size_t(i)];
        text.m_ShowText = wild.Of(kTexts);
        text.m_URL = wild.Of(kPaths);
        text.m_TargetFrame = wild.Of(kFrames);
        text.m_FontSize = wild.Number(0, 5000);
        text.m_FontName = wild.Index(3);
        text.m_FontColor = wild.Color();
        text.m_ShadowColor = wild.Color();
        text.m_FontStyle = wild.Index(3);
        // Any number that m_TextDisPos holds must survive, because the Font dialog does not touch
        // it.
        text.m_TextDisPos = wild.Number(0, 8);
        // 9 placements, three horizontal by three vertical. The -1, 9 and wild draws fall outside
        // them.
        text.m_TextAlign = wild.Index(9);
        text.m_LeftTopX = wild.Number(-5000, 5000);
        text.m_LeftTopY = wild.Number(-5000, 5000);
        text.m_SpecialEffect = wild.Index(5);
        text.m_TextAnimateType = wild.Index(15);
        // Half the time a small list index, including -1 and one past the end; otherwise a number
        // up to the delay limit or a wild number.
        text.m_AnimateMisc1 = wild.Coin() ? wild.Index(4) : wild.Number(0, 30528);
        text.m_AnimateMisc2 = wild.Coin() ? wild.Index(2) : wild.Number(0, 30528);
        text.m_AnimateSpeed = wild.Number(0, 400);
        text.m_TextTitle = wild.Of(kTitles);
        // Both records of a banner carry one check mark.
        text.m_bTextEnable = background.m_bBKEnable = wild.Coin() ? TRUE : FALSE;
    }
    // The design is returned to the test, which keeps a copy of it as the expected result.
    return made;
}

template <class T>
std::string Shown(const T& value)
{
    // Numbers, including COLORREF and BOOL values, print as digits. Other types are quoted, so an
    // empty string shows as "".
    if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else
        return "\"" + value + "\"";
}

// Every field that differs, one line each.
std::string Differences(const CGlintraAppletParams& actual, const CGlintraAppletParams& expected)
{
    std::string lines;
    // Only == is needed, so any field type with an equality operator can be compared. Each
    // difference adds one line with its name, the value after the wizard, and the value before.
    const auto compare = [&lines](const std::string& name, const auto& got, const auto& want) {
        if (!(got == want))
            lines += name + " is " + Shown(got) + ", was " + Shown(want) + "\n";
    };
// #field turns the member's expression into its name for the message, so each line names the field
// that differs.
#define GLINTRA_COMPARE(field) compare(#field, actual.field, expected.field)
    GLINTRA_COMPARE(m_Align);
    GLINTRA_COMPARE(m_ClassWebPath);
    GLINTRA_COMPARE(m_strClassLocalPath);
    GLINTRA_COMPARE(m_appWidth);
    GLINTRA_COMPARE(m_appHeight);
    GLINTRA_COMPARE(m_appBorderWidth);
    GLINTRA_COMPARE(m_appBorderType);
    GLINTRA_COMPARE(m_appBKImagePath);
    GLINTRA_COMPARE(m_appBKImageWebPath);
    GLINTRA_COMPARE(m_appBKColor);
    GLINTRA_COMPARE(m_PgHrWidth);
    GLINTRA_COMPARE(m_PgVtWidth);
    GLINTRA_COMPARE(m_BackMoveSpeed);
    GLINTRA_COMPARE(m_bWithBar);
    GLINTRA_COMPARE(m_strLoadMessage);
    // Compares the banner counts. The name shown in the message includes the parentheses.
    GLINTRA_COMPARE(GetTotalPages());
    GLINTRA_COMPARE(m_nCurPage);
    // The loops below index both designs by one position, so they stop here when the counts
    // differ.
    if (actual.m_aBackgrounds.size() != expected.m_aBackgrounds.size() ||
        actual.m_aTexts.size() != expected.m_aTexts.size())
        return lines + "the banners differ in number\n";
    for (size_t i = 0; i < actual.m_aBackgrounds.size(); ++i) {
        const std::string at = "banner " + std::to_string(i) + " ";
        const CBannerBackground& a = actual.m_aBackgrounds[i];
        const CBannerBackground& e = expected.m_aBackgrounds[i];
        compare(at + "m_PgConnStyle", a.m_PgConnStyle, e.m_PgConnStyle);
        compare(at + "m_PgDelay", a.m_PgDelay, e.m_PgDelay);
        compare(at + "m_PgBKType", a.m_PgBKType, e.m_PgBKType);
        compare(at + "m_PgBKColor", a.m_PgBKColor, e.m_PgBKColor);
        compare(at + "m_PgBKImg", a.m_PgBKImg, e.m_PgBKImg);
        compare(at + "m_PgBKImgWebPath", a.m_PgBKImgWebPath, e.m_PgBKImgWebPath);
        compare(at + "m_PgBKImgPutType", a.m_PgBKImgPutType, e.m_PgBKImgPutType);
        compare(at + "m_BKTitle", a.m_BKTitle, e.m_BKTitle);
        compare(at + "m_bBKEnable", a.m_bBKEnable, e.m_bBKEnable);
    }
    for (size_t i = 0; i < actual.m_aTexts.size(); ++i) {
        const std::string at = "banner " + std::to_string(i) + " ";
        const CBannerText& a = actual.m_aTexts[i];
        const CBannerText& e = expected.m_aTexts[i];
        compare(at + "m_ShowText", a.m_ShowText, e.m_ShowText);
        compare(at + "m_URL", a.m_URL, e.m_URL);
        compare(at + "m_TargetFrame", a.m_TargetFrame, e.m_TargetFrame);
        compare(at + "m_FontSize", a.m_FontSize, e.m_FontSize);
        compare(at + "m_FontName", a.m_FontName, e.m_FontName);
        compare(at + "m_FontColor", a.m_FontColor, e.m_FontColor);
        compare(at + "m_ShadowColor", a.m_ShadowColor, e.m_ShadowColor);
        compare(at + "m_FontStyle", a.m_FontStyle, e.m_FontStyle);
        compare(at + "m_TextDisPos", a.m_TextDisPos, e.m_TextDisPos);
        compare(at + "m_TextAlign", a.m_TextAlign, e.m_TextAlign);
        compare(at + "m_LeftTopX", a.m_LeftTopX, e.m_LeftTopX);
        compare(at + "m_LeftTopY", a.m_LeftTopY, e.m_LeftTopY);
        compare(at + "m_SpecialEffect", a.m_SpecialEffect, e.m_SpecialEffect);
        compare(at + "m_TextAnimateType", a.m_TextAnimateType, e.m_TextAnimateType);
        compare(at + "m_AnimateMisc1", a.m_AnimateMisc1, e.m_AnimateMisc1);
        compare(at + "m_AnimateMisc2", a.m_AnimateMisc2, e.m_AnimateMisc2);
        compare(at + "m_AnimateSpeed", a.m_AnimateSpeed, e.m_AnimateSpeed);
        compare(at + "m_TextTitle", a.m_TextTitle, e.m_TextTitle);
        compare(at + "m_bTextEnable", a.m_bTextEnable, e.m_bTextEnable);
    }
#undef GLINTRA_COMPARE
    // An empty string means no difference. The test compares the result with "", so a failure
    // prints every differing field.
    return lines;
}

// The entry a list shows for a stored index: none unless it names one.
int EntryFor(int value, int count)
{
    // For example, EntryFor(4, 5) is 4, while EntryFor(5, 5) and EntryFor(-1, 5) are -1.
    return value >= 0 && value < count ? value : -1;
}

// The styles whose Special Params button opens a dialog.
bool HasSpecialDialog(int style)
{
    // The same eight styles as the rows of kParamsCases: 2, 5, 8, 9, 10, 12, 13 and 14.
    return style == 2 || style == 5 || style == 8 || style == 9 || style == 10 || style == 12 || style == 13 ||
           style == 14;
}

// A stored -1 is one more value that no list offers: the buttons follow it
// as they follow 40 or 99, whatever banner was shown before.
TEST_F(PagesOutOfRange, AStoredMinusOneSetsTheButtonsAsAnyOtherUnofferedValue)
{
    // Banner 0 holds the listed value 0 and banner 1 holds -1. Going from banner 0 to banner 1
    // shows whether the buttons are set again from the new banner's value.
    design.SetBannerCount(2);
    design.m_aBackgrounds[0].m_PgBKType = 0;
    design.m_aBackgrounds[1].m_PgBKType = -1;
    design.m_aTexts[0].m_TextAnimateType = 0;
    design.m_aTexts[1].m_TextAnimateType = -1;
    Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        CBackgroundPage& background = Background(sheet);
        EXPECT_TRUE(IsEnabled(background, CBackgroundPage::IDC_IMAGE)) << "an image fill";
        SelectLine(background, 1);
        // A fill of -1 is not Image, so the image button turns off after banner 0 had it on.
        EXPECT_FALSE(IsEnabled(background, CBackgroundPage::IDC_IMAGE)) << "no image fill";
        SelectLine(background, 0);
        Next(sheet);
        CTextPage& text = Text(sheet);
        // Style 0 is the no-text style, so Font starts disabled on banner 0.
        EXPECT_FALSE(IsEnabled(text, CTextPage::IDC_FONT)) << "no text displayed";
        SelectLine(text, 1);
        // Style -1 is not 0, so the Font button is enabled, as it would be for any value other
        // than 0.
        EXPECT_TRUE(IsEnabled(text, CTextPage::IDC_FONT)) << "a style other than 0";
        Cancel(sheet);
    });
}

// Each design is opened, every banner is chosen on both banner pages, and
// the detail dialogs are opened and left with OK on some; after Finish the
// design is as it was. Lists show no selection for a value they do not
// offer, and integer edits show every int as it is.
TEST_F(PagesOutOfRange, WizardAndItsDialogsKeepEveryValueNoControlOffers)
{
    // 200 seeded designs. SCOPED_TRACE names the seed, so a failure can be run again with the same
    // values.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CWildValues wild(seed);
        design = WildDesign(wild);
        // The expected design. Where a dialog's OK is known to replace a value, it is changed here
        // to match.
        CGlintraAppletParams expected(design);
        ui.Clear();
        const BOOL finished = Run([&](CGlintraPrpSheet& sheet) {
            CGeneralPage& general = General(sheet);
            // A stored value outside the list shows no selection, -1, but is still kept in the
            // design.
            EXPECT_EQ(Combo(general, CGeneralPage::IDC_ALIGN)->currentIndex(), EntryFor(design.m_Align, 3));
            EXPECT_EQ(Combo(general, CGeneralPage::IDC_BORDER_STYLE)->currentIndex(),
                      EntryFor(design.m_appBorderType, 5));
            EXPECT_EQ(Edit(general, CGeneralPage::IDC_WIDTH)->text(), QString::number(design.m_appWidth));
            EXPECT_EQ(Edit(general, CGeneralPage::IDC_BORDER_WIDTH)->text(),
                      QString::number(design.m_appBorderWidth));
            // Drawn from the same generator after WildDesign, so which dialogs are opened also
            // follows the seed.
            if (wild.Coin()) {
                ui.QueueDialog(PressOk);
                UserClick(general, CGeneralPage::IDC_MOVING_SPEED);
                ui.QueueDialog(PressOk);
                UserClick(general, CGeneralPage::IDC_LOADING_MESSAGE);
            }
            const auto inner = [](int size, int margin, int border) {
                // Computed in long long so that fields near INT_MIN or INT_MAX do not overflow.
                // For example, 200 − 2 × (50 + 50) = 0 is counted as too small.
                return static_cast<long long>(size) - 2LL * (static_cast<long long>(margin) + border);
            };
            Strings warnings;
            if (inner(design.m_appWidth, design.m_PgHrWidth, design.m_appBorderWidth) <= 0)
                warnings.push_back("The applet width is too small,Please enlarge it!");
            if (inner(design.m_appHeight, design.m_PgVtWidth, design.m_appBorderWidth) <= 0)
                warnings.push_back("The applet height is too small,Please enlarge it!");
            // Queues one OK answer for each warning box expected.
            for (size_t i = 0; i < warnings.size(); ++i)
                ui.QueueAnswer(IDOK);
            Next(sheet);
            EXPECT_EQ(ui.Messages(), warnings);

            CBackgroundPage& background = Background(sheet);
            for (int i = 0; i < design.GetTotalPages(); ++i) {
                SelectLine(background, i);
                const CBannerBackground& record = expected.m_aBackgrounds[size_t(i)];
                EXPECT_EQ(Combo(background, CBackgroundPage::IDC_FILL_TYPE)->currentIndex(),
                          EntryFor(record.m_PgBKType, 20)) << i;
                EXPECT_EQ(Combo(background, CBackgroundPage::IDC_SHOW_STYLE)->currentIndex(),
                          EntryFor(record.m_PgConnStyle, 13)) << i;
                // Any int, including INT_MIN, shows in the delay edit as its full decimal number.
                EXPECT_EQ(Edit(background, CBackgroundPage::IDC_DELAY)->text(), QString::number(record.m_PgDelay));
                // The image button is enabled for the Image fill only, whatever fill was shown
                // before.
                EXPECT_EQ(IsEnabled(background, CBackgroundPage::IDC_IMAGE), record.m_PgBKType == 0) << i;
                // The image dialog can only be opened for an image fill. OK must not change any of
                // its values.
                if (record.m_PgBKType == 0 && wild.Coin()) {
                    ui.QueueDialog(PressOk);
                    UserClick(background, CBackgroundPage::IDC_IMAGE);
                }
            }
            // Selects the banner that was current before the wizard opened, so m_nCurPage comes
            // back as it was.
            SelectLine(background, expected.m_nCurPage);
            Next(sheet);

            CTextPage& text = Text(sheet);
            for (int i = 0; i < design.GetTotalPages(); ++i) {
                SelectLine(text, i);
                CBannerText& record = expected.m_aTexts[size_t(i)];
                const int style = record.m_TextAnimateType;
                // Styles outside 0 to 14 show no selection but keep their stored value.
                EXPECT_EQ(Combo(text, CTextPage::IDC_STYLE)->currentIndex(), EntryFor(style, 15)) << i;
                // Font is disabled only for style 0, so any other stored value, even -1 or a wild
                // one, can open the dialog.
                if (IsEnabled(text, CTextPage::IDC_FONT) && wild.Coin()) {
                    ui.QueueDialog([&](QDialog& dialog) {
                        EXPECT_EQ(Combo(dialog, 1033)->currentIndex(), EntryFor(record.m_FontName, 3));
                        // Only 0 to 8 map to entries: the horizontal entry is the value divided by
                        // 3 and the vertical entry the remainder. Any other value shows no entry
                        // in either list.
                        const bool placed = record.m_TextAlign >= 0 && record.m_TextAlign <= 8;
                        EXPECT_EQ(Combo(dialog, 1044)->currentIndex(), placed ? record.m_TextAlign / 3 : -1);
                        EXPECT_EQ(Combo(dialog, 1045)->currentIndex(), placed ? record.m_TextAlign % 3 : -1);
                        EXPECT_EQ(Edit(dialog, 1072)->text(), QString::number(record.m_FontSize));
                        EXPECT_EQ(Edit(dialog, 1059)->text(), QString::number(record.m_LeftTopX));
                        PressOk(dialog);
                    });
                    UserClick(text, CTextPage::IDC_FONT);
                    // The scrolling, typing and drunk styles draw plain text:
                    // their dialog offers "Normal" only and sets it.
                    if (!StyleOffersEffects(style))
                        record.m_SpecialEffect = 0;
                }
                // Opened only for the styles that have a Special Params dialog. OK must keep even
                // misc values that its lists do not offer.
                if (HasSpecialDialog(style) && wild.Coin()) {
                    ui.QueueDialog(PressOk);
                    UserClick(text, CTextPage::IDC_SPECIAL_PARAMS);
                }
            }
            // The current banner is selected again before Finish, as on the Background page.
            SelectLine(text, expected.m_nCurPage);
            Finish(sheet);
        });
        ASSERT_TRUE(finished) << ui.Transcript();
        EXPECT_EQ(Differences(design, expected), "");
        EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
        // Every queued script must have been used, so the dialogs the test meant to open did open.
        EXPECT_FALSE(ui.HasPendingScript());
        // Stops after the first failing seed instead of repeating the failure for all 200.
        if (HasFailure())
            break;
    }
}

} // namespace
