// The desktop services, driven through Qt's own windows on the offscreen
// platform.

#include "platform/ui/qtconversions.h"
#include "platform/ui/qtuiservices.h"

#include "tests/ui/modalwatch.h"
#include "tests/ui/qtprinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <bitset>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Return;

// The modal window as the kind the test expects; a test that meets another
// kind fails and leaves it to the watch to close.
template <class T>
T& Window(QWidget& widget)
{
    // qobject_cast gives null unless the widget is a T or derives from one, so a modal of another
    // kind records a non-fatal failure here instead of letting the callback go on with a wrong
    // cast.
    if (auto* window = qobject_cast<T*>(&widget))
        return *window;
    ADD_FAILURE() << "unexpected window " << widget.metaObject()->className();
    // A never-shown object of the expected type keeps the caller's chain of calls valid after a
    // mismatch; being a function-local static, one is made per T and kept for the rest of the run.
    static T* stray = new T;
    return *stray;
}

// QFileDialog hides its accept(); as a QDialog it is pressed OK.
void Accept(QDialog& dialog)
{
    // accept() is virtual, so the call through the base reference still reaches the file dialog's
    // own handling; that handling is what brings up the replace question in the save tests.
    dialog.accept();
}

// The ASSERT macros return from this void function on failure, so a wrong window or a box without
// the requested button is left open for the watch to close.
void Press(QWidget& widget, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(&widget);
    ASSERT_NE(box, nullptr) << widget.metaObject()->className();
    ASSERT_NE(box->button(which), nullptr);
    box->button(which)->click();
}

// One row per message-box type: type holds the MB_ flags handed to MessageBox; buttons, icon and
// defaultButton are what the open box must show; click is the button pressed; clickAnswer is the
// ID that press must return; escapeAnswer is the ID for Escape or for closing the box.
struct CBoxCase {
    const char* name;
    UINT type;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton click;
    int clickAnswer;
    int escapeAnswer;
};

// Tests are listed by the case's name, not its bytes.
inline void PrintTo(const CBoxCase& c, std::ostream* os) { *os << c.name; }

// The default is the first button unless an MB_DEFBUTTONn flag picks the nth, e.g.
// YesNoCancelThirdDefault makes Cancel the default. The last row shows that a default number past
// the buttons falls back to the one button there is. Escape answers IDCANCEL when Cancel is shown,
// otherwise IDNO for Yes/No and IDOK for OK alone.
const CBoxCase kBoxCases[] = {
    {"Ok", MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, IDOK, IDOK},
    {"OkCancelQuestion", MB_OKCANCEL | MB_ICONQUESTION, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question,
     QMessageBox::Ok, QMessageBox::Cancel, IDCANCEL, IDCANCEL},
    {"OkCancelSecondDefault", MB_OKCANCEL | MB_DEFBUTTON2, QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::NoIcon, QMessageBox::Cancel, QMessageBox::Ok, IDOK, IDCANCEL},
    {"YesNoExclamation", MB_YESNO | MB_ICONEXCLAMATION, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
     QMessageBox::Yes, QMessageBox::No, IDNO, IDNO},
    {"YesNoSecondDefault", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Yes | QMessageBox::No,
     QMessageBox::Question, QMessageBox::No, QMessageBox::Yes, IDYES, IDNO},
    {"YesNoCancelInformation", MB_YESNOCANCEL | MB_ICONINFORMATION,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Information, QMessageBox::Yes,
     QMessageBox::Yes, IDYES, IDCANCEL},
    {"YesNoCancelThirdDefault", MB_YESNOCANCEL | MB_DEFBUTTON3,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Cancel,
     QMessageBox::No, IDNO, IDCANCEL},
    {"RetryCancelError", MB_RETRYCANCEL | MB_ICONERROR, QMessageBox::Retry | QMessageBox::Cancel,
     QMessageBox::Critical, QMessageBox::Retry, QMessageBox::Retry, IDRETRY, IDCANCEL},
    {"OkWithSecondDefaultKeepsTheOnlyButton", MB_OK | MB_DEFBUTTON2, QMessageBox::Ok, QMessageBox::NoIcon,
     QMessageBox::Ok, QMessageBox::Ok, IDOK, IDOK},
};

// Each test gets its own CQtUiServices; the parameter is one row of kBoxCases.
class QtMessageBox : public ::testing::TestWithParam<CBoxCase> {
protected:
    // What the box looked like when it was open.
    struct CSeen {
        // Stays false unless the modal callback ran, so a box that never opened fails on this flag
        // instead of comparing the default-built fields below.
        bool opened = false;
        QMessageBox::StandardButtons buttons;
        int buttonCount = 0;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QString text;
        QString caption;
        Qt::TextFormat format = Qt::AutoText;
    };

    // Must run inside the modal callback, because the box is gone once MessageBox returns;
    // standardButton() turns the default push button back into its enum, giving NoButton when
    // there is no default.
    static void Look(QWidget& widget, CSeen& seen)
    {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        seen.opened = true;
        seen.buttons = box->standardButtons();
        // Counts every button, so a button the standard mask does not show would still make the
        // count differ from the mask's bit count.
        seen.buttonCount = int(box->buttons().size());
        seen.icon = box->icon();
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.format = box->textFormat();
    }

    CQtUiServices services;
};

TEST_P(QtMessageBox, ShowsTheButtonsAndIconOfTheTypeAndAnswersTheClick)
{
    const CBoxCase& c = GetParam();
    CSeen seen;
    // Registered before the call, since MessageBox blocks in its own event loop until the box is
    // closed by this callback.
    OnNextModal([&](QWidget& widget) {
        Look(widget, seen);
        Press(widget, c.click);
    });
    const int answer = services.MessageBox("Open /site/a.pgt Error!", c.type, "Glintra");
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.buttons, c.buttons);
    // One set bit per standard button in the mask, e.g. Yes|No|Cancel has three bits, so exactly
    // three buttons are expected.
    EXPECT_EQ(seen.buttonCount, std::bitset<32>(c.buttons.toInt()).count());
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    EXPECT_EQ(seen.text, "Open /site/a.pgt Error!");
    EXPECT_EQ(seen.caption, "Glintra");
    EXPECT_EQ(answer, c.clickAnswer);
}

TEST_P(QtMessageBox, EscapeAndTheCloseBoxDecline)
{
    const CBoxCase& c = GetParam();
    OnNextModal([](QWidget& box) {
        // sendEvent delivers the key at once to the box, which must treat it as its escape button.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
    });
    // For rows without Cancel this expects the plain close to map to the box's negative or only
    // answer, e.g. IDNO for YesNoExclamation.
    EXPECT_EQ(services.MessageBox("Escape?", c.type), c.escapeAnswer);

    OnNextModal([](QWidget& box) { box.close(); });
    EXPECT_EQ(services.MessageBox("Close box?", c.type), c.escapeAnswer);
}

// Each row's name becomes the test name, so names must stay unique and made only of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(BoxTypes, QtMessageBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtMessageBox, TextIsPlainUtf8AndTheCaptionDefaultsToTheApplication)
{
    CSeen seen;
    OnNextModal([&](QWidget& box) {
        Look(box, seen);
        box.close();
    });
    // The literal is split after the last hex escape so that the following 'e', itself a hex
    // digit, is not read into that escape. With AutoText, Qt would take the leading tag as rich
    // text; plain text keeps the tag and the CR LF visible.
    services.MessageBox("<HTML>\r\nGr\xc3\xb6\xc3\x9f" "e.htm Failure!");
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.format, Qt::PlainText);
    // Decoding the same bytes with fromUtf8 checks that the services read the message as UTF-8.
    EXPECT_EQ(seen.text, QString::fromUtf8("<HTML>\r\nGr\xc3\xb6\xc3\x9f" "e.htm Failure!"));
    // With no caption argument the box takes the application's name.
    EXPECT_EQ(seen.caption, "Pallima Glintra");
}

TEST_F(QtMessageBox, BelongsToTheActiveWindow)
{
    QWidget frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Guards that the platform honoured the activation; without it the parent check below would
    // prove nothing.
    ASSERT_EQ(QApplication::activeWindow(), &frame);
    QWidget* parent = nullptr;
    OnNextModal([&](QWidget& box) {
        parent = box.parentWidget();
        box.close();
    });
    services.MessageBox("Parented?");
    EXPECT_EQ(parent, &frame);
}

TEST_F(QtMessageBox, DialogsAndBoxesOpenOverTheMainWindowEvenWhenItIsNotActive)
{
    QMainWindow frame;
    frame.setGeometry(300, 200, 800, 600);
    frame.show();
    // A desktop without a window manager says no window is active.
    QApplication::setActiveWindow(nullptr);
    QDialog dialog;
    dialog.resize(200, 100);
    QPoint centre;
    OnNextModal([&](QWidget& d) {
        centre = d.frameGeometry().center();
        d.close();
    });
    // RunModal is expected to centre the dialog over the main window although no window is active.
    services.RunModal(dialog);
    // manhattanLength sums the absolute x and y offsets, so the two centres may differ by at most
    // four pixels in all.
    EXPECT_LE((centre - frame.frameGeometry().center()).manhattanLength(), 4)
        << centre.x() << "," << centre.y();

    QWidget* parent = nullptr;
    OnNextModal([&](QWidget& box) {
        parent = box.parentWidget();
        box.close();
    });
    services.MessageBox("Whose?");
    EXPECT_EQ(parent, &frame);
}

TEST_F(QtMessageBox, IsWideEnoughForItsCaption)
{
    const QString caption = "A caption much longer than the one short line of text in the box";
    int width = 0;
    OnNextModal([&](QWidget& box) {
        width = box.width();
        box.close();
    });
    services.MessageBox("Short.", MB_OK, caption.toStdString());
    // QApplication::font with a class name gives the font used for that widget class, here the
    // title bar's; the box must be at least the caption's advance in that font plus 100 pixels
    // wide.
    EXPECT_GE(width, QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption) + 100);
}

struct CNameFilterCase {
    CFileFilter filter;
    const char* expected;
};

// From these expectations: patterns are split at ';', trimmed, empty entries dropped, "*.*" turned
// into "*", and the rest joined with spaces. A description whose own parentheses give the same
// patterns gets them rewritten in place; any other description gains " (patterns)". For "Some"
// with ";*.a;;*.*;" that yields "*.a" and "*", hence "Some (*.a *)"; no patterns at all give "*".
TEST(QtNameFilter, EachFilterShowsItsPatternsOnce)
{
    const CNameFilterCase cases[] = {
        {{"Pallima Widgets File(*.pgt) ", "*.pgt"}, "Pallima Widgets File(*.pgt)"},
        {{"HTML Files(*.htm;*.html) ", " *.htm;*.html "}, "HTML Files(*.htm *.html)"},
        {{"Web Browser(*.EXE) ", " *.EXE"}, "Web Browser(*.EXE)"},
        // Every file, with or without a dot in its name.
        {{"All Files(*.*) ", " *.* "}, "All Files(*)"},
        {{"Some", ";*.a;;*.*;"}, "Some (*.a *)"},
        // A description naming other patterns keeps its words.
        {{"Image Files(*.GIF,*.JPG.*.JPEG)", "*.gif;*.jpg;*.jpeg"}, "Image Files(*.GIF,*.JPG.*.JPEG) (*.gif *.jpg *.jpeg)"},
        {{"Anything", ""}, "Anything (*)"},
        {{"", "*.txt"}, " (*.txt)"},
    };
    for (const CNameFilterCase& c : cases)
        EXPECT_EQ(QtNameFilter(c.filter), QString::fromUtf8(c.expected)) << c.filter.description;
}

// suffix is the default suffix as Qt keeps it, without a leading dot; selectedFilter indexes the
// filter list as the dialog shows it.
struct CFileDialogCase {
    const char* name;
    CQtUiServices::EFileDialogKind kind;
    CFileDialogOptions options;
    QFileDialog::AcceptMode acceptMode;
    QFileDialog::FileMode fileMode;
    bool confirmOverwrite;
    const char* suffix;
    int selectedFilter;
};

// Tests are listed by the case's name, not its bytes.
inline void PrintTo(const CFileDialogCase& c, std::ostream* os) { *os << c.name; }

// Two entries, so an index of 2 lies past the end.
const std::vector<CFileFilter> kHtmlFilters = {{"HTML Files(*.htm;*.html) ", "*.htm;*.html"},
                                               {"All Files(*.*) ", "*.*"}};

CFileDialogOptions Options(int filterIndex, std::string extension, bool mustExist, bool promptOverwrite)
{
    CFileDialogOptions options;
    options.filters = kHtmlFilters;
    options.filterIndex = filterIndex;
    options.defaultExtension = std::move(extension);
    options.mustExist = mustExist;
    options.promptOverwrite = promptOverwrite;
    return options;
}

TEST(QtFileDialog, ConfiguredFromTheOptions)
{
    using Kind = CQtUiServices::EFileDialogKind;
    // mustExist only matters for Open, giving ExistingFile instead of AnyFile; Save is always
    // AnyFile. promptOverwrite only turns on confirmation for Save. Out-of-range indexes, 2 or -1,
    // fall back to the first filter, and ".htm" becomes the suffix "htm".
    const CFileDialogCase cases[] = {
        {"open existing", Kind::Open, Options(0, "", true, true), QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
         false, "", 0},
        {"open any", Kind::Open, Options(1, "", false, true), QFileDialog::AcceptOpen, QFileDialog::AnyFile, false, "",
         1},
        {"save asking", Kind::Save, Options(0, ".htm", true, true), QFileDialog::AcceptSave, QFileDialog::AnyFile,
         true, "htm", 0},
        {"save replacing", Kind::Save, Options(1, "pgt", true, false), QFileDialog::AcceptSave, QFileDialog::AnyFile,
         false, "pgt", 1},
        {"index past the end", Kind::Save, Options(2, "", true, true), QFileDialog::AcceptSave, QFileDialog::AnyFile,
         true, "", 0},
        {"negative index", Kind::Open, Options(-1, "", true, true), QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
         false, "", 0},
    };
    for (const CFileDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFileDialog dialog;
        CQtUiServices::ConfigureFileDialog(dialog, c.options, c.kind);
        EXPECT_EQ(dialog.acceptMode(), c.acceptMode);
        EXPECT_EQ(dialog.fileMode(), c.fileMode);
        // Qt's option is the negative, so it is flipped before comparing with the expected flag.
        EXPECT_EQ(!dialog.testOption(QFileDialog::DontConfirmOverwrite), c.confirmOverwrite);
        EXPECT_EQ(dialog.defaultSuffix(), c.suffix);
        // Qt shows each entry with its runs of blanks made one.
        QStringList shown;
        for (const QString& filter : QtNameFilters(kHtmlFilters))
            shown.append(filter.simplified());
        EXPECT_EQ(dialog.nameFilters(), shown);
        // The case's index must be within the two shown filters, or this lookup goes out of range.
        EXPECT_EQ(dialog.selectedNameFilter(), shown[c.selectedFilter]);
    }
}

TEST(QtFileDialog, StartsAtTheInitialFolderOrFileAndTakesTheTitle)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CFileDialogOptions options;
    options.initialPath = folder.path().toStdString();
    QFileDialog atFolder;
    CQtUiServices::ConfigureFileDialog(atFolder, options, CQtUiServices::EFileDialogKind::Open);
    // An initial path naming a folder opens the dialog in that folder.
    EXPECT_EQ(atFolder.directory().absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(atFolder.windowTitle(), "Open") << "no title: Qt's own";

    options.initialPath = folder.filePath("index.htm").toStdString();
    options.title = "Save Glintra";
    QFileDialog atFile;
    CQtUiServices::ConfigureFileDialog(atFile, options, CQtUiServices::EFileDialogKind::Save);
    // An initial path naming a file opens its folder and preselects the file.
    EXPECT_EQ(atFile.directory().absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(atFile.selectedFiles().value(0), folder.filePath("index.htm"));
    EXPECT_EQ(atFile.windowTitle(), "Save Glintra");
}

class QtPickers : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp ends the test before its body runs; QTemporaryDir removes the
    // folder when the fixture goes.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The absolute path inside the test folder, the form the pickers are expected to return.
    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

    // The contents do not matter; the file only has to exist for the open and replace tests.
    static void WriteFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<HTML>");
    }

    // Starting in the test folder lets a bare name such as "index" resolve there.
    CFileDialogOptions SaveOptions() const
    {
        CFileDialogOptions options;
        options.filters = kHtmlFilters;
        options.defaultExtension = ".htm";
        options.initialPath = folder.path().toStdString();
        return options;
    }

    QTemporaryDir folder;
    CQtUiServices services;
};

TEST_F(QtPickers, SaveAddsTheDefaultExtension)
{
    OnNextModal([](QWidget& widget) {
        auto& dialog = Window<QFileDialog>(widget);
        dialog.selectFile("index");
        Accept(dialog);
    });
    // The bare name "index" gains the default extension and becomes index.htm in the folder.
    EXPECT_EQ(services.GetSaveFileName(SaveOptions()), Path("index.htm"));

    OnNextModal([](QWidget& widget) {
        auto& dialog = Window<QFileDialog>(widget);
        dialog.selectFile("page.html");
        Accept(dialog);
    });
    EXPECT_EQ(services.GetSaveFileName(SaveOptions()), Path("page.html")) << "a name with an extension keeps it";
}

TEST_F(QtPickers, SaveAsksBeforeReplacingAFile)
{
    WriteFile(Path("old.htm"));
    OnNextModal([](QWidget& widget) {
        auto& dialog = Window<QFileDialog>(widget);
        // The replace question opens inside Accept and blocks there, so its watch has to be
        // registered beforehand.
        OnNextModal([](QWidget& box) { Press(box, QMessageBox::Yes); }, &dialog);
        dialog.selectFile("old.htm");
        Accept(dialog);
    });
    EXPECT_EQ(services.GetSaveFileName(SaveOptions()), Path("old.htm"));

    bool stayedOpen = false;
    OnNextModal([&](QWidget& widget) {
        auto& dialog = Window<QFileDialog>(widget);
        OnNextModal([](QWidget& box) { Press(box, QMessageBox::No); }, &dialog);
        dialog.selectFile("old.htm");
        Accept(dialog);
        // Read before reject(), since answering No must leave the file dialog open rather than end
        // it.
        stayedOpen = dialog.isVisible();
        dialog.reject();
    });
    // The dialog was rejected after the No, so nothing is chosen.
    EXPECT_EQ(services.GetSaveFileName(SaveOptions()), std::nullopt);
    EXPECT_TRUE(stayedOpen) << "answering No goes back to the file dialog";
}

TEST_F(QtPickers, OpenGivesTheChosenFileOrNothing)
{
    WriteFile(Path("a.pgt"));
    CFileDialogOptions options;
    options.filters = {{"Pallima Widgets File(*.pgt) ", "*.pgt"}};
    // Naming the existing file preselects it, so Accept alone returns it.
    options.initialPath = Path("a.pgt");
    OnNextModal([](QWidget& widget) { Accept(Window<QFileDialog>(widget)); });
    EXPECT_EQ(services.GetOpenFileName(options), Path("a.pgt"));

    options.filters = kHtmlFilters;
    options.filterIndex = 1;
    QString shownFilter;
    OnNextModal([&](QWidget& widget) {
        // Read while the dialog is open, because it is gone once Accept ends the modal loop.
        shownFilter = Window<QFileDialog>(widget).selectedNameFilter();
        Accept(Window<QFileDialog>(widget));
    });
    EXPECT_EQ(services.GetOpenFileName(options), Path("a.pgt"));
    // Compared in simplified form, because Qt collapses runs of blanks in the filters it shows.
    EXPECT_EQ(shownFilter, QtNameFilter(kHtmlFilters[1]).simplified()) << "the entry asked for is shown first";

    OnNextModal([](QWidget& widget) { Window<QFileDialog>(widget).reject(); });
    EXPECT_EQ(services.GetOpenFileName(options), std::nullopt);
}

TEST_F(QtPickers, FolderBrowserStartsAtTheFolder)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("Site"));
    QString title;
    OnNextModal([&](QWidget& widget) {
        auto& dialog = Window<QFileDialog>(widget);
        title = dialog.windowTitle();
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(folder.path()).absolutePath());
        // Selecting the subfolder by its full path; the browser must return it in the same form
        // that Path gives.
        dialog.selectFile(folder.filePath("Site"));
        Accept(dialog);
    });
    EXPECT_EQ(services.BrowseForFolder("Choose the folder", folder.path().toStdString()), Path("Site"));
    EXPECT_EQ(title, "Choose the folder");

    OnNextModal([](QWidget& widget) { Window<QFileDialog>(widget).reject(); });
    EXPECT_EQ(services.BrowseForFolder("Choose the folder", folder.path().toStdString()), std::nullopt);
}

TEST_F(QtPickers, ColourDialogStartsFromTheColourAndGivesTheChoice)
{
    QColor shown;
    OnNextModal([&](QWidget& widget) {
        auto& dialog = Window<QColorDialog>(widget);
        shown = dialog.currentColor();
        // The colour is changed before accepting, so the result must be the new colour, not the
        // starting one.
        dialog.setCurrentColor(QColor(1, 2, 3));
        Accept(dialog);
    });
    EXPECT_EQ(services.ChooseColor(RGB(13, 47, 109)), RGB(1, 2, 3));
    EXPECT_EQ(shown, QColor(13, 47, 109));

    OnNextModal([](QWidget& widget) { Window<QColorDialog>(widget).reject(); });
    // A rejected dialog gives nothing, whatever colour it started from.
    EXPECT_EQ(services.ChooseColor(0), std::nullopt);
}

// A COLORREF keeps red in the lowest byte, green in the next and blue in the third, so 0x0000FF is
// red and 0xFF0000 is blue; 16777215 is 0xFFFFFF, white.
TEST(ColorRef, RedIsTheLowestByte)
{
    struct {
        COLORREF color;
        QColor qt;
    } const cases[] = {
        {0, QColor(0, 0, 0)},
        {16777215, QColor(255, 255, 255)},
        {0x0000FF, QColor(255, 0, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {RGB(13, 47, 109), QColor(13, 47, 109)},
        {RGB(178, 178, 201), QColor(178, 178, 201)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToQColor(c.color), c.qt) << c.color;
        EXPECT_EQ(ToColorRef(c.qt), c.color) << c.color;
    }
    // 0xFF00FF00 has 0xFF in the green byte and a set top byte, which must be ignored.
    EXPECT_EQ(ToQColor(0xFF00FF00), QColor(0, 255, 0)) << "the top byte is no colour";
    // An HSV colour of hue 0 at full saturation and value is pure red and must be converted to RGB
    // first.
    EXPECT_EQ(ToColorRef(QColor::fromHsv(0, 255, 255)), RGB(255, 0, 0)) << "any colour model";
}

// From the cases: a scheme keeps its URL with the scheme lowercased; a file URL is
// percent-decoded; an absolute path stays a path even with '#' in it; a relative path is resolved
// against the current folder, including one that merely begins with the letters of a scheme but
// has no colon; an empty target gives an invalid URL.
TEST(ShellOpenUrl, AddressesStayPathsBecomeFiles)
{
    const QString current = QDir::currentPath();
    struct {
        const char* target;
        bool valid;
        const char* scheme;
        QString expected;  // the URL, or the local file for file URLs
    } const cases[] = {
        {"http://www.norvane.com/pallima.htm", true, "http", "http://www.norvane.com/pallima.htm"},
        {"HTTPS://example.org/a?b=1", true, "https", "https://example.org/a?b=1"},
        {"mailto:someone@example.org", true, "mailto", "mailto:someone@example.org"},
        {"file:///tmp/My%20Site/index.htm", true, "file", "/tmp/My Site/index.htm"},
        {"/tmp/My Site/index#1.htm", true, "file", "/tmp/My Site/index#1.htm"},
        {"Sample/sample.htm", true, "file", current + "/Sample/sample.htm"},
        {"httpdocs/a.htm", true, "file", current + "/httpdocs/a.htm"},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const QUrl url = ShellOpenUrl(c.target);
        EXPECT_EQ(url.isValid(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(url.scheme(), c.scheme);
        EXPECT_EQ(url.isLocalFile() ? url.toLocalFile() : url.toString(), c.expected);
    }
}

// Stands in for the desktop's opener.
class COpenRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by name for each URL of a registered scheme, so it must stay a
    // slot; that needs Q_OBJECT and the moc include at the end of the file.
    void open(const QUrl& url) { opened.append(url); }
};

class QtShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registering the recorder for all three schemes keeps every open in this fixture away
        // from the real desktop.
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    }
    void TearDown() override
    {
        // Handlers are process-wide and the recorder dies with the fixture, so they must be
        // removed before another test opens anything.
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    static constexpr const char* kSchemes[] = {"file", "http", "https"};
    COpenRecorder recorder;
    CQtUiServices services;
};

TEST_F(QtShell, OpensWhatIsThereAndReportsWhatIsNot)
{
    QTemporaryDir folder;
    const QString page = folder.filePath("index.htm");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // An existing file and an existing folder are handed on as file URLs, and a web address
    // unchanged.
    EXPECT_TRUE(services.ShellOpen(page.toStdString()));
    EXPECT_TRUE(services.ShellOpen(folder.path().toStdString()));
    EXPECT_TRUE(services.ShellOpen("https://www.example.org/download.htm"));
    // A missing file, given as a path or as a file URL, and an empty target all fail without
    // reaching the recorder; that is why exactly three opens are counted below.
    EXPECT_FALSE(services.ShellOpen(folder.filePath("missing.htm").toStdString()));
    EXPECT_FALSE(services.ShellOpen("file://" + folder.filePath("missing.htm").toStdString()));
    EXPECT_FALSE(services.ShellOpen(""));
    ASSERT_EQ(recorder.opened.size(), 3);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(page));
    EXPECT_EQ(recorder.opened[1], QUrl::fromLocalFile(folder.path()));
    EXPECT_EQ(recorder.opened[2], QUrl("https://www.example.org/download.htm"));
}

TEST(QtStartProgram, StartsWhatCanBeFound)
{
    CQtUiServices services;
    // A bare program name is looked up on the search path; the quoted argument must not stop the
    // start.
    EXPECT_TRUE(services.StartProgram("true", {"\"/site/index.htm\""})) << "found on the search path";
    EXPECT_FALSE(services.StartProgram("/nonexistent/Pallima.exe", {}));
    EXPECT_FALSE(services.StartProgram("", {}));
}

// Browsers that are small shell scripts. Each one notes its process id in
// "<script>.pid" first, so that the test can look at the process itself.
class QtWatchedStart : public ::testing::Test {
protected:
    // The script's file name is the case's text, spaces included, which the quoted "$0.pid" copes
    // with. $$ is the shell's own process id, written before the body runs.
    std::string Browser(const std::string& name, const std::string& body)
    {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        // The temporary stream is flushed and closed at the end of this statement, before chmod
        // makes the script executable.
        std::ofstream(path) << "#!/bin/sh\necho $$ > \"$0.pid\"\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Runs the event loop until done() holds; FALSE when it did not within
    // a time far beyond what the machine needs.
    template <class Done>
    static bool RunEventsUntil(Done done)
    {
        // The conditions polled here only change as the services handle events, so each round
        // delivers events for up to 20 ms and then sleeps 10 ms to avoid spinning; it gives up
        // after 20 seconds.
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.hasExpired(20000))
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return true;
    }
    static pid_t PidOf(const std::string& browser)
    {
        pid_t pid = 0;
        // Keeps polling while the file is missing or does not yet hold a number; it returns 0 if
        // the pid never appears, which the callers' ASSERT_GT catches.
        RunEventsUntil([&] { return bool(std::ifstream(browser + ".pid") >> pid); });
        return pid;
    }
    // Reaped: a zombie still takes signal 0.
    static bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }
    ProgramFailureReport Noted()
    {
        // Each report the services raise is appended to reports, so a test can count them.
        return [this](const CProgramFailure& failure) { reports.push_back(failure); };
    }

    QTemporaryDir folder;
    CQtUiServices services;
    std::vector<CProgramFailure> reports;
};

TEST_F(QtWatchedStart, OnlyAnErrorEndInTheFirstSecondsIsReportedAndEveryEndIsReaped)
{
    using namespace std::chrono_literals;
    const std::string text = folder.filePath("notes.txt").toStdString();
    std::ofstream(text) << "not a program\n";
    struct Case {
        const char* what;
        std::string program;  // empty: a browser script with this body
        const char* body;
        std::chrono::milliseconds window;
        bool starts;
        std::optional<CProgramFailure> report;
    };
    // From the cases: an error end inside the watch window is reported with its exit status, its
    // signal and the first non-blank line of standard error without its trailing CR, so the blank
    // and tab-only lines are skipped. A signal end reports status 0 with the signal; a silent exit
    // 4 gives an empty line. Exit 0, or a failure after the window (a 1 s sleep against a 200 ms
    // window), gives no report. A missing path, a file without execute permission and an empty
    // name do not start at all.
    const Case cases[] = {
        {"refuses to run as root", "",
         "printf '\\n  \\t\\nERROR: Running as root without --no-sandbox is not supported\\r\\nsecond line\\n' >&2\nexit 1",
         15s, true, CProgramFailure{1, 0, "ERROR: Running as root without --no-sandbox is not supported"}},
        {"ended by a signal", "", "echo 'about to end' >&2\nkill -TERM $$", 15s, true,
         CProgramFailure{0, SIGTERM, "about to end"}},
        {"fails without a word", "", "exit 4", 15s, true, CProgramFailure{4, 0, ""}},
        // A browser that hands the page to its running instance.
        {"ends well at once", "", "echo 'Opening in existing browser session.' >&2\nexit 0", 15s, true, {}},
        {"fails once its first seconds are over", "", "sleep 1\necho 'ERROR: late' >&2\nexit 3", 200ms, true, {}},
        {"not there", "/nonexistent/chromium", "", 15s, false, {}},
        {"not a program", text, "", 15s, false, {}},
        {"no name", "", nullptr, 15s, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        services.SetProgramWatchWindow(c.window);
        // With no program and a null body, browser stays empty, the "no name" case.
        const std::string browser = c.program.empty() && c.body ? Browser(c.what, c.body) : c.program;
        ASSERT_EQ(services.StartWatchedProgram(browser, {"/site/index.htm"}, Noted()), c.starts);
        if (!c.starts)
            continue;
        const pid_t pid = PidOf(browser);
        ASSERT_GT(pid, 0);
        if (c.report) {
            // Only cases expecting a report wait for one; the others would just sit out the time
            // limit.
            EXPECT_TRUE(RunEventsUntil([&] { return !reports.empty(); })) << "no report";
        }
        // Every started case must be reaped, reported or not, so none is left as a zombie.
        EXPECT_TRUE(RunEventsUntil([&] { return Gone(pid); })) << "left a zombie";
        // One more round delivers anything still queued, so a second, unexpected report would be
        // counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(reports.size(), c.report ? 1u : 0u);
        if (c.report) {
            EXPECT_EQ(reports[0].exitStatus, c.report->exitStatus);
            EXPECT_EQ(reports[0].signal, c.report->signal);
            EXPECT_EQ(reports[0].firstErrorLine, c.report->firstErrorLine);
        }
    }
    // A bare name is looked up on the search path for watched starts too.
    EXPECT_TRUE(services.StartWatchedProgram("true", {}, Noted())) << "found on the search path";
}

TEST_F(QtWatchedStart, TheBrowserRunsOnInASessionOfItsOwnWhenTheServicesGo)
{
    // exec replaces the shell with sleep under the same process id, so the pid file names the
    // long-running process.
    const std::string browser = Browser("long", "exec sleep 60");
    auto owner = std::make_unique<CQtUiServices>();
    ASSERT_TRUE(owner->StartWatchedProgram(browser, {}, Noted()));
    const pid_t pid = PidOf(browser);
    ASSERT_GT(pid, 0);
    // A process that leads its own session has a session id equal to its pid.
    EXPECT_EQ(::getsid(pid), pid) << "its own session";
    char target[256] = {};
    // readlink does not add a terminating NUL; the zeroed buffer and the size minus one keep one.
    ASSERT_GT(::readlink(("/proc/" + std::to_string(pid) + "/fd/2").c_str(), target, sizeof target - 1), 0);
    // rfind at position 0 only matches a prefix, so this checks that the link starts with
    // "/memfd:".
    EXPECT_EQ(std::string(target).rfind("/memfd:", 0), 0u) << target << ": standard error leaves nothing on disk";
    owner.reset();
    QCoreApplication::processEvents();
    // Signal 0 only probes the process: it still exists after its owner is destroyed.
    EXPECT_EQ(::kill(pid, 0), 0) << "still running";
    // Ours to end now.
    ::kill(pid, SIGTERM);
    int status = 0;
    // waitpid returning the pid shows it is still a child of this test process, so the test can
    // reap it itself.
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    // Ending it by hand must not produce a report, since its owner is gone.
    EXPECT_TRUE(reports.empty());
}

class CMockHelpViewer : public IHelpViewer {
public:
    MOCK_METHOD(bool, ShowHelp, (EHelpCommand command, DWORD data, const std::string& keyword), (override));
};

TEST(QtHelp, PassedToTheViewerWhenThereIsOne)
{
    CQtUiServices services;
    // With no viewer set, every help request gives false.
    EXPECT_FALSE(services.ShowHelp(EHelpCommand::Contents));

    CMockHelpViewer viewer;
    services.SetHelpViewer(&viewer);
    // The command, data and keyword reach the viewer unchanged, with data 0 and an empty keyword
    // when they are left out; the viewer's answer is passed back.
    EXPECT_CALL(viewer, ShowHelp(EHelpCommand::Context, 0x10000 + 32793, "")).WillOnce(Return(true));
    EXPECT_CALL(viewer, ShowHelp(EHelpCommand::Keyword, 0, "banner")).WillOnce(Return(false));
    EXPECT_TRUE(services.ShowHelp(EHelpCommand::Context, 0x10000 + 32793));
    EXPECT_FALSE(services.ShowHelp(EHelpCommand::Keyword, 0, "banner"));

    services.SetHelpViewer(nullptr);
    // Clearing the viewer brings back the false answer.
    EXPECT_FALSE(services.ShowHelp(EHelpCommand::Contents));
}

TEST(QtClipboard, TextGoesToTheSystemClipboardAndBack)
{
    CQtUiServices services;
    // Split after the last hex escape so the following 'e' is not read into it; the bytes must go
    // through the clipboard as UTF-8 in both directions.
    const std::string code = "<APPLET code=\"glntfx.class\">\r\n<PARAM name=\"x\" value=\"Gr\xc3\xbc\xc3\x9f" "e\">";
    ASSERT_TRUE(services.SetClipboardText(code));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(code));
    EXPECT_EQ(services.GetClipboardText(), code);

    QGuiApplication::clipboard()->setText("pasted elsewhere");
    // Text set outside the services must be read back too, so the services are expected to ask the
    // system clipboard rather than keep a copy.
    EXPECT_EQ(services.GetClipboardText(), "pasted elsewhere");
}

TEST(QtRunModal, RunsTheDialogAndGivesItsResult)
{
    CQtUiServices services;
    QDialog dialog;
    // done(5) gives a code that is neither Accepted nor Rejected, so the result must be passed on
    // unchanged.
    OnNextModal([](QWidget& widget) { Window<QDialog>(widget).done(5); });
    EXPECT_EQ(services.RunModal(dialog), 5);
    OnNextModal([](QWidget& widget) { Window<QDialog>(widget).accept(); });
    // The same dialog is run a second time, so RunModal must work on a dialog that has already
    // been closed once.
    EXPECT_EQ(services.RunModal(dialog), QDialog::Accepted);
}

} // namespace

#include "qtuiservices_tests.moc"
