// What the export writes plays where people will look at it: every shipped
// template as GIF, WebP, MP4 and WebM, loaded by Chromium and by Firefox,
// each file decoded to its size (a picture whole, a film with its first
// frame). The films need the ffmpeg program; scripts/deps.sh test installs
// it with both browsers.
#include "export/showexport.h"
#include "platform/base/files.h"
#include "tests/support/headlessbrowser.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kTemplates[] = {"Normal",      "NewsTicker",  "TypingHeadline", "GradientSale",
                                  "EveningLink", "TextureShow", "DrunkWelcome"};
const char* const kFormats[] = {"gif", "webp", "mp4", "webm"};

class ExportedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveProgram("ffmpeg", folder)) << "ffmpeg is not installed: scripts/deps.sh test installs it";
        for (const char* name : kTemplates) {
            std::string html;
            ASSERT_TRUE(ReadWholeFile(std::string(GLINTRA_SOURCE_DIR "/tests/data/templates/") + name + ".mode0.html", html));
            // The templates' pictures ship beside them.
            const std::optional<CShowInput> input = ShowInputFromHtml(html, GLINTRA_APP_DIR "/");
            ASSERT_TRUE(input) << name;
            for (const char* format : kFormats) {
                CExportSettings settings;
                settings.format = *ExportFormatOfPath(std::string("x.") + format, false);
                settings.seconds = 1.5;
                const CExportResult result = ExportShow(*input, {}, settings, folder / (std::string(name) + "." + format));
                ASSERT_TRUE(result.ok) << name << "." << format << ": " << result.error;
            }
            const CShowRenderer show(*input);
            sizes.push_back(std::to_string(show.Size().width()) + "x" + std::to_string(show.Size().height()));
        }
    }

    // A page that loads every file and marks what each gave: "WxH" for a
    // picture or film decoded, "error" otherwise; for Firefox, which can
    // only be looked at, each file's box turns green when its size is right.
    // The files are elements of the page, so the page's load waits for
    // pictures and for films' first frames; the marks are made then.
    std::string Page() const
    {
        std::string media, files;
        for (size_t t = 0; t < std::size(kTemplates); ++t) {
            for (const char* format : kFormats) {
                const std::string file = std::string(kTemplates[t]) + "." + format;
                const bool film = std::string(format) == "mp4" || std::string(format) == "webm";
                media += film ? "<video muted preload=\"auto\" src=\"" + file + "\"></video>\n"
                              : "<img src=\"" + file + "\">\n";
                files += "'" + sizes[t] + "',";
            }
        }
        return "<!doctype html><html><body style=\"margin:0;background:#fff\">\n"
               "<div id=\"boxes\" style=\"display:grid;grid-template-columns:repeat(4,20px)\"></div>\n"
               "<div id=\"out\"></div>\n<div id=\"media\" style=\"visibility:hidden\">\n" +
               media + "</div>\n<script>\nvar sizes=[" + files +
               "];\nwindow.addEventListener('load',function(){var out={};"
               "Array.prototype.forEach.call(document.getElementById('media').children,function(m,n){"
               "var size=m.tagName=='VIDEO'?(m.readyState>=2&&!m.error?m.videoWidth+'x'+m.videoHeight:'error')"
               ":(m.complete&&m.naturalWidth?m.naturalWidth+'x'+m.naturalHeight:'error');"
               "out[m.getAttribute('src')]=size;var box=document.createElement('div');"
               "box.style.cssText='width:20px;height:20px;background:'+(size==sizes[n]?'#0f0':'#f00');"
               "document.getElementById('boxes').appendChild(box);});"
               "document.getElementById('out').textContent=JSON.stringify(out);});\n"
               "</script></body></html>\n";
    }

    CTempDir folder;
    std::vector<std::string> sizes;
};

TEST_F(ExportedFiles, PlayInChromium)
{
    ASSERT_TRUE(HaveProgram("chromium", folder)) << "chromium is not installed: scripts/deps.sh test installs it";
    const std::string html = folder / "play.html";
    ASSERT_TRUE(WriteText(html, Page()));
    const CProcessResult run = RunChromium(html, {"--dump-dom"}, folder, 10000);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (size_t t = 0; t < std::size(kTemplates); ++t) {
        for (const char* format : kFormats) {
            const std::string entry = "\"" + std::string(kTemplates[t]) + "." + format + "\":\"" + sizes[t] + "\"";
            EXPECT_NE(run.out.find(entry), std::string::npos) << entry << " in " << run.out.substr(run.out.find("id=\"out\""), 3000);
        }
    }
}

TEST_F(ExportedFiles, PlayInFirefox)
{
    if (!HaveProgram("firefox-esr", folder))
        GTEST_SKIP() << "firefox-esr is not installed (scripts/deps.sh test installs it)";
    const std::string html = folder / "play.html";
    ASSERT_TRUE(WriteText(html, Page()));
    const std::string png = folder / "firefox.png";
    const CProcessResult run = RunFirefoxScreenshot(html, png, folder, "400,400");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImage shot;
    ASSERT_TRUE(shot.load(QString::fromStdString(png)));
    for (size_t t = 0; t < std::size(kTemplates); ++t) {
        for (size_t f = 0; f < std::size(kFormats); ++f) {
            const QColor box = shot.pixelColor(int(f) * 20 + 10, int(t) * 20 + 10);
            EXPECT_EQ(box, QColor(0, 255, 0)) << kTemplates[t] << "." << kFormats[f] << ": " << box.name().toStdString()
                                              << " (red: not decoded to its size)";
        }
    }
}

} // namespace
