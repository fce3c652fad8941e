// The input of the show: from a block the generator made, and from HTML as
// a browser reads it.
#include "show/showinput.h"

#include "applet/applethtml.h"
#include "tests/support/goldenfile.h"

#include <gtest/gtest.h>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// A block read back from its HTML is the block the generator made, quotes,
// ampersands, markup and line breaks included: hosts, which get the HTML,
// see what the pagelet's own preview sees.
TEST(ShowInput, TheHtmlOfABlockReadsAsTheBlock)
{
    // An immediately invoked lambda fills the words once so they can stay const; the options only
    // point to them.
    const CAppletWords words = [] {
        CAppletWords w;
        w.align = {"Center", "Left", "Right"};
        w.fontLetters = {"t", "h", "c"};
        w.styleLetters = {"p", "b", "i"};
        return w;
    }();
    // Three banners whose text, URL and loading message hold quotes, ampersands, angle brackets
    // and a CR LF, the characters the HTML must escape for the read-back to match.
    CGlintraAppletParams design;
    design.SetBannerCount(3);
    design.m_aTexts[1].m_ShowText = "A \"quoted\" & <marked> text\r\nwith two lines";
    design.m_aTexts[2].m_URL = "http://example.com/?a=1&b=2";
    design.m_strLoadMessage = "Wait, \"please\"";
    design.m_appWidth = 468;
    design.m_appHeight = 60;
    // The still picture is requested together with the player, so the block is built once without
    // either and once with both.
    for (const bool player : {false, true}) {
        CAppletOptions options;
        options.webPaths = true;
        options.player = player;
        options.still = player;
        options.words = &words;
        const CAppletBlock block = BuildAppletBlock(design, options);
        const std::optional<CShowInput> read = ShowInputFromHtml(FormatAppletHtml(block), "/pictures/");
        ASSERT_TRUE(read);
        // The same block read straight, without HTML, is the reference: params are compared as
        // ordered name and value pairs.
        const CShowInput made = ShowInputOf(block, "/pictures/");
        EXPECT_EQ(read->width, 468);
        EXPECT_EQ(read->height, 60);
        EXPECT_EQ(read->params, made.params);
        EXPECT_EQ(read->pictureFolder, "/pictures/");
        // With the player, the still picture too.
        ASSERT_EQ(read->still.has_value(), player);
        ASSERT_EQ(made.still.has_value(), player);
        if (player) {
            EXPECT_EQ(read->still->source, made.still->source);
            EXPECT_EQ(read->still->banner, made.still->banner);
        }
    }
}

// Params of banners no player reads (beyond the 1000th, or numbered with a
// leading zero) are not kept: a huge block reads as the show it plays.
TEST(ShowInput, ParamsNoPlayerAsksForAreLeftOut)
{
    // PgText-1000 (past 999), PgText-01 (a leading zero) and PgText-99999999999 are dropped. Names
    // not made of a name, a dash and a number (A-b, Pg-Text-7, ProgressBar, Odd-) are kept as they
    // come.
    std::string html = "<applet code=\"glntfx.class\" width=\"10\" height=\"10\">";
    for (const char* name : {"PgText-0", "PgText-999", "PgText-1000", "PgText-01", "PgText-99999999999", "A-b",
                             "Pg-Text-7", "ProgressBar", "Odd-"})
        html += std::string("<param name=\"") + name + "\" value=\"v\">";
    html += "</applet>";
    const std::optional<CShowInput> input = ShowInputFromHtml(html);
    ASSERT_TRUE(input);
    Params kept;
    for (const char* name : {"PgText-0", "PgText-999", "A-b", "Pg-Text-7", "ProgressBar", "Odd-"})
        kept.emplace_back(name, "v");
    EXPECT_EQ(input->params, kept);
}

// The still picture is the first image inside the applet element that says
// which banner it shows; other images, and images outside it, are none.
TEST(ShowInput, TheStillPictureIsTheFirstMarkedImageOfTheApplet)
{
    // Attribute names match in any case, values may be unquoted, and entities such as &#46; are
    // decoded. The first marked image wins even when its banner is 0. A value of "x" reads as
    // banner 0 and a huge one as 999. An image without src, or one outside the applet, gives no
    // still picture.
    const std::string applet = "<applet code=\"glntfx.class\" width=\"10\" height=\"10\">";
    const struct {
        std::string html;
        std::optional<std::pair<std::string, int>> still;
    } cases[] = {
        {applet + "<img src=\"a.png\" data-glntfx-still=\"2\"></applet>", std::pair<std::string, int>{"a.png", 2}},
        {applet + "<img src=\"a.png\"><IMG SRC='b&#46;png' DATA-GLNTFX-STILL=1></applet>",
         std::pair<std::string, int>{"b.png", 1}},
        {applet + "<img src=\"a.png\" data-glntfx-still=\"0\"><img src=\"b.png\" data-glntfx-still=\"1\"></applet>",
         std::pair<std::string, int>{"a.png", 0}},
        {applet + "<img src=\"a.png\" data-glntfx-still=\"x\"></applet>", std::pair<std::string, int>{"a.png", 0}},
        {applet + "<img src=\"a.png\" data-glntfx-still=\"99999999999\"></applet>", std::pair<std::string, int>{"a.png", 999}},
        {applet + "<img data-glntfx-still=\"0\"></applet>", std::nullopt},
        {applet + "</applet><img src=\"a.png\" data-glntfx-still=\"0\">", std::nullopt},
        {"<img src=\"a.png\" data-glntfx-still=\"0\">" + applet + "</applet>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        const std::optional<CShowInput> input = ShowInputFromHtml(c.html);
        ASSERT_TRUE(input);
        ASSERT_EQ(input->still.has_value(), c.still.has_value());
        if (c.still) {
            EXPECT_EQ(input->still->source, c.still->first);
            EXPECT_EQ(input->still->banner, c.still->second);
        }
    }
}

// Values are decoded from decimal, hex and named entities. Params without a value or with an empty
// name are skipped. Comments and applets of another code are passed over, the code is matched
// trimmed and in any case, and "468px" and "60.5" read as 468 and 60. A negative or missing size
// reads as 0.
TEST(ShowInput, HtmlIsReadAsBrowsersReadIt)
{
    const struct {
        const char* what;
        const char* html;
        int width, height;
        Params params;
    } cases[] = {
        {"quotes of both kinds and none",
         "<P><APPLET CODE='glntfx.class' WIDTH=300 height=\"90\"><PARAM NAME=PgTotal VALUE=2>"
         "<param name='PgText-0' value='it&#39;s &amp; &#x26; &quot;x&quot;'></applet>",
         300, 90, {{"PgTotal", "2"}, {"PgText-0", "it's & & \"x\""}}},
        {"a param without a value or a name is left out",
         "<applet code=\"glntfx.class\" width=\"1\" height=\"1\"><param name=\"PgTotal\"><param name=\"\" value=\"2\">"
         "<param name=\"PgTotal\" value=\"3\"></applet>",
         1, 1, {{"PgTotal", "3"}}},
        {"comments and other applets are passed over",
         "<!-- <applet code=\"glntfx.class\" width=\"5\"> --><applet code=\"other.class\" width=\"7\">"
         "<param name=\"x\" value=\"no\"></applet><applet code=\" GLNTFX.CLASS \" width=\"468px\" height=\"60.5\">"
         "<param name=\"a\" value=\"yes\"></applet><param name=\"b\" value=\"after\">",
         468, 60, {{"a", "yes"}}},
        {"an applet left open takes every param after it",
         "<applet code=\"glntfx.class\" width=\"-5\"><param name=\"a\" value=\"1\"><p><param name=\"b\" value=\"2\"",
         0, 0, {{"a", "1"}, {"b", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<CShowInput> read = ShowInputFromHtml(c.html);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, c.width);
        EXPECT_EQ(read->height, c.height);
        EXPECT_EQ(read->params, c.params);
    }
    // An empty string, HTML without an applet, another applet's code and an unfinished "<applet"
    // tag all read as no input at all.
    for (const char* none : {"", "<p>no applet</p>", "<applet code=\"other.class\"></applet>", "<applet"})
        EXPECT_FALSE(ShowInputFromHtml(none)) << none;
}

} // namespace
