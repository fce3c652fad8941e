// An HTML5 ad package as an ad server plays it: unpacked into a folder, its
// index.html opened in headless Chromium draws the show from the files at
// the zip's root, a click on the show opens the clickTag, and a clickTag
// of hostile text arrives in the page as exactly that text.
#include "tests/player/playerpage.h"

#include "export/adpackage.h"
#include "host/client/adpackagesource.h"
#include "host/client/pagelet.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

const std::string kPlayer = GLINTRA_APP_DIR "/glntfx.js";

// The UTF-16 code units of a text, as JavaScript's charCodeAt gives them.
std::string CodeUnits(const std::string& utf8)
{
    std::string units;
    for (char16_t unit : QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU16String())
        units += (units.empty() ? "" : ",") + std::to_string(unsigned(unit));
    return units;
}

class PlayedAdPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveProgram("chromium", folder)) << "chromium is not installed: scripts/deps.sh test installs it";
        ASSERT_TRUE(HaveProgram("unzip", folder)) << "unzip is not installed: scripts/deps.sh test installs it";
        ASSERT_EQ(server.CallEntry("DllRegisterServer"), 0);
        ASSERT_TRUE(CopyFileReplacing(kPlayer, server.PlayerFile()));
    }

    // The template's package with the clickTag, unpacked: its folder.
    std::string Unpacked(const char* widget, const std::string& clickTag)
    {
        CPagelet pagelet;
        EXPECT_TRUE(pagelet.CreateFromProgID("PageletServer.Glintra"));
        EXPECT_TRUE(pagelet.ReadConfigFile(std::string(GLINTRA_APP_DIR "/") + widget + "_PageletServer.Glintra.pgt"));
        CExportSettings settings;
        settings.format = EExportFormat::AdPackage;
        settings.clickTag = clickTag;
        const std::string zip = folder / "ad.zip";
        const CExportResult result = ExportAdPackage(AdPackageSourceOf(pagelet), settings, zip);
        EXPECT_TRUE(result.ok) << result.error;
        const std::string out = folder / "ad";
        EXPECT_EQ(RunProcess({"unzip", "-q", "-o", zip, "-d", out}, folder).exitCode, 0);
        return out;
    }

    // A page that frames the ad at its size, holds the show at 1.5 s,
    // replaces the ad's window.open with one that notes its arguments,
    // clicks the canvas and writes what it saw into #seen a moment later.
    std::string Harness(int width, int height)
    {
        const std::string harness = folder / "harness.html";
        WriteText(harness,
                  "<html><body style=\"margin:0;background:#ffffff\"><iframe id=\"f\" src=\"ad/index.html\" "
                  "style=\"border:0;width:" + std::to_string(width) + "px;height:" + std::to_string(height) +
                      "px\"></iframe><pre id=\"seen\" style=\"position:absolute;top:400px\"></pre><script>"
                      "document.getElementById('f').onload=function(){var w=this.contentWindow,seen={opened:[]};"
                      "w.open=function(u,t){seen.opened.push([String(u),String(t)]);return null;};"
                      "(function wait(){if(!w.glntfx){setTimeout(wait,5);return;}w.glntfx.ready(function(g){"
                      "g.seek(1500);var c=w.document.querySelector('canvas');seen.canvas=c?c.width+'x'+c.height:'none';"
                      "seen.clickTag=typeof w.clickTag=='string'?Array.prototype.map.call(w.clickTag,function(ch){"
                      "return ch.charCodeAt(0);}).join(','):'none';seen.ran=!!window.glintraRan||!!w.glintraRan;"
                      "if(c)c.dispatchEvent(new w.MouseEvent('click',{bubbles:true,clientX:5,clientY:5}));"
                      "setTimeout(function(){document.getElementById('seen').textContent=JSON.stringify(seen);},100);"
                      "});})();};"
                      "</script></body></html>");
        return harness;
    }

    CTempRegistry registry;
    CTempServer server;
    CTempDir folder;
};

TEST_F(PlayedAdPackage, PlaysFromItsFolderAndAClickOpensTheClickTag)
{
    const std::string clickTag = "https://click.example/landing?id=7";
    Unpacked("EveningLink", clickTag);
    const std::string harness = Harness(468, 60);

    const std::string png = folder / "ad.png";
    const CProcessResult shot = RunChromium(harness, {"--screenshot=" + png}, folder, 2000, "600,200");
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(png)));
    // The evening sky and its text fill the ad: hardly a pixel of the page's
    // white is left in it.
    int white = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 468; ++x)
            if (Near(picture.pixelColor(x, y), QColor(255, 255, 255), 8))
                ++white;
    EXPECT_LT(white, 468 * 60 / 20) << "the show is drawn from the package's own pictures";

    const CProcessResult dom = RunChromium(harness, {"--dump-dom"}, folder, 2000, "600,200");
    ASSERT_EQ(dom.exitCode, 0) << dom.err;
    EXPECT_NE(dom.out.find("\"canvas\":\"468x60\""), std::string::npos) << dom.out;
    EXPECT_NE(dom.out.find("\"opened\":[[\"" + clickTag + "\",\"_blank\"]]"), std::string::npos)
        << "a click anywhere on the show opens the clickTag in a new window:\n"
        << dom.out.substr(dom.out.find("<pre"), 600);
}

// Quotes, a script's end tag, a line end and the line separators in the
// clickTag: the page's clickTag is exactly that text and nothing ran.
TEST_F(PlayedAdPackage, AHostileClickTagStaysOneString)
{
    const std::string clickTag = "https://x.example/?a=\"b'c</script><script>parent.glintraRan=1</script>"
                                 "<!--\nline\r2\xe2\x80\xa8sep\xe2\x80\xa9par\\";
    const std::string out = Unpacked("EveningLink", clickTag);
    std::string page;
    ASSERT_TRUE(ReadWholeFile(out + "/index.html", page));
    EXPECT_EQ(page.find("</script><script>parent"), std::string::npos);
    const CProcessResult dom = RunChromium(Harness(468, 60), {"--dump-dom"}, folder, 2000, "600,200");
    ASSERT_EQ(dom.exitCode, 0) << dom.err;
    EXPECT_NE(dom.out.find("\"clickTag\":\"" + CodeUnits(clickTag) + "\""), std::string::npos)
        << dom.out.substr(dom.out.find("<pre"), 600);
    EXPECT_NE(dom.out.find("\"ran\":false"), std::string::npos) << dom.out.substr(dom.out.find("<pre"), 600);
}

} // namespace
