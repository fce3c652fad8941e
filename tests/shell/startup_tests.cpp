// The application object: start-up with and without a widget, the command
// line, the saved placement of the main window, the recent files, the
// settings switch and the clean-up at exit.
#include "shellfixture.h"

#include "common/bitmapbutton.h"
#include "host/shell/commandline.h"
#include "host/shell/frameplacement.h"
#include "host/shell/recentfilelist.h"
#include "platform/registry/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QDialog>
#include <QScreen>
#include <QPointer>

namespace {

using Startup = ShellFixture;

TEST_F(Startup, WithoutAFileShowsTheDefaultWidget)
{
    // On failure the transcript of the scripted services shows which dialogs and messages came up.
    ASSERT_TRUE(Start()) << ui.Transcript();
    // With no file, the untitled document is named after the pagelet's ProgID.
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Untitled_PageletServer.Glintra - Pallima Glintra");
    EXPECT_EQ(Document().m_pPagelet->GetTitle(), "Normal");
    EXPECT_FALSE(Document().IsModified());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Frame().centralWidget(), &View());
    // A start without a file must show no dialog and no message, which is why nothing was queued
    // for it.
    EXPECT_TRUE(ui.Records().empty()) << "no dialog, no message: " << ui.Transcript();
    // Start-up moves the working directory into the widget folder the fixture made; TearDown puts
    // the old one back.
    EXPECT_EQ(std::filesystem::current_path().string(), appFolder.Path() + "/My Widget");
    // Stop closes the frame as a user would and returns ExitInstance's code, 0 for a clean run.
    EXPECT_EQ(Stop(), 0);
}

TEST_F(Startup, WithAWidgetFileOpensItWithoutTheNewDialog)
{
    // The file is written by a pagelet of its own, so the host opens a file it did not make.
    const std::string widget = SavedWidget("Sunrise", "Sunrise");
    // Opening ends in Configure: the pagelet's wizard, cancelled here.
    std::string wizardTitle;
    // The queued handler answers the next dialog: it keeps the title and rejects the dialog.
    ui.QueueDialog([&](QDialog& d) {
        wizardTitle = d.windowTitle().toStdString();
        d.reject();
    });
    ASSERT_TRUE(Start({widget})) << ui.Transcript();
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Sunrise.pgt - Pallima Glintra");
    EXPECT_EQ(Document().GetPathName(), widget);
    EXPECT_EQ(Document().m_pPagelet->GetTitle(), "Sunrise");
    // The wizard came up from the opening and was cancelled.
    EXPECT_EQ(wizardTitle, "Pallima Glintra 1.5 Wizard");
    EXPECT_TRUE(ui.Messages().empty()) << ui.Transcript();
    EXPECT_FALSE(Document().IsModified()) << "a cancelled wizard changes nothing";
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

TEST_F(Startup, EndsWhenTheWidgetCannotBeOpenedOrThePageletMade)
{
    // A file that is missing makes the start fail after exactly one message, and that message
    // names the file.
    EXPECT_FALSE(Start({work / "missing.pgt"}));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.LastMessage().find("missing.pgt"), std::string::npos) << ui.LastMessage();
    // The view was made before the open failed; it goes with the frame.
    const QPointer<QWidget> view = app->View();
    // A QPointer turns null when its widget is deleted, so it shows whether Stop removed the view.
    ASSERT_FALSE(view.isNull());
    // A failed start still needs Stop, and the exit code is then 1.
    EXPECT_EQ(Stop(), 1);
    EXPECT_TRUE(view.isNull()) << "the view outlived the program";

    ui.Clear();
    // With the server unregistered the default pagelet cannot be made, so a start without a file
    // fails with that one message.
    ASSERT_EQ(server.CallEntry("DllUnregisterServer"), 0);
    EXPECT_FALSE(Start());
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Create the dispatch of the PageletServer.Glintra Error!"}));
    EXPECT_EQ(Stop(), 1);
}

// With no widget folder the start still succeeds and keeps the working directory it found.
TEST_F(Startup, AMissingWidgetFolderChangesNothing)
{
    RemoveFolderTree(appFolder.Path() + "/My Widget");
    const std::string before = std::filesystem::current_path().string();
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::filesystem::current_path().string(), before);
}

TEST(CommandLine, Cases)
{
    // The arguments, the command they must give and the file name, which is empty for every
    // command except an open.
    struct Case {
        std::vector<std::string> arguments;
        CCommandLineInfo::EShellCommand command;
        std::string file;
    };
    // Unregister and UnregServer are recognised after either / or -, in any letter case and
    // anywhere on the line, and they override a file. Other switches are skipped, a longer word is
    // taken as a file name, only the first file counts, and an empty argument counts as none.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"banner.pgt"}, CCommandLineInfo::FileOpen, "banner.pgt"},
        {{"/home/ann/My Widget/banner.pgt"}, CCommandLineInfo::FileOpen, "/home/ann/My Widget/banner.pgt"},
        {{"/Unregister"}, CCommandLineInfo::AppUnregister, ""},
        {{"-UNREGISTER"}, CCommandLineInfo::AppUnregister, ""},
        {{"/unregserver"}, CCommandLineInfo::AppUnregister, ""},
        {{"-UnRegServer", "banner.pgt"}, CCommandLineInfo::AppUnregister, ""},
        {{"banner.pgt", "/Unregister"}, CCommandLineInfo::AppUnregister, ""},
        {{"-verbose", "banner.pgt"}, CCommandLineInfo::FileOpen, "banner.pgt"},
        {{"/Unregisterx"}, CCommandLineInfo::FileOpen, "/Unregisterx"},
        {{"first.pgt", "second.pgt"}, CCommandLineInfo::FileOpen, "first.pgt"},
        {{""}, CCommandLineInfo::FileNew, ""},
    };
    for (const Case& c : cases) {
        const CCommandLineInfo info = ParseCommandLine(c.arguments);
        // Failure messages name the case by its first argument, or by "(none)".
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(info.m_nShellCommand, c.command) << shown;
        EXPECT_EQ(info.m_strFileName, c.file) << shown;
    }
}

TEST_F(Startup, UnregisterRemovesTheSettingsAndEnds)
{
    // The settings written here must be removed by the unregister run.
    CProfile profile("Norvane", "Pallima Glintra");
    ASSERT_TRUE(profile.WriteProfileString("Recent File List", "File1", "/x.pgt"));
    ASSERT_TRUE(profile.WriteProfileInt("Frame", "Status", 1));
    // An unregister run shows its one message and then ends, so InitInstance returns false.
    EXPECT_FALSE(Start({"-UnregServer"}));
    EXPECT_EQ(ui.Messages(),
              (std::vector<std::string>{
                  "System registry entries have been removed and the INI file (if any) was deleted."}));
    // Even though the start returned false, the exit code is 0.
    EXPECT_EQ(Stop(), 0);
    // The application key must be gone after Stop, so the exit did not write settings back; the
    // parent key stays.
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvane\\Pallima Glintra", &key), ERROR_SUCCESS)
        << "nothing was written back after the key went";
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvane", &key), ERROR_SUCCESS);
    // Only the parent key was opened; the first open failed and left nothing to close.
    RegCloseKey(key);
}

TEST(FramePlacement, ReadFromTheSettings)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> entries;
        QRect screen;
        QRect workArea;
        std::optional<QRect> expected;
        int showCommand;
    };
    // The same 1024x768 screen with two work areas: the whole screen, or one that starts 60 pixels
    // in.
    const QRect narrow(0, 0, 1024, 768);
    const QRect taskbarLeft(60, 0, 964, 768);
    // Placement is given only when all five entries are present. Stored coordinates are relative
    // to the work area, so Left 30 with a 60-pixel offset gives 90. A window far off screen is
    // pulled back until kIconSize pixels of it show: x = 1024 - kIconSize at the right, y = 768 -
    // kIconSize below, and x = kIconSize - 450 on the left. Its size stays 450x400, from Right -
    // Left and Bottom - Top, and Status 2 is kept as the show command.
    const Case cases[] = {
        {"first run", {}, narrow, narrow, std::nullopt, 1},
        {"one entry missing", {{"Status", 1}, {"Top", 10}, {"Left", 10}, {"Bottom", 400}}, narrow, narrow,
         std::nullopt, 1},
        {"as stored", {{"Status", 1}, {"Top", 20}, {"Left", 30}, {"Bottom", 420}, {"Right", 480}}, narrow, narrow,
         QRect(30, 20, 450, 400), 1},
        {"relative to the work area",
         {{"Status", 1}, {"Top", 20}, {"Left", 30}, {"Bottom", 420}, {"Right", 480}}, narrow, taskbarLeft,
         QRect(90, 20, 450, 400), 1},
        {"Left 5000 on a narrow screen",
         {{"Status", 1}, {"Top", 20}, {"Left", 5000}, {"Bottom", 420}, {"Right", 5450}}, narrow, narrow,
         QRect(1024 - kIconSize, 20, 450, 400), 1},
        {"far below", {{"Status", 1}, {"Top", 3000}, {"Left", 0}, {"Bottom", 3400}, {"Right", 450}}, narrow, narrow,
         QRect(0, 768 - kIconSize, 450, 400), 1},
        {"far to the left", {{"Status", 1}, {"Top", 0}, {"Left", -3000}, {"Bottom", 400}, {"Right", -2550}}, narrow,
         narrow, QRect(kIconSize - 450, 0, 450, 400), 1},
        {"closed minimised", {{"Status", 2}, {"Top", 0}, {"Left", 0}, {"Bottom", 400}, {"Right", 450}}, narrow, narrow,
         QRect(0, 0, 450, 400), 2},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty registry, so no entry carries over.
        CTempRegistry registry;
        CProfile profile("Norvane", "Pallima Glintra");
        for (const auto& [entry, value] : c.entries)
            profile.WriteProfileInt("Frame", entry, value);
        const std::optional<CFramePlacement> placement = ReadFramePlacement(profile, c.screen, c.workArea);
        // Presence is checked first because the rectangle can only be compared when both sides
        // have one.
        ASSERT_EQ(placement.has_value(), c.expected.has_value()) << c.what;
        if (!placement)
            continue;
        EXPECT_EQ(placement->normal, *c.expected) << c.what;
        EXPECT_EQ(placement->showCommand, c.showCommand) << c.what;
    }
}

TEST_F(Startup, PlacementIsWrittenOnCloseAndUsedNextTime)
{
    CProfile profile("Norvane", "Pallima Glintra");
    ASSERT_TRUE(Start());
    // The default -1 means that no entry exists: a first run writes nothing until it exits.
    EXPECT_EQ(profile.GetProfileInt("Frame", "Status", -1), -1) << "first run";
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The geometry is set relative to the work area, and Left and Top are stored as 40 and 50
    // because they are written relative to it.
    Frame().setGeometry(work.left() + 40, work.top() + 50, 520, 480);
    ASSERT_EQ(Stop(), 0);
    for (const char* entry : {"Status", "Top", "Left", "Bottom", "Right"})
        EXPECT_NE(profile.GetProfileInt("Frame", entry, -1), -1) << entry;
    EXPECT_EQ(profile.GetProfileInt("Frame", "Status", -1), SW_SHOWNORMAL);
    EXPECT_EQ(profile.GetProfileInt("Frame", "Left", -1), 40);
    EXPECT_EQ(profile.GetProfileInt("Frame", "Top", -1), 50);

    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().geometry().topLeft(), QPoint(work.left() + 40, work.top() + 50));
    // The frame shrinks to the page but never grows.
    EXPECT_LE(Frame().width(), 520);
    // processEvents lets the minimising take effect before Stop records the state.
    Frame().showMinimized();
    QApplication::processEvents();
    ASSERT_EQ(Stop(), 0);
    EXPECT_EQ(profile.GetProfileInt("Frame", "Status", -1), SW_SHOWMINIMIZED);

    ASSERT_TRUE(Start());
    // The next start restores the window minimised from the stored state.
    EXPECT_EQ(Frame().ShowCommand(), SW_SHOWMINIMIZED);
    EXPECT_TRUE(Frame().isMinimized());
}

TEST_F(Startup, CancelledSaveQuestionKeepsTheWindowButThePlacementIsWritten)
{
    CProfile profile("Norvane", "Pallima Glintra");
    ASSERT_TRUE(Start());
    Document().SetModifiedFlag(true);
    // Cancel answers the save question, so close() is refused and the window stays.
    ui.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(ui.LastMessage(), "Save changes to Untitled_PageletServer.Glintra?");
    // The placement was already written when the question came, even though the close was then
    // cancelled.
    EXPECT_EQ(profile.GetProfileInt("Frame", "Status", -1), SW_SHOWNORMAL);
    // Clearing the flag lets TearDown's Stop close without asking again, since no further answer
    // is queued.
    Document().SetModifiedFlag(false);
}

TEST(RecentFileList, KeepsFourMostRecentFirst)
{
    CTempRegistry registry;
    CProfile profile("Norvane", "Pallima Glintra");
    CRecentFileList list("Recent File List", "File%d", 4);
    // Six additions of five paths to a list of four: the oldest, a.pgt, drops out, and adding
    // c.pgt again moves it to the front instead of listing it twice.
    for (const char* path : {"/w/a.pgt", "/w/b.pgt", "/w/c.pgt", "/w/d.pgt", "/w/e.pgt", "/w/c.pgt"})
        list.Add(path);
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/w/c.pgt", "/w/e.pgt", "/w/d.pgt", "/w/b.pgt"}));
    // Entries are numbered from 1 with an accelerator; a file inside the given folder shows by its
    // name alone, any other by its full path.
    EXPECT_EQ(list.MenuText(0, "/w"), "&1 c.pgt");
    EXPECT_EQ(list.MenuText(1, "/elsewhere"), "&2 /w/e.pgt");
    list.WriteList(profile);
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), "/w/c.pgt");
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File4"), "/w/b.pgt");

    // Two removals at 0 take c and e; the write must then delete File3 and File4 rather than leave
    // them stale.
    list.Remove(0);
    list.Remove(0);
    list.WriteList(profile);
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File3", "gone"), "gone");
    CRecentFileList again("Recent File List", "File%d", 4);
    again.ReadList(profile);
    EXPECT_EQ(again.Files(), (std::vector<std::string>{"/w/d.pgt", "/w/b.pgt"}));

    CRecentFileList ampersand("Recent File List", "File%d", 4);
    ampersand.Add("/w/Salt & Pepper.pgt");
    // The & in the name is doubled so the menu shows it instead of treating it as an accelerator;
    // a folder given with a trailing slash still matches.
    EXPECT_EQ(ampersand.MenuText(0, "/w/"), "&1 Salt && Pepper.pgt");
}

// The end of every run writes the recent files and the window's place.
// What the registry holds already is left alone: a change locks, reads and
// replaces the registry file, and while another program holds its lock an
// exit would wait for it and then fail.
TEST(ExitSettings, WhatIsStoredAlreadyNeedsNoLock)
{
    CTempRegistry registry;
    CProfile profile("Norvane", "Pallima Glintra");
    CRecentFileList list("Recent File List", "File%d", 4);
    list.Add("/w/b.pgt");
    list.Add("/w/a.pgt");
    CFramePlacement placement;
    placement.showCommand = SW_SHOWNORMAL;
    placement.normal = QRect(30, 40, 400, 300);
    const QRect workArea(0, 20, 1024, 748);
    // A hand-made entry of another kind where the list has no file goes.
    ASSERT_TRUE(profile.WriteProfileInt("Recent File List", "File3", 7));
    list.WriteList(profile);
    WriteFramePlacement(profile, placement, workArea);
    EXPECT_FALSE(profile.HasProfileEntry("Recent File List", "File3"));

    {
        // The lock wait is 50 ms inside this block only.
        CScopedEnv wait("GLINTRA_REGISTRY_LOCK_WAIT_MS", "50");
        // An exclusive flock on the registry's lock file, held here as another program would hold
        // it.
        const int held = ::open((RegistryFilePath(HKEY_CURRENT_USER) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        // The last error is cleared so only the writes below count.
        RegClearLastWriteError();
        list.WriteList(profile);
        WriteFramePlacement(profile, placement, workArea);
        // Writing the same list and placement again changes nothing, so it needs no lock and ends
        // without error even though the lock is held.
        EXPECT_EQ(RegLastWriteError().code, ERROR_SUCCESS) << RegLastWriteError().reason;
        ::close(held);
    }

    // With the lock released, each real change must reach the registry.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool()> stored;
    } changes[] = {
        {"a file more",
         [&] {
             // The list held a then b; adding c gives c, a, b, so b moves to File3.
             list.Add("/w/c.pgt");
             list.WriteList(profile);
         },
         [&] { return profile.GetProfileString("Recent File List", "File3") == "/w/b.pgt"; }},
        {"a file less",
         [&] {
             // Removing index 2 drops b, so File3 must disappear.
             list.Remove(2);
             list.WriteList(profile);
         },
         [&] { return !profile.HasProfileEntry("Recent File List", "File3"); }},
        {"the window moved",
         [&] {
             placement.normal.moveLeft(90);
             // The work area starts at x 0, so the stored Left is 90 as given.
             WriteFramePlacement(profile, placement, workArea);
         },
         [&] { return profile.GetProfileInt("Frame", "Left", -1) == 90; }},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_TRUE(c.stored()) << c.what;
    }
}

TEST_F(Startup, RecentFilesFromOpenAndSaveAcrossRuns)
{
    const std::string first = SavedWidget("First", "First");
    const std::string second = SavedWidget("Second", "Second");
    ASSERT_TRUE(Start({first}));
    ui.QueueOpenFile(second);
    // Send runs a menu command; the queued path answers the Open dialog.
    ASSERT_TRUE(MainCommands().Send(ID_FILE_OPEN));
    const std::string saved = work / "Third.pgt";
    ui.QueueSaveFile(saved);
    ASSERT_TRUE(MainCommands().Send(ID_FILE_SAVE_AS));
    // Most recent first: the saved copy, then the opened file, then the file the program started
    // with.
    EXPECT_EQ(app->RecentFiles().Files(), (std::vector<std::string>{saved, second, first}));
    ASSERT_EQ(Stop(), 0);

    CProfile profile("Norvane", "Pallima Glintra");
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), saved);
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File3"), first);

    ASSERT_TRUE(Start());
    EXPECT_EQ(app->RecentFiles().Files().size(), 3u);
    // The File menu lists them; choosing one opens it.
    QMenu* file = Frame().menuBar()->findChild<QMenu*>();
    ASSERT_NE(file, nullptr);
    // aboutToShow is emitted by hand because the recent entries are filled in when the menu is
    // about to show.
    emit file->aboutToShow();
    std::vector<std::string> shown;
    for (QAction* action : file->actions())
        if (action->isVisible() && action->text().startsWith('&') && action->text().at(1).isDigit())
            shown.push_back(action->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"&1 " + saved, "&2 " + second, "&3 " + first}));
    ui.Clear();
    // ID_FILE_MRU_FILE1 + 1 is the second entry; opening it moves it to the front.
    ASSERT_TRUE(MainCommands().Send(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(Document().GetPathName(), second);
    EXPECT_EQ(app->RecentFiles().Files().front(), second);

    // An entry whose file has gone leaves the list when chosen.
    DeleteFileAt(first);
    ui.Clear();
    // The third entry is the deleted file: one message, it leaves the list, and the open document
    // stays as it was.
    ASSERT_TRUE(MainCommands().Send(ID_FILE_MRU_FILE1 + 2));
    EXPECT_EQ(ui.Messages().size(), 1u) << ui.Transcript();
    EXPECT_EQ(app->RecentFiles().Files(), (std::vector<std::string>{second, saved}));
    EXPECT_EQ(Document().GetPathName(), second);
}

TEST_F(Startup, ExitEmptiesTheTemporaryFolder)
{
    struct Case {
        const char* what;
        bool withSubfolder;
    };
    // Exit empties the tmp folder: with only files inside, the folder itself goes too; with a
    // subfolder inside, the files go but the folder stays.
    for (const Case c : {Case{"files only", false}, Case{"with a subfolder", true}}) {
        const std::string tmp = appFolder.Path() + "/tmp";
        CreateFolder(tmp);
        ASSERT_TRUE(WriteFileAtomically(tmp + "/preview.htm", "x"));
        ASSERT_TRUE(WriteFileAtomically(tmp + "/banner.gif", "x"));
        if (c.withSubfolder)
            CreateFolderPath(tmp + "/nested/deeper");
        ASSERT_TRUE(Start()) << c.what;
        EXPECT_EQ(Stop(), 0);
        EXPECT_FALSE(FileExists(tmp + "/preview.htm")) << c.what;
        EXPECT_FALSE(FileExists(tmp + "/banner.gif")) << c.what;
        EXPECT_EQ(std::filesystem::exists(tmp), c.withSubfolder) << c.what;
        // Removed so the next case starts with no tmp folder.
        RemoveFolderTree(tmp);
    }
}

} // namespace

namespace {

// "Play in Today's Browsers": on for a new user, a check item that the
// menu turns off and on, kept in the user's settings, and what Copy Code
// gives follows it at once.
TEST_F(Startup, ThePlayerSettingIsACheckItemKeptInTheSettings)
{
    ASSERT_TRUE(Start());
    QAction* item = Frame().MenuAction(ID_OPTION_PLAYER);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked()) << "on until the user turns it off";
    EXPECT_EQ(item->statusTip().toStdString(), "Let the pages you publish play the banners in browsers without Java");
    // Rejects the dialog that Copy Code opens, clicks the button and returns the text the scripted
    // services took from the clipboard.
    const auto copied = [&] {
        ui.QueueDialogReject();
        View().Button(IDC_COPY_CODE)->click();
        return ui.ClipboardText();
    };
    // With the setting on, the copied code carries the player's script tag.
    EXPECT_NE(copied().find("<script src=\"glntfx.js\" defer></script>"), std::string::npos);

    // trigger flips a checkable action, here from on to off.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(copied().find("glntfx.js"), std::string::npos);
    EXPECT_EQ(Stop(), 0);

    ASSERT_TRUE(Start());
    // The off state survived a restart, so it is stored in the user's settings.
    EXPECT_FALSE(Frame().MenuAction(ID_OPTION_PLAYER)->isChecked()) << "kept for the next start";
    Frame().MenuAction(ID_OPTION_PLAYER)->trigger();
    EXPECT_TRUE(Frame().MenuAction(ID_OPTION_PLAYER)->isChecked());
    // Turning it back on must record no problem in the scripted services.
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

} // namespace
