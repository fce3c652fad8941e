// The applet block: its exact text, the encodings of its values and the
// numbering of the banners it shows.
#include "applet/appletcodes.h"
#include "applet/applethtml.h"
#include "interface/pageletinterface.h"
#include "resources/pagelet/pageletresources.h"
#include "tests/support/appletblock.h"
#include "tests/support/goldenfile.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Registration runs once per process because the handle lives in a function-local static. Every
// test and every call to Block then shares the same module.
HMODULE32 Strings()
{
    static const HMODULE32 module = RegisterPageletResources();
    return module;
}

// Splits on CRLF only and returns each line without its line end. For example, "a\r\nb\r\n" gives
// {"a", "b"} with start ending at 6, the block's size. Text after the last CRLF is not returned,
// and the EXPECT reports it. An empty block gives no lines and passes.
std::vector<std::string> SplitLines(const std::string& block)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = block.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(block.substr(start, end - start));
    EXPECT_EQ(start, block.size()) << "the block ends with a line end";
    return lines;
}

// The block as the pagelet makes it: pictures that are gone leave the
// design first.
std::string Block(CGlintraAppletParams& design, SHORT mode, const std::string& previewPath = "")
{
    // FindMissingPictures runs before DropMissingPictures, which changes the caller's design.
    // Tests read the emptied picture fields afterwards, for example AnImageThatIsGoneIsLeftOut.
    DropMissingPictures(design, FindMissingPictures(design));
    // The words are loaded once through the static and reused for every mode and design.
    static const CAppletWords words = LoadAppletWords(Strings());
    // The output mode and preview path decide the options. These in turn decide whether a codebase
    // is written and what goes in front of picture names.
    const CAppletOptions options = CAppletOptions::ForOutputMode(mode, previewPath, words);
    // The list made first and the block written as it is made are one text.
    const std::string html = MakeAppletHtml(design, options);
    // A mismatch between the two routes is reported here, but the caller still gets the
    // MakeAppletHtml text.
    EXPECT_EQ(FormatAppletHtml(BuildAppletBlock(design, options)), html);
    return html;
}

// The value of one param element of the block; "<none>" when it is missing.
std::string Param(const std::string& block, const std::string& name)
{
    // The prefix includes the closing quote of the name, so "PgText-1" does not match "PgText-10".
    // Only the first param of that name is read, and its value runs up to the next `">` followed
    // by CRLF.
    const std::string start = "\t<param name=\"" + name + "\" value=\"";
    const size_t at = block.find(start);
    if (at == std::string::npos)
        return "<none>";
    const size_t end = block.find("\">\r\n", at);
    return block.substr(at + start.size(), end - at - start.size());
}

// Both modes are checked against the one golden file. With the default design, the output mode
// therefore makes no difference to the text.
TEST(AppletBlock, TheDefaultDesignInBothModes)
{
    for (SHORT mode : {kOutputWebPaths, kOutputBesideFile}) {
        CGlintraAppletParams design;
        EXPECT_TRUE(MatchesGolden("blocks/default.html", Block(design, mode))) << "mode " << mode;
    }
}

// Each case changes one field of a fresh default design, then reads one param from the block made
// in web-paths mode.
TEST(AppletBlock, ValueEncodings)
{
    struct Case {
        const char* what;
        void (*change)(CGlintraAppletParams&);
        const char* param;
        const char* value;
    };
    // Traced from the table: CRLF, a lone LF and a lone CR each become "|_#`". The & becomes &#38;
    // and " becomes &#34;, so an existing "&#34;" is escaped again to "&#38;#34;". A comma inside
    // the loading message becomes "~@^`", while the comma after the bar flag stays. In the URL, <
    // and > are left as they are.
    const Case cases[] = {
        {"two lines", [](CGlintraAppletParams& d) { d.m_aTexts[0].m_ShowText = "A\r\nB"; }, "PgText-0", "A|_#`B"},
        {"lone line ends", [](CGlintraAppletParams& d) { d.m_aTexts[0].m_ShowText = "A\nB\rC"; }, "PgText-0",
         "A|_#`B|_#`C"},
        {"ampersand and quote",
         [](CGlintraAppletParams& d) { d.m_aTexts[0].m_ShowText = "Tom & \"Jerry\" &#34;"; }, "PgText-0",
         "Tom &#38; &#34;Jerry&#34; &#38;#34;"},
        {"comma in the loading message", [](CGlintraAppletParams& d) { d.m_strLoadMessage = "Wait, \"now\" & see"; },
         "ProgressBar", "1,Wait~@^` &#34;now&#34; &#38; see"},
        {"no progress bar", [](CGlintraAppletParams& d) { d.m_bWithBar = FALSE; }, "ProgressBar",
         "0,Loading Image..."},
        {"margins", [](CGlintraAppletParams& d) { d.m_PgHrWidth = 4; d.m_PgVtWidth = -2; }, "ApMargin", "4,-2"},
        {"green 128, blue 255", [](CGlintraAppletParams& d) { d.m_appBKColor = RGB(0, 128, 255); }, "ApBKColor",
         "0080ff"},
        {"pure red", [](CGlintraAppletParams& d) { d.m_appBKColor = 255; }, "ApBKColor", "ff0000"},
        {"white shadow and font",
         [](CGlintraAppletParams& d) {
             // 16777215 is 0xFFFFFF, every channel at 255. It comes out as "ffffff", the last
             // field of FontStyle, and the font colour RGB(1, 2, 3) is the third field, "010203".
             d.m_aTexts[0].m_ShadowColor = 16777215;
             d.m_aTexts[0].m_FontColor = RGB(1, 2, 3);
         },
         "FontStyle-0", "18,t,010203,p,0,0,0,0,ffffff"},
        {"font, style and placement",
         [](CGlintraAppletParams& d) {
             CBannerText& t = d.m_aTexts[0];
             // Traced into "24,c,ffffff,b,8,-5,7,4,000000": size 24, font 2 as "c", style 1 as
             // "b", then align, X, Y and effect as numbers. The colours keep their defaults, white
             // font and black shadow.
             t.m_FontSize = 24, t.m_FontName = 2, t.m_FontStyle = 1, t.m_TextAlign = 8, t.m_LeftTopX = -5;
             t.m_LeftTopY = 7, t.m_SpecialEffect = 4;
         },
         "FontStyle-0", "24,c,ffffff,b,8,-5,7,4,000000"},
        {"letters out of range",
         [](CGlintraAppletParams& d) { d.m_aTexts[0].m_FontName = 3, d.m_aTexts[0].m_FontStyle = -1; },
         "FontStyle-0", "18,,ffffff,,0,0,0,0,000000"},
        {"animation", [](CGlintraAppletParams& d) {
             CBannerText& t = d.m_aTexts[0];
             // The speed of 400 is set but does not appear. PgTextAnimate holds only the type,
             // Misc1 and Misc2, "13,2,1500".
             t.m_TextAnimateType = 13, t.m_AnimateMisc1 = 2, t.m_AnimateMisc2 = 1500, t.m_AnimateSpeed = 400;
         }, "PgTextAnimate-0", "13,2,1500"},
        {"link with a quote and an ampersand",
         [](CGlintraAppletParams& d) { d.m_aTexts[0].m_URL = "page.htm?a=1&b=\"2\"\"><script>"; }, "PgURL-0",
         "page.htm?a=1&#38;b=&#34;2&#34;&#34;><script>"},
        {"plain link", [](CGlintraAppletParams& d) { d.m_aTexts[0].m_URL = "http://example.test/a?b=c"; }, "PgURL-0",
         "http://example.test/a?b=c"},
        {"target frame", [](CGlintraAppletParams& d) { d.m_aTexts[0].m_TargetFrame = "a\"b&c"; }, "UrlTarget-0",
         "a&#34;b&#38;c"},
        {"solid fill with an image set",
         [](CGlintraAppletParams& d) { d.m_aBackgrounds[0].m_PgBKImg = "/pics/sky.gif"; }, "PgBKStyle-0",
         "1,000000,,0"},
        {"transition and delay", [](CGlintraAppletParams& d) { d.m_aBackgrounds[0].m_PgConnStyle = 12; },
         "PgConnStyle-0", "12"},
    };
    for (const Case& c : cases) {
        CGlintraAppletParams design;
        c.change(design);
        // The case name goes into the failure message so that a failing row can be found in the
        // table.
        EXPECT_EQ(Param(Block(design, kOutputWebPaths), c.param), c.value) << c.what;
    }
}

TEST(AppletBlock, ImagesByOutputMode)
{
    CTempDir pictures;
    // The pictures must exist on disk, or Block would drop them from the design before writing.
    ASSERT_TRUE(WriteText(pictures / "sky.gif", "sky"));
    ASSERT_TRUE(WriteText(pictures / "frame \"x\"&y.gif", "frame"));
    struct Case {
        SHORT mode;
        const char* previewPath;
        const char* background;
        const char* border;
    };
    const Case cases[] = {
        {kOutputWebPaths, "", "0,000000,images/sky.gif,1", "borders/frame &#34;x&#34;&#38;y.gif"},
        {kOutputBesideFile, "", "0,000000,sky.gif,1", "frame &#34;x&#34;&#38;y.gif"},
        {kOutputBesideFile, "pre/", "0,000000,pre/sky.gif,1", "pre/frame &#34;x&#34;&#38;y.gif"},
    };
    for (const Case& c : cases) {
        CGlintraAppletParams design;
        CBannerBackground& b = design.m_aBackgrounds[0];
        // Type 0 with put type 1 makes PgBKStyle read "type,colour,image,put type", so only the
        // image field changes from case to case.
        b.m_PgBKType = 0;
        b.m_PgBKImg = pictures / "sky.gif";
        b.m_PgBKImgWebPath = "images/";
        b.m_PgBKImgPutType = 1;
        design.m_appBKImagePath = pictures / "frame \"x\"&y.gif";
        design.m_appBKImageWebPath = "borders/";
        design.m_appBorderType = 2;  // the border image is written whatever the style
        const std::string block = Block(design, c.mode, c.previewPath);
        // Web-paths mode puts each image's own web path in front of the bare file name.
        // Beside-file mode uses the bare name, or the preview path when one is given. The local
        // folder never appears, and the quote and ampersand in the border name are escaped.
        EXPECT_EQ(Param(block, "PgBKStyle-0"), c.background) << c.mode << c.previewPath;
        EXPECT_EQ(Param(block, "ApBKImg"), c.border) << c.mode << c.previewPath;
    }
}

TEST(AppletBlock, AnImageThatIsGoneIsLeftOut)
{
    CTempDir pictures;
    CGlintraAppletParams design;
    // The temporary folder is empty, so both pictures count as missing. The written style keeps an
    // empty image field and put type 0, and ApBKImg is written with an empty value.
    design.m_aBackgrounds[0].m_PgBKType = 0;
    design.m_aBackgrounds[0].m_PgBKImg = pictures / "deleted.gif";
    design.m_appBKImagePath = pictures / "deleted too.gif";
    const std::string block = Block(design, kOutputWebPaths);
    EXPECT_EQ(Param(block, "PgBKStyle-0"), "0,000000,,0");
    EXPECT_EQ(Param(block, "ApBKImg"), "");
    EXPECT_EQ(design.m_aBackgrounds[0].m_PgBKImg, "") << "the design forgets it too";
}

TEST(AppletBlock, Codebase)
{
    const struct {
        SHORT mode;
        const char* classWebPath;
        const char* previewPath;
        const char* line;
    } cases[] = {
        {kOutputWebPaths, "applets/", "",
         "<applet codebase=\"applets/\" code=\"glntfx.class\" align=\"baseline\" width=\"200\" height=\"100\">"},
        {kOutputWebPaths, "a\"b&c/", "",
         "<applet codebase=\"a&#34;b&#38;c/\" code=\"glntfx.class\" align=\"baseline\" width=\"200\" height=\"100\">"},
        {kOutputBesideFile, "applets/", "",
         "<applet  code=\"glntfx.class\" align=\"baseline\" width=\"200\" height=\"100\">"},
        {kOutputBesideFile, "applets/", "tmp/",
         "<applet codebase=\"tmp/\" code=\"glntfx.class\" align=\"baseline\" width=\"200\" height=\"100\">"},
    };
    for (const auto& c : cases) {
        CGlintraAppletParams design;
        design.m_ClassWebPath = c.classWebPath;
        // at(1) throws, failing the test, if the block has fewer than two lines.
        EXPECT_EQ(SplitLines(Block(design, c.mode, c.previewPath)).at(1), c.line);
    }
}

// A widget's web paths go in front of file names in every visitor's page:
// only a path on the site or an http(s) address does; any other scheme is
// left out and the page looks for the file beside it.
TEST(AppletBlock, WebPathsWithAnotherSchemeAreLeftOut)
{
    CTempDir pictures;
    ASSERT_TRUE(WriteText(pictures / "sky.gif", "sky"));
    // The list covers mixed case, a leading blank, an embedded tab, character references and a
    // percent-encoded colon for the colon, a leading multi-byte sequence, and a drive letter and
    // one-letter scheme. Each must be dropped.
    const char* hostile[] = {
        "data:text/javascript,alert(1)//", "javascript:alert(1)//", " JaVaScRiPt:alert(1)//",
        "java\tscript:x/", "data&#58;text/javascript,x//", "data&colon;x//", "data%3Ax//", "vbscript:x/",
        "\xe2\x80\x8b" "data:x//", "ftp://example.com/", "file:///etc/", "c:/site/", "a:b/"};
    for (const char* path : hostile) {
        SCOPED_TRACE(path);
        // The same path is also the preview path, so every mode and every prefix source is tested
        // with it.
        for (const SHORT mode : {kOutputWebPaths, kOutputWebPathsWithPlayer, kOutputBesideFile, kOutputBesideFileWithPlayer}) {
            CGlintraAppletParams design;
            design.m_ClassWebPath = path;
            design.m_aBackgrounds[0].m_PgBKType = 0;
            design.m_aBackgrounds[0].m_PgBKImg = pictures / "sky.gif";
            design.m_aBackgrounds[0].m_PgBKImgWebPath = path;
            design.m_appBKImagePath = pictures / "sky.gif";
            design.m_appBKImageWebPath = path;
            // Mode 0 puts the preview path in front instead.
            const std::string block = Block(design, mode, path);
            EXPECT_EQ(SplitLines(block).at(1), "<applet  code=\"glntfx.class\" align=\"baseline\" width=\"200\" height=\"100\">");
            // With every prefix dropped, the image is named bare, and the put type stays at its
            // default of 0.
            EXPECT_EQ(Param(block, "PgBKStyle-0"), "0,000000,sky.gif,0");
            EXPECT_EQ(Param(block, "ApBKImg"), "sky.gif");
            // Only the two player modes add the script line, and its src gets no prefix either.
            if (mode == kOutputWebPathsWithPlayer || mode == kOutputBesideFileWithPlayer) {
                EXPECT_EQ(SplitLines(block).back(), "<script src=\"glntfx.js\" defer></script>");
            }
        }
    }
    // Paths on the site and web addresses are kept as they are.
    for (const char* path : {"applets/", "/site/applets/", "//cdn.example.com/a/", "http://example.com/a/",
                             "HTTPS://example.com/a/", "images%20x/", "images/a:b/"}) {
        // Kept paths include a protocol-relative address, an uppercase scheme, a percent escape,
        // and a colon after a slash, which does not count as a scheme. They are checked in
        // web-paths mode only.
        SCOPED_TRACE(path);
        CGlintraAppletParams design;
        design.m_ClassWebPath = path;
        const std::string line = SplitLines(Block(design, kOutputWebPaths)).at(1);
        EXPECT_NE(line.find(std::string("codebase=\"") + path + "\""), std::string::npos) << line;
    }
}

// Modes 2 and 3 are modes 0 and 1 with one line more, after the paragraph:
// the script player, loaded from where the class file is.
TEST(AppletBlock, ThePlayerModesAddOneLineAfterTheBlock)
{
    const struct {
        SHORT mode;
        SHORT without;
        const char* classWebPath;
        const char* previewPath;
        const char* script;
    } cases[] = {
        {kOutputWebPathsWithPlayer, kOutputWebPaths, "", "", "<script src=\"glntfx.js\" defer></script>"},
        {kOutputWebPathsWithPlayer, kOutputWebPaths, "applets/", "pre/",
         "<script src=\"applets/glntfx.js\" defer></script>"},
        {kOutputWebPathsWithPlayer, kOutputWebPaths, "applets", "", "<script src=\"applets/glntfx.js\" defer></script>"},
        {kOutputWebPathsWithPlayer, kOutputWebPaths, "a\"b&c/<x>/", "",
         "<script src=\"a&#34;b&#38;c/<x>/glntfx.js\" defer></script>"},
        {kOutputBesideFileWithPlayer, kOutputBesideFile, "applets/", "", "<script src=\"glntfx.js\" defer></script>"},
        {kOutputBesideFileWithPlayer, kOutputBesideFile, "applets/", "tmp/",
         "<script src=\"tmp/glntfx.js\" defer></script>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        CGlintraAppletParams design;
        design.m_ClassWebPath = c.classWebPath;
        // Two banners, so that the still picture and the script are tested with more than one
        // banner.
        design.SetBannerCount(2);
        const std::vector<std::string> with = SplitLines(Block(design, c.mode, c.previewPath));
        std::vector<std::string> without = SplitLines(Block(design, c.without, c.previewPath));
        // The still picture is the applet element's last child, beside the
        // player's script.
        const std::string script = c.script;
        // 13 is the length of `<script src="`, so folder is the text between that and "glntfx.js".
        // For example, "<script src=\"tmp/glntfx.js\" defer></script>" gives "tmp/", and the bare
        // case gives "".
        const std::string folder = script.substr(13, script.find("glntfx.js") - 13);
        static const CAppletWords words = LoadAppletWords(Strings());
        // A missing still gives an empty name through value_or, and the size check below then
        // fails.
        const std::string name = BuildAppletBlock(design, CAppletOptions::ForOutputMode(c.mode, c.previewPath, words))
                                     .still.value_or(CAppletStill{}).name;
        // The name has the same length as the sample, with eight characters between "glntfx-" and
        // ".png".
        EXPECT_EQ(name.size(), std::string("glntfx-12345678.png").size());
        // The img line goes in before the last two lines of the block without the player. Its alt
        // is the default text, and data-glntfx-still names banner 0.
        without.insert(without.end() - 2, "\t<img src=\"" + folder + name +
                                              "\" width=\"200\" height=\"100\" alt=\"Enter Message Here\" "
                                              "data-glntfx-still=\"0\">");
        without.push_back(c.script);
        // Apart from the img line and the trailing script, the player modes produce exactly the
        // lines of their plain modes.
        EXPECT_EQ(with, without);
    }
}

// The still picture's name is the block's: the same design names the same
// file whenever it is written, another design (or the same at another
// size) another file. Its words are the banners' texts as the player's
// accessible name has them, its banner the one the design chose.
TEST(AppletBlock, TheStillPictureIsNamedByItsBlockAndSaysTheTexts)
{
    // The words are empty here, so the alt text and name depend only on the design.
    const auto still = [](const CGlintraAppletParams& design) {
        return BuildAppletBlock(design, CAppletOptions::ForOutputMode(kOutputBesideFileWithPlayer, "", {}))
            .still.value_or(CAppletStill{});
    };
    // The banner count follows the list's size, and each pair sets one banner's text and animation
    // type.
    const auto withTexts = [](std::vector<std::pair<std::string, int>> texts) {
        CGlintraAppletParams design;
        design.SetBannerCount(int(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i) {
            design.m_aTexts[i].m_ShowText = texts[i].first;
            design.m_aTexts[i].m_TextAnimateType = texts[i].second;
        }
        return design;
    };
    const std::string thousand(1000, 'x');
    const struct {
        const char* what;
        std::vector<std::pair<std::string, int>> texts;
        std::string alt;
    } cases[] = {
        {"texts in order", {{"Big sale", 6}, {"Today only", 3}}, "Big sale; Today only"},
        {"lines and blanks", {{"  Big\r\n\r\nsale\t now ", 1}}, "Big sale now"},
        {"style 0 shows no text", {{"Hidden", 0}, {"Shown", 6}}, "Shown"},
        {"said once", {{"Again", 6}, {"Other", 6}, {"Again", 7}}, "Again; Other"},
        {"no text at all", {{"", 6}, {" \r\n", 6}}, "Animated banner"},
        {"markup is a text", {{"<b>\"&\"</b>", 6}}, "<b>\"&\"</b>"},
        {"cut at 1000 letters", {{thousand, 6}, {"more", 6}}, std::string(999, 'x') + "\xE2\x80\xA6"},
        {"letters, not bytes", {{std::string(600, 'a'), 6}, {[] { std::string e; for (int i = 0; i < 500; ++i) e += "\xC3\xA9"; return e; }(), 6}},
         [] { std::string a(600, 'a'); a += "; "; for (int i = 0; i < 397; ++i) a += "\xC3\xA9"; return a + "\xE2\x80\xA6"; }()},
    };
    // Traced from the rows: texts are joined with "; ". Runs of blanks and line ends are collapsed
    // and trimmed. Type-0 texts and repeats are skipped, and with no text left the alt is
    // "Animated banner". Markup stays raw. The cut counts letters: 600 a's plus "; " plus 397
    // two-byte letters make 999, and the three-byte ending makes 1000. In the plain cut, 999 x's
    // plus the ending fill the limit and "more" is dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(still(withTexts(c.texts)).alt, c.alt);
    }

    CGlintraAppletParams design = withTexts({{"One", 6}, {"Two", 6}, {"Three", 6}});
    const std::string name = still(design).name;
    // Building twice from the same design gives the same name. A changed text or width gives
    // another name.
    EXPECT_EQ(still(design).name, name);
    CGlintraAppletParams other = design;
    other.m_aTexts[2].m_ShowText = "Three!";
    EXPECT_NE(still(other).name, name);
    other = design;
    other.m_appWidth = 201;
    EXPECT_NE(still(other).name, name);

    // The chosen banner counts among the shown ones, and stays one of them.
    for (const auto& [chosen, shown] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {9, 1}, {-3, 0}}) {
        // With background 1 off, two banners are shown. The chosen index counts among the shown
        // banners and is clamped into them: 2 and 9 give 1, and -3 gives 0.
        CGlintraAppletParams twoShown = design;
        twoShown.SetBackgroundEnable(1, FALSE);
        twoShown.m_nStillBanner = chosen;
        EXPECT_EQ(still(twoShown).banner, shown) << chosen;
    }
    // Without the player there is no picture.
    for (SHORT mode : {kOutputBesideFile, kOutputWebPaths})
        EXPECT_FALSE(BuildAppletBlock(design, CAppletOptions::ForOutputMode(mode, "", {})).still);
}

// A stop time goes into the block in every mode when one is set, and a
// design without one has the block it always had.
TEST(AppletBlock, AStopTimeIsAParamOnlyWhenSet)
{
    for (SHORT mode : {kOutputBesideFile, kOutputWebPaths, kOutputBesideFileWithPlayer, kOutputWebPathsWithPlayer}) {
        CGlintraAppletParams design;
        // Without a stop time there is no StopAfter param at all, not even an empty one.
        EXPECT_EQ(Param(Block(design, mode), "StopAfter"), "<none>");
        design.m_nStopAfter = 30000;
        const std::string block = Block(design, mode);
        EXPECT_EQ(Param(block, "StopAfter"), "30000");
        // StopAfter is written after the Notice param.
        EXPECT_LT(block.find("name=\"Notice\""), block.find("name=\"StopAfter\""));
    }
}

TEST(AppletBlock, AlignmentWords)
{
    const struct {
        int align;
        const char* line;
    } cases[] = {{0, "<p align=\"Center\">"}, {1, "<p align=\"Left\">"}, {2, "<p align=\"Right\">"},
                 {3, "<p align=\"\">"},       {-1, "<p align=\"\">"}};
    // 0, 1 and 2 map to Center, Left and Right. Anything else gives an empty align value.
    for (const auto& c : cases) {
        CGlintraAppletParams design;
        design.m_Align = c.align;
        EXPECT_EQ(SplitLines(Block(design, kOutputWebPaths)).at(0), c.line) << c.align;
    }
}

// Three banners titled by number, texts "T0".."T2".
CGlintraAppletParams ThreeBanners()
{
    // Delays of 1000 + i tell which original banner a renumbered param came from.
    CGlintraAppletParams design;
    design.SetBannerCount(3);
    for (int i = 0; i < 3; ++i) {
        design.m_aTexts[size_t(i)].m_ShowText = "T" + std::to_string(i);
        design.m_aBackgrounds[size_t(i)].m_PgDelay = 1000 + i;
    }
    return design;
}

TEST(AppletBlock, DisabledBannersLeaveNoGap)
{
    CGlintraAppletParams design = ThreeBanners();
    design.SetBackgroundEnable(1, FALSE);
    design.SetTextEnable(1, FALSE);
    // Banner 1 is fully off, so banner 2's delay 1002 and text T2 move up to index 1, and PgTotal
    // counts 2.
    const std::string block = Block(design, kOutputWebPaths);
    EXPECT_EQ(Param(block, "PgTotal"), "2");
    EXPECT_EQ(Param(block, "PgDelay-0"), "1000");
    EXPECT_EQ(Param(block, "PgDelay-1"), "1002");
    EXPECT_EQ(Param(block, "PgDelay-2"), "<none>");
    EXPECT_EQ(Param(block, "PgText-0"), "T0");
    EXPECT_EQ(Param(block, "PgText-1"), "T2");
    EXPECT_EQ(Param(block, "PgText-2"), "<none>");
}

TEST(AppletBlock, BackgroundsAndTextsAreNumberedApart)
{
    // Banner 0 shows its background but not its text: the texts are
    // numbered on their own, and no more texts than backgrounds are written.
    CGlintraAppletParams design = ThreeBanners();
    design.SetTextEnable(0, FALSE);
    std::string block = Block(design, kOutputWebPaths);
    EXPECT_EQ(Param(block, "PgTotal"), "3");
    EXPECT_EQ(Param(block, "PgText-0"), "T1");
    EXPECT_EQ(Param(block, "PgText-1"), "T2");
    EXPECT_EQ(Param(block, "PgText-2"), "<none>");

    design = ThreeBanners();
    // Background 2 off leaves PgTotal at 2. Text 2 is still enabled but is cut, because texts stop
    // at the number of backgrounds.
    design.SetBackgroundEnable(2, FALSE);
    block = Block(design, kOutputWebPaths);
    EXPECT_EQ(Param(block, "PgTotal"), "2");
    EXPECT_EQ(Param(block, "PgText-1"), "T1");
    EXPECT_EQ(Param(block, "PgText-2"), "<none>") << "the third text has no background to go with";
}

TEST(AppletBlock, ColorToHex)
{
    // The low byte is red and is written first. For example, 255 gives "ff0000" and RGB(0, 128,
    // 255) gives "0080ff".
    EXPECT_EQ(ColorToHex(0), "000000");
    EXPECT_EQ(ColorToHex(16777215), "ffffff");
    EXPECT_EQ(ColorToHex(255), "ff0000");
    EXPECT_EQ(ColorToHex(RGB(0, 128, 255)), "0080ff");
    EXPECT_EQ(ColorToHex(0xFF000000u | RGB(1, 2, 3)), "010203") << "the top byte is not a colour";
}

} // namespace
