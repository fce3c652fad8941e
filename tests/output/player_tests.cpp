// The script player on the three ways out: with it, the block is followed by
// the line that loads glntfx.js from where the class file is, and the script
// goes wherever the class file goes; without it, everything is as it always
// was. The setting is the user's, and glintra follows it unless told.
#include "outputfixture.h"

#include "host/document/widgetshow.h"
#include "host/output/copycodedlg.h"
#include "host/output/insertpagedlg.h"
#include "host/output/supportfilesdlg.h"
#include "platform/registry/profile.h"

#include <QCheckBox>
#include <QImage>
#include <QTreeWidget>

namespace {

// This line is expected right after the widget block whenever the player is on. Its src is
// relative unless the class file has a web path.
const std::string kPlayerLine = "<script src=\"glntfx.js\" defer></script>\r\n";

// The expected texts are built from the real pagelet's GetHTMLBody, so the tests compare output
// against the pagelet's own block rather than against fixed HTML.
class Player : public OutputFixture {
protected:
    std::string BlockWithout() { return document.m_pPagelet->GetHTMLBody(0, 1); }
    // The same with the player: the still picture as the applet's last
    // child, and the line after the block.
    std::string BlockWith()
    {
        std::string block = BlockWithout();
        // The still picture goes in just before the closing applet tag, sized 200 by 100, and is
        // marked with data-glntfx-still="0".
        block.insert(block.find("</applet>"), "\t<img src=\"" + StillName() +
                                                  "\" width=\"200\" height=\"100\" alt=\"Enter Message Here\" "
                                                  "data-glntfx-still=\"0\">\r\n");
        return block + kPlayerLine;
    }
    // If StillSupportFile yields nothing, the default CSupportFile gives an empty name.
    std::string StillName() { return StillSupportFile(*document.m_pPagelet, on).value_or(CSupportFile{}).name; }
    // A true first member turns the player on, as the {withPlayer} call below shows. Calls without
    // options, or with {}, leave it off.
    CPublishOptions on{true};
};

TEST_F(Player, CopyCodeGivesTheBlockAndTheLineAfterIt)
{
    // Each pass queues a reject to close the Copy Code dialog before reading the clipboard.
    for (const bool withPlayer : {true, false}) {
        ui.QueueDialogReject();
        OnCopyCode(document, nullptr, {withPlayer});
        EXPECT_EQ(ui.ClipboardText(), withPlayer ? BlockWith() : BlockWithout()) << withPlayer;
    }
}

TEST_F(Player, TheLineLoadsTheScriptFromWhereTheClassFileIs)
{
    // The lambda writes a minimal widget file holding only the ProgID and m_ClassWebPath =
    // /applets/, then returns its path for ReadConfigFile.
    document.m_pPagelet->ReadConfigFile([&] {
        const std::string file = site / "w.pgt";
        WriteText(file, "========== Description Part Begin ==========\r\nProgID = PageletServer.Glintra\r\n"
                        "========== Description Part End ==========\r\n\r\n========== Parameter Part Begin "
                        "==========\r\nm_ClassWebPath = /applets/\r\n========== Parameter Part End ==========\r\n");
        return file;
    }());
    ui.QueueDialogReject();
    OnCopyCode(document, nullptr, on);
    // The loading line takes the class file's web path as its prefix and directly follows the
    // block's closing </P>.
    const std::string tail = "</P>\r\n<script src=\"/applets/glntfx.js\" defer></script>\r\n";
    const std::string copied = ui.ClipboardText();
    ASSERT_GE(copied.size(), tail.size());
    EXPECT_EQ(copied.substr(copied.size() - tail.size()), tail);
}

TEST_F(Player, NewPageCopiesTheScriptBesideTheClassFile)
{
    const std::string page = site / "index.htm";
    ui.QueueSaveFile(page);
    OnNewPage(document, nullptr, on);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"You have saved Glintra into " + page + " successfully!"}));
    // With the player on, the line sits between the block and </BODY>. The script is expected to
    // be a byte-identical copy of the server's player file, and the still picture is drawn at 200
    // by 100.
    EXPECT_NE(Read(page).find("</P>\r\n" + kPlayerLine + "\r\n</BODY>"), std::string::npos) << Read(page);
    EXPECT_EQ(Read(site / "glntfx.js"), Read(server.PlayerFile()));
    EXPECT_TRUE(FileExists(site / "glntfx.class"));
    EXPECT_EQ(QImage(QString::fromStdString(site / StillName())).size(), QSize(200, 100)) << StillName();

    // Without the player: no line, no script.
    CTempDir other;
    // A second run without options into another folder is expected to add no script tag, no img,
    // and neither file.
    ui.Clear();
    ui.QueueSaveFile(other / "index.htm");
    OnNewPage(document, nullptr);
    EXPECT_EQ(Read(other / "index.htm").find("<script"), std::string::npos);
    EXPECT_EQ(Read(other / "index.htm").find("<img"), std::string::npos);
    EXPECT_FALSE(FileExists(other / "glntfx.js"));
    EXPECT_FALSE(FileExists(other / StillName()));
}

TEST_F(Player, AScriptThatCannotBeCopiedIsReported)
{
    // Deleting the server's player file makes its copy fail. The page is still reported saved
    // first, then an exclamation-icon warning names the source path.
    ASSERT_TRUE(DeleteFileAt(server.PlayerFile()));
    const std::string page = site / "index.htm";
    ui.QueueSaveFile(page);
    OnNewPage(document, nullptr, on);
    const std::vector<std::string> messages = ui.Messages();
    ASSERT_EQ(messages.size(), 2u) << ui.Transcript();
    EXPECT_EQ(messages[0], "You have saved Glintra into " + page + " successfully!");
    EXPECT_NE(messages[1].find("could not be copied from " + server.PlayerFile()), std::string::npos) << messages[1];
    EXPECT_EQ(ui.RecordsOf(EUiExchange::MessageBox).back().Icon(), MB_ICONEXCLAMATION);
    EXPECT_FALSE(FileExists(site / "glntfx.js"));
}

TEST_F(Player, InsertIntoPutsTheLineInTheBlockAndCopiesTheScript)
{
    const std::string page = site / "old.htm";
    ASSERT_TRUE(WriteText(page, "<html>\r\n</html>\r\n"));
    ui.QueueOpenFile(page);
    ui.QueueDialogReject();  // the editor choice: insert here
    ui.QueueDialog([](QDialog& d) {
        CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
        ASSERT_TRUE(CScriptedUiServices::Control<QCheckBox>(d, CInsertPageDlg::IDC_COPY_FILES)->isChecked());
        CScriptedUiServices::Click(d, IDOK);
    });
    OnInsertInto(document, nullptr, on);
    EXPECT_NE(Read(page).find(InsertionBlock(BlockWith())), std::string::npos) << Read(page);
    EXPECT_EQ(Read(site / "glntfx.js"), Read(server.PlayerFile()));
    EXPECT_TRUE(QImage(QString::fromStdString(site / StillName())).size() == QSize(200, 100)) << StillName();
}

// At every message box, the watcher records whether the class file and the script are already
// beside the page. Each message, including the success one, is expected only after every copyable
// file is in place. When the player is gone, glntfx.js never arrives, so the flag is expected
// false.
TEST_F(Player, EveryFileIsInPlaceBeforeTheUserHearsOfThePage)
{
    CTempDir pictures;
    struct Case {
        const char* what;
        bool insert;         // Insert into with its copy box, else New Page
        bool pictureGone;    // a support file that cannot be copied
        bool playerGone;     // a player that cannot be copied
        std::vector<const char*> messages;  // "success", "missing", "player"
    };
    const Case cases[] = {
        {"new page, everything there", false, false, false, {"success"}},
        {"new page, a picture gone", false, true, false, {"success", "missing"}},
        {"new page, picture and player gone", false, true, true, {"success", "missing", "player"}},
        {"insert into, a picture gone", true, true, false, {"missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTempDir folder;
        const std::string page = folder / "page.htm";
        UseFake({{"cursor", "<p>widget</p>"}});
        // The class file is listed as a support file from the server's folder. gone.gif points
        // into the empty pictures folder, so its copy fails.
        fake.pagelet.resources = {{"glntfx.class", server.Folder() + "/", ""}};
        if (c.pictureGone)
            fake.pagelet.resources.push_back({"gone.gif", pictures.Path() + "/", ""});
        // An earlier case may have deleted the player file, so each pass either deletes it or
        // writes it afresh.
        if (c.playerGone) {
            ASSERT_TRUE(DeleteFileAt(server.PlayerFile()));
        } else {
            ASSERT_TRUE(WriteText(server.PlayerFile(), "/* player */"));
        }
        ui.Clear();
        // What lies beside the page as each message is shown.
        std::vector<std::pair<std::string, bool>> seen;
        ui.WatchMessages([&](const CUiExchangeRecord& box) {
            seen.emplace_back(box.text, FileExists(folder / "glntfx.class") && FileExists(folder / "glntfx.js"));
        });
        if (c.insert) {
            ASSERT_TRUE(WriteText(page, "<p></p>\r\n"));
            ui.QueueOpenFile(page);
            ui.QueueDialogReject();  // the editor choice: insert here
            // The accept takes the insert dialog as it opens. Insert into gives no success
            // message, only the missing-file one.
            ui.QueueDialogAccept();
            OnInsertInto(document, nullptr, on);
        } else {
            ui.QueueSaveFile(page);
            OnNewPage(document, nullptr, on);
        }
        // The watcher is removed before seen and folder, which it captures, go out of scope at the
        // end of the pass.
        ui.WatchMessages(nullptr);
        ASSERT_EQ(seen.size(), c.messages.size()) << ui.Transcript();
        for (size_t i = 0; i < seen.size(); ++i) {
            const std::string expected = c.messages[i];
            const std::string& text = seen[i].first;
            if (expected == "success")
                EXPECT_EQ(text, "You have saved Glintra into " + page + " successfully!");
            else if (expected == "missing")
                EXPECT_NE(text.find("could not be copied beside it: gone.gif"), std::string::npos) << text;
            else
                EXPECT_NE(text.find("The banner player could not be copied"), std::string::npos) << text;
            EXPECT_EQ(seen[i].second, !c.playerGone) << "every file that can be there is there: " << text;
        }
    }
}

TEST_F(Player, SupportFilesListTheScriptAfterTheClassFile)
{
    // The lambda opens the support files dialog, reads all three columns of every row, and closes
    // it.
    const auto rows = [&](const CPublishOptions& options) {
        std::vector<std::vector<std::string>> listed;
        ui.QueueDialog([&](QDialog& d) {
            auto* files = CScriptedUiServices::Control<QTreeWidget>(d, CSupportFilesDlg::IDC_FILES);
            for (int i = 0; i < files->topLevelItemCount(); ++i) {
                listed.push_back({});
                for (int column = 0; column < 3; ++column)
                    listed.back().push_back(files->topLevelItem(i)->text(column).toStdString());
            }
            d.reject();
        });
        ShowSupportFiles(*document.m_pPagelet, nullptr, options);
        return listed;
    };
    const std::string folder = server.Folder() + "/";
    // The picture for browsers without the player is drawn when it is copied.
    const std::optional<CSupportFile> still = StillSupportFile(*document.m_pPagelet, on);
    ASSERT_TRUE(still);
    // rfind(..., 0) == 0 checks that the still picture's name starts with "glntfx-".
    EXPECT_EQ(still->name.rfind("glntfx-", 0), 0u) << still->name;
    // With the player on, the rows are the class file, then the script from the same server
    // folder, then the still picture with a note in place of a folder. With it off, only the class
    // file is listed.
    EXPECT_EQ(rows(on), (std::vector<std::vector<std::string>>{{"glntfx.class", folder, ""},
                                                               {"glntfx.js", folder, ""},
                                                               {still->name, "(drawn from the banners)", ""}}));
    EXPECT_EQ(rows({}), (std::vector<std::vector<std::string>>{{"glntfx.class", folder, ""}}));

    // Copy to... takes it along.
    CTempDir target;
    ui.QueueFolder(target.Path());
    ui.QueueDialog([](QDialog& d) {
        // OnCopyTo copies into the folder queued above, and the picture is drawn there at 200 by
        // 100.
        static_cast<CSupportFilesDlg&>(d).OnCopyTo();
        d.accept();
    });
    ShowSupportFiles(*document.m_pPagelet, nullptr, on);
    EXPECT_EQ(Read(target / "glntfx.js"), Read(server.PlayerFile()));
    const QImage picture(QString::fromStdString(target / still->name));
    EXPECT_EQ(picture.size(), QSize(200, 100));
}

// glintra follows the user's setting, on until turned off, and its
// switches override it.
TEST_F(Player, TheCommandLineFollowsTheSetting)
{
    const std::string widget = site / "w.pgt";
    document.m_pPagelet->SetProgID("PageletServer.Glintra");
    ASSERT_TRUE(document.m_pPagelet->WriteConfigFile(widget));
    CTempDir scratch;
    // The lambda runs glintra's code command on the widget with the extra switches. It reports
    // whether the output mentions glntfx.js, that is, whether the player line was emitted.
    const auto code = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {server.Glintra(), "code", widget};
        args.insert(args.end(), extra.begin(), extra.end());
        const CProcessResult run = RunProcess(args, scratch);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out.find("glntfx.js") != std::string::npos;
    };
    EXPECT_TRUE(code({})) << "on when the user never said";
    EXPECT_FALSE(code({"--no-player"}));
    CProfile settings(kCompanyName, LoadHostString(IDS_APP_TITLE));
    // With the saved setting off, no switch means off, while --player turns it back on.
    ASSERT_TRUE(WritePlayerSetting(settings, false));
    EXPECT_FALSE(code({}));
    EXPECT_TRUE(code({"--player"}));
    EXPECT_FALSE(code({"--player", "--no-player"})) << "the last switch counts";

    const CProcessResult page = RunProcess({server.Glintra(), "new-page", widget, scratch / "p.htm", "--player"}, scratch);
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_EQ(Read(scratch / "glntfx.js"), Read(server.PlayerFile()));
    // An unknown switch such as --players is expected to end glintra with exit code 2.
    EXPECT_EQ(RunProcess({server.Glintra(), "code", widget, "--players"}, scratch).exitCode, 2);
}

} // namespace
