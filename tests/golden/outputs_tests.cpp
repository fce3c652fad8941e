// What the program writes, byte for byte, against files kept in
// tests/data/outputs: for the shipped templates and for designs drawn at
// random once (their widget files are kept with them), every way the HTML
// leaves the program: `glintra html` in both modes, `code` with and without
// the player, the page `new-page` writes, the widget `save` writes, and the
// wizard's preview page. Reworking the code must leave all of them as they
// are.
//
// GLINTRA_WRITE_OUTPUTS=1 writes the files instead of comparing (from a
// build that is known to be right); GLINTRA_OUTPUTS_APP names the app folder
// whose glintra and server make them (by default this build's).
#include "model/pageletconfigfile.h"
#include "model/parameterstore.h"
#include "platform/base/files.h"
#include "resources/pagelet/pageletresources.h"
#include "tests/support/testsupport.h"
#include "wizard/previewpage.h"

#include "show/showinput.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace {

const std::string kOutputs = std::string(GLINTRA_TEST_DATA) + "/outputs";

std::string AppFolder()
{
    const char* app = std::getenv("GLINTRA_OUTPUTS_APP");
    return app && *app ? app : GLINTRA_APP_DIR;
}

bool Writing()
{
    const char* write = std::getenv("GLINTRA_WRITE_OUTPUTS");
    return write && *write == '1';
}

// The random designs: every field drawn from values that matter (edges,
// out of range, texts with markup, quotes, line breaks, non-ASCII and
// Windows-1252 bytes, pictures there and gone, ordinary and hostile web
// paths), disabled banners among them.
std::string RandomWidget(unsigned seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](std::initializer_list<int> values) {
        return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(random));
    };
    const auto text = [&](std::initializer_list<const char*> values) {
        return std::string(*(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)));
    };
    CGlintraAppletParams design;
    design.SetBannerCount(pick({1, 2, 3, 5, 8, 12}));
    design.m_Align = pick({0, 1, 2, 3, -1});
    design.m_appWidth = pick({1, 120, 468, 728, 2000, -5});
    design.m_appHeight = pick({1, 60, 90, 250, 0});
    design.m_appBorderType = pick({0, 1, 2, 3, 4, 9});
    design.m_appBorderWidth = pick({0, 1, 3, 20});
    design.m_appBKColor = COLORREF(random() & 0xFFFFFF);
    design.m_PgHrWidth = pick({0, 4, -2});
    design.m_PgVtWidth = pick({0, 3});
    design.m_BackMoveSpeed = pick({0, 1, 5, 100});
    design.m_bWithBar = pick({0, 1});
    design.m_strLoadMessage = text({"Loading Image...", "Wait, \"please\" & see", "Caf\xe9 <b>", ""});
    design.m_ClassWebPath = text({"", "applets/", "https://cdn.example.com/a/", "data:text/javascript,x//"});
    design.m_appBKImagePath = text({"", "sky.gif", "missing.gif"});
    design.m_appBKImageWebPath = text({"", "img/", "javascript:x/"});
    for (int i = 0; i < design.GetTotalPages(); ++i) {
        CBannerBackground& b = design.m_aBackgrounds[size_t(i)];
        CBannerText& t = design.m_aTexts[size_t(i)];
        b.m_bBKEnable = pick({1, 1, 1, 0});
        b.m_PgBKType = pick({0, 1, 2, 5, 11, 19, 20, -1});
        b.m_PgBKColor = COLORREF(random() & 0xFFFFFF);
        b.m_PgBKImg = text({"", "sky.gif", "pic1.jpg", "missing.gif"});
        b.m_PgBKImgWebPath = text({"", "img/", "/site/img/"});
        b.m_PgBKImgPutType = pick({0, 1, 2});
        b.m_PgConnStyle = pick({0, 1, 6, 12, 13});
        b.m_PgDelay = pick({0, 500, 2000, 30528, -1});
        b.m_BKTitle = "Banner " + std::to_string(i + 1);
        t.m_bTextEnable = pick({1, 1, 0});
        t.m_ShowText = text({"Hello", "Two\r\nlines", "A \"quote\" & <tag>", "Gr\xc3\xbc\xc3\x9f" "e", "Caf\xe9", "", "a|_#`b"});
        t.m_URL = text({"", "http://example.com/?a=1&b=2", "javascript:alert(1)"});
        t.m_TargetFrame = text({"", "_blank", "_self", "frame \"x\""});
        t.m_FontSize = pick({0, 8, 18, 72, 1001});
        t.m_FontName = pick({0, 1, 2, 3});
        t.m_FontColor = COLORREF(random() & 0xFFFFFF);
        t.m_ShadowColor = COLORREF(random() & 0xFFFFFF);
        t.m_FontStyle = pick({0, 1, 2, 3});
        t.m_TextAlign = pick({0, 4, 8, 9});
        t.m_LeftTopX = pick({0, 10, -10});
        t.m_LeftTopY = pick({0, 5});
        t.m_SpecialEffect = pick({0, 1, 2, 3, 4, 5});
        t.m_TextAnimateType = pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        t.m_AnimateMisc1 = pick({0, 1, 3, 50, -1});
        t.m_AnimateMisc2 = pick({0, 2, 1000});
        t.m_AnimateSpeed = pick({0, 9, 400, 1001});
        t.m_TextTitle = "Banner " + std::to_string(i + 1);
    }
    CPageletConfigFile file;
    file.SetDescription("Title", "Random " + std::to_string(seed));
    file.SetDescription("ProgID", "PageletServer.Glintra");
    file.SetDescription("LastUpdateTime", "46000.500000000");
    WriteDesignParameters(design, file.m_mapParameters);
    return file.WriteText();
}

constexpr unsigned kRandomDesigns = 12;

std::vector<std::string> Cases()
{
    std::vector<std::string> cases = {"DrunkWelcome", "EveningLink", "GradientSale", "NewsTicker",
                                      "Normal",       "TextureShow", "TypingHeadline"};
    for (unsigned i = 1; i <= kRandomDesigns; ++i)
        cases.push_back("random" + std::to_string(i));
    return cases;
}

class Outputs : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // The server of the app folder under test, registered in a registry
        // of the test's own.
        const std::string app = AppFolder();
        for (const char* name : {"libPageletGlintra.so", "libGlintraPlatform.so", "libGlintraPlatformUi.so", "glintra",
                                 "glntfx.class", "glntfx.js"})
            ASSERT_TRUE(CopyFileReplacing(app + "/" + name, server / name)) << name;
        ::chmod((server / "glintra").c_str(), 0755);
        ASSERT_EQ(Run({"register"}).exitCode, 0);
    }
    CProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), server / "glintra");
        return RunProcess(args, scratch);
    }
    // Absolute paths of this run's folders as names that stay the same.
    std::string Portable(std::string text) const
    {
        for (const auto& [folder, name] : {std::pair{work.Path(), "@WIDGET@"}, std::pair{site.Path(), "@SITE@"},
                                           std::pair{server.Path(), "@SERVER@"}}) {
            for (size_t at; (at = text.find(folder)) != std::string::npos;)
                text.replace(at, folder.size(), name);
        }
        return text;
    }
    void Check(const std::string& folder, const std::string& name, const std::string& text)
    {
        const std::string path = folder + "/" + name;
        if (Writing()) {
            ASSERT_TRUE(WriteFileAtomically(path, Portable(text))) << path;
            return;
        }
        ASSERT_TRUE(FileExists(path)) << path << " (write the outputs with GLINTRA_WRITE_OUTPUTS=1)";
        EXPECT_TRUE(Portable(text) == ReadText(path)) << name << " differs from " << path;
    }

    CTempRegistry registry;
    CTempDir server, work, site, scratch;
};

TEST_P(Outputs, EveryWayOutIsAsItWas)
{
    const std::string name = GetParam();
    const std::string folder = kOutputs + "/" + name;
    const bool isTemplate = name.rfind("random", 0) != 0;
    // A template as the build made it names the app folder it was made in.
    const auto shipped = [&](const std::string& app) {
        std::string text = ReadText(app + "/" + name + "_PageletServer.Glintra.pgt");
        for (size_t at; (at = text.find(app + "/")) != std::string::npos;)
            text.replace(at, app.size(), "@APP@");
        return text;
    };
    if (Writing()) {
        ASSERT_TRUE(CreateFolderPath(folder));
        // The inputs are kept with the outputs: a template as the build made
        // it, a random design as it was drawn.
        ASSERT_TRUE(WriteFileAtomically(folder + "/in.pgt", isTemplate ? shipped(AppFolder())
                                                                       : RandomWidget(unsigned(std::stoul(name.substr(6))))));
    }
    if (isTemplate) {
        EXPECT_TRUE(shipped(GLINTRA_APP_DIR) == ReadText(folder + "/in.pgt"))
            << "the shipped template " << name << " changed";
    }
    const std::string in = work / "in.pgt";
    ASSERT_TRUE(CopyFileReplacing(folder + "/in.pgt", in));
    for (const char* picture : {"sky.gif", "pic1.jpg", "eveningsky.jpg"}) {
        const std::string from = FileExists(kOutputs + "/pictures/" + picture) ? kOutputs + "/pictures/" + picture
                                                                                : AppFolder() + "/" + picture;
        CopyFileReplacing(from, work / picture);
    }

    const struct {
        const char* file;
        std::vector<std::string> args;
    } printed[] = {
        {"html0.txt", {"html", in, "--mode", "0"}},
        {"html1.txt", {"html", in}},
        {"code.txt", {"code", in, "--no-player"}},
        {"code-player.txt", {"code", in, "--player"}},
    };
    for (const auto& p : printed) {
        const CProcessResult r = Run(p.args);
        ASSERT_EQ(r.exitCode, 0) << p.file << ": " << r.err;
        Check(folder, p.file, r.out);
    }
    const CProcessResult page = Run({"new-page", in, site / "page.htm", "--player"});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    Check(folder, "page.htm", ReadText(site / "page.htm"));
    // The page's picture for browsers without the player lies beside it.
    const auto stillBeside = [](const std::string& page) {
        const std::optional<CShowInput> input = ShowInputFromHtml(ReadText(page));
        if (!input || !input->still)
            return QSize();
        return QImage(QString::fromStdString(PathFolder(page) + "/" + PathFileName(input->still->source))).size();
    };
    EXPECT_FALSE(stillBeside(site / "page.htm").isEmpty());
    const CProcessResult save = Run({"save", in, site / "out.pgt"});
    ASSERT_EQ(save.exitCode, 0) << save.err;
    Check(folder, "save.pgt", ReadText(site / "out.pgt"));

    // The wizard's preview of the same design.
    CPageletConfigFile config;
    ASSERT_TRUE(config.ReadFile(in));
    CGlintraAppletParams design;
    design.m_strClassLocalPath = server.Path() + "/";
    ReadDesignParameters(design, config.m_mapParameters, work.Path() + "/");
    static const HMODULE32 resources = RegisterPageletResources();
    const std::string preview = WritePreviewPage(design, resources, site / "preview");
    ASSERT_FALSE(preview.empty());
    Check(folder, "preview.htm", ReadText(preview));
    EXPECT_FALSE(stillBeside(preview).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Designs, Outputs, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
