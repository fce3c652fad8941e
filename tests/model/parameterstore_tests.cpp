// The design as keys and values: what is written, what is read, and the
// defaults of everything a file leaves out.
#include "model/glintraappletparams.h"
#include "model/parameterstore.h"
#include "model/pageletconfigfile.h"
#include "platform/base/numbers.h"
#include "tests/support/goldenfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string Value(const CTextTable& table, std::string_view key)
{
    std::string_view value;
    return table.Lookup(key, value) ? std::string(value) : std::string("<missing>");
}

// The design a file of its own parameters reads back as: stored fields equal,
// the current banner back at 0, image paths in the image folder.
CGlintraAppletParams ThroughTheFile(const CGlintraAppletParams& design, const std::string& imageFolder)
{
    CPageletConfigFile written;
    WriteDesignParameters(design, written.m_mapParameters);
    CPageletConfigFile read;
    read.ReadText(written.WriteText());
    CGlintraAppletParams back;
    back.m_strClassLocalPath = design.m_strClassLocalPath;
    EXPECT_TRUE(ReadDesignParameters(back, read.m_mapParameters, imageFolder));
    return back;
}

// Every key in its place with its value, each banner's keys numbered: the
// file of a new design of two banners, byte for byte.
TEST(ParameterStore, ANewDesignOfTwoBannersIsWrittenAsTheGoldenFile)
{
    CGlintraAppletParams design;
    design.SetBannerCount(2);
    CPageletConfigFile file;
    WriteDesignParameters(design, file.m_mapParameters);
    EXPECT_TRUE(MatchesGolden("two-new-banners.pgt", file.WriteText()));
}

// The stop time and the still picture's banner are new: a design that
// leaves them alone writes no key for them (its file stays as it was), and
// one that sets them keeps them.
TEST(ParameterStore, NewSettingsAreWrittenOnlyWhenSet)
{
    CGlintraAppletParams design;
    CTextTable table;
    WriteDesignParameters(design, table);
    EXPECT_EQ(Value(table, "m_StopAfter"), "<missing>");
    EXPECT_EQ(Value(table, "m_StillBanner"), "<missing>");
    design.m_nStopAfter = 30000;
    design.m_nStillBanner = 1;
    CTextTable set;
    WriteDesignParameters(design, set);
    EXPECT_EQ(Value(set, "m_StopAfter"), "30000");
    EXPECT_EQ(Value(set, "m_StillBanner"), "1");
}

TEST(ParameterStore, AnEmptyTableIsTheDefaultDesignWithItsOwnFontSizeAndTitles)
{
    CGlintraAppletParams read;
    read.m_appWidth = 999;  // everything is set, nothing is left over
    ASSERT_TRUE(ReadDesignParameters(read, CTextTable(), "/work/"));
    CGlintraAppletParams expected;
    expected.m_aTexts[0].m_FontSize = 14;
    expected.m_aBackgrounds[0].m_BKTitle = "Banner 1";
    expected.m_aTexts[0].m_TextTitle = "Banner 1";
    EXPECT_TRUE(read == expected);
}

TEST(ParameterStore, BannerCounts)
{
    const struct {
        const char* value;
        int banners;
    } cases[] = {{"0", 1}, {"-3", 1}, {"many", 1}, {"3", 3}, {" 2 banners", 2}};
    for (const auto& c : cases) {
        CTextTable table;
        table.Set("m_nTotalPages", c.value);
        table.Set("m_ShowText-0", "first");
        CGlintraAppletParams read;
        ReadDesignParameters(read, table, "");
        EXPECT_EQ(read.GetTotalPages(), c.banners) << c.value;
        ASSERT_EQ(read.m_aTexts.size(), size_t(c.banners));
        EXPECT_EQ(read.m_aTexts[0].m_ShowText, "first");
        EXPECT_EQ(read.m_nCurPage, 0);
        // Banners the table has no keys for come with every default.
        for (int i = 1; i < c.banners; ++i) {
            EXPECT_EQ(read.m_aTexts[size_t(i)].m_ShowText, "Enter Message Here");
            EXPECT_EQ(read.m_aTexts[size_t(i)].m_TextTitle, "Banner " + FormatInt(i + 1));
            EXPECT_EQ(read.m_aBackgrounds[size_t(i)].m_BKTitle, "Banner " + FormatInt(i + 1));
            EXPECT_EQ(read.m_aBackgrounds[size_t(i)].m_PgDelay, 2000);
        }
    }
}

TEST(ParameterStore, AHugeCountInATinyTableCannotExhaustMemory)
{
    CTextTable table;
    table.Set("m_nTotalPages", "2147483647");
    CGlintraAppletParams read;
    ReadDesignParameters(read, table, "");
    EXPECT_GE(read.GetTotalPages(), 1);
    EXPECT_LE(read.GetTotalPages(), 1024);
    EXPECT_EQ(read.m_aBackgrounds.size(), size_t(read.GetTotalPages()));
    EXPECT_EQ(read.m_aTexts.size(), size_t(read.GetTotalPages()));
}

TEST(ParameterStore, BannersBeyondThePlayersLimitArePaidForByTheFile)
{
    // A saved design of 5,000 banners: every one of them comes back.
    CGlintraAppletParams many;
    many.SetBannerCount(5000);
    CTextTable saved;
    WriteDesignParameters(many, saved);
    // Files that declare more banners than they describe: junk lines count
    // for nothing, and a banner named by one short key costs the file far
    // less than the banner costs the program.
    CTextTable junk, sparse;
    for (int i = 0; i < 200000; ++i) {
        junk.Set("junk" + FormatInt(i), "x");
        sparse.Set("m_PgDelay-" + FormatInt(i), "1");
    }
    const struct {
        const char* what;
        CTextTable* table;
        const char* count;
        int atLeast, atMost;
    } cases[] = {
        {"a saved design", &saved, "5000", 5000, 5000},
        {"a huge count over junk", &junk, "2147483647", 1000, 1000},
        {"a huge count over one key a banner", &sparse, "2147483647", 1000, 200000 * 17 / 400},
        {"a count within the players' limit", &junk, "1000", 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.table->Set("m_nTotalPages", c.count);
        CGlintraAppletParams read;
        ReadDesignParameters(read, *c.table, "");
        EXPECT_GE(read.GetTotalPages(), c.atLeast);
        EXPECT_LE(read.GetTotalPages(), c.atMost);
        EXPECT_EQ(read.m_aTexts.size(), size_t(read.GetTotalPages()));
    }
}

// The pagelet reads a file's lines as they come; a table of them reads the
// same: later lines win, junk and keys of banners the design does not have
// are passed over, and a banner the file names before it has paid for it
// still gets its line.
TEST(ParameterStore, LinesAsTheyComeReadAsTheirTable)
{
    CGlintraAppletParams many;
    many.SetBannerCount(1500);
    many.m_aTexts[1200].m_ShowText = "from the design";
    CTextTable keys;
    WriteDesignParameters(many, keys);
    std::string parameters = "m_ShowText-1300 = named early\r\njunk = 1\r\nm_PgDelay-01 = 7\r\nm_appWidth = 1\r\n";
    keys.ForEach([&](std::string_view key, std::string_view value) {
        parameters += std::string(key) + " = " + std::string(value) + "\r\n";
    });
    parameters += "m_appWidth = 320\r\nm_ShowText-1400 = named late\r\nm_ShowText-1600 = beyond the count\r\n";
    const std::string text = "========== Description Part Begin ==========\r\n"
                             "========== Description Part End ==========\r\n"
                             "========== Parameter Part Begin ==========\r\n" + parameters +
                             "========== Parameter Part End ==========\r\n";

    CPageletConfigFile table;
    table.ReadText(text);
    CGlintraAppletParams fromTable;
    ReadDesignParameters(fromTable, table.m_mapParameters, "");

    CPageletConfigFile streamed;
    CDesignReader reader("", text.size());
    streamed.ReadText(text, [&](std::string_view key, std::string_view value) { reader.Take(key, value); });
    EXPECT_EQ(streamed.m_mapParameters.GetCount(), 0u) << "the lines went to the reader only";
    CGlintraAppletParams fromLines;
    reader.Finish(fromLines);

    EXPECT_TRUE(fromLines == fromTable);
    ASSERT_EQ(fromLines.GetTotalPages(), 1500);
    EXPECT_EQ(fromLines.m_appWidth, 320);
    EXPECT_EQ(fromLines.m_aTexts[1200].m_ShowText, "from the design");
    EXPECT_EQ(fromLines.m_aTexts[1300].m_ShowText, "Enter Message Here") << "the design's own line came later";
    EXPECT_EQ(fromLines.m_aTexts[1400].m_ShowText, "named late");
}

TEST(ParameterStore, NumbersReadAsTheirLeadingNumber)
{
    CTextTable table;
    table.Set("m_appWidth", "320px");
    table.Set("m_appHeight", "tall");
    table.Set("m_FontColor-0", "255");
    table.Set("m_bWithBar", "7");
    table.Set("m_bBKEnable-0", "0");
    CGlintraAppletParams read;
    ReadDesignParameters(read, table, "");
    EXPECT_EQ(read.m_appWidth, 320);
    EXPECT_EQ(read.m_appHeight, 0);
    EXPECT_EQ(read.m_aTexts[0].m_FontColor, 255u);
    EXPECT_EQ(read.m_bWithBar, TRUE) << "any number but 0 is set";
    EXPECT_EQ(read.m_aBackgrounds[0].m_bBKEnable, FALSE);
}

TEST(ParameterStore, ImagesAreStoredByNameAndFoundBesideTheFile)
{
    CGlintraAppletParams design;
    design.m_appBKImagePath = "/elsewhere/border.gif";
    design.m_aBackgrounds[0].m_PgBKImg = "/pictures/sky.gif";
    CTextTable table;
    WriteDesignParameters(design, table);
    EXPECT_EQ(Value(table, "m_appBKImagePath"), "border.gif");
    EXPECT_EQ(Value(table, "m_PgBKImg-0"), "sky.gif");
    CGlintraAppletParams read;
    ReadDesignParameters(read, table, "/work/");
    EXPECT_EQ(read.m_appBKImagePath, "/work/border.gif");
    EXPECT_EQ(read.m_aBackgrounds[0].m_PgBKImg, "/work/sky.gif");
}

TEST(ParameterStore, LineBreaksNeverSplitTheFileLine)
{
    const struct {
        const char* text;
        const char* stored;
        const char* readBack;
    } banners[] = {
        {"one\r\ntwo\r\nthree", "one|_#`two|_#`three", "one\r\ntwo\r\nthree"},
        // Lone line ends are line breaks as well; they come back as pairs.
        {"lone\nfeed", "lone|_#`feed", "lone\r\nfeed"},
        {"lone\rreturn", "lone|_#`return", "lone\r\nreturn"},
        {"\n\r\r\n", "|_#`|_#`|_#`", "\r\n\r\n\r\n"},
    };
    for (const auto& c : banners) {
        CGlintraAppletParams design;
        design.m_aTexts[0].m_ShowText = c.text;
        CTextTable table;
        WriteDesignParameters(design, table);
        EXPECT_EQ(Value(table, "m_ShowText-0"), c.stored);
        EXPECT_EQ(ThroughTheFile(design, "").m_aTexts[0].m_ShowText, c.readBack);
    }
    // Elsewhere a line break means nothing to the applet: it becomes a blank.
    CGlintraAppletParams design;
    design.m_strLoadMessage = "Loading\r\nplease\nwait\r";
    design.m_aTexts[0].m_URL = "page.htm\n?x=1";
    design.SetBannerTitle(0, "Title\rtwo");
    const CGlintraAppletParams back = ThroughTheFile(design, "");
    EXPECT_EQ(back.m_strLoadMessage, "Loading please wait");
    EXPECT_EQ(back.m_aTexts[0].m_URL, "page.htm ?x=1");
    EXPECT_EQ(back.m_aTexts[0].m_TextTitle, "Title two");
    EXPECT_EQ(back.m_aBackgrounds[0].m_BKTitle, "Title two");
}

TEST(ParameterStore, ADesignComesBackThroughTheFile)
{
    CGlintraAppletParams design;
    design.m_strClassLocalPath = "/srv/glintra/";
    design.m_Align = 2;
    design.m_ClassWebPath = "applets/";
    design.m_appWidth = 468;
    design.m_appHeight = 60;
    design.m_appBorderWidth = 3;
    design.m_appBorderType = 4;
    design.m_appBKImagePath = "/pics/frame.gif";
    design.m_appBKImageWebPath = "img/";
    design.m_appBKColor = 0x123456;
    design.m_PgHrWidth = 4;
    design.m_PgVtWidth = 5;
    design.m_BackMoveSpeed = 120;
    design.m_bWithBar = FALSE;
    design.m_strLoadMessage = "Wait, \"please\" & see";
    design.m_nStopAfter = 30000;
    design.m_nStillBanner = 2;
    design.SetBannerCount(3);
    for (int i = 0; i < 3; ++i) {
        CBannerBackground b;
        b.m_PgConnStyle = 5 + i;
        b.m_PgDelay = 1500 + i;
        b.m_PgBKType = i == 1 ? 0 : 7 + i;
        b.m_PgBKColor = 0xABCDEF - unsigned(i);
        b.m_PgBKImg = i == 1 ? "/pics/sky \xC3\xA9.gif" : "";
        b.m_PgBKImgWebPath = "img/";
        b.m_PgBKImgPutType = i % 2;
        b.m_BKTitle = "Slide = " + FormatInt(i);
        b.m_bBKEnable = i != 2;
        design.SetBackground(i, b);
        CBannerText t;
        t.m_ShowText = "Line \"" + FormatInt(i) + "\"\r\n& more = <b>";
        t.m_URL = "http://example.test/?a=1&b=" + FormatInt(i);
        t.m_TargetFrame = "_blank";
        t.m_FontSize = 10 + i;
        t.m_FontName = i;
        t.m_FontColor = 0x00FF00;
        t.m_ShadowColor = 0x0000FF;
        t.m_FontStyle = 2 - i;
        t.m_TextDisPos = 9;
        t.m_TextAlign = 8;
        t.m_LeftTopX = -4;
        t.m_LeftTopY = 6;
        t.m_SpecialEffect = 4;
        t.m_TextAnimateType = 12 + i;
        t.m_AnimateMisc1 = 3;
        t.m_AnimateMisc2 = 700;
        t.m_AnimateSpeed = 400;
        t.m_TextTitle = b.m_BKTitle;
        t.m_bTextEnable = b.m_bBKEnable;
        design.SetText(i, t);
    }
    design.m_nCurPage = 2;

    CGlintraAppletParams expected = design;
    expected.m_nCurPage = 0;
    expected.m_appBKImagePath = "/work/frame.gif";
    expected.m_aBackgrounds[1].m_PgBKImg = "/work/sky \xC3\xA9.gif";
    EXPECT_TRUE(ThroughTheFile(design, "/work/") == expected);
}

TEST(ParameterStore, BlanksAroundTextsDoNotSurviveTheFile)
{
    CGlintraAppletParams design;
    design.SetBannerTitle(0, "   Indented title  ");
    EXPECT_EQ(ThroughTheFile(design, "").m_aTexts[0].m_TextTitle, "Indented title");
}

} // namespace
