/*
 * Builds and runs the main window of the widget editor: the tool bar, menus and status line, the
 * frame's own command handlers, and the frame's placement on screen. Each menu item, tool button
 * and shortcut is a QAction kept in m_actions under its command id. Triggering an action sends the
 * id through MainCommands(), and UpdateCommands then re-reads the enabled and checked state of
 * every action from the same dispatcher. The document's change hook and the menus' aboutToShow
 * keep the title, command states and recent-file entries current. Context help installs an
 * application-wide filter that turns the next click into a help topic.
 */
#include "host/shell/mainframe.h"

#include "host/commandids.h"
#include "host/shell/aboutbox.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"
#include "host/document/managetemplatesdlg.h"
#include "host/document/pallimatooldoc.h"
#include "host/output/hostpictures.h"
#include "host/output/pallimatoolview.h"
#include "host/client/publishoptions.h"
#include "host/shell/webbrowserdlg.h"
#include "platform/registry/profile.h"
#include "platform/ui/uiservices.h"
#include "resources/host/hostresources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// Falls back to a 1024 by 768 rectangle when there is no primary screen.
QRect ScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The available area leaves out task bars and docks; without a primary screen it is the fallback
// screen rectangle.
QRect WorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : ScreenRect();
}

// Context help mode: the next click names the topic; Escape leaves it.
class CContextHelpFilter : public QObject {
public:
    // The what's-this cursor and the application-wide filter take effect as soon as the object
    // exists and last until Finish or destruction.
    explicit CContextHelpFilter(std::function<void(QWidget*)> chosen) : m_chosen(std::move(chosen))
    {
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        qApp->installEventFilter(this);
    }
    // Runs through the deleteLater call in Finish, so the cursor is restored once the event loop
    // deletes the filter.
    ~CContextHelpFilter() override
    {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }

protected:
    // The press picks the widget under the pointer, falling back to the object that received the
    // event, and is swallowed so that the clicked control does not act on it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QWidget* target = QApplication::widgetAt(mouse->globalPosition().toPoint());
            Finish(target ? target : qobject_cast<QWidget*>(watched));
            return true;
        }
        // The matching release and double click are swallowed as well, so no half of the click
        // reaches a control.
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)
            return true;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Finish(nullptr);
            return true;
        }
        return false;
    }

private:
    void Finish(QWidget* target)
    {
        // Moving the callback out means a second event arriving before deletion finds it empty and
        // cannot start help twice.
        auto chosen = std::move(m_chosen);
        deleteLater();
        // Unhooking here stops further events at once rather than when the deferred delete runs.
        qApp->removeEventFilter(this);
        if (chosen && target)
            chosen(target);
    }
    std::function<void(QWidget*)> m_chosen;
};

} // namespace

// Walks from the clicked widget up through its parents until one has a numeric object name in an
// accepted range. Tool buttons carry their command id as their object name, so a click on one that
// misses the ranges falls through to the tool bar and the frame.
DWORD ContextHelpTopic(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        bool number = false;
        const uint id = widget->objectName().toUInt(&number);
        // Accepts ids from IDC_NEW to IDC_MORE_INFO inclusive, and any id at or above 0x8000.
        if (number && ((id >= IDC_NEW && id <= IDC_MORE_INFO) || id >= 0x8000))
            return HID_BASE_COMMAND + id;
    }
    // No widget in the chain qualified, including a click that found no widget at all.
    return HID_BASE_RESOURCE + IDR_MAINFRAME;
}

// Registers the handlers the frame answers itself in m_commands. Which commands reach them depends
// on the order of targets in MainCommands().
CMainFrame::CMainFrame(CProfile& profile, CPallimaToolDoc& document) : m_profile(profile), m_document(document)
{
    setObjectName("mainframe");
    setWindowIcon(HostIcon());

    m_commands.On(ID_OPTION_TEMPLATE, [this] { OnManageTemplates(); });
    m_commands.On(ID_OPTION_WEB_BROWSER, [this] {
        CWebBrowserDlg dialog(m_profile, this);
        UiServices().RunModal(dialog);
    });
    // The player option flips the stored setting, and its update function reports that setting as
    // the checked state of the menu item.
    m_commands.On(
        ID_OPTION_PLAYER, [this] { WritePlayerSetting(m_profile, !ReadPlayerSetting(m_profile)); },
        [this](CCommandState& state) { state.checked = ReadPlayerSetting(m_profile); });
    m_commands.On(ID_HELP_TUTORIAL, [this] { OnHelpCommand(EHelpCommand::Context, HID_BASE_COMMAND + ID_HELP_TUTORIAL); });
    m_commands.On(ID_HELP_FAQ, [this] { OnHelpCommand(EHelpCommand::Context, HID_BASE_COMMAND + ID_HELP_FAQ); });
    m_commands.On(ID_HELP_WORK_WITH_PALLIMA,
                  [this] { OnHelpCommand(EHelpCommand::Context, HID_BASE_COMMAND + ID_HELP_WORK_WITH_PALLIMA); });
    m_commands.On(ID_HELP_SEARCH, [this] { OnHelpCommand(EHelpCommand::Keyword, 0); });
    m_commands.On(ID_HELP_FINDER, [this] { OnHelpCommand(EHelpCommand::Contents, 0); });
    m_commands.On(ID_HELP, [this] { OnHelpCommand(EHelpCommand::Context, HID_BASE_RESOURCE + IDR_MAINFRAME); });
    m_commands.On(ID_CONTEXT_HELP, [this] { EnterContextHelp(); });
    m_commands.On(ID_HELP_ORDERING, [this] { OnOrdering(); });
    m_commands.On(ID_APP_ABOUT, [this] {
        CAboutBox about(this);
        about.InitDialog();
        UiServices().RunModal(about);
    });
    m_commands.On(ID_APP_EXIT, [this] { close(); });
}

CMainFrame::~CMainFrame() = default;

// Returns false when no placement can be read, and then sets neither the show command nor the
// geometry.
bool CMainFrame::PreCreateWindow()
{
    // No maximise button: the guide page has one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The placement is read against both the full screen and the work area.
    m_placement = ReadFramePlacement(m_profile, ScreenRect(), WorkArea());
    if (!m_placement)
        return false;
    // Kept for ShowWindow, which runs only after the view has been set.
    m_nShowCommand = m_placement->showCommand;
    setGeometry(m_placement->normal);
    return true;
}

// The tool bar is built before the menu, so in m_actions each tool bar action for an id precedes
// that id's menu action.
void CMainFrame::OnCreate()
{
    BuildToolBar();
    statusBar()->setObjectName("statusline");
    statusBar()->setSizeGripEnabled(false);
    // The idle text is captured once and reused whenever the status line is cleared.
    const QString idle = ToQt(LoadHostString(IDS_IDLE_PROMPT));
    // Between prompts the line shows the idle text.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this, idle](const QString& text) {
        if (text.isEmpty())
            statusBar()->showMessage(idle);
    });
    statusBar()->showMessage(idle);
    BuildMenu();
    // The document calls this on every change so that the title, command states and view follow
    // it.
    m_document.m_onChanged = [this] {
        UpdateTitle();
        UpdateCommands();
        // Another widget, or the same one changed: read before it is drawn.
        if (m_pView)
            m_pView->WidgetChanged();
    };
    UpdateTitle();
    UpdateCommands();
}

// Creates one action for a command id. The id also becomes the action's object name, and the
// status tip is the command's prompt. Because m_actions holds several actions per id, a command on
// both the menu and the tool bar gets two actions.
QAction* CMainFrame::AddCommand(QMenu* menu, const char* text, UINT id)
{
    const QString full = QString::fromUtf8(text);
    auto* action = new QAction(full, this);
    // The object name holds the id as decimal text.
    action->setObjectName(QString::number(id));
    action->setStatusTip(ToQt(LoadCommandPrompt(id)));
    const qsizetype tab = full.indexOf('\t');
    if (tab >= 0) {
        // The menu shows the key as written after the tab.
        const QString key = full.mid(tab + 1);
        QList<QKeySequence> keys{QKeySequence(key)};
        // Qt treats Return and the keypad Enter as different keys, so Alt+Enter is bound to both.
        if (key == "Alt+Enter")
            keys = {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)};
        action->setShortcuts(keys);
        // Application-wide context lets shortcuts fire whatever widget has the focus, including
        // actions that were never placed in a menu.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    // After the command runs, the states are refreshed, since the command may have changed what is
    // enabled.
    connect(action, &QAction::triggered, this, [this, id] {
        MainCommands().Send(id);
        UpdateCommands();
    });
    if (menu)
        menu->addAction(action);
    // The entry stays in m_actions for the life of the frame, so UpdateCommands and MenuAction can
    // reach it.
    m_actions.emplace(id, action);
    return action;
}

void CMainFrame::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QString::number(IDR_MAINFRAME));

    QMenu* file = bar->addMenu("&File");
    AddCommand(file, "&New...\tCtrl+N", ID_FILE_NEW);
    AddCommand(file, "&Open...\tCtrl+O", ID_FILE_OPEN);
    AddCommand(file, "&Save\tCtrl+S", ID_FILE_SAVE);
    AddCommand(file, "Save &As...", ID_FILE_SAVE_AS);
    AddCommand(file, "Save as &Template...\tCtrl+T", ID_FILE_SAVE_AS_TEMPLATE);
    AddCommand(file, "&Export...", ID_FILE_EXPORT);
    file->addSeparator();
    AddCommand(file, "&Support Files...", ID_FILE_SUPPORT_FILES);
    file->addSeparator();
    // This disabled entry shares the first recent-file id and stands in the menu while the list is
    // empty.
    m_pRecentPlaceholder = AddCommand(file, "Recent File", ID_FILE_MRU_FILE1);
    m_pRecentPlaceholder->setEnabled(false);
    // Creates one hidden action for each id from ID_FILE_MRU_FILE1 through ID_FILE_MRU_FILE4;
    // UpdateRecentFiles shows and names them.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id) {
        QAction* recent = AddCommand(nullptr, "", id);
        file->addAction(recent);
        recent->setVisible(false);
        m_recentActions.push_back(recent);
    }
    file->addSeparator();
    AddCommand(file, "E&xit", ID_APP_EXIT);
    // The recent-file entries must be refreshed before the states, because UpdateCommands skips
    // recent actions that are still hidden.
    connect(file, &QMenu::aboutToShow, this, [this] {
        UpdateRecentFiles();
        UpdateCommands();
    });

    QMenu* edit = bar->addMenu("&Edit");
    AddCommand(edit, "&Configure ...\tAlt+Enter", ID_EDIT_CONFIGURE);
    AddCommand(edit, "Re&name ...", ID_EDIT_RENAME);

    QMenu* option = bar->addMenu("Option");
    AddCommand(option, "&Web Browser...", ID_OPTION_WEB_BROWSER);
    AddCommand(option, "&Template...", ID_OPTION_TEMPLATE);
    option->addSeparator();
    AddCommand(option, "&Play in Today's Browsers", ID_OPTION_PLAYER)->setCheckable(true);

    QMenu* help = bar->addMenu("&Help");
    AddCommand(help, "&Help Topics", ID_HELP_FINDER);
    AddCommand(help, "&Tutorial", ID_HELP_TUTORIAL);
    AddCommand(help, "&Work with Pallima", ID_HELP_WORK_WITH_PALLIMA);
    AddCommand(help, "&Search for Help on ...", ID_HELP_SEARCH);
    AddCommand(help, "&View Sample", ID_HELP_VIEW_SAMPLE);
    help->addSeparator();
    AddCommand(help, "&Frequently Asked Questions", ID_HELP_FAQ);
    AddCommand(help, "&Ordering Infomation", ID_HELP_ORDERING);
    help->addSeparator();
    AddCommand(help, "&About Pallima Glintra...", ID_APP_ABOUT);

    for (QMenu* menu : {edit, option, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);

    // Keys without a menu item: help and context help. The clipboard keys
    // belong to whichever control has the focus.
    QAction* f1 = AddCommand(nullptr, "Help\tF1", ID_HELP);
    QAction* shiftF1 = AddCommand(nullptr, "Context Help\tShift+F1", ID_CONTEXT_HELP);
    // Added to the frame itself: an action that belongs to no widget would never fire its
    // shortcut.
    addAction(f1);
    addAction(shiftF1);
}

void CMainFrame::BuildToolBar()
{
    m_pToolBar = new QToolBar("Standard", this);
    // Named after IDR_MAINFRAME, like the menu bar, so ContextHelpTopic treats both the same way.
    m_pToolBar->setObjectName(QString::number(IDR_MAINFRAME));
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_pToolBar->setMovable(true);
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    const QPixmap strip = HostPicture(IDB_TOOLBAR);
    struct CSlot {
        UINT id;
        int picture;
        const char* text;
    };
    // An entry with no text stands for a separator; picture is the index of a 32-pixel square in
    // the tool bar strip.
    const CSlot buttonSlots[] = {{ID_FILE_SAVE, 0, "Save"},
                           {ID_FILE_SAVE_AS_TEMPLATE, 1, "As Template"},
                           {0, -1, nullptr},
                           {ID_FILE_SUPPORT_FILES, 2, "Support Files"},
                           {0, -1, nullptr},
                           {ID_HELP_WORK_WITH_PALLIMA, 3, "Tips"}};
    std::vector<QToolButton*> buttons;
    for (const CSlot& slot : buttonSlots) {
        if (!slot.text) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* action = AddCommand(nullptr, slot.text, slot.id);
        action->setToolTip(ToQt(LoadCommandTip(slot.id)));
        if (!strip.isNull())
            action->setIcon(QIcon(strip.copy(slot.picture * 32, 0, 32, 32)));
        m_pToolBar->addAction(action);
        // The object name of the button is what ContextHelpTopic reads for a click on the tool
        // bar.
        if (auto* button = qobject_cast<QToolButton*>(m_pToolBar->widgetForAction(action))) {
            button->setObjectName(QString::number(slot.id));
            buttons.push_back(button);
        }
    }
    // Every button as wide as the widest text needs, 50 to 150 pixels.
    int width = 50;
    int height = 0;
    // Hints of 40, 72 and 60 pixels give a width of 72; a widest hint of 200 is cut to 150. The
    // height is the tallest hint.
    for (QToolButton* button : buttons) {
        width = std::max(width, button->sizeHint().width());
        height = std::max(height, button->sizeHint().height());
    }
    width = std::min(width, 150);
    for (QToolButton* button : buttons)
        button->setFixedSize(width, height);
}

// Installs the view as the central widget and initializes it before measuring, so the size hint
// reflects the filled form.
void CMainFrame::SetView(CPallimaToolView* view)
{
    m_pView = view;
    setCentralWidget(view);
    view->OnInitialUpdate();
    // Fit the frame to the form, never making it larger.
    const QSize fit = sizeHint().expandedTo(minimumSizeHint());
    const QSize now = size();
    if (m_placement)
        resize(std::min(now.width(), fit.width()), std::min(now.height(), fit.height()));
    else
        resize(fit);
    UpdateCommands();
}

// Only a minimized start is honoured; every other show command opens a normal window, as the frame
// has no maximize button.
void CMainFrame::ShowWindow()
{
    if (m_nShowCommand == SW_SHOWMINIMIZED)
        showMinimized();
    else
        show();
}

// Commands can have a tool bar action as well as a menu action. The menu's action is preferred,
// otherwise the first registered one is returned, and nullptr when the id is unknown.
QAction* CMainFrame::MenuAction(UINT id) const
{
    // The menu's item rather than the tool bar's button of the command.
    QAction* first = nullptr;
    const auto [begin, end] = m_actions.equal_range(id);
    for (auto it = begin; it != end; ++it) {
        if (!first)
            first = it->second;
        for (QObject* user : it->second->associatedObjects())
            if (qobject_cast<QMenu*>(user))
                return it->second;
    }
    return first;
}

QString CMainFrame::StatusText() const
{
    return statusBar()->currentMessage();
}

// Every action is set from the dispatcher's answer, except the placeholder and the recent entries
// that are hidden.
void CMainFrame::UpdateCommands()
{
    for (const auto& [id, action] : m_actions) {
        if (action == m_pRecentPlaceholder)
            continue;  // greyed while it stands for an empty list
        // Hidden recent entries stand for no file and keep their state until they are shown again.
        if (!action->isVisible() && id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4)
            continue;
        // A command nobody handles is greyed, as a menu item without a
        // handler is.
        const CCommandState state = MainCommands().Update(id);
        // A handler's own enabled flag is honoured only if some target handles the id at all.
        action->setEnabled(MainCommands().IsHandled(id) && state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

// With two texts, the first two recent actions are shown and named, and the other two are hidden
// along with the placeholder. With no provider or no files, only the disabled placeholder shows.
void CMainFrame::UpdateRecentFiles()
{
    const std::vector<std::string> texts = m_recentMenuTexts ? m_recentMenuTexts() : std::vector<std::string>();
    for (size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        action->setVisible(i < texts.size());
        if (i < texts.size())
            action->setText(ToQt(texts[i]));
    }
    // The placeholder is disabled again each time, as UpdateCommands leaves it untouched.
    m_pRecentPlaceholder->setVisible(texts.empty());
    m_pRecentPlaceholder->setEnabled(false);
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(ToQt(m_document.GetTitle() + " - " + LoadHostString(IDS_APP_TITLE)));
}

// Records the frame's geometry and whether it is minimized, for the profile.
CFramePlacement CMainFrame::CurrentPlacement() const
{
    CFramePlacement placement;
    placement.showCommand = isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    // normalGeometry is the restored rectangle of a minimized window; when it is not valid, the
    // current geometry is used.
    placement.normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    return placement;
}

// Runs for both the Exit command and the window's close button.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The placement is written first: it stays written when the user then
    // cancels the save question.
    WriteFramePlacement(m_profile, CurrentPlacement(), WorkArea());
    // SaveModified returning false means the user cancelled, so the window stays open.
    if (!m_document.SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
    // Tells the owner that the frame is really closing, after the document question has been
    // answered.
    if (m_onClosed)
        m_onClosed();
}

// Any help request that the help service cannot serve ends in one warning about where the help
// pages belong.
void CMainFrame::OnHelpCommand(EHelpCommand command, DWORD data)
{
    if (!UiServices().ShowHelp(command, data))
        AfxMessageBox("The help pages of Pallima Glintra could not be found. They belong in the folder \"help\" "
                      "beside the program.",
                      MB_OK | MB_ICONEXCLAMATION);
}

// Enters context help mode; a second Shift+F1 while it is active does nothing.
void CMainFrame::EnterContextHelp()
{
    // m_bContextHelp guards against stacking several filters.
    if (m_bContextHelp)
        return;
    m_bContextHelp = true;
    auto* filter = new CContextHelpFilter([this](QWidget* target) {
        m_bContextHelp = false;
        OnHelpCommand(EHelpCommand::Context, ContextHelpTopic(target));
    });
    // Escape ends the mode without calling the callback, so the flag is also cleared when the
    // filter is destroyed.
    connect(filter, &QObject::destroyed, this, [this] { m_bContextHelp = false; });
}

// The template dialog is shown only when its InitDialog succeeds.
void CMainFrame::OnManageTemplates()
{
    CManageTemplatesDlg dialog(this);
    // A failed InitDialog returns without any further message from this method.
    if (dialog.InitDialog())
        UiServices().RunModal(dialog);
}

// Opens the ordering page named in the resources through the shell; a failed open is reported with
// that page in the text.
void CMainFrame::OnOrdering()
{
    const std::string page = LoadHostString(IDS_ORDERING_PAGE);
    if (!UiServices().ShellOpen(page))
        AfxMessageBox("The ordering page " + page + " could not be opened.", MB_OK | MB_ICONEXCLAMATION);
}
