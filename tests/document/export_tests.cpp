// File > Export: the dialog's settings and plan, the formats it offers, its
// keyboard order, and exports run from the document's command with their
// progress, Cancel, failure and messages.
#include "documentfixture.h"

#include "host/document/exportdlg.h"
#include "host/document/exportrun.h"
#include "host/document/widgetshow.h"
#include "host/client/adpackagesource.h"
#include "platform/ui/dialogresource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Throws rather than returning null, so a missing control fails the test with its id instead of
// crashing on a null reference.
template <class W>
W& Ctl(QWidget& dialog, int id)
{
    W* control = CScriptedUiServices::Control<W>(dialog, id);
    if (!control)
        throw std::logic_error("no control " + std::to_string(id));
    return *control;
}

// With GLINTRA_SCREENSHOTS naming a folder, a picture of the dialog goes
// there, for a look by eye.
void Screenshot(QWidget& dialog, const char* name)
{
    // Does nothing unless the variable is set; the picture file is the given name with .png added.
    if (const char* folder = std::getenv("GLINTRA_SCREENSHOTS"))
        dialog.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // directory_iterator throws for a folder that does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory order is unspecified and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// The films cannot be made: one's reason names its package, the other's
// does not.
CExportAvailability Missing(EExportFormat format)
{
    // Only the two film formats are missing. Any other format gets the default-constructed value,
    // which the greying test expects to be writable.
    if (format == EExportFormat::Mp4)
        return {false, "The film maker is missing.", "ffmpeg"};
    if (format == EExportFormat::WebM)
        return {false, "WebM needs ffmpeg; install ffmpeg.", "ffmpeg"};
    return {};
}

// A folder nothing can be added to, renamed in or removed from, for the
// life of the scope: read-only for a user, immutable for root (whom modes
// do not stop). Locked() is FALSE where neither can be done.
class CLockedFolder {
public:
    explicit CLockedFolder(std::string folder) : m_folder(std::move(folder))
    {
        // Mode 0555 keeps read and search but removes write, so a user who is not root cannot add,
        // rename or remove entries.
        if (::geteuid() != 0) {
            m_locked = ::chmod(m_folder.c_str(), 0555) == 0;
            return;
        }
        // For root the immutable flag is set instead; m_locked is false if either flag ioctl
        // fails.
        m_locked = SetImmutable(true);
    }
    ~CLockedFolder()
    {
        // Undoes only what the constructor did; a folder that could not be locked is left alone.
        if (!m_locked)
            return;
        if (::geteuid() != 0)
            ::chmod(m_folder.c_str(), 0755);
        else
            SetImmutable(false);
    }
    bool Locked() const { return m_locked; }

private:
    bool SetImmutable(bool on)
    {
        // Opened read-only only to get a descriptor for the flag ioctls.
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        // The flags are read, the immutable bit is set or cleared, and the result is written back,
        // so other flags are kept.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // The && skips the write when the read failed, so flags of unknown value are never
        // written; the descriptor is closed either way.
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    std::string m_folder;
    bool m_locked = false;
};

// The startup widget (the default design, 200 by 100) and its show.
class ExportFixture : public DocumentFixture {
protected:
    // Every test starts from the startup widget. Its show, and a renderer of the show's input and
    // pictures, are what the dialogs plan and draw from.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_TRUE(docTemplate.NewDocument());
        show = WidgetShowOf(*document.m_pPagelet);
        ASSERT_TRUE(show);
        renderer = std::make_unique<CShowRenderer>(show->input, show->pictures);
    }
    // The picture at path, or a null one.
    static QImage Picture(const std::string& path) { return QImage(QString::fromStdString(path)); }

    CPallimaToolDoc document;
    // Declared after document, which it takes by reference.
    CDocTemplate docTemplate{LoadHostString(IDR_WIDGETTYPE), document};
    // Empty if the widget has no show, which SetUp asserts against.
    std::optional<CWidgetShow> show;
    std::unique_ptr<CShowRenderer> renderer;
};

using ExportDialog = ExportFixture;


// The numbered controls Tab stops at, from the format list on, in order.
std::vector<int> TabStops(CExportDlg& dialog)
{
    // Walks the focus chain from the format list and keeps the ids of the controls Tab would stop
    // at.
    std::vector<int> order;
    QWidget* first = &Ctl<QWidget>(dialog, CExportDlg::IDC_FORMAT);
    QWidget* w = first;
    do {
        bool numbered = false;
        // A control's id is its object name read as a number; widgets with other names are passed
        // over.
        const int id = w->objectName().toInt(&numbered);
        if (numbered && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
            order.push_back(id);
        w = w->nextInFocusChain();
    } while (w != first && order.size() < 40);
    return order;
}

TEST_F(ExportDialog, StartsFromTheDefaultsAndPlansAsSettingsChange)
{
    // Built with only the renderer, so availability and earlier settings take their defaults.
    CExportDlg dialog(*renderer);
    dialog.show();
    Screenshot(dialog, "export");
    const CExportSettings settings = dialog.Settings();
    EXPECT_EQ(settings.format, EExportFormat::Gif);
    EXPECT_EQ(settings.fps, 24);
    EXPECT_EQ(settings.scale, 1);
    EXPECT_FALSE(settings.seconds) << "one round of the show";
    EXPECT_EQ(settings.loops, 0) << "forever";
    EXPECT_FALSE(settings.atMs) << "the first banner at rest";
    EXPECT_EQ(settings.quality, ExportLimits::kDefaultQuality);
    EXPECT_EQ(Ctl<QSpinBox>(dialog, CExportDlg::IDC_LOOPS).text().toStdString(), "Forever");
    EXPECT_TRUE(Ctl<QRadioButton>(dialog, CExportDlg::IDC_ONE_ROUND).isChecked());

    // One round at 24 a second: the plan is the library's, in words.
    const CExportPlan round = PlanExport(*renderer, settings);
    // The plan text must use PlanExport's numbers in the current locale: the frame count as a
    // whole number and the length in seconds with two decimals.
    ASSERT_GT(round.frames, 1);
    EXPECT_EQ(dialog.PlanText(), QString::fromUtf8("%1 frames of 200 \u00d7 100 pixels, %2 seconds in all.")
                                     .arg(QLocale().toString(round.frames))
                                     .arg(QLocale().toString(round.lengthMs / 1000.0, 'f', 2)));

    // Each change shows at once in the plan.
    Ctl<QRadioButton>(dialog, CExportDlg::IDC_SOME_SECONDS).click();
    // 2.0 seconds at 10 a second give 2 × 10 = 20 frames; the size stays 200 × 100 until the scale
    // changes.
    Ctl<QDoubleSpinBox>(dialog, CExportDlg::IDC_SECONDS).setValue(2.0);
    Ctl<QSpinBox>(dialog, CExportDlg::IDC_FPS).setValue(10);
    EXPECT_EQ(dialog.PlanText(), QString::fromUtf8("20 frames of 200 \u00d7 100 pixels, 2.00 seconds in all."));
    // Index 1 of the scale list doubles the size, so 200 × 100 becomes 400 × 200 and
    // Settings().scale is 2.
    Ctl<QComboBox>(dialog, CExportDlg::IDC_SCALE).setCurrentIndex(1);
    EXPECT_EQ(dialog.PlanText(), QString::fromUtf8("20 frames of 400 \u00d7 200 pixels, 2.00 seconds in all."));
    EXPECT_EQ(dialog.Settings().scale, 2);
    ASSERT_TRUE(dialog.Settings().seconds);
    EXPECT_DOUBLE_EQ(*dialog.Settings().seconds, 2.0);

    // A still picture: at the first banner's rest unless a moment is given.
    auto& format = Ctl<QComboBox>(dialog, CExportDlg::IDC_FORMAT);
    // PNG keeps the doubled scale chosen above. With no moment given, the plan uses the renderer's
    // resting moment of banner 0.
    format.setCurrentIndex(format.findText("PNG picture"));
    EXPECT_EQ(dialog.PlanText(), QString::fromUtf8("One picture of 400 \u00d7 200 pixels, the show at %1 seconds.")
                                     .arg(QLocale().toString(renderer->RestMoment(0) / 1000.0, 'f', 2)));
    // The moment is in milliseconds, so 1500 shows as 1.50 seconds.
    Ctl<QSpinBox>(dialog, CExportDlg::IDC_MOMENT).setValue(1500);
    EXPECT_EQ(dialog.PlanText(), QString::fromUtf8("One picture of 400 \u00d7 200 pixels, the show at 1.50 seconds."));
    EXPECT_EQ(dialog.Settings().atMs, 1500);
    // -1 clears the moment, giving back the default of the first banner at rest.
    Ctl<QSpinBox>(dialog, CExportDlg::IDC_MOMENT).setValue(-1);
    EXPECT_FALSE(dialog.Settings().atMs);
}

TEST_F(ExportDialog, OffersOnlyTheSettingsOfTheChosenFormat)
{
    // Each row tells which controls are enabled for its format. The seconds box is not in the row
    // because it also depends on the length choice.
    struct Case {
        EExportFormat format;
        bool fps, length, loops, moment, quality, scale, ad;
    };
    const Case cases[] = {
        {EExportFormat::Gif, true, true, true, false, true, true, false},
        {EExportFormat::WebP, true, true, true, false, true, true, false},
        {EExportFormat::Mp4, true, true, false, false, true, true, false},
        {EExportFormat::WebM, true, true, false, false, true, true, false},
        {EExportFormat::Png, false, false, false, true, false, true, false},
        {EExportFormat::PngFrames, true, true, false, false, false, true, false},
        {EExportFormat::AdPackage, false, false, false, false, false, false, true},
    };
    // Every format reports itself writable, so each can be selected.
    CExportDlg dialog(*renderer, {}, [](EExportFormat) { return CExportAvailability{}; });
    dialog.show();
    auto& format = Ctl<QComboBox>(dialog, CExportDlg::IDC_FORMAT);
    auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    // Checks that a control's form label, where it has one, is enabled exactly when the control
    // is, then returns the control's state.
    const auto on = [&](int id) {
        QWidget& control = Ctl<QWidget>(dialog, id);
        if (QWidget* label = form->labelForField(&control)) {
            EXPECT_EQ(label->isEnabled(), control.isEnabled()) << "the label of " << id;
        }
        return control.isEnabled();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ExportFormatName(c.format));
        // Selected by the format's display name, as the list shows it.
        format.setCurrentIndex(format.findText(ExportFormatName(c.format)));
        ASSERT_EQ(dialog.Settings().format, c.format);
        EXPECT_EQ(on(CExportDlg::IDC_FPS), c.fps);
        EXPECT_EQ(on(CExportDlg::IDC_SCALE), c.scale);
        EXPECT_EQ(on(CExportDlg::IDC_AD_SIZE), c.ad);
        EXPECT_EQ(on(CExportDlg::IDC_CLICK_TAG), c.ad);
        EXPECT_EQ(on(CExportDlg::IDC_STOP_AFTER), c.ad);
        EXPECT_EQ(on(CExportDlg::IDC_ONE_ROUND), c.length);
        EXPECT_EQ(on(CExportDlg::IDC_SOME_SECONDS), c.length);
        EXPECT_FALSE(on(CExportDlg::IDC_SECONDS)) << "only with a number of seconds chosen";
        EXPECT_EQ(on(CExportDlg::IDC_LOOPS), c.loops);
        EXPECT_EQ(on(CExportDlg::IDC_MOMENT), c.moment);
        EXPECT_EQ(on(CExportDlg::IDC_QUALITY), c.quality);
        EXPECT_TRUE(on(IDOK));
        // Only formats with a length choice can turn the seconds box on. The last click restores
        // one round for the next row.
        if (c.length) {
            Ctl<QRadioButton>(dialog, CExportDlg::IDC_SOME_SECONDS).click();
            EXPECT_TRUE(on(CExportDlg::IDC_SECONDS));
            Ctl<QRadioButton>(dialog, CExportDlg::IDC_ONE_ROUND).click();
        }
    }
}

TEST_F(ExportDialog, GreysAFormatThatCannotBeWrittenWithItsReason)
{
    CExportSettings asked;
    asked.format = EExportFormat::Mp4;  // last time's choice, now missing
    // Missing makes Mp4 and WebM unwritable, so the remembered Mp4 cannot be kept as the
    // selection.
    CExportDlg dialog(*renderer, asked, Missing);
    dialog.show();
    Screenshot(dialog, "export-unavailable");
    auto& format = Ctl<QComboBox>(dialog, CExportDlg::IDC_FORMAT);
    auto* model = qobject_cast<QStandardItemModel*>(format.model());
    ASSERT_NE(model, nullptr);
    // Every format in kFormats is in the list. The unwritable ones are disabled and carry their
    // reason as a tooltip; the others are enabled.
    for (EExportFormat f : CExportDlg::kFormats) {
        SCOPED_TRACE(ExportFormatName(f));
        const int row = format.findText(ExportFormatName(f));
        ASSERT_GE(row, 0);
        const bool missing = !Missing(f).available;
        EXPECT_EQ(model->item(row)->isEnabled(), !missing);
        // The Mp4 reason does not name its package, so its tip adds an install sentence naming it.
        // The WebM reason already names its package and is used as it stands. Writable formats
        // have no tip.
        const std::string tip = f == EExportFormat::Mp4    ? "The film maker is missing. Install the Debian package ffmpeg."
                                : f == EExportFormat::WebM ? "WebM needs ffmpeg; install ffmpeg."
                                                           : "";
        EXPECT_EQ(format.itemData(row, Qt::ToolTipRole).toString().toStdString(), tip);
    }
    EXPECT_EQ(dialog.Settings().format, EExportFormat::Gif) << "the first format that can be written";
    auto& note = Ctl<QLabel>(dialog, CExportDlg::IDC_UNAVAILABLE);
    EXPECT_TRUE(note.isVisible());
    // The note has one line per unwritable format, in list order, each made of its name, " cannot
    // be written here: " and its tip.
    EXPECT_EQ(note.text().toStdString(),
              std::string(ExportFormatName(EExportFormat::Mp4)) +
                  " cannot be written here: The film maker is missing. Install the Debian package ffmpeg.\n" +
                  ExportFormatName(EExportFormat::WebM) +
                  " cannot be written here: WebM needs ffmpeg; install ffmpeg.");

    // With everything there, no note; with nothing, nothing to press.
    CExportDlg all(*renderer, {}, [](EExportFormat) { return CExportAvailability{}; });
    all.show();
    EXPECT_FALSE(Ctl<QLabel>(all, CExportDlg::IDC_UNAVAILABLE).isVisible());
    // With every format unavailable, OK is disabled and the plan says so instead of describing an
    // export.
    CExportDlg none(*renderer, {}, [](EExportFormat) { return CExportAvailability{false, "Broken.", ""}; });
    none.show();
    EXPECT_FALSE(Ctl<QPushButton>(none, IDOK).isEnabled());
    EXPECT_EQ(none.PlanText().toStdString(), "No format can be written here.");
}

TEST_F(ExportDialog, TabsInLayoutOrderWithEveryFieldNamed)
{
    CExportDlg dialog(*renderer, {}, [](EExportFormat) { return CExportAvailability{}; });
    dialog.show();
    Ctl<QRadioButton>(dialog, CExportDlg::IDC_SOME_SECONDS).click();  // the seconds box takes the focus then
    // Every control enabled for the walk: GIF with a number of seconds has
    // all but the moment; the moment is checked under PNG.
    const std::vector<int> expected = {CExportDlg::IDC_FORMAT,  CExportDlg::IDC_FPS,          CExportDlg::IDC_SCALE,
                                       CExportDlg::IDC_ONE_ROUND, CExportDlg::IDC_SOME_SECONDS, CExportDlg::IDC_SECONDS,
                                       CExportDlg::IDC_LOOPS,   CExportDlg::IDC_QUALITY,      IDOK,
                                       IDCANCEL};
    // Each id is taken once, in chain order. A disabled or hidden control, such as the moment box
    // under GIF, is skipped.
    const std::vector<int> order = TabStops(dialog);
    // A radio group is one stop for Tab in Qt, but both buttons sit in the
    // chain in their place.
    EXPECT_EQ(order, expected);

    // Each field is named by its label (a buddy with a key) or its own name.
    for (int id : {CExportDlg::IDC_FORMAT, CExportDlg::IDC_FPS, CExportDlg::IDC_SCALE, CExportDlg::IDC_ONE_ROUND,
                   CExportDlg::IDC_LOOPS, CExportDlg::IDC_MOMENT, CExportDlg::IDC_QUALITY, CExportDlg::IDC_AD_SIZE,
                   CExportDlg::IDC_CLICK_TAG, CExportDlg::IDC_STOP_AFTER}) {
        // A field counts as named when some label of the dialog has it as its buddy; the last such
        // label found is kept.
        QWidget* field = &Ctl<QWidget>(dialog, id);
        const QLabel* named = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->buddy() == field)
                named = label;
        ASSERT_NE(named, nullptr) << id;
        // The one-round field's label is exempt from needing a key.
        if (id != CExportDlg::IDC_ONE_ROUND) {
            EXPECT_TRUE(named->text().contains('&')) << named->text().toStdString();
        }
    }
    // These three are checked for an accessible name rather than a buddy label.
    EXPECT_FALSE(Ctl<QWidget>(dialog, CExportDlg::IDC_SECONDS).accessibleName().isEmpty());
    EXPECT_FALSE(Ctl<QWidget>(dialog, CExportDlg::IDC_PLAN).accessibleName().isEmpty());
    EXPECT_FALSE(Ctl<QWidget>(dialog, CExportDlg::IDC_BUDGET).accessibleName().isEmpty());
    // The keys of the dialog are all different.
    std::vector<QChar> keys;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        // The character after the first '&' of each label and button is its key, compared without
        // case.
        const int at = text.indexOf('&');
        if (at >= 0 && at + 1 < text.size())
            keys.push_back(text[at + 1].toLower());
    }
    // After sorting, equal keys sit side by side, so adjacent_find finds any duplicate.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "two controls share a key";
}

// An ad package's own settings: its size, clickTag and stop time, walked
// with Tab in the order they are laid out, and its budget told for the
// size chosen as the settings change.
TEST_F(ExportDialog, AnAdPackageTellsItsBudgetAsItsSettingsChange)
{
    // The preview path is set first so the test can check that building the package source leaves
    // it unchanged.
    document.m_pPagelet->SetPreviewPath("images/");
    const CAdPackageSource package = AdPackageSourceOf(*document.m_pPagelet);
    EXPECT_EQ(document.m_pPagelet->GetPreviewPath(), "images/") << "the widget is left as it was";
    // The block must load its script with defer.
    EXPECT_NE(package.block.find("<script src=\"glntfx.js\" defer>"), std::string::npos) << package.block;
    CExportSettings last;
    last.format = EExportFormat::AdPackage;
    // The last settings chose the ad package, so the dialog opens on it; the package source is
    // what the budget is measured from.
    CExportDlg dialog(*renderer, last, [](EExportFormat) { return CExportAvailability{}; }, nullptr, &package);
    dialog.show();
    EXPECT_EQ(dialog.Settings().format, EExportFormat::AdPackage);
    EXPECT_EQ(dialog.Settings().stopAfterSeconds, 30);
    // Width 0 stands for the widget's own 200 × 100. That matches no standard size, and the budget
    // text says so.
    EXPECT_EQ(dialog.Settings().width, 0) << "the widget's own size first";
    EXPECT_EQ(dialog.BudgetText().toStdString().rfind("The package: ", 0), 0u) << dialog.BudgetText().toStdString();
    EXPECT_TRUE(dialog.BudgetText().contains(QString::fromUtf8("200 \u00d7 100 is no standard ad size")))
        << dialog.BudgetText().toStdString();

    auto& size = Ctl<QComboBox>(dialog, CExportDlg::IDC_AD_SIZE);
    // Choosing 320 × 50 sets the width and height in the settings and the pixel size in the plan.
    size.setCurrentIndex(size.findText(QString::fromUtf8("320 \u00d7 50, 50 KB budget")));
    ASSERT_EQ(dialog.Settings().width, 320);
    EXPECT_EQ(dialog.Settings().height, 50);
    EXPECT_TRUE(dialog.PlanText().contains(QString::fromUtf8("320 \u00d7 50 pixels"))) << dialog.PlanText().toStdString();
    const CAdPackage made = MakeAdPackage(package, dialog.Settings());
    ASSERT_TRUE(made.ok) << made.error;
    // The dialog's budget line equals one built from a package made with the same settings, plus a
    // full stop.
    EXPECT_EQ(dialog.BudgetText().toStdString(), AdBudgetLine("The package", made.budget) + ".");

    // A clickTag that no ad server takes stops the export and says why.
    auto& clickTag = Ctl<QLineEdit>(dialog, CExportDlg::IDC_CLICK_TAG);
    // A javascript: clickTag disables OK, and the plan shows ClickTagProblem's text instead.
    clickTag.setText("javascript:alert(1)");
    EXPECT_FALSE(Ctl<QPushButton>(dialog, IDOK).isEnabled());
    EXPECT_EQ(dialog.PlanText().toStdString(), ClickTagProblem("javascript:alert(1)"));
    clickTag.setText("https://click.example/");
    // A stop time of 0 shows as "Never" and is kept as 0 seconds.
    Ctl<QSpinBox>(dialog, CExportDlg::IDC_STOP_AFTER).setValue(0);
    EXPECT_EQ(Ctl<QSpinBox>(dialog, CExportDlg::IDC_STOP_AFTER).text().toStdString(), "Never");
    EXPECT_TRUE(Ctl<QPushButton>(dialog, IDOK).isEnabled());
    EXPECT_EQ(dialog.Settings().clickTag, "https://click.example/");
    EXPECT_EQ(dialog.Settings().stopAfterSeconds, 0);
    // Checked again because the settings changed since the last check.
    EXPECT_EQ(dialog.BudgetText().toStdString(), AdBudgetLine("The package", MakeAdPackage(package, dialog.Settings()).budget) + ".");
    Screenshot(dialog, "export-adpackage");

    // With the ad package chosen, Tab reaches only the format, its three settings and the two
    // buttons.
    const std::vector<int> order = TabStops(dialog);
    EXPECT_EQ(order, (std::vector<int>{CExportDlg::IDC_FORMAT, CExportDlg::IDC_AD_SIZE, CExportDlg::IDC_CLICK_TAG,
                                       CExportDlg::IDC_STOP_AFTER, IDOK, IDCANCEL}));
}

// The messages after an export: sizes exact, in the user's digits, and the
// image ad's limit for the animated pictures only.
TEST(ExportMessages, GiveTheSizeAndTheAdLimit)
{
    struct Case {
        EExportFormat format;
        std::uint64_t bytes;
        const char* message;
    };
    // KB here is 1000 bytes: 150000 is 150.0 KB and fits the 150 KB ad limit, while 150001 is over
    // it. 999 shows as 1.0 KB and 1234 as 1.2 KB.
    const Case cases[] = {
        {EExportFormat::Gif, 150000,
         "/o/a.gif was written: 150.0 KB (150,000 bytes).\nIt fits the 150 KB that ad networks allow for an image ad."},
        {EExportFormat::Gif, 150001,
         "/o/a.gif was written: 150.0 KB (150,001 bytes).\nIt is over the 150 KB that ad networks allow for an image "
         "ad."},
        {EExportFormat::WebP, 1234,
         "/o/a.gif was written: 1.2 KB (1,234 bytes).\nIt fits the 150 KB that ad networks allow for an image ad."},
        {EExportFormat::Mp4, 2500000, "/o/a.gif was written: 2,500.0 KB (2,500,000 bytes)."},
        {EExportFormat::Png, 999, "/o/a.gif was written: 1.0 KB (999 bytes)."},
    };
    // Default-constructed, it holds the current default locale, which is restored at the end.
    const QLocale before;
    // US English groups digits with commas and uses a point for decimals, which the expected texts
    // assume.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        CExportResult result;
        result.ok = true;
        result.bytes = c.bytes;
        result.frames = 1;
        // Only GIF and WebP get the ad-limit sentence. The message names the path as given,
        // whatever the format.
        EXPECT_EQ(ExportDoneMessage(result, c.format, "/o/a.gif"), c.message) << c.bytes;
    }
    CExportResult frames;
    frames.ok = true;
    frames.bytes = 5'000'000;
    // For frames the message names the count and the folder, and the size is the total of all
    // frames.
    frames.frames = 1200;
    EXPECT_EQ(ExportDoneMessage(frames, EExportFormat::PngFrames, "/o/f"),
              "The 1,200 frames were written to /o/f: 5,000.0 KB (5,000,000 bytes) in all.");
    // German uses a comma for decimals and a point for grouping, so 153600 bytes is 153,6 KB.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ExportSizeText(153600), "153,6 KB (153.600 bytes)");
    QLocale::setDefault(before);
}

// Runs exports through the document's command, scripting the dialog and then the file or folder
// picker in queue order.
class ExportCommand : public ExportFixture {
protected:
    // Drives the dialog: picks the format and the given settings, presses
    // Export.
    void QueueSettings(EExportFormat format, std::function<void(QDialog&)> more = {})
    {
        // format and more are captured by value because the lambda runs later, when the export
        // dialog opens.
        ui.QueueDialog([format, more](QDialog& d) {
            auto& list = Ctl<QComboBox>(d, CExportDlg::IDC_FORMAT);
            list.setCurrentIndex(list.findText(ExportFormatName(format)));
            if (more)
                more(d);
            ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
        });
    }
    static void Seconds(QDialog& d, double seconds, int fps)
    {
        // The radio is clicked first because the seconds box is enabled only while it is chosen.
        Ctl<QRadioButton>(d, CExportDlg::IDC_SOME_SECONDS).click();
        Ctl<QDoubleSpinBox>(d, CExportDlg::IDC_SECONDS).setValue(seconds);
        Ctl<QSpinBox>(d, CExportDlg::IDC_FPS).setValue(fps);
    }
};

TEST_F(ExportCommand, IsThereForAnUnsavedWidget)
{
    CCommandState state;
    // Export is enabled although the widget has never been saved.
    ASSERT_TRUE(document.Commands().OnUpdateCommand(ID_FILE_EXPORT, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(document.GetPathName().empty());
}

TEST_F(ExportCommand, WritesAPngAndAGifAndTellsTheirSize)
{
    document.m_pPagelet->SetTitle("Sale");
    const std::string png = work / "Sale.png";
    // The dialog is queued before the save picker, the order in which the export meets them.
    QueueSettings(EExportFormat::Png);
    ui.QueueSaveFile(png);
    ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_EXPORT));
    ASSERT_EQ(ui.RecordsOf(EUiExchange::SaveFile).size(), 1u) << ui.Transcript();
    const CFileDialogOptions asked = ui.RecordsOf(EUiExchange::SaveFile)[0].fileOptions;
    EXPECT_EQ(PathFileName(asked.initialPath), "Sale.png") << "named after the widget";
    EXPECT_EQ(asked.defaultExtension, "png");
    const QImage picture = Picture(png);
    // The default scale of 1 gives the widget's own 200 × 100.
    EXPECT_EQ(picture.size(), QSize(200, 100));
    const auto bytes = std::filesystem::file_size(png);
    EXPECT_EQ(ui.LastMessage(), png + " was written: " + ExportSizeText(bytes) + ".");

    const std::string gif = work / "Sale.gif";
    // One second at 10 a second; these settings are remembered for the next export.
    QueueSettings(EExportFormat::Gif, [](QDialog& d) { Seconds(d, 1.0, 10); });
    ui.QueueSaveFile(gif);
    ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_EXPORT));
    ASSERT_TRUE(FileExists(gif)) << ui.Transcript();
    const auto gifBytes = std::filesystem::file_size(gif);
    // Which sentence follows depends on the GIF's real size against 150000 bytes.
    EXPECT_EQ(ui.LastMessage(), gif + " was written: " + ExportSizeText(gifBytes) + ".\n" +
                                    (gifBytes <= 150000 ? "It fits" : "It is over") +
                                    " the 150 KB that ad networks allow for an image ad.");
    // The picker opens in the folder the PNG went to, with the new format's extension.
    EXPECT_EQ(ui.RecordsOf(EUiExchange::SaveFile)[1].fileOptions.initialPath, work / "Sale.gif")
        << "the folder of the last export";
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();

    // Frames go into the folder chosen when it is new or empty, and into a
    // new folder named after the widget inside one that holds anything.
    const std::vector<std::string> frames = {"frame-00000.png", "frame-00001.png", "frame-00002.png",
                                             "frame-00003.png", "frame-00004.png"};
    const std::string empty = work / "empty";
    ASSERT_TRUE(CreateFolder(empty));
    // A folder that does not exist yet and an empty one are used as chosen. The work folder holds
    // files, so the first export there goes into "Sale frames" and the second, finding that taken,
    // into "Sale frames 2".
    const std::pair<std::string, std::string> places[] = {{work / "new", work / "new"},
                                                          {empty, empty},
                                                          {work.Path(), work / "Sale frames"},
                                                          {work.Path(), work / "Sale frames 2"}};
    for (const auto& [chosen, where] : places) {
        SCOPED_TRACE(where);
        QueueSettings(EExportFormat::PngFrames, [](QDialog& d) {
            // The 10 was set by the GIF export above and has been kept.
            EXPECT_EQ(Ctl<QSpinBox>(d, CExportDlg::IDC_FPS).value(), 10) << "the last export's settings again";
            // 0.5 seconds at 10 a second gives five frames, numbered 00000 to 00004.
            Seconds(d, 0.5, 10);
        });
        ui.QueueFolder(chosen);
        ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_EXPORT));
        EXPECT_EQ(ui.LastMessage().rfind("The 5 frames were written to " + where + ": ", 0), 0u) << ui.Transcript();
        ui.Clear();
    }
    EXPECT_EQ(FilesIn(work / "new"), frames);
    EXPECT_EQ(FilesIn(empty), frames);
    EXPECT_EQ(FilesIn(work / "Sale frames"), frames);
    EXPECT_EQ(FilesIn(work / "Sale frames 2"), frames);
    // Byte order sorts the space in "Sale frames" before the point in "Sale.gif", and capitals
    // before lower case, so "empty" and "new" come last. Nothing else is left in work.
    EXPECT_EQ(FilesIn(work.Path()), (std::vector<std::string>{"Sale frames", "Sale frames 2", "Sale.gif", "Sale.png",
                                                              "empty", "new"}));
}

TEST_F(ExportCommand, WritesAnAdPackageAndTellsItsBudget)
{
    document.m_pPagelet->SetTitle("Sale");
    const std::string zip = work / "Sale.zip";
    QueueSettings(EExportFormat::AdPackage, [](QDialog& d) {
        auto& size = Ctl<QComboBox>(d, CExportDlg::IDC_AD_SIZE);
        // The chosen size sets the budget the message measures against.
        size.setCurrentIndex(size.findText(QString::fromUtf8("300 \u00d7 250, 150 KB budget")));
    });
    ui.QueueSaveFile(zip);
    ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_EXPORT));
    ASSERT_EQ(ui.RecordsOf(EUiExchange::SaveFile).size(), 1u) << ui.Transcript();
    EXPECT_EQ(PathFileName(ui.RecordsOf(EUiExchange::SaveFile)[0].fileOptions.initialPath), "Sale.zip");
    ASSERT_TRUE(FileExists(zip)) << ui.Transcript();
    const std::string message = ui.LastMessage();
    // The message starts with the path and has a line starting "Sale.zip: " that gives its size
    // against the 150 KB budget; no warning appears.
    EXPECT_EQ(message.rfind(zip + " was written (", 0), 0u) << message;
    EXPECT_NE(message.find("\nSale.zip: "), std::string::npos) << message;
    EXPECT_NE(message.find(" of the 150 KB budget for 300 \u00d7 250."), std::string::npos) << message;
    EXPECT_EQ(message.find("Warning"), std::string::npos) << message;
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

TEST_F(ExportCommand, ANameOfAnotherFormatIsRefused)
{
    // PNG is chosen but the file is named .gif. The command still returns true, since it ran and
    // reported the problem.
    QueueSettings(EExportFormat::Png);
    ui.QueueSaveFile(work / "Sale.gif");
    ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_EXPORT));
    const auto asked = ui.RecordsOf(EUiExchange::SaveFile);
    ASSERT_EQ(asked.size(), 1u);
    // The picker offered only the PNG pattern.
    ASSERT_EQ(asked[0].fileOptions.filters.size(), 1u);
    EXPECT_EQ(asked[0].fileOptions.filters[0].patterns, "*.png");
    EXPECT_EQ(ui.LastMessage(), "The name Sale.gif does not end in .png, as a file of the PNG picture format should. "
                                "Nothing was exported.");
    // Nothing at all was written to work.
    EXPECT_EQ(FilesIn(work.Path()), std::vector<std::string>{});
}

TEST_F(ExportCommand, CancelLeavesNothing)
{
    const std::string gif = work / "Long.gif";
    QueueSettings(EExportFormat::Gif, [](QDialog& d) {
        // 60 seconds at 60 a second is 3600 frames, which becomes the progress maximum; the
        // doubled scale makes each frame larger.
        Seconds(d, 60, 60);
        Ctl<QComboBox>(d, CExportDlg::IDC_SCALE).setCurrentIndex(1);
    });
    ui.QueueSaveFile(gif);
    int watched = 0;
    bool shown = false;
    int maximum = 0;
    // The hook is called with the progress dialog during the export. Only its first call acts,
    // pressing Cancel while frames remain.
    document.m_exportProgressWatch = [&](QProgressDialog& progress, int done, int total) {
        if (watched++ > 0)
            return;
        shown = progress.isVisible();
        maximum = progress.maximum();
        EXPECT_LT(done, total);
        Screenshot(progress, "export-progress");
        // The user's Cancel, pressed while frames are being made.
        auto* cancel = progress.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    };
    ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_EXPORT));
    EXPECT_GE(watched, 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(maximum, 3600);
    // The partial GIF and any pieces written for it are gone.
    EXPECT_EQ(FilesIn(work.Path()), std::vector<std::string>{}) << "nothing left of the GIF, nor of its pieces";
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{}) << "a Cancel needs no message";
}

TEST_F(ExportCommand, AFailureSaysWhyAndKeepsTheOldFile)
{
    const std::string folder = work / "locked";
    ASSERT_TRUE(CreateFolder(folder));
    const std::string gif = folder + "/Sale.gif";
    // The old file is written before locking, so it exists in a folder that then cannot change.
    ASSERT_TRUE(WriteText(gif, "the GIF of last week"));
    // Declared after work's setup and destroyed before the fixture's members, so the folder is
    // writable again by the time work is removed.
    CLockedFolder lock(folder);
    if (!lock.Locked())
        GTEST_SKIP() << "this file system cannot lock " << folder;

    QueueSettings(EExportFormat::Gif, [](QDialog& d) { Seconds(d, 0.5, 10); });
    ui.QueueSaveFile(gif);
    ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_EXPORT));
    const auto messages = ui.RecordsOf(EUiExchange::MessageBox);
    ASSERT_EQ(messages.size(), 1u) << ui.Transcript();
    // One exclamation message that names the file and does not claim it was written.
    EXPECT_EQ(messages[0].Icon(), MB_ICONEXCLAMATION);
    EXPECT_NE(messages[0].text.find("Sale.gif"), std::string::npos) << "the error names the file: " << messages[0].text;
    EXPECT_EQ(messages[0].text.find("was written"), std::string::npos);
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(gif, kept));
    EXPECT_EQ(kept, "the GIF of last week");
    // No temporary file is left beside the kept one.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Sale.gif"});
}

} // namespace
