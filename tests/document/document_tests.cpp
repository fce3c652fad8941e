// The widget document: new, open and save, their messages and the modified
// flag, and the document's own commands.
#include "documentfixture.h"

#include "host/document/newwidgetdlg.h"
#include "host/client/widgetname.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Each test starts from the widget NewDocument makes at startup. It works on the fixture's own
// server folder with the scripted UI installed.
class WidgetDocument : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_TRUE(docTemplate.NewDocument()) << "the startup widget";
    }
    // A widget file of this pagelet, saved by a document of its own.
    std::string SavedWidget(const std::string& name, int width)
    {
        // The template is written into the server folder, copied into the work folder as a widget
        // file, and then deleted. The server folder keeps only what it had, and the widget exists
        // only as a file to open.
        const std::string path = AddTemplate("Saved" + name, name, "saved", width);
        const std::string widget = work / (name + ".pgt");
        EXPECT_TRUE(CopyFileReplacing(path, widget));
        DeleteFileAt(path);
        return widget;
    }

    CPallimaToolDoc document;
    // Declared after document because it takes the document by reference, and members are built in
    // declaration order.
    CDocTemplate docTemplate{LoadHostString(IDR_WIDGETTYPE), document};
};

TEST_F(WidgetDocument, StartsWithTheDefaultWidgetWithoutADialog)
{
    // The startup widget has no file, so its title is the untitled name. No dialog or message was
    // shown and Configure was not sent.
    EXPECT_EQ(document.GetTitle(), "Untitled_PageletServer.Glintra");
    ASSERT_TRUE(document.m_pPagelet);
    EXPECT_EQ(document.m_pPagelet->GetTitle(), "Normal");
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.m_bFirstNew);
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(configure.sent, 0);
}

TEST_F(WidgetDocument, FileNewShowsTheDialogAndConfiguresOnOk)
{
    AddTemplate("Wide", "Wide", "a wide one", 468);
    // The queued lambda runs when the New dialog opens: it fills in the name and description and
    // presses OK.
    ui.QueueDialog([](QDialog& d) {
        CScriptedUiServices::Control<QLineEdit>(d, CNewWidgetDlg::IDC_NAME)->setText("MyBanner2");
        CScriptedUiServices::Control<QLineEdit>(d, CNewWidgetDlg::IDC_DESCRIPTION)->setText("mine");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    ASSERT_TRUE(docTemplate.OnFileNew());
    // Dialogs() lists the titles of the dialogs shown; exactly one was shown.
    EXPECT_EQ(ui.Dialogs(), (std::vector<std::string>{"New "}));
    EXPECT_EQ(document.m_pPagelet->GetTitle(), "MyBanner2");
    EXPECT_EQ(document.m_pPagelet->GetDescription(), "mine");
    // 468 is the width the template added above was written with.
    EXPECT_EQ(Width(*document.m_pPagelet), "468");
    EXPECT_EQ(configure.sent, 1);
    EXPECT_TRUE(document.IsModified());
    // Nothing was saved, so the modified document keeps its untitled name.
    EXPECT_EQ(document.GetTitle(), "Untitled_PageletServer.Glintra");
}

TEST_F(WidgetDocument, CancelInTheNewDialogStillGivesAFreshWidget)
{
    // A saved 300-wide widget is opened first, to show that Cancel still replaces it. Afterwards
    // the width is the default 200, the path is empty and the flag is clear.
    const std::string widget = SavedWidget("Other", 300);
    ASSERT_TRUE(docTemplate.OpenDocumentFile(widget));
    ui.QueueDialogReject();
    ASSERT_TRUE(docTemplate.OnFileNew());
    EXPECT_EQ(Width(*document.m_pPagelet), "200");
    EXPECT_EQ(document.m_pPagelet->GetTitle(), "Normal");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), "");
}

TEST_F(WidgetDocument, AskingToSaveBeforeTheWidgetIsReplaced)
{
    const std::string widget = SavedWidget("Other", 300);
    // One row for each answer to the save prompt. Cancel keeps the edited widget, No replaces it
    // without saving, and Yes saves to a chosen file and then replaces it.
    const struct {
        int answer;
        bool replaced;
        bool saved;
    } cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const auto& c : cases) {
        // Cleared first so the New below has no changes to ask about and meets only the queued
        // dialog reject.
        document.SetModifiedFlag(false);
        ui.QueueDialogReject();
        ASSERT_TRUE(docTemplate.OnFileNew());  // a fresh widget to edit
        // Cleared so that Messages()[0] below is this round's save prompt.
        ui.Clear();
        document.m_pPagelet->SetTitle("Edited");
        document.SetModifiedFlag(true);
        const std::string savedAt = work / ("answer" + std::to_string(c.answer) + ".pgt");
        ui.QueueAnswer(c.answer);
        if (c.answer == IDYES)
            ui.QueueSaveFile(savedAt);  // a new widget has no file yet
        // OpenDocumentFile returns a BOOL, so it is compared with TRUE or FALSE.
        EXPECT_EQ(docTemplate.OpenDocumentFile(widget), c.replaced ? TRUE : FALSE);
        ASSERT_GE(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0], "Save changes to Untitled_PageletServer.Glintra?");
        // The prompt offers Yes, No and Cancel, matching the three rows.
        EXPECT_EQ(ui.RecordsOf(EUiExchange::MessageBox)[0].Buttons(), MB_YESNOCANCEL);
        EXPECT_EQ(FileExists(savedAt), c.saved);
        EXPECT_EQ(document.m_pPagelet->GetTitle(), c.replaced ? "Other" : "Edited");
        // A widget that stays keeps its modified flag; an opened file starts unmodified.
        EXPECT_EQ(document.IsModified(), !c.replaced);
    }
}

TEST_F(WidgetDocument, OpeningAWidgetConfiguresIt)
{
    const std::string widget = SavedWidget("Wide", 468);
    // Opening sends Configure once, shows nothing and leaves the document unmodified, titled by
    // the file's name.
    ASSERT_TRUE(docTemplate.OpenDocumentFile(widget));
    EXPECT_EQ(document.GetTitle(), "Wide.pgt");
    EXPECT_EQ(document.GetPathName(), widget);
    EXPECT_EQ(document.m_pPagelet->GetTitle(), "Wide");
    EXPECT_EQ(Width(*document.m_pPagelet), "468");
    EXPECT_EQ(configure.sent, 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(WidgetDocument, WhatCannotBeOpenedIsReportedAndTheWidgetStays)
{
    document.m_pPagelet->SetTitle("Kept");
    document.SetModifiedFlag(true);
    // A file in the widget format but with another ProgID, for the last case.
    ASSERT_TRUE(WriteText(work / "foreign.pgt",
                          "========== Description Part Begin ==========\r\nProgID = PageletServer.Other\r\n"
                          "========== Description Part End ==========\r\n"));
    // A named pipe exists at that path but is not a regular file, which is the third case's input.
    ASSERT_EQ(::mkfifo((work / "pipe.pgt").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {work / "missing.pgt", work / "missing.pgt" + " was not found."},
        {work.Path(), work.Path() + " is a folder, not a file."},
        {work / "pipe.pgt", work / "pipe.pgt" + " is no file that can be opened as a document."},
        {work / "foreign.pgt", "This File is not saved by Pallima Glintra!"},
    };
    // Each open first asks to save the modified widget, and the queued No answers that. So
    // Messages()[0] is the prompt and Messages()[1] the reason the open failed.
    for (const auto& c : cases) {
        ui.Clear();
        ui.QueueAnswer(IDNO);  // do not save the edited widget
        EXPECT_FALSE(docTemplate.OpenDocumentFile(c.path)) << c.path;
        ASSERT_EQ(ui.Messages().size(), 2u) << c.path;
        EXPECT_EQ(ui.Messages()[1], c.message);
        // Nothing was lost: the widget, its name and its modified flag stay.
        EXPECT_EQ(document.m_pPagelet->GetTitle(), "Kept");
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(document.GetTitle(), "Untitled_PageletServer.Glintra");
    }
    // A failed open never sends Configure.
    EXPECT_EQ(configure.sent, 0);
}

TEST_F(WidgetDocument, SavingStampsTheWidgetAndClearsTheFlag)
{
    document.SetModifiedFlag(true);
    const std::string path = work / "w.pgt";
    // The widget has no path yet, so the save asks for a file. It offers the title with .pgt as
    // the name, along with two filters.
    ui.QueueSaveFile(path);
    ASSERT_TRUE(document.DoFileSave());
    const auto pickers = ui.RecordsOf(EUiExchange::SaveFile);
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(pickers[0].fileOptions.initialPath, "Untitled_PageletServer.Glintra.pgt");
    ASSERT_EQ(pickers[0].fileOptions.filters.size(), 2u);
    EXPECT_EQ(pickers[0].fileOptions.filters[0].description, "Pallima Widgets File(*.pgt) ");
    EXPECT_EQ(pickers[0].fileOptions.filters[0].patterns, "*.pgt");
    EXPECT_EQ(pickers[0].fileOptions.filters[1].description, "All Files (*.*)");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), "w.pgt");
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("ProgID = PageletServer.Glintra\r\n"), std::string::npos);
    const size_t stamp = text.find("LastUpdateTime = ");
    ASSERT_NE(stamp, std::string::npos);
    // 17 is the length of "LastUpdateTime = "; the up to 20 characters after it must parse as a
    // number above 46000.
    EXPECT_GT(std::stod(text.substr(stamp + 17, 20)), 46000.0);
    // Saving again goes to the same file without asking.
    ASSERT_TRUE(document.DoFileSave());
    // Still one SaveFile record: the second save used the path the first one stored.
    EXPECT_EQ(ui.RecordsOf(EUiExchange::SaveFile).size(), 1u);
}

TEST_F(WidgetDocument, AFailedSaveIsReportedWithItsReasonAndKeepsTheFlag)
{
    struct Case {
        const char* what;
        std::string path;
        std::function<bool()> make;  // what is there before
        std::string reason;
        // Compared with st_mode & S_IFMT from lstat, which reports the entry itself; a missing
        // entry gives 0.
        unsigned type;  // of what is there after: 0 for nothing
    };
    // The missing folder needs no setup; the folder and the pipe are made at the path before the
    // save, so that no regular file can be written there.
    const Case cases[] = {
        {"no such folder", work / "no-such-folder/w.pgt", [] { return true; }, std::strerror(ENOENT), 0},
        {"a folder", work / "taken.pgt", [&] { return CreateFolder(work / "taken.pgt"); },
         "it is a folder, not a regular file (left as it was)", S_IFDIR},
        {"a named pipe", work / "pipe.pgt", [&] { return ::mkfifo((work / "pipe.pgt").c_str(), 0600) == 0; },
         "it is a named pipe, not a regular file (left as it was)", S_IFIFO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        // make runs once per row, and each row has a path of its own, so nothing from an earlier
        // row is in the way.
        ASSERT_TRUE(c.make());
        document.SetModifiedFlag(true);
        ui.QueueSaveFile(c.path);
        EXPECT_FALSE(document.DoFileSaveAs());
        // One message: the path, then the reason on a line of its own, e.g. strerror(ENOENT) for
        // the missing folder.
        EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Save to " + c.path + " Error!\n" + c.reason}));
        EXPECT_TRUE(document.IsModified());
        // A failed save-as keeps no path, so the document stays untitled.
        EXPECT_EQ(document.GetPathName(), "");
        struct stat st{};
        EXPECT_EQ(::lstat(c.path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0u, c.type) << "left as it was";
    }
}

TEST_F(WidgetDocument, ASaveThatCouldNotCopyAPictureSaysWhichAndWhy)
{
    // A widget with a picture beside it, saved into another folder where
    // the disk is "full" for the picture alone (a file-size limit).
    ASSERT_TRUE(WriteText(work / "sky.gif", std::string(256 * 1024, 'p')));
    // The widget names sky.gif as a background picture beside it, so saving into another folder
    // has to copy the picture there.
    const std::string in = work / "in.pgt";
    ASSERT_TRUE(WriteText(in, "========== Description Part Begin ==========\r\nProgID = PageletServer.Glintra\r\n"
                              "========== Description Part End ==========\r\n\r\n"
                              "========== Parameter Part Begin ==========\r\nm_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n"
                              "========== Parameter Part End ==========\r\n"));
    ASSERT_TRUE(docTemplate.OpenDocumentFile(in));
    ui.Clear();
    // A separate temporary folder, so the save goes to a folder other than the one holding
    // sky.gif.
    CTempDir site;
    bool saved = false;
    {
        // The limit holds only inside the braces and is lifted before the checks. The 256 KB
        // picture is over the 64 KB limit and fails with EFBIG, while the small widget file is
        // written.
        const CFileSizeLimit full(64 * 1024);
        ui.QueueSaveFile(site / "out.pgt");
        saved = document.DoFileSaveAs();
    }
    EXPECT_TRUE(saved) << "the widget itself is written";
    EXPECT_TRUE(FileExists(site / "out.pgt"));
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{site / "out.pgt" + " was written, but this support file could not be "
                                                       "copied beside it: sky.gif (" + std::strerror(EFBIG) +
                                                       "). Without it the banners lose their pictures there."}));
    // No file named sky.gif is left in the target folder, not even a partial one.
    EXPECT_FALSE(FileExists(site / "sky.gif"));
}

TEST_F(WidgetDocument, CancellingTheSaveDialogSavesNothing)
{
    document.SetModifiedFlag(true);
    // nullopt stands for the user cancelling the file picker. The save then fails without a
    // message and the flag stays set.
    ui.QueueSaveFile(std::nullopt);
    EXPECT_FALSE(document.DoFileSave());
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(WidgetDocument, TheDocumentsCommands)
{
    // The document's own command target, asked directly rather than through a router.
    ICommandTarget& commands = document.Commands();
    CCommandState state;
    ASSERT_TRUE(commands.OnUpdateCommand(ID_FILE_SUPPORT_FILES, state));
    EXPECT_TRUE(state.enabled) << "the class file is always a support file";
    int shown = 0;
    // The hook replaces the support-file display with a counter, so the command can be checked
    // without a window.
    document.m_showSupportFiles = [&](CPagelet&) { ++shown; };
    EXPECT_TRUE(commands.OnCommand(ID_FILE_SUPPORT_FILES));
    EXPECT_EQ(shown, 1);

    // View Sample opens the sample page beside the server, or says there is none.
    EXPECT_TRUE(commands.OnCommand(ID_HELP_VIEW_SAMPLE));
    // The first attempt finds no Sample folder, so it shows this message and opens nothing.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"The sample page is not installed beside the pagelet server."}));
    ASSERT_TRUE(CreateFolder(server.Folder() + "/Sample"));
    ASSERT_TRUE(WriteText(server.Folder() + "/Sample/sample.htm", "<html></html>"));
    ui.Clear();
    ui.QueueDialogReject();  // a new pagelet learns of the page
    ASSERT_TRUE(docTemplate.OnFileNew());
    EXPECT_TRUE(commands.OnCommand(ID_HELP_VIEW_SAMPLE));
    // The page is opened through the shell by its full path inside the server folder.
    const auto opened = ui.RecordsOf(EUiExchange::ShellOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, server.Folder() + "/Sample/sample.htm");
}

TEST(WidgetName, TheNameRule)
{
    // In these cases only letters and digits pass. Spaces, punctuation, a tab, the empty name and
    // the escaped-byte cases are refused.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"MyBanner2", true}, {"a", true},          {"2024", true},         {"", false},
        {"My Banner", false}, {"My-Banner", false}, {"My_Banner", false},  {"Caf\xC3\xA9", false},
        {"a.b", false},      {"tab\there", false},  {"\xFF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidWidgetName(c.name), c.valid) << c.name;
        // CheckWidgetName gives an empty string exactly when the name is valid, and a message
        // otherwise.
        EXPECT_EQ(CheckWidgetName(c.name, false).empty(), c.valid) << c.name;
    }
    // The second argument picks the wording. An empty name asks for one; an invalid name gets the
    // template message when true and the widget message when false.
    EXPECT_EQ(CheckWidgetName("", true), kMsgEnterName);
    EXPECT_EQ(CheckWidgetName("a-b", false), kMsgInvalidWidgetName);
    EXPECT_EQ(CheckWidgetName("a-b", true), kMsgInvalidTemplateName);
}

// The templates that ship with the program open as widgets of their own.
TEST(ShippedTemplates, EachOpensWithoutAMessage)
{
    // Without a fixture, the test sets up its own registry, scripted UI and Configure recorder,
    // then registers the server from the program's folder.
    CTempRegistry registry;
    CScriptedUiServices ui;
    CScopedUiServices installUi{&ui};
    CConfigureRecorder configure;
    ASSERT_EQ(CallServerEntry(GLINTRA_APP_DIR "/libPageletGlintra.so", "DllRegisterServer"), S_OK);

    CTemplateList templates;
    ASSERT_TRUE(templates.Create());
    templates.Enumerate();
    // At least seven templates ship. Each is opened into a new document of its own, so no earlier
    // one affects it.
    ASSERT_GE(templates.m_aPaths.size(), 7u);
    for (const std::string& path : templates.m_aPaths) {
        CPallimaToolDoc document;
        CDocTemplate docTemplate(LoadHostString(IDR_WIDGETTYPE), document);
        ASSERT_TRUE(docTemplate.NewDocument());
        EXPECT_TRUE(docTemplate.OpenDocumentFile(path)) << path;
        // The part of the file name before the first '_' must be a valid widget name.
        EXPECT_TRUE(IsValidWidgetName(PathFileName(path).substr(0, PathFileName(path).find('_')))) << path;
        EXPECT_FALSE(document.m_pPagelet->GetDescription().empty()) << path;
        EXPECT_NE(document.m_pPagelet->GetHTMLBody(0, 1).find("<applet "), std::string::npos);
    }
    // The transcript is printed if any template raised a message.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Transcript();
    // Each successful open sends one Configure, so the count equals the number of templates.
    EXPECT_EQ(configure.sent, int(templates.m_aPaths.size()));
}

} // namespace

namespace {

TEST(CommandRouter, TheFirstTargetThatKnowsACommandRunsItUnlessDisabled)
{
    // Installed for the test's scope, so the failing command's message is recorded rather than
    // shown.
    CScriptedUiServices ui;
    CScopedUiServices installUi{&ui};
    CCommandRouter router;
    CCommandMap view, frame;
    int viewRuns = 0, frameRuns = 0;
    bool enabled = true;
    // The view's update handler reads enabled on each call, so changing the flag changes the
    // command's state without registering again.
    view.On(1, [&] { ++viewRuns; }, [&](CCommandState& s) { s.enabled = enabled; });
    frame.On(1, [&] { ++frameRuns; });
    frame.On(2, [&] { ++frameRuns; });
    frame.On(3, [] { throw std::runtime_error("the pagelet said no"); });
    // Targets are asked in the order they were added: the view before the frame.
    router.AddTarget(&view);
    router.AddTarget(&frame);

    EXPECT_TRUE(router.Send(1));
    EXPECT_EQ(viewRuns, 1);
    EXPECT_EQ(frameRuns, 0) << "the view came first";
    enabled = false;
    // Disabled in the view, the command neither runs nor falls through to the frame. The frame's
    // count is still 0 until Send(2) makes it 1.
    EXPECT_FALSE(router.Send(1));
    EXPECT_FALSE(router.Update(1).enabled);
    EXPECT_EQ(viewRuns, 1);
    EXPECT_TRUE(router.Send(2));
    EXPECT_EQ(frameRuns, 1);
    // A command no target knows is neither run nor enabled.
    EXPECT_FALSE(router.Send(99));
    EXPECT_FALSE(router.Update(99).enabled);
    // A command that fails is told to the user, not thrown at the loop.
    EXPECT_FALSE(router.Send(3));
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"The command could not be carried out: the pagelet said no"}));
    // With the view removed, the frame is the first to know command 1 and runs it.
    router.RemoveTarget(&view);
    enabled = true;
    EXPECT_TRUE(router.Send(1));
    EXPECT_EQ(frameRuns, 2);
}

} // namespace
