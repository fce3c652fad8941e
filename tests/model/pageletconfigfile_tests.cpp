// The pagelet configuration file: its exact written form, the tolerant
// reader, strict counts and writes that never lose the old file.
#include "model/pageletconfigfile.h"

#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Appends the chosen line end after every line, including the last, so Lines({"a", "b"}) gives
// "a\r\nb\r\n". Passing "\n" or "\r" builds the same file with other line ends. An empty list
// gives an empty string.
std::string Lines(std::initializer_list<std::string_view> lines, std::string_view end = "\r\n")
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// Each search resumes just past the inserted text, so a replacement that contains from is not
// scanned again. Replacing "\r\n" with "\n" in "a\r\nb\r\n" gives "a\nb\n". Every caller passes a
// non-empty from.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The object is taken by value, so a test can start from a prefilled object and see what ReadText
// adds to it or replaces in it. The changed copy is returned.
CPageletConfigFile Read(std::string_view text, CPageletConfigFile file = {})
{
    file.ReadText(text);
    return file;
}

// The default segment body with its CRLF line ends kept; tests compare GetSegmentBody against it
// byte for byte.
const std::string kAppletBody = "<p align=\"Center\">\r\n</P>\r\n";

// The default design saved by the host, cut down to a few parameters.
CPageletConfigFile DefaultDesignFile()
{
    // The written text keeps keys in the order these calls first set them, and kDefaultDesignText
    // lists them in that same order. The loose-reader test shows that == does not depend on that
    // order.
    CPageletConfigFile file;
    file.SetDescription("ProgID", "PageletServer.Glintra");
    file.SetDescription("Title", "Normal");
    file.SetDescription("Description", "");
    file.SetDescription("LastUpdateTime", "36526.500000000");
    file.SetDescription("PreviewPath", "");
    file.SetParameter("Version", "1.5");
    file.SetParameter("m_nTotalPages", "1");
    file.SetParameter("m_FontColor-0", "16777215");
    file.SetParameter("m_ShowText-0", "Enter Message Here");
    file.SetParameter("m_PgBKImg-0", "");
    // A resource is a file name, a local folder and a web path. An empty web path is written as a
    // trailing "=", as in "glntfx.class=/srv/=".
    file.AddResource("glntfx.class", "/srv/", "");
    file.AddSegment("cursor", kAppletBody);
    return file;
}

// The exact bytes WriteText must give for DefaultDesignFile. Each part sits between a begin and an
// end marker and is followed by a blank line, and every line ends in CRLF. Table lines use " = ",
// while resource lines use a bare "=" after a count line. Each segment has a position line and
// ends with a segment end marker.
const std::string kDefaultDesignText =
    "========== Description Part Begin ==========\r\n"
    "ProgID = PageletServer.Glintra\r\n"
    "Title = Normal\r\n"
    "Description = \r\n"
    "LastUpdateTime = 36526.500000000\r\n"
    "PreviewPath = \r\n"
    "========== Description Part End ==========\r\n"
    "\r\n"
    "========== Parameter Part Begin ==========\r\n"
    "Version = 1.5\r\n"
    "m_nTotalPages = 1\r\n"
    "m_FontColor-0 = 16777215\r\n"
    "m_ShowText-0 = Enter Message Here\r\n"
    "m_PgBKImg-0 = \r\n"
    "========== Parameter Part End ==========\r\n"
    "\r\n"
    "========== Resource Part Begin ==========\r\n"
    "Resource Number = 1\r\n"
    "glntfx.class=/srv/=\r\n"
    "========== Resource Part End ==========\r\n"
    "\r\n"
    "========== HTML Part Begin ==========\r\n"
    "Segment Number = 1\r\n"
    "Segment Position = cursor\r\n"
    "<p align=\"Center\">\r\n"
    "</P>\r\n"
    "===== Segment End =====\r\n"
    "========== HTML Part End ==========\r\n"
    "\r\n";

// An object that already holds something in every table and list.
CPageletConfigFile Prefilled()
{
    // "Kept" and "m_appWidth" appear in no text the tests read, so they show whether reading
    // clears a table. Three resources and two segments let a test tell a list that was replaced
    // from one left alone.
    CPageletConfigFile file;
    file.SetDescription("Title", "Before");
    file.SetDescription("Kept", "yes");
    file.SetParameter("m_appWidth", "300");
    file.AddResource("old1.gif", "/old/", "");
    file.AddResource("old2.gif", "/old/", "img/");
    file.AddResource("old3.gif", "/old/", "");
    file.AddSegment("style", "<style></style>\r\n");
    file.AddSegment("script", "<script></script>\r\n");
    return file;
}

// The count is inserted as raw text, so tests can try signs, words and empty counts. The entry
// lines come next, and then the end marker with a blank line after it.
std::string ResourcePart(std::string_view count, std::initializer_list<std::string_view> lines)
{
    std::string text = "========== Resource Part Begin ==========\r\n";
    text += "Resource Number = ";
    text += count;
    text += "\r\n";
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text + "========== Resource Part End ==========\r\n\r\n";
}

// The two table parts, empty, so that a test can start at the Resource part.
const std::string kEmptyTableParts = Lines({
    "========== Description Part Begin ==========",
    "========== Description Part End ==========",
    "========== Parameter Part Begin ==========",
    "========== Parameter Part End ==========",
});

// WriteFile must give the same bytes as WriteText, and a const object must still equal a fresh
// default design after both.
TEST(PageletConfigFile, WritesTheDefaultDesignFileByteForByte)
{
    const CPageletConfigFile file = DefaultDesignFile();
    EXPECT_EQ(file.WriteText(), kDefaultDesignText);

    CTempDir dir;
    ASSERT_TRUE(file.WriteFile(dir / "widget.pgt"));
    EXPECT_EQ(ReadText(dir / "widget.pgt"), kDefaultDesignText);
    EXPECT_TRUE(file == DefaultDesignFile());  // writing changes nothing
}

// ReadFile on the written file gives back an equal object, and the segment body keeps its CRLF
// ends.
TEST(PageletConfigFile, ReadsBackWhatItWrote)
{
    CTempDir dir;
    ASSERT_TRUE(DefaultDesignFile().WriteFile(dir / "widget.pgt"));
    CPageletConfigFile file;
    ASSERT_TRUE(file.ReadFile(dir / "widget.pgt"));
    EXPECT_TRUE(file == DefaultDesignFile());
    EXPECT_EQ(file.GetSegmentBody(0), kAppletBody);  // byte for byte
}

TEST(PageletConfigFile, ReaderAcceptsTheLooseFormsOfAWellFormedFile)
{
    // Builds a copy of the default text with every marker in lower case, one marker at a time.
    std::string lowerMarkers = kDefaultDesignText;
    for (std::string_view marker :
         {"========== Description Part Begin ==========", "========== Description Part End ==========",
          "========== Parameter Part Begin ==========", "========== Parameter Part End ==========",
          "========== Resource Part Begin ==========", "========== Resource Part End ==========",
          "========== HTML Part Begin ==========", "===== Segment End =====",
          "========== HTML Part End =========="}) {
        std::string lower(marker);
        // std::tolower needs a value that fits in unsigned char, hence the cast before it.
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        lowerMarkers = ReplaceAll(lowerMarkers, marker, lower);
    }
    // Covers text before the first marker and markers in mixed case. It also has parts with no
    // blank line between them, and blank or '='-free lines inside a table, which are skipped.
    // Blanks and tabs around keys and values are trimmed. Keys come out of order and count lines
    // are in lower case, all with bare LF ends. The body lines still come back with CRLF, because
    // the expected object is the default design.
    const std::string handWritten = Lines(
        {
            "Written by hand; anything may come before the first marker.",
            "========== DESCRIPTION PART BEGIN ==========",
            "PreviewPath=",
            "",
            "a line without an equals sign",
            "  LastUpdateTime   =   36526.500000000\t",
            "Title=Normal",
            "Description =",
            "ProgID = PageletServer.Glintra ",
            "========== Description Part End ==========",
            "========== Parameter Part Begin ==========",
            "m_PgBKImg-0 =",
            "m_ShowText-0=Enter Message Here",
            "m_FontColor-0 = 16777215",
            "m_nTotalPages = 1",
            "Version = 1.5",
            "========== Parameter Part End ==========",
            "========== Resource Part Begin ==========",
            "resource number=1",
            "  glntfx.class = /srv/ =  ",
            "========== Resource Part End ==========",
            "========== Html Part Begin ==========",
            "SEGMENT NUMBER = 1",
            "segment position=cursor",
            "<p align=\"Center\">",
            "</P>",
            "===== SEGMENT END =====",
            "========== HTML Part End ==========",
        },
        "\n");
    struct Case {
        const char* name;
        std::string text;
    };
    // Cutting 4 bytes drops the final "\r\n\r\n". That removes the blank line and the line end of
    // the HTML end marker, so the text ends in the middle of a marker line.
    const Case cases[] = {
        {"as written", kDefaultDesignText},
        {"bare line feeds", ReplaceAll(kDefaultDesignText, "\r\n", "\n")},
        {"lone carriage returns", ReplaceAll(kDefaultDesignText, "\r\n", "\r")},
        {"no line end after the last line", kDefaultDesignText.substr(0, kDefaultDesignText.size() - 4)},
        {"lower-case markers", lowerMarkers},
        {"shuffled, loose and hand-written", handWritten},
    };
    // On failure, the message prints WriteText of what was read, to show where it differs.
    for (const Case& c : cases)
        EXPECT_TRUE(Read(c.text) == DefaultDesignFile()) << c.name << ":\n" << Read(c.text).WriteText();
}

TEST(PageletConfigFile, KeyLinesSplitAtTheFirstEqualsSignAndAreTrimmed)
{
    struct Case {
        std::string line;
        bool isKeyLine;
        std::string key;
        std::string value;
    };
    // The split is at the first '=', and then only ASCII white space, including \v and \f, is
    // trimmed from each side. Blanks inside a value stay. In "Key == ..." the second '=' starts
    // the value. A marker with a blank in front splits at its first '=', which gives an empty key
    // and a value that begins with nine '='.
    const Case cases[] = {
        {"Title=Sale", true, "Title", "Sale"},
        {"Title = Sale ", true, "Title", "Sale"},
        {"m_URL-0 = page.htm?a=1", true, "m_URL-0", "page.htm?a=1"},
        {"\t Key \v=\f value with  inner\tblanks \t", true, "Key", "value with  inner\tblanks"},
        {"Description = ", true, "Description", ""},
        {" = orphan", true, "", "orphan"},
        {"Name = caf\xC3\xA9 \xA0", true, "Name", "caf\xC3\xA9 \xA0"},  // only ASCII white space is trimmed
        {"Key == \"quoted\"", true, "Key", "= \"quoted\""},
        {"no equals sign at all", false, "", ""},
        // A marker is a whole line: with a blank in front it is a key line.
        {" ========== Description Part End ==========", true, "", "========= Description Part End =========="},
    };
    for (const Case& c : cases) {
        const CPageletConfigFile file = Read(Lines({"========== Description Part Begin ==========", c.line,
                                                    "========== Description Part End =========="}));
        // An empty table is expected when the line is not a key line; the real end marker that
        // follows ends the part.
        CTextTable expected;
        if (c.isKeyLine)
            expected.Set(c.key, c.value);
        EXPECT_TRUE(file.m_mapDescription == expected) << "line: " << c.line;
    }
}

TEST(PageletConfigFile, ResourceLinesSplitIntoNameFolderAndWebPath)
{
    struct Case {
        const char* line;
        CResourceEntry entry;
    };
    // The name runs up to the first '=', the web path starts after the last '=', and the folder is
    // whatever lies between them. So "a.gif=/my=pics/=img/" gives folder "/my=pics/". With a
    // single '=', everything after it is the folder. The name is then cut to what follows its last
    // '/' or '\', and trimmed, so "pics/ a.gif " gives "a.gif". A name of ".." gives an empty
    // name.
    const Case cases[] = {
        {"a.gif=/pics/=img/", {"a.gif", "/pics/", "img/"}},
        {"a.gif=/pics/", {"a.gif", "/pics/", ""}},
        {" a.gif = /pics/ = img/ ", {"a.gif", "/pics/", "img/"}},
        {"a.gif=/my=pics/=img/", {"a.gif", "/my=pics/", "img/"}},
        {"=/pics/=", {"", "/pics/", ""}},
        {"a.gif=", {"a.gif", "", ""}},
        // A name is a bare file name: a folder in it would lead out of
        // the folder the host copies to.
        {"../../secret.txt=/pics/=", {"secret.txt", "/pics/", ""}},
        {"..\\x\\a.gif=/pics/=", {"a.gif", "/pics/", ""}},
        {"..=/pics/=", {"", "/pics/", ""}},
        {"pics/ a.gif =/pics/=", {"a.gif", "/pics/", ""}},
    };
    for (const Case& c : cases) {
        // Empty table parts and a count of 1 make the case line the only entry read.
        const CPageletConfigFile file = Read(kEmptyTableParts + ResourcePart("1", {c.line}));
        ASSERT_EQ(file.GetResourceCount(), 1) << c.line;
        EXPECT_EQ(file.m_aResources[0], c.entry) << c.line;
    }
}

TEST(PageletConfigFile, ReadingAddsToTheTablesAndReplacesTheListsWithWhatTheFileHolds)
{
    // Tables merge: "Title" from the file overwrites the old value, while "Kept" and "m_appWidth"
    // stay. The resource and segment lists are replaced whole by what the file holds.
    const CPageletConfigFile file = Read(kDefaultDesignText, Prefilled());
    EXPECT_EQ(file.m_mapDescription.Lookup("Kept", ""), "yes");
    EXPECT_EQ(file.m_mapDescription.Lookup("Title", ""), "Normal");
    EXPECT_EQ(file.LookupParameter("m_appWidth", ""), "300");
    EXPECT_EQ(file.m_aResources, DefaultDesignFile().m_aResources);
    EXPECT_EQ(file.m_aSegments, DefaultDesignFile().m_aSegments);

    // A count of 0 leaves a list as it was.
    const std::string zeroCounts = kEmptyTableParts + ResourcePart("0", {"new.gif=/new/="}) +
                                   Lines({"========== HTML Part Begin ==========", "Segment Number = 0",
                                          "Segment Position = cursor", "<b></b>", "===== Segment End =====",
                                          "========== HTML Part End =========="});
    // Both counts are 0, so neither the new resource line nor the segment takes the place of
    // Prefilled's entries.
    const CPageletConfigFile unchanged = Read(zeroCounts, Prefilled());
    EXPECT_TRUE(unchanged == Prefilled());
}

TEST(PageletConfigFile, MissingPartsLeaveTheirTablesAndListsAsTheyWere)
{
    // Empty text changes nothing.
    EXPECT_TRUE(Read("", Prefilled()) == Prefilled());
    // Key lines outside any part are not read into a table.
    EXPECT_TRUE(Read("no markers here\r\nTitle = Other\r\n", Prefilled()) == Prefilled());
    // Without its begin marker a part and all later ones are absent, even
    // when the later ones are there.
    EXPECT_TRUE(Read(ReplaceAll(kDefaultDesignText, "Description Part Begin", "Description Begin"), Prefilled()) ==
                Prefilled());

    // Only the Description part is present, so only Title changes; the lists keep Prefilled's
    // entries because their parts are absent.
    const CPageletConfigFile descriptionOnly =
        Read(Lines({"========== Description Part Begin ==========", "Title = Only",
                    "========== Description Part End =========="}),
             Prefilled());
    CPageletConfigFile expected = Prefilled();
    expected.SetDescription("Title", "Only");
    EXPECT_TRUE(descriptionOnly == expected);

    CTempDir dir;
    // An existing empty file is a successful read that changes nothing, unlike the missing file in
    // ReadFileFailsWhenThereIsNoFileToRead.
    ASSERT_TRUE(WriteText(dir / "empty.pgt", ""));
    CPageletConfigFile fromEmptyFile = Prefilled();
    EXPECT_TRUE(fromEmptyFile.ReadFile(dir / "empty.pgt"));
    EXPECT_TRUE(fromEmptyFile == Prefilled());
}

TEST(PageletConfigFile, CountsLargerThanTheEntriesTakeOnlyTheRealEntries)
{
    const std::string text =
        kEmptyTableParts + ResourcePart("5", {"a.gif=/pics/=", "b.gif=/pics/=img/"}) +
        Lines({"========== HTML Part Begin ==========", "Segment Number = 3", "Segment Position = cursor", "<b>x</b>",
               "===== Segment End =====", "========== HTML Part End ==========", "",
               // Nothing after the part's end counts as one of its segments.
               "Segment Position = late", "<i>late</i>", "===== Segment End ====="});
    // Entries are read only up to the part's end marker. The old lists are still replaced, by just
    // the entries found.
    const CPageletConfigFile file = Read(text, Prefilled());
    ASSERT_EQ(file.GetResourceCount(), 2);  // never the end marker, never the old third entry
    EXPECT_EQ(file.m_aResources[0], (CResourceEntry{"a.gif", "/pics/", ""}));
    EXPECT_EQ(file.m_aResources[1], (CResourceEntry{"b.gif", "/pics/", "img/"}));
    ASSERT_EQ(file.GetSegmentCount(), 1);
    // The body comes back with CRLF added after its one line.
    EXPECT_EQ(file.m_aSegments[0], (CHtmlSegment{"cursor", "<b>x</b>\r\n"}));
}

TEST(PageletConfigFile, TheSearchForACountStopsAtThePartsEnd)
{
    // Without a count line the Resource part gives no count; the HTML part
    // after it is still read, and the entry-like line is no entry.
    const std::string text = kEmptyTableParts +
                             Lines({"========== Resource Part Begin ==========", "x.gif=/pics/=",
                                    "========== Resource Part End ==========", "========== HTML Part Begin ==========",
                                    "Resource Number = 1", "Segment Number = 1", "Segment Position = cursor",
                                    "<b>x</b>", "===== Segment End =====", "========== HTML Part End =========="});
    const CPageletConfigFile file = Read(text, Prefilled());
    // With no count, all three of Prefilled's resources remain.
    EXPECT_EQ(file.m_aResources, Prefilled().m_aResources);
    ASSERT_EQ(file.GetSegmentCount(), 1);
    EXPECT_EQ(file.m_aSegments[0], (CHtmlSegment{"cursor", "<b>x</b>\r\n"}));

    // A segment count with no segment position before the part's end.
    const CPageletConfigFile noPosition =
        Read(kEmptyTableParts + ResourcePart("0", {}) + Lines({"========== HTML Part Begin ==========", "Segment Number = 2",
                                       "========== HTML Part End ==========", "Segment Position = late", "<i></i>"}),
             Prefilled());
    // A nonzero count replaces the list even when no segment follows before the part's end, so
    // Prefilled's two segments are gone. The position line after the end marker is not read.
    EXPECT_EQ(noPosition.GetSegmentCount(), 0);
}

TEST(PageletConfigFile, ASegmentBodyRunsToItsEndMarkerOrTheEndOfTheText)
{
    // The body ends neither at the HTML end marker nor at a blank line. It runs to the end of the
    // text, and the final line gets a CRLF although the text has none.
    const std::string text = kEmptyTableParts + ResourcePart("0", {}) +
                             Lines({"========== HTML Part Begin ==========", "Segment Number = 1",
                                    "Segment Position = cursor", "  indented  ", "",
                                    "========== HTML Part End =========="}) +
                             "last line without an end";
    const CPageletConfigFile file = Read(text);
    ASSERT_EQ(file.GetSegmentCount(), 1);
    // Not trimmed, and the part's end marker is body text here.
    EXPECT_EQ(file.GetSegmentBody(0),
              "  indented  \r\n\r\n========== HTML Part End ==========\r\nlast line without an end\r\n");
}

TEST(PageletConfigFile, CountsAreLeadingNumbersAndNegativeOnesWrapAt16Bits)
{
    struct Case {
        const char* count;
        int entries;  // -1: the list stays as it was
    };
    // A count is the leading number on the line, with an optional sign. A negative count wraps
    // modulo 65536: -65535 becomes -65535 + 65536 = 1, and -65536 becomes 0, which keeps the old
    // list. A count above the number of entries takes the three real ones.
    const Case cases[] = {
        {"3", 3},   {"2 entries", 2}, {"+2", 2}, {"-1", 3},  // 65535
        {"-65535", 1},                                        // 1
        {"-65536", -1},                                       // 0
        {"0", -1},  {"none", -1},     {"", -1},  {"99999999999999", 3},
    };
    for (const Case& c : cases) {
        const CPageletConfigFile file =
            Read(kEmptyTableParts + ResourcePart(c.count, {"a=/a/=", "b=/b/=", "c=/c/="}), Prefilled());
        // A value of -1 in entries means the list must still equal Prefilled's.
        if (c.entries < 0) {
            EXPECT_EQ(file.m_aResources, Prefilled().m_aResources) << "count " << c.count;
        } else {
            ASSERT_EQ(file.GetResourceCount(), c.entries) << "count " << c.count;
            // The entries are named 'a', 'b' and 'c', so the last one taken is 'a' + entries - 1;
            // with 2 entries it is "b".
            EXPECT_EQ(file.GetResourceName(c.entries - 1), std::string(1, char('a' + c.entries - 1)));
        }
    }
}

TEST(PageletConfigFile, AHugeCountInATinyFileCostsNothing)
{
    const std::string text = kEmptyTableParts + ResourcePart("2147483647", {"a=/a/="}) +
                             Lines({"========== HTML Part Begin ==========", "Segment Number = -1",
                                    "Segment Position = cursor", "x", "===== Segment End =====",
                                    "========== HTML Part End =========="});
    // The reader must not size its lists from a count. A resource count of 2147483647 and a
    // segment count of -1, which wraps to 65535, still give one entry each and small capacities.
    const CPageletConfigFile file = Read(text);
    EXPECT_EQ(file.GetResourceCount(), 1);
    EXPECT_EQ(file.GetSegmentCount(), 1);
    EXPECT_LT(file.m_aResources.capacity(), 16u);
    EXPECT_LT(file.m_aSegments.capacity(), 16u);
}

TEST(PageletConfigFile, MoreThan65535ResourcesRoundTrip)
{
    // 70000 is above 65535. The writer must write the true count, and the reader must take a
    // positive count without the 16-bit wrap that negative counts get.
    CPageletConfigFile file;
    const int count = 70000;
    for (int i = 0; i < count; ++i)
        file.AddResource("img" + FormatInt(i) + ".gif", "/pics/", "img/");
    const std::string text = file.WriteText();
    EXPECT_NE(text.find("\r\nResource Number = 70000\r\n"), std::string::npos);
    const CPageletConfigFile back = Read(text);
    ASSERT_EQ(back.GetResourceCount(), count);
    EXPECT_EQ(back.GetResourceName(count - 1), "img69999.gif");
}

TEST(PageletConfigFile, TheWriterNeverBreaksTheLineStructure)
{
    // Every CR and every LF in a table or resource string is written as one blank each, so "\r\n"
    // becomes two blanks. The reader then trims each value, so "first\rsecond\nthird\r\n" reads
    // back as "first second third".
    CPageletConfigFile file;
    file.SetDescription("Multi\r\nline key", "first\rsecond\nthird\r\n");
    file.SetParameter("m_URL-0", "a\nb");
    file.AddResource("x\r.gif", "/pi\ncs/", "im\r\ng/");
    // With an empty name and web path this folder would spell the end marker.
    file.AddResource("", "========= resource part end =========", "");
    file.AddResource("after.gif", "/pics/", "");
    file.AddSegment("cur\nsor", "<b>no line end</b>");
    file.AddSegment("cursor", "");
    file.AddSegment("cursor", "ends in a lone CR\r");

    CPageletConfigFile expected;
    expected.SetDescription("Multi  line key", "first second third");
    expected.SetParameter("m_URL-0", "a b");
    expected.AddResource("x .gif", "/pi cs/", "im  g/");
    expected.AddResource("", "========= resource part end =========", "");
    expected.AddResource("after.gif", "/pics/", "");
    // A body with no final line end gets CRLF. A lone trailing CR reads back as a line end
    // followed by an empty line, and an empty body stays empty.
    expected.AddSegment("cur sor", "<b>no line end</b>\r\n");
    expected.AddSegment("cursor", "");
    expected.AddSegment("cursor", "ends in a lone CR\r\n\r\n");

    const std::string text = file.WriteText();
    EXPECT_TRUE(Read(text) == expected) << text;
    // With an empty name and web path, the folder line would read "==========" + " resource part
    // end " + "==========". The writer puts a blank in front of it, which leaves it a resource
    // entry, and the entry after it is still read.
    EXPECT_NE(text.find("\r\n ========== resource part end ==========\r\n"), std::string::npos) << text;
}

TEST(PageletConfigFile, HostileStringsSurviveAWriteAndARead)
{
    CPageletConfigFile file;
    // Quotes, '=' inside values, bytes that are not UTF-8, a NUL byte, marker and count lookalikes
    // and multi-megabyte strings must all read back unchanged. This must hold through a file and
    // through text alike.
    file.SetDescription("Title", "\"Sale\" = 50% off, <b>&amp;</b>");
    file.SetDescription("caf\xC3\xA9", "\xFF\xFE\x80 bytes that are no UTF-8");
    file.SetParameter("m_ShowText-0", "Line|_#`two\ttabbed  and  spaced");
    file.SetParameter("m_URL-0", "page.htm?a=1&b==2");
    file.SetParameter("nul", std::string("a\0b", 3));
    file.SetParameter("marker", "========== Parameter Part End ==========");
    file.SetParameter("count", "Segment Number = 9");
    file.SetParameter("long", std::string(3 << 20, 'L'));  // longer than any read buffer
    file.AddResource("\"q\".gif", "/my = pics/", "we b/");
    // The name "Resource Number" with folder "5" must read back as an entry, not as a count line.
    file.AddResource("Resource Number", "5", "");
    // The body holds the HTML end marker and a position line, and both must stay body text.
    file.AddSegment("cursor", "========== HTML Part End ==========\r\nSegment Position = x\r\n" +
                                  std::string(2 << 20, 'B') + "\r\n");

    CTempDir dir;
    ASSERT_TRUE(file.WriteFile(dir / "hostile.pgt"));
    CPageletConfigFile back;
    ASSERT_TRUE(back.ReadFile(dir / "hostile.pgt"));
    EXPECT_TRUE(back == file);
    EXPECT_TRUE(Read(file.WriteText()) == file);
}

// The file is read in pieces; a line end split between two pieces must read
// as it does from memory in one piece. A segment body shows every line.
TEST(PageletConfigFile, TheFileReaderAgreesWithTheTextReaderAtEveryPieceEdge)
{
    CTempDir dir;
    // The same check runs for each of the three line ends the reader accepts.
    for (std::string_view end : {"\r\n", "\r", "\n"}) {
        const std::string head = Lines({"========== Description Part Begin ==========",
                                        "========== Description Part End ==========",
                                        "========== Parameter Part Begin ==========",
                                        "========== Parameter Part End ==========",
                                        "========== Resource Part Begin ==========",
                                        "========== Resource Part End ==========",
                                        "========== HTML Part Begin ==========", "Segment Number = 1",
                                        "Segment Position = cursor"},
                                       end);
        for (size_t edge : {size_t(1) << 16, size_t(1) << 20}) {
            for (int shift = -3; shift <= 2; ++shift) {
                // The padded body line ends at byte edge + shift.
                const std::string padded(edge + size_t(shift) - head.size(), 'v');
                const std::string text =
                    head + Lines({padded, "next", "===== Segment End =====", "========== HTML Part End =========="},
                                 end);
                ASSERT_TRUE(WriteText(dir / "edge.pgt", text));
                CPageletConfigFile fromFile;
                ASSERT_TRUE(fromFile.ReadFile(dir / "edge.pgt"));
                const CPageletConfigFile fromText = Read(text);
                ASSERT_EQ(fromText.GetSegmentCount(), 1);
                // Body lines come back with CRLF whatever line end the file used.
                EXPECT_TRUE(fromText.GetSegmentBody(0) == padded + "\r\nnext\r\n");
                EXPECT_TRUE(fromFile == fromText) << "edge " << edge << " shift " << shift << " end " << end.size();
            }
        }
    }
}

TEST(PageletConfigFile, ReadFileFailsWhenThereIsNoFileToRead)
{
    CTempDir dir;
    // A path that does not exist and a path that is a folder must both fail and leave the object
    // as it was.
    for (const std::string& path : {dir / "missing.pgt", dir.Path()}) {
        CPageletConfigFile file = Prefilled();
        EXPECT_FALSE(file.ReadFile(path)) << path;
        EXPECT_TRUE(file == Prefilled());
    }
}

TEST(PageletConfigFile, WriteFileFailsWhereNoFileCanBeMade)
{
    CTempDir dir;
    const CPageletConfigFile file = DefaultDesignFile();
    // A write into a missing folder fails without creating that folder.
    EXPECT_FALSE(file.WriteFile(dir / "no such folder/widget.pgt"));
    EXPECT_FALSE(FolderExists(dir / "no such folder"));

    // A folder already standing at the target path makes the write fail, and the folder is left in
    // place.
    ASSERT_TRUE(CreateFolder(dir / "taken.pgt"));
    EXPECT_FALSE(file.WriteFile(dir / "taken.pgt"));
    EXPECT_TRUE(FolderExists(dir / "taken.pgt"));
    // The folder taken.pgt is still there, yet no file is found, so the failed writes left no file
    // behind.
    EXPECT_EQ(FindFiles(dir.Path(), "*").size(), 0u);  // no temporary left behind
}

// A file-size limit stops the write half-way, whoever runs the test.
TEST(PageletConfigFile, AWriteThatFailsHalfWayLeavesTheOldFileWhole)
{
    CTempDir dir;
    const std::string path = dir / "widget.pgt";
    ASSERT_TRUE(WriteText(path, kDefaultDesignText));

    CPageletConfigFile file = DefaultDesignFile();
    file.AddSegment("cursor", std::string(4 << 20, 'x') + "\r\n");

    // The soft file-size limit is lowered to 1 MiB, below the 4 MiB segment but above the old
    // file. SIGXFSZ is ignored, so going past the limit makes the write return an error instead of
    // ending the process.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1 << 20;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL written = file.WriteFile(path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    // The old bytes are still whole, and the only file in the folder is widget.pgt.
    EXPECT_EQ(ReadText(path), kDefaultDesignText);
    EXPECT_EQ(FindFiles(dir.Path(), "*"), std::vector<std::string>{"widget.pgt"});
}

TEST(PageletConfigFile, AccessorsGiveEmptyTextOutsideTheLists)
{
    CPageletConfigFile file;
    // Two resources share a name, so the lookups by name show which match is taken.
    file.AddResource("a.gif", "/one/", "img/");
    file.AddResource("b.gif", "/two/", "");
    file.AddResource("a.gif", "/three/", "other/");
    file.AddSegment("cursor", "<b></b>\r\n");

    EXPECT_EQ(file.GetResourceCount(), 3);
    EXPECT_EQ(file.GetResourceName(1), "b.gif");
    EXPECT_EQ(file.GetResourceLocalPath(2), "/three/");
    EXPECT_EQ(file.GetResourceWebPath(0), "img/");
    // The cases are a negative index, the first index past the end, and a far larger one.
    for (int index : {-1, 3, 1 << 30}) {
        EXPECT_EQ(file.GetResourceName(index), "");
        EXPECT_EQ(file.GetResourceLocalPath(index), "");
        EXPECT_EQ(file.GetResourceWebPath(index), "");
        EXPECT_EQ(file.GetSegmentPosition(index), "");
        EXPECT_EQ(file.GetSegmentBody(index), "");
    }
    // By name: the first exact match.
    EXPECT_EQ(file.GetResourceLocalPathByName("a.gif"), "/one/");
    EXPECT_EQ(file.GetResourceWebPathByName("a.gif"), "img/");
    // Name lookup is case sensitive.
    EXPECT_EQ(file.GetResourceLocalPathByName("A.GIF"), "");
    EXPECT_EQ(file.GetResourceWebPathByName("c.gif"), "");
    EXPECT_EQ(file.GetSegmentPosition(0), "cursor");

    file.RemoveAllResources();
    file.RemoveAllSegments();
    EXPECT_EQ(file.GetResourceCount(), 0);
    EXPECT_EQ(file.GetSegmentCount(), 0);
}

TEST(PageletConfigFile, GettingAnAbsentDescriptionKeyAddsIt)
{
    CPageletConfigFile file;
    // GetDescription adds a key it does not find, with an empty value. That is why PreviewPath is
    // written, and written before Title, which was set later.
    EXPECT_EQ(file.GetDescription("PreviewPath"), "");
    EXPECT_TRUE(file.m_mapDescription.Contains("PreviewPath"));
    file.SetDescription("Title", "Sale");
    EXPECT_EQ(file.GetDescription("Title"), "Sale");
    EXPECT_NE(file.WriteText().find("\r\nPreviewPath = \r\nTitle = Sale\r\n"), std::string::npos);

    file.SetParameter("m_appWidth", "468");
    // LookupParameter returns the default for an absent key. It does not add the key, and after
    // RemoveAllParameters it gives the default again.
    EXPECT_EQ(file.LookupParameter("m_appWidth", "200"), "468");
    EXPECT_EQ(file.LookupParameter("m_appHeight", "100"), "100");
    file.RemoveAllParameters();
    EXPECT_EQ(file.LookupParameter("m_appWidth", "200"), "200");
}

} // namespace
