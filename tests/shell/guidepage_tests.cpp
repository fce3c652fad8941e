// The main window as the user meets it: the guide page's buttons, labels
// and pictures, Configure and Rename, the menu with its keys and prompts,
// the tool bar and the status line.
#include "shellfixture.h"

#include "common/colorlabel.h"
#include "host/client/widgetname.h"
#include "host/document/widgetnamedlg.h"
#include "common/bitmapbutton.h"
#include "common/showview.h"
#include "host/output/hostpictures.h"
#include "host/shell/aboutbox.h"
#include "host/shell/scrollingcredits.h"
#include "common/linklabel.h"
#include "platform/ui/dialogresource.h"
#include "tests/support/fakepagelet.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QSlider>
#include <QAbstractButton>

namespace {

// This fixture starts the main window before each test. It can also swap in a fake pagelet whose
// calls the test counts and whose answers the test sets.
class GuidePage : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(Start()) << ui.Transcript();
        ui.Clear();
    }
    // The document's pagelet becomes the test's own.
    CFakePagelet& UseFakePagelet()
    {
        // The pagelet is created by the fake class's kProgId, and the result then replaces the one
        // the document holds. The return value is the fake class's shared state, so a test can set
        // configResult and read configCalls.
        auto pagelet = std::make_unique<CPagelet>();
        EXPECT_TRUE(pagelet->CreateFromProgID(CFakePageletClass::kProgId));
        Document().m_pPagelet = std::move(pagelet);
        return fake.pagelet;
    }
    void Screenshot(QWidget& widget, const char* name)
    {
        // Pictures are saved only when that environment variable names a folder; otherwise nothing
        // is written.
        if (const char* folder = std::getenv("GLINTRA_SCREENSHOTS"))
            widget.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }

    // The fake class is built on the server's library, and UseFakePagelet asks for it by its
    // kProgId.
    CFakePageletClass fake{server.Library()};
};

TEST_F(GuidePage, AMaximisedWindowShowsThePageInItsMiddle)
{
    CBitmapButton* button = View().Button(IDC_NEW);
    const QPoint before = button->pos();
    const QSize page = View().size();
    // A window manager that ignores the frame's fixed size maximises it.
    Frame().resize(Frame().size() + QSize(400, 300));
    // processEvents lets the resize and the layout run before any position is read.
    QApplication::processEvents();
    const QSize grown = View().size() - page;
    ASSERT_GT(grown.width(), 0);
    // The page stays centred, so the button moves by half the growth. For example, a view that
    // grows by 400 × 300 moves the button by 200, 150.
    EXPECT_EQ(button->pos(), before + QPoint(grown.width() / 2, grown.height() / 2));
    // The spare room around the page has the page's colour.
    const QImage picture = View().grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(178, 178, 201));
    EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() - 3), QColor(178, 178, 201));

    // Shrinking back by the same amount must return the button to exactly where it started.
    Frame().resize(Frame().size() - QSize(400, 300));
    QApplication::processEvents();
    EXPECT_EQ(button->pos(), before) << "back at its place";
}

// The widget plays in a band of its own under the steps: no control lies
// over it, it lies inside the page, and Tab reaches its controls after the
// steps' buttons.
TEST_F(GuidePage, TheWidgetPlaysUnderTheSteps)
{
    CShowView& show = *View().ShowView();
    const QRect band = show.geometry();
    // The band has to lie wholly inside the page's fixed form size.
    EXPECT_TRUE(QRect(QPoint(), CPallimaToolView::FormSize()).contains(band));
    for (QWidget* w : View().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == &show || !w->isVisible())
            continue;
        // Hidden children are skipped above, so only visible controls count as lying over the
        // band.
        EXPECT_FALSE(w->geometry().intersects(band)) << w->objectName().toStdString();
    }
    for (QWidget* part : {static_cast<QWidget*>(show.PlayButton()), static_cast<QWidget*>(show.PositionSlider()),
                          static_cast<QWidget*>(show.TimeLabel())})
        EXPECT_TRUE(show.rect().contains(part->geometry())) << part->objectName().toStdString();
    // What Tab reaches next: focusable, shown, not a part of the widget.
    const auto nextByTab = [](QWidget* from) {
        // The walk skips anything that takes no Tab focus, is hidden or lies inside from itself.
        // It stops if the chain comes back round to from.
        QWidget* next = from->nextInFocusChain();
        while (next != from && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || from->isAncestorOf(next)))
            next = next->nextInFocusChain();
        return next;
    };
    // The widget's play button follows the last step button, More Info.
    EXPECT_EQ(nextByTab(View().Button(IDC_MORE_INFO)), show.PlayButton());
    EXPECT_EQ(nextByTab(show.PlayButton()), show.PositionSlider());
    // A non-zero input width shows that the document's own widget is loaded into the show.
    EXPECT_GT(show.Input().width, 0) << "the document's widget";
}

TEST_F(GuidePage, EveryButtonSendsItsCommand)
{
    CFakePagelet& pagelet = fake.pagelet;
    // The wizard answers false for the Configure case; only the call count is checked.
    pagelet.configResult = false;
    struct Case {
        UINT button;
        std::function<void()> script;
        std::function<void()> check;
    };
    // Each script queues an answer for the dialog or picker its button opens, so the click
    // returns. Each check then looks for that one exchange.
    const Case cases[] = {
        {IDC_NEW, [&] { ui.QueueDialogReject(); },
         [&] { EXPECT_EQ(ui.Dialogs(), (std::vector<std::string>{"New "})) << "File New's dialog"; }},
        {IDC_OPEN, [&] { ui.QueueOpenFile(std::nullopt); },
         [&] { EXPECT_EQ(ui.RecordsOf(EUiExchange::OpenFile).size(), 1u) << "File Open's picker"; }},
        {IDC_CONFIGURE, [] {}, [&] { EXPECT_EQ(pagelet.configCalls, 1) << "the wizard"; }},
        {IDC_COPY_CODE, [&] { ui.QueueDialogReject(); },
         [&] { EXPECT_EQ(ui.Dialogs(), (std::vector<std::string>{"Glintra's HTML Code"})); }},
        {IDC_NEW_PAGE, [&] { ui.QueueSaveFile(std::nullopt); },
         [&] { EXPECT_EQ(ui.RecordsOf(EUiExchange::SaveFile).size(), 1u) << "New Page's picker"; }},
        {IDC_INSERT_INTO, [&] { ui.QueueOpenFile(std::nullopt); },
         [&] { EXPECT_EQ(ui.RecordsOf(EUiExchange::OpenFile).size(), 1u) << "Insert into's picker"; }},
        {IDC_MORE_INFO, [] {},
         [&] {
             const auto help = ui.RecordsOf(EUiExchange::Help);
             ASSERT_EQ(help.size(), 1u);
             EXPECT_EQ(help[0].helpCommand, EHelpCommand::Context);
             EXPECT_EQ(help[0].helpData, 43u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Records and the call count are reset each round, so every check sees only its own
        // button's effect.
        ui.Clear();
        pagelet.configCalls = 0;
        UseFakePagelet();  // File New replaces it
        c.script();
        CBitmapButton* button = View().Button(c.button);
        ASSERT_NE(button, nullptr);
        button->click();
        c.check();
        // An empty Problems list means no exchange came up that the script had not queued.
        EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
    }
}

TEST_F(GuidePage, ConfigureSetsTheModifiedFlagOnlyWhenTheWizardSaysSo)
{
    CFakePagelet& pagelet = UseFakePagelet();
    struct Case {
        bool wizardResult;
        bool modifiedBefore;
        bool modifiedAfter;
    };
    // Configure only ever sets the flag, never clears it. True marks the document changed; false
    // leaves the flag as it was before, so false stays false and true stays true.
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
        Document().SetModifiedFlag(c.modifiedBefore);
        pagelet.configResult = c.wizardResult;
        // The button, the menu item and Alt+Enter are one command.
        View().Button(IDC_CONFIGURE)->click();
        EXPECT_EQ(Document().IsModified(), c.modifiedAfter) << c.wizardResult << c.modifiedBefore;
        // The flag is restored before the menu route, so the button and the menu item start from
        // the same state.
        Document().SetModifiedFlag(c.modifiedBefore);
        Frame().MenuAction(ID_EDIT_CONFIGURE)->trigger();
        EXPECT_EQ(Document().IsModified(), c.modifiedAfter) << "menu " << c.wizardResult << c.modifiedBefore;
    }
    // Three cases through two routes each give six wizard calls.
    EXPECT_EQ(pagelet.configCalls, 6);
}

TEST_F(GuidePage, RenameAppliesTheNameRuleAndMarksTheWidgetChanged)
{
    // A known description lets the test check that the dialog shows the current description.
    Document().m_pPagelet->SetDescription("the first");
    struct Case {
        const char* name;
        const char* message;  // empty: accepted
    };
    // An empty name gets its own message. A space or an underscore is refused. Letters with a
    // digit are accepted.
    const Case cases[] = {
        {"", kMsgEnterName},
        {"My Banner", kMsgInvalidWidgetName},
        {"My_Banner", kMsgInvalidWidgetName},
        {"MyBanner2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        Document().SetModifiedFlag(false);
        std::string shownName;
        std::string shownDescription;
        std::string leftInName;
        // The script records what the dialog shows, types the name and presses OK. If the dialog
        // is still visible, the name was refused, so it records what is left in the field and
        // presses Cancel.
        ui.QueueDialog([&](QDialog& d) {
            auto* name = CScriptedUiServices::Control<QLineEdit>(d, CWidgetNameDlg::IDC_NAME);
            shownName = name->text().toStdString();
            shownDescription =
                CScriptedUiServices::Control<QLineEdit>(d, CWidgetNameDlg::IDC_DESCRIPTION)->text().toStdString();
            name->setText(QString::fromUtf8(c.name));
            CScriptedUiServices::Click(d, IDOK);
            if (d.isVisible()) {
                leftInName = name->text().toStdString();
                CScriptedUiServices::Click(d, IDCANCEL);
            }
        });
        const std::string before = Document().m_pPagelet->GetTitle();
        Frame().MenuAction(ID_EDIT_RENAME)->trigger();
        EXPECT_EQ(ui.Dialogs(), (std::vector<std::string>{"Rename"}));
        EXPECT_EQ(shownName, before);
        EXPECT_EQ(shownDescription, "the first");
        // An empty expected message marks the case that must be accepted.
        if (*c.message == '\0') {
            EXPECT_TRUE(ui.Messages().empty());
            EXPECT_EQ(Document().m_pPagelet->GetTitle(), c.name);
            EXPECT_TRUE(Document().IsModified());
        } else {
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(ui.LastMessage(), c.message);
            EXPECT_EQ(leftInName, c.name) << "the dialog stays open with what was typed";
            EXPECT_EQ(Document().m_pPagelet->GetTitle(), before);
            EXPECT_FALSE(Document().IsModified()) << "Cancel changes nothing";
        }
    }

    // OK with nothing changed still counts as a change.
    Document().SetModifiedFlag(false);
    ui.QueueDialogAccept();
    // The dialog is accepted as it opens, so the name is the one accepted in the last case and
    // stays unchanged.
    Frame().MenuAction(ID_EDIT_RENAME)->trigger();
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(Document().m_pPagelet->GetTitle(), "MyBanner2");
}

TEST_F(GuidePage, OneColourForPageLabelsAndButtonMargins)
{
    EXPECT_EQ(View().BackgroundColor(), RGB(178, 178, 201));
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    // Ids 1046 to 1051 are the page's six labels. Each one takes the page colour as its back
    // colour and its Window palette entry, and keeps the application's usual text colour.
    for (UINT id = 1046; id <= 1051; ++id) {
        CColorLabel* label = View().Label(id);
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->BackColor(), RGB(178, 178, 201)) << id;
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(178, 178, 201)) << id;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), windowText) << id;
    }
    EXPECT_EQ(View().Label(1046)->text().toStdString(),
              "You can create a new Glintra from the pre-made templates or open a previous saved Glintra.");
    EXPECT_EQ(View().Label(1051)->text().toStdString(), "3. Open an existing web page and insert Glintra into it.");

    const QImage page = View().grab().toImage();
    // A pixel on the right edge at mid-height must show the page colour and not a frame or style
    // colour.
    EXPECT_EQ(page.pixelColor(page.width() - 3, page.height() / 2), QColor(178, 178, 201));
    struct Case {
        UINT id;
        QSize size;
    };
    // The six step buttons share one size; More Info is smaller.
    const Case cases[] = {{IDC_NEW, {100, 35}},       {IDC_OPEN, {100, 35}},       {IDC_CONFIGURE, {100, 35}},
                          {IDC_COPY_CODE, {100, 35}}, {IDC_NEW_PAGE, {100, 35}},   {IDC_INSERT_INTO, {100, 35}},
                          {IDC_MORE_INFO, {82, 24}}};
    for (const Case& c : cases) {
        CBitmapButton* button = View().Button(c.id);
        EXPECT_EQ(button->size(), c.size) << c.id;
        // Both pictures must match the button's size, with the page colour in the corner margin so
        // the edges blend into the page.
        for (const QPixmap* picture : {&button->NormalPicture(), &button->PressedPicture()}) {
            ASSERT_FALSE(picture->isNull()) << c.id;
            const QImage image = picture->toImage();
            EXPECT_EQ(image.size(), c.size) << c.id;
            EXPECT_EQ(image.pixelColor(0, 0), QColor(178, 178, 201)) << c.id << " margin";
        }
        // Ringed in the highlight colour while it has the focus, pressed
        // while held down.
        button->clearFocus();
        // With no focus and not held down, the button shows its normal picture.
        EXPECT_EQ(&button->CurrentPicture(), &button->NormalPicture());
        button->setFocus();
        EXPECT_EQ(&button->CurrentPicture(), &button->FocusedPicture());
        const QImage focused = button->FocusedPicture().toImage();
        const QColor ring = View().palette().color(QPalette::Highlight);
        // The ring is checked at the top-left corner and at the middle of the right edge; the
        // centre pixel must equal the normal picture's.
        EXPECT_EQ(focused.pixelColor(0, 0), ring) << c.id;
        EXPECT_EQ(focused.pixelColor(focused.width() - 1, focused.height() / 2), ring) << c.id;
        EXPECT_EQ(focused.pixelColor(focused.width() / 2, focused.height() / 2),
                  button->NormalPicture().toImage().pixelColor(focused.width() / 2, focused.height() / 2))
            << c.id << " the picture itself unchanged";
        // Being held down takes the pressed picture even while the button has the focus.
        button->setDown(true);
        EXPECT_EQ(&button->CurrentPicture(), &button->PressedPicture());
        button->setDown(false);
    }
    // The clipboard edit is kept hidden on the page.
    EXPECT_TRUE(View().ClipboardEdit()->isHidden());
    Screenshot(Frame(), "mainwindow");
}

TEST_F(GuidePage, MenuItemsKeysAndPrompts)
{
    struct Case {
        UINT id;
        const char* text;
        const char* prompt;
        std::vector<QKeySequence> keys;
    };
    // Each case gives the item's text, including the tab and shortcut shown in the menu, its
    // status prompt and its shortcuts in order. Configure has two shortcuts, Alt with Return and
    // with the keypad's Enter.
    const Case cases[] = {
        {ID_FILE_NEW, "&New...\tCtrl+N", "Create a new widget from a template", {QKeySequence("Ctrl+N")}},
        {ID_FILE_OPEN, "&Open...\tCtrl+O", "Open a saved widget", {QKeySequence("Ctrl+O")}},
        {ID_FILE_SAVE, "&Save\tCtrl+S", "Save the widget", {QKeySequence("Ctrl+S")}},
        {ID_FILE_SAVE_AS, "Save &As...", "Save the widget under a new name", {}},
        {ID_FILE_SAVE_AS_TEMPLATE, "Save as &Template...\tCtrl+T", "Save the document as a template",
         {QKeySequence("Ctrl+T")}},
        {ID_FILE_EXPORT, "&Export...", "Write the banner show as an animated picture, a video or PNG pictures", {}},
        {ID_FILE_SUPPORT_FILES, "&Support Files...", "List the files using by the widget", {}},
        {ID_APP_EXIT, "E&xit", "Quit the application; prompts to save the widget", {}},
        {ID_EDIT_CONFIGURE, "&Configure ...\tAlt+Enter", "Configure the widget to fit your requirment",
         {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)}},
        {ID_EDIT_RENAME, "Re&name ...", "Give the widget a new name", {}},
        {ID_OPTION_WEB_BROWSER, "&Web Browser...", "Specify your favorite web browser", {}},
        {ID_OPTION_TEMPLATE, "&Template...", "Manage the templates", {}},
        {ID_HELP_FINDER, "&Help Topics", "List Help topics", {}},
        {ID_HELP_TUTORIAL, "&Tutorial", "Tutorial to guide you working", {}},
        {ID_HELP_WORK_WITH_PALLIMA, "&Work with Pallima",
         "We strongly recommend you to use Pallima Glintra together with Pallima.", {}},
        {ID_HELP_SEARCH, "&Search for Help on ...", "Seach the keyword", {}},
        {ID_HELP_VIEW_SAMPLE, "&View Sample", "View this widget's sample", {}},
        {ID_HELP_FAQ, "&Frequently Asked Questions", "User frequently asked questions", {}},
        {ID_HELP_ORDERING, "&Ordering Infomation", "https://www.norvane.example/glintra/order.html", {}},
        {ID_APP_ABOUT, "&About Pallima Glintra...", "Display program information, version number and copyright", {}},
        {ID_HELP, "Help\tF1", "", {QKeySequence("F1")}},
        {ID_CONTEXT_HELP, "Context Help\tShift+F1", "", {QKeySequence("Shift+F1")}},
    };
    for (const Case& c : cases) {
        QAction* action = Frame().MenuAction(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->text().toStdString(), c.text) << c.id;
        EXPECT_EQ(action->statusTip().toStdString(), c.prompt) << c.id;
        // The QList is copied into a vector so it can be compared with the case's keys.
        const QList<QKeySequence> keys = action->shortcuts();
        EXPECT_EQ(std::vector<QKeySequence>(keys.begin(), keys.end()), c.keys) << c.id;
    }
    std::vector<std::string> menus;
    for (QAction* menu : Frame().menuBar()->actions())
        menus.push_back(menu->text().toStdString());
    // The Option menu has no mnemonic, unlike the other three.
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Edit", "Option", "&Help"}));
    EXPECT_EQ(Frame().StatusText().toStdString(), "For Help, press F1");
    // The frame offers no maximise button; the maximise test above covers window managers that
    // resize it anyway.
    EXPECT_FALSE(Frame().windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(GuidePage, CommandsAreEnabledAsTheirRulesSay)
{
    // Enabled states are worked out by UpdateCommands, so it runs before each round of isEnabled
    // checks.
    Frame().UpdateCommands();
    // The real pagelet's widgets always need the applet's class file.
    EXPECT_TRUE(Frame().MenuAction(ID_FILE_SUPPORT_FILES)->isEnabled());
    UseFakePagelet();  // one without support files
    // The fake pagelet has no support files, so Support Files turns off once the commands are
    // worked out again.
    Frame().UpdateCommands();
    EXPECT_FALSE(Frame().MenuAction(ID_FILE_SUPPORT_FILES)->isEnabled());
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_SAVE_AS_TEMPLATE, ID_FILE_EXPORT,
                    ID_EDIT_CONFIGURE, ID_EDIT_RENAME, ID_OPTION_TEMPLATE, ID_HELP_FINDER, ID_HELP_TUTORIAL,
                    ID_HELP_WORK_WITH_PALLIMA, ID_HELP_SEARCH, ID_HELP_VIEW_SAMPLE, ID_HELP_FAQ, ID_HELP_ORDERING,
                    ID_APP_ABOUT, ID_APP_EXIT})
        EXPECT_TRUE(Frame().MenuAction(id)->isEnabled()) << id;
    // The first recent-file entry stays disabled while the list is empty.
    EXPECT_FALSE(Frame().MenuAction(ID_FILE_MRU_FILE1)->isEnabled()) << "the empty recent-file entry";
}

TEST_F(GuidePage, HelpAboutShowsTheCreditsRising)
{
    // The flag shows that the queued script really ran inside the about box.
    bool opened = false;
    ui.QueueDialog([&](QDialog& d) {
        opened = true;
        auto* about = qobject_cast<CAboutBox*>(&d);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(d.windowTitle(), "About Pallima Glintra");
        EXPECT_EQ(about->WebLink()->LinkTarget(), kMakerWebAddress);
        CScrollingCredits& credits = *about->Credits();
        // The credits start scrolling as soon as the box opens, at 5 ms a tick, and their size
        // comes from 220 × 120 dialog units.
        EXPECT_TRUE(credits.TimerRunning());
        EXPECT_EQ(credits.IntervalInUse(), 5);
        EXPECT_EQ(credits.size(), DialogUnitsToPixels(220, 120));
        ASSERT_GE(credits.Lines().size(), 3u);
        // The second line ends in a caret, which makes it a bitmap line; the list ends with an
        // empty line.
        EXPECT_EQ(credits.Lines()[1], "IDBGLINTRA^");
        EXPECT_EQ(credits.Lines().back(), "");
        // The logo rises first, over the credits' night blue.
        for (int i = 0; i < 15 + 30; ++i)
            credits.Tick();
        const QImage image = credits.WorkImage();
        // The top-left pixel still shows the background colour, as nothing has reached that row
        // yet.
        EXPECT_EQ(image.pixelColor(1, 1), QColor(13, 47, 109));
        EXPECT_EQ(credits.ColumnWidth(), 188) << "the logo's width";
        for (int i = 0; i < 200; ++i)
            credits.Tick();
        Screenshot(d, "aboutbox");
        CScriptedUiServices::Click(d, IDOK);
    });
    // The script runs while the about box is open; trigger returns once it is closed with OK.
    Frame().MenuAction(ID_APP_ABOUT)->trigger();
    EXPECT_TRUE(opened);
}

TEST_F(GuidePage, ToolBarHasFourButtonsOfOneSize)
{
    std::vector<std::string> texts;
    std::vector<QSize> sizes;
    int separators = 0;
    for (QAction* action : Frame().ToolBar()->actions()) {
        // Separators are counted apart and take no part in the text or size checks.
        if (action->isSeparator()) {
            ++separators;
            continue;
        }
        texts.push_back(action->text().toStdString());
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        sizes.push_back(Frame().ToolBar()->widgetForAction(action)->size());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Save", "As Template", "Support Files", "Tips"}));
    EXPECT_EQ(separators, 2);
    // Every button matches the first in size, with a width between 50 and 150.
    for (const QSize& size : sizes) {
        EXPECT_EQ(size, sizes.front());
        EXPECT_GE(size.width(), 50);
        EXPECT_LE(size.width(), 150);
    }
    EXPECT_EQ(Frame().ToolBar()->iconSize(), QSize(32, 32));
}

TEST_F(GuidePage, HelpCommandsOpenTheirTopics)
{
    struct Case {
        UINT id;
        EHelpCommand command;
        DWORD topic;
    };
    // For Context, the expected topic is the command id plus 0x10000, except ID_HELP, which
    // carries 0x20000 + 128. Keyword and Contents carry no data.
    const Case cases[] = {
        {ID_HELP_TUTORIAL, EHelpCommand::Context, 0x10000 + 32793},
        {ID_HELP_FAQ, EHelpCommand::Context, 0x10000 + 32790},
        {ID_HELP_WORK_WITH_PALLIMA, EHelpCommand::Context, 0x10000 + 32783},
        {ID_HELP_SEARCH, EHelpCommand::Keyword, 0},
        {ID_HELP_FINDER, EHelpCommand::Contents, 0},
        {ID_HELP, EHelpCommand::Context, 0x20000 + 128},
    };
    for (const Case& c : cases) {
        ui.Clear();
        // Send returns true only when the main window handled the command.
        ASSERT_TRUE(MainCommands().Send(c.id)) << c.id;
        const auto help = ui.RecordsOf(EUiExchange::Help);
        ASSERT_EQ(help.size(), 1u) << c.id;
        EXPECT_EQ(help[0].helpCommand, c.command) << c.id;
        EXPECT_EQ(help[0].helpData, c.topic) << c.id;
    }
    // The tool bar's Tips is the same command.
    ui.Clear();
    for (QAction* action : Frame().ToolBar()->actions())
        if (action->text() == "Tips")
            action->trigger();
    ASSERT_EQ(ui.RecordsOf(EUiExchange::Help).size(), 1u);
    // Tips opens the same topic as Work with ..., whose id plus 0x10000 it carries.
    EXPECT_EQ(ui.RecordsOf(EUiExchange::Help)[0].helpData, 0x10000u + 32783);

    ui.Clear();
    // When the help call is made to fail, a message about the help pages must follow instead.
    ui.QueueHelpResult(false);
    MainCommands().Send(ID_HELP_FAQ);
    EXPECT_NE(ui.LastMessage().find("help pages"), std::string::npos) << ui.Transcript();

    ui.Clear();
    // Ordering opens its address through ShellOpen and records no help exchange.
    ASSERT_TRUE(MainCommands().Send(ID_HELP_ORDERING));
    ASSERT_EQ(ui.RecordsOf(EUiExchange::ShellOpen).size(), 1u);
    EXPECT_EQ(ui.RecordsOf(EUiExchange::ShellOpen)[0].text, "https://www.norvane.example/glintra/order.html");
}

TEST_F(GuidePage, ContextHelpTopicsOfTheControls)
{
    // A button's topic is its id plus 0x10000. The label carries the same 0x20000 + 128 as
    // ID_HELP, and the tool bar's Tips widget carries the topic of its command.
    EXPECT_EQ(ContextHelpTopic(View().Button(IDC_CONFIGURE)), 0x10000u + IDC_CONFIGURE);
    EXPECT_EQ(ContextHelpTopic(View().Label(1047)), 0x20000u + 128);
    QWidget* tips = nullptr;
    for (QAction* action : Frame().ToolBar()->actions())
        if (action->text() == "Tips")
            tips = Frame().ToolBar()->widgetForAction(action);
    EXPECT_EQ(ContextHelpTopic(tips), 0x10000u + ID_HELP_WORK_WITH_PALLIMA);
}

TEST_F(GuidePage, ShiftF1ThenAClickOpensTheTopicOfWhatWasClicked)
{
    CBitmapButton* configure = View().Button(IDC_CONFIGURE);
    struct Case {
        const char* what;
        bool escape;
        std::vector<DWORD> topics;
    };
    // A click in help mode opens the button's topic. Escape ends help mode first, so the click
    // then works as a normal press.
    for (const Case& c : {Case{"a click", false, {0x10000 + IDC_CONFIGURE}}, Case{"Escape", true, {}}}) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        CFakePagelet& pagelet = UseFakePagelet();
        pagelet.configCalls = 0;
        // The menu item puts the window into help mode before the mouse events below.
        Frame().MenuAction(ID_CONTEXT_HELP)->trigger();
        const QPointF inside(10, 10);
        if (c.escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(configure, &key);
        }
        // Press and release are sent straight to the button with matching local and global
        // positions; processEvents then runs anything they queued.
        QMouseEvent press(QEvent::MouseButtonPress, inside, configure->mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(configure, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, configure->mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(configure, &release);
        QApplication::processEvents();
        std::vector<DWORD> topics;
        for (const auto& record : ui.RecordsOf(EUiExchange::Help))
            topics.push_back(record.helpData);
        EXPECT_EQ(topics, c.topics);
        // In help mode the click chooses the topic and does nothing else;
        // after Escape the button works again.
        EXPECT_EQ(pagelet.configCalls, c.escape ? 1 : 0);
    }
}

TEST_F(GuidePage, NewPageFromTheProgramPutsTheSupportFilesBesideThePage)
{
    // A shipped template with a picture, opened as a widget.
    const std::string widget = work / "Evening.pgt";
    // A shipped template and its picture are copied into the work folder, and the program is
    // started with that widget as its argument.
    ASSERT_TRUE(CopyFileReplacing(GLINTRA_APP_DIR "/EveningLink_PageletServer.Glintra.pgt", widget));
    ASSERT_TRUE(CopyFileReplacing(GLINTRA_APP_DIR "/eveningsky.jpg", work / "eveningsky.jpg"));
    ASSERT_TRUE(Start({widget}));
    ui.Clear();
    CTempDir site;
    const std::string page = site / "index.htm";
    // The picker answers with index.htm in a fresh folder, and New Page writes the page there.
    ui.QueueSaveFile(page);
    View().Button(IDC_NEW_PAGE)->click();
    EXPECT_EQ(ui.LastMessage(), "You have saved Glintra into " + page + " successfully!") << ui.Transcript();

    std::string html;
    ASSERT_TRUE(ReadWholeFile(page, html));
    CPagelet& pagelet = *Document().m_pPagelet;
    // The template brings at least two support files, among them the applet class and the picture.
    ASSERT_GE(pagelet.GetResourceNumber(), 2);
    for (short i = 0; i < pagelet.GetResourceNumber(); ++i) {
        // Each support file lies where the page looks for it.
        const std::string reference = pagelet.GetResourceWebPath(i) + pagelet.GetResourceName(i);
        EXPECT_TRUE(FileExists(site / reference)) << reference;
        EXPECT_NE(html.find(reference), std::string::npos) << reference;
    }
    EXPECT_NE(html.find("code=\"glntfx.class\""), std::string::npos);
    EXPECT_NE(html.find("eveningsky.jpg"), std::string::npos);
    // Only the page and its support files are written; index.respgt must not appear beside them.
    EXPECT_FALSE(FileExists(site / "index.respgt"));
}

TEST_F(GuidePage, ManageTemplatesFromTheOptionMenu)
{
    // The template dialog is refused as it opens; the test only checks that one dialog, recorded
    // as "155", appeared.
    ui.QueueDialogReject();
    Frame().MenuAction(ID_OPTION_TEMPLATE)->trigger();
    EXPECT_EQ(ui.RecordsOf(EUiExchange::Dialog).size(), 1u) << ui.Transcript();
    EXPECT_EQ(ui.RecordsOf(EUiExchange::Dialog)[0].name, "155");
}

} // namespace
