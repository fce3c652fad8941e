// The pagelet's file members, HTML and support files as a host sees them:
// a server folder of the test's own, driven by member number.
#include "host/client/pagelet.h"
#include "platform/base/autodate.h"
#include "tests/support/scripteduiservices.h"
#include "tests/support/appletblock.h"
#include "tests/support/goldenfile.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The ProgID that SetUp registers and creates the pagelet from; WidgetFile writes it by default,
// and a file naming another ProgID is used to show that a foreign file leaves the design alone.
const char* const kProgID = "PageletServer.Glintra";

// Each line is followed by CRLF, the last one included: Lines({"a", "b"}) gives "a\r\nb\r\n", and
// an empty list gives an empty string, so sections built from it can be joined without separators.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Members are built in declaration order and destroyed in reverse, so the temporary registry and
// server exist before the pagelet and outlive it, and installUi is built after the ui it installs
// and removed before it.
class PageletFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration fills the temporary registry before the pagelet is created by ProgID; the
        // third check ties the pagelet's server folder to the test's own, which the file and
        // resource tests compare against.
        ASSERT_EQ(server.CallEntry("DllRegisterServer"), 0);
        ASSERT_TRUE(pagelet.CreateFromProgID(kProgID));
        ASSERT_EQ(pagelet.m_strServerFolder, server.Folder());
    }
    // A widget file written by hand, as another program or an older save
    // would leave it.
    std::string WidgetFile(const std::string& name, const std::string& parameters,
                           const std::string& progId = kProgID)
    {
        const std::string path = work / name;
        // The caller's parameter lines go between the part markers unchanged, so they must already
        // end in CRLF, as Lines gives, or the last one would run into the end marker.
        EXPECT_TRUE(WriteText(path, Lines({"========== Description Part Begin ==========", "ProgID = " + progId,
                                           "Title = Hand made", "========== Description Part End ==========", "",
                                           "========== Parameter Part Begin =========="}) +
                                        parameters +
                                        Lines({"========== Parameter Part End ==========", ""})));
        return path;
    }

    CTempRegistry registry;
    CTempServer server;
    CTempDir work;
    CScriptedUiServices ui;
    CScopedUiServices installUi{&ui};
    CPagelet pagelet;
};

TEST_F(PageletFiles, TheDefaultWidgetFileAsTheHostSavesIt)
{
    // The ProgID and a fixed update time are set so that the written file is the same on every run
    // and can be compared byte for byte.
    pagelet.SetProgID(kProgID);
    CDateParts noon;
    noon.year = 2000;
    noon.month = 1;
    noon.day = 1;
    noon.hour = 12;
    pagelet.SetLastUpdateTime(DateFromParts(noon));
    const std::string path = work / "w.pgt";
    ASSERT_TRUE(pagelet.WriteConfigFile(path));

    // Byte for byte the golden file, where the server folder the test
    // registered stands as {server}.
    std::string written = ReadText(path);
    // The find is repeated until none is left, and each match becomes {server}; the replacement
    // cannot contain the folder text, so the loop ends.
    for (size_t at; (at = written.find(server.Folder())) != std::string::npos;)
        written.replace(at, server.Folder().size(), "{server}");
    EXPECT_TRUE(MatchesGolden("default.pgt", written));
    // The class file went beside the widget; no dialog was needed.
    EXPECT_EQ(ReadText(work / "glntfx.class"), "stand-in applet class file");
    // An empty record shows that saving beside the widget needed no question to the user.
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(PageletFiles, TheBlockIsTheSameInBothModesForTheDefaultDesign)
{
    EXPECT_EQ(pagelet.GetHTMLBody(0, 1), DefaultAppletBlock());
    EXPECT_EQ(pagelet.GetHTMLBody(0, 0), DefaultAppletBlock());
    // The first argument is the segment index and the second the output mode.
    EXPECT_EQ(pagelet.GetHTMLBody(7, 1), DefaultAppletBlock()) << "the segment index does not matter";
}

TEST_F(PageletFiles, ReadingAFileOfThisPagelet)
{
    // The text carries the line separator, and the URL carries an ampersand and double quotes, so
    // the escaping of parameter values can be checked.
    const std::string path = WidgetFile("hand.pgt", Lines({"m_nTotalPages = 2", "m_ShowText-1 = Two|_#`lines",
                                                          "m_URL-1 = page.htm?a=1&b=\"2\"", "m_appWidth = 468"}));
    ASSERT_TRUE(pagelet.ReadConfigFile(path));
    EXPECT_EQ(pagelet.GetTitle(), "Hand made");
    const std::string html = pagelet.GetHTMLBody(0, 1);
    EXPECT_NE(html.find("width=\"468\""), std::string::npos);
    EXPECT_NE(html.find("\t<param name=\"PgTotal\" value=\"2\">\r\n"), std::string::npos);
    EXPECT_NE(html.find("\t<param name=\"PgText-1\" value=\"Two|_#`lines\">\r\n"), std::string::npos);
    // In the output the ampersand becomes &#38; and each double quote &#34;, while the separator
    // in PgText-1 is passed through as it was read.
    EXPECT_NE(html.find("\t<param name=\"PgURL-1\" value=\"page.htm?a=1&#38;b=&#34;2&#34;\">\r\n"), std::string::npos);
    // A banner the file has no size for gets 14.
    EXPECT_NE(html.find("\"FontStyle-0\" value=\"14,"), std::string::npos);
}

TEST_F(PageletFiles, AnotherPageletsFileLeavesTheDesign)
{
    pagelet.SetTitle("Mine");
    // The body is taken before the read so that the width 999 in the foreign file can be shown not
    // to reach it.
    const std::string before = pagelet.GetHTMLBody(0, 1);
    const std::string path = WidgetFile("other.pgt", Lines({"m_appWidth = 999"}), "PageletServer.Other");
    EXPECT_TRUE(pagelet.ReadConfigFile(path));
    EXPECT_EQ(pagelet.GetProgID(), "PageletServer.Other");
    EXPECT_EQ(pagelet.GetTitle(), "Hand made") << "its description is taken";
    EXPECT_EQ(pagelet.GetHTMLBody(0, 1), before);
    // The read of a file that does not exist returns false.
    EXPECT_FALSE(pagelet.ReadConfigFile(work / "missing.pgt"));
    EXPECT_EQ(pagelet.GetProgID(), "PageletServer.Other") << "a failed read changes nothing";
}

TEST_F(PageletFiles, ResourceQueries)
{
    EXPECT_EQ(pagelet.GetResourceNumber(), 1);
    EXPECT_EQ(pagelet.GetResourceName(0), "glntfx.class");
    // The default design has the one class file, found in the server folder with a trailing slash
    // and with no web path.
    EXPECT_EQ(pagelet.GetResourceLocalPath(0), server.Folder() + "/");
    EXPECT_EQ(pagelet.GetResourceWebPath(0), "");
    // Index 1 is one past the end, -1 is below it and 32767 is the largest SHORT; each gives empty
    // strings.
    for (SHORT index : {SHORT(1), SHORT(-1), SHORT(32767)}) {
        EXPECT_EQ(pagelet.GetResourceName(index), "") << index;
        EXPECT_EQ(pagelet.GetResourceLocalPath(index), "") << index;
    }
    std::string text;
    ASSERT_TRUE(pagelet.Dispatch().Call(25, {"glntfx.class"}).ToString(text));
    EXPECT_EQ(text, server.Folder() + "/");
    // The lookup by name is case-sensitive: the same name in capitals finds nothing and gives an
    // empty string.
    ASSERT_TRUE(pagelet.Dispatch().Call(25, {"GLNTFX.CLASS"}).ToString(text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(pagelet.Dispatch().Call(26, {"nothing.gif"}).ToString(text));
    EXPECT_EQ(text, "");
}

TEST_F(PageletFiles, AfterReadingTheFilesListIsServedAsItStands)
{
    // A list read from a file is served as long as the flag says it is valid:
    // it becomes valid by the first query, then by a write.
    ASSERT_TRUE(WriteText(work / "listed.pgt",
                          Lines({"========== Description Part Begin ==========", "ProgID = PageletServer.Glintra",
                                 "========== Description Part End ==========", "",
                                 "========== Parameter Part Begin ==========", "========== Parameter Part End ==========",
                                 "", "========== Resource Part Begin ==========", "Resource Number = 2",
                                 "glntfx.class=/somewhere/=", "extra.gif=/pics/=img/",
                                 "========== Resource Part End =========="})));
    EXPECT_EQ(pagelet.GetResourceNumber(), 1);  // built from the design, now valid
    ASSERT_TRUE(pagelet.ReadConfigFile(work / "listed.pgt"));
    // The two entries of the file's resource part are now served as they stand, not rebuilt from
    // the design.
    EXPECT_EQ(pagelet.GetResourceNumber(), 2);
    EXPECT_EQ(pagelet.GetResourceName(1), "extra.gif");
    EXPECT_EQ(pagelet.GetResourceWebPath(1), "img/");

    CPagelet fresh;
    ASSERT_TRUE(fresh.CreateFromProgID(kProgID));
    ASSERT_TRUE(fresh.ReadConfigFile(work / "listed.pgt"));
    // This object made no query before its read, so its list was not valid and the query rebuilds
    // it from the design: one entry, not two.
    EXPECT_EQ(fresh.GetResourceNumber(), 1) << "a new object builds its list from the design";
}

TEST_F(PageletFiles, WritingCopiesImagesBesideTheFileAndReadsThemBack)
{
    CTempDir pictures;
    ASSERT_TRUE(WriteText(pictures / "sky.gif", "sky"));
    ASSERT_TRUE(WriteText(pictures / "frame.gif", "frame"));
    const std::string source = WidgetFile(
        "source.pgt", Lines({"m_nTotalPages = 2", "m_PgBKType-0 = 0", "m_PgBKImgWebPath-0 = img/",
                             "m_appBKImageWebPath = img/", "m_ShowText-0 = A|_#`B \"quoted\" & <b>"}));
    // Images named by bare file names are looked for beside the widget file.
    ASSERT_TRUE(WriteText(work / "sky.gif", "sky"));
    ASSERT_TRUE(pagelet.ReadConfigFile(source));

    const std::string site = work / "site";
    ASSERT_TRUE(CreateFolder(site));
    // The write goes to another folder, so the class file and the images are copied there.
    ASSERT_TRUE(pagelet.WriteConfigFile(site + "/copy.pgt"));
    EXPECT_TRUE(FileExists(site + "/glntfx.class"));

    CPagelet fresh;
    ASSERT_TRUE(fresh.CreateFromProgID(kProgID));
    ASSERT_TRUE(fresh.ReadConfigFile(site + "/copy.pgt"));
    // The round trip holds when the fresh reader's HTML equals the source's in both output modes.
    EXPECT_EQ(fresh.GetHTMLBody(0, 1), pagelet.GetHTMLBody(0, 1));
    EXPECT_EQ(fresh.GetHTMLBody(0, 0), pagelet.GetHTMLBody(0, 0));
}

TEST_F(PageletFiles, WriteConfigFileIsWriteConfigFileExWithZero)
{
    const std::string first = work / "a", second = work / "b";
    ASSERT_TRUE(CreateFolder(first));
    ASSERT_TRUE(CreateFolder(second));
    pagelet.SetProgID(kProgID);
    ASSERT_TRUE(pagelet.WriteConfigFile(first + "/w.pgt"));
    ASSERT_TRUE(pagelet.WriteConfigFileEx(second + "/w.pgt", 0));
    EXPECT_EQ(ReadText(first + "/w.pgt"), ReadText(second + "/w.pgt"));
    // The listing order of FindFiles is not relied on, so both lists are sorted before they are
    // compared.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(FindFiles(first, "*.*")), sorted(FindFiles(second, "*.*")));
}

TEST_F(PageletFiles, AClashIsPutToTheUserAndCancelLeavesThePaths)
{
    CTempDir pictures;
    ASSERT_TRUE(WriteText(pictures / "sky.gif", "the new sky"));
    // The design names an image elsewhere; the target folder has another sky.gif.
    const std::string source = WidgetFile("source.pgt", Lines({"m_PgBKType-0 = 0", "m_PgBKImg-0 = sky.gif"}));
    ASSERT_TRUE(WriteText(work / "sky.gif", "sky beside the source"));
    ASSERT_TRUE(pagelet.ReadConfigFile(source));
    const std::string site = work / "site";
    ASSERT_TRUE(CreateFolder(site));
    ASSERT_TRUE(WriteText(site + "/sky.gif", "another sky"));

    // The one dialog that the clash raises is answered with cancel, so the sky.gif already in the
    // site folder stays.
    ui.QueueDialogReject();
    ASSERT_TRUE(pagelet.WriteConfigFile(site + "/w.pgt"));
    ASSERT_EQ(ui.Dialogs().size(), 1u);
    EXPECT_EQ(ReadText(site + "/sky.gif"), "another sky");
    ASSERT_TRUE(pagelet.WriteConfigFileEx(site + "/w2.pgt", 1));
    // The text is that of the file beside the source, not of the pictures folder, since the design
    // names only the bare file name.
    EXPECT_EQ(ReadText(site + "/sky.gif"), "sky beside the source") << "overwrite 1 replaces without asking";
    EXPECT_EQ(ui.Dialogs().size(), 1u);
}

TEST_F(PageletFiles, AFileThatCannotBeWrittenIsReported)
{
    // The first save fails because the parent folder does not exist, the second because a folder
    // holds the target name.
    EXPECT_FALSE(pagelet.WriteConfigFile(work / "missing-folder/w.pgt"));
    ASSERT_TRUE(CreateFolder(work / "taken.pgt"));
    EXPECT_FALSE(pagelet.WriteConfigFile(work / "taken.pgt"));
}

TEST_F(PageletFiles, TemplatesOfThisPagelet)
{
    std::vector<std::string> titles, descriptions, paths;
    pagelet.EnumTemplates(titles, descriptions, paths);
    // Nothing of this pagelet is in the fresh server folder yet, so the three lists are empty.
    EXPECT_TRUE(titles.empty() && descriptions.empty() && paths.empty());

    CPagelet writer;
    ASSERT_TRUE(writer.CreateFromProgID(kProgID));
    writer.SetProgID(kProgID);
    for (const char* name : {"Ticker", "Sale"}) {
        writer.SetTitle(name);
        writer.SetDescription(std::string("about ") + name);
        // Each template is written into the server folder under the title followed by the ProgID
        // suffix.
        ASSERT_TRUE(writer.WriteConfigFile(server.Folder() + "/" + name + "_PageletServer.Glintra.pgt"));
    }
    writer.SetTitle("Sale");  // two templates may share a title
    // A file whose name lacks the suffix is still listed, so the ProgID inside the file is what
    // decides.
    ASSERT_TRUE(writer.WriteConfigFile(server.Folder() + "/Second.pgt"));
    writer.SetProgID("PageletServer.Other");
    ASSERT_TRUE(writer.WriteConfigFile(server.Folder() + "/Foreign.pgt"));
    // The file with another ProgID and the empty file are left out, which leaves three entries:
    // two named Sale and one named Ticker.
    ASSERT_TRUE(WriteText(server.Folder() + "/Empty.pgt", ""));

    CPagelet lister;
    ASSERT_TRUE(lister.CreateFromProgID(kProgID));
    lister.EnumTemplates(titles, descriptions, paths);
    ASSERT_EQ(titles.size(), 3u);
    ASSERT_EQ(descriptions.size(), 3u);
    ASSERT_EQ(paths.size(), 3u);
    std::vector<std::string> listed;
    for (size_t i = 0; i < titles.size(); ++i) {
        // Title, description and file name are joined into one string so that sorting keeps each
        // triple together; the lists come in no set order.
        listed.push_back(titles[i] + "|" + descriptions[i] + "|" + PathFileName(paths[i]));
        EXPECT_EQ(PathFolder(paths[i]), server.Folder());
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Sale|about Sale|Sale_PageletServer.Glintra.pgt",
                                                "Sale|about Sale|Second.pgt",
                                                "Ticker|about Ticker|Ticker_PageletServer.Glintra.pgt"}));
}

} // namespace
