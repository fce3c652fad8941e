// The HTML5 ad package: the zip holds exactly its files, byte for byte the
// same for the same design; the page carries the ad's size and a clickTag
// that no text can break out of; the block stops in time and takes another
// size; name clashes and too many files are refused; a failed export leaves
// the old package as it was; and the budget is told as ad servers count it.
#include "export/adpackage.h"
#include "tests/export/exportfiles.h"

#include "platform/base/files.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

// Goes into most test blocks as the Notice param, next to the params that a test checks.
const std::string kNotice = "Glintra banner applet. Banners designed with Pallima Glintra 1.5.";

// A block as the pagelet writes it beside a file with the player.
std::string Block(const std::vector<std::pair<std::string, std::string>>& params, int width = 300, int height = 250)
{
    // The block's lines end in \r\n, so a finished page with no \r shows that the export rewrote
    // them. The applet tag has two spaces after its name, and the expected lines below copy that.
    std::string block = "<p align=\"Center\">\r\n<applet  code=\"glntfx.class\" align=\"baseline\" width=\"" +
                        std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">\r\n";
    // Names and values are put in as they are, with nothing escaped, so a test that needs an
    // entity such as &#38; writes it into the value itself.
    for (const auto& [name, value] : params)
        block += "\t<param name=\"" + name + "\" value=\"" + value + "\">\r\n";
    return block + "</applet>\r\n</P>\r\n<script src=\"glntfx.js\" defer></script>\r\n";
}

// A picture of one colour, saved in the format that Qt picks from the path's suffix. A failed
// ASSERT here ends only this helper and not the test that called it.
void WritePicture(const std::string& path, QColor colour, int width = 40, int height = 30)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
}

// A widget with a border picture and a banner over a picture of its own,
// its files in a folder of the test's.
class AdPackage : public ::testing::Test {
protected:
    // The sky picture is 300 × 250, the size of the block, so a point anywhere on the backup image
    // can show its dark green.
    void SetUp() override
    {
        CreateFolder(folder / "pictures");
        WritePicture(folder / "pictures/frame.png", Qt::blue);
        WritePicture(folder / "pictures/sky.png", Qt::darkGreen, 300, 250);
        // Forty lines that are nearly the same give the player text that deflates to fewer bytes,
        // which the byte-for-byte test needs.
        std::string player = "/* the player */\n";
        for (int i = 0; i < 40; ++i)
            player += "window.glntfx.step" + std::to_string(i) + " = function (show) { return show.next(); };\n";
        ASSERT_TRUE(WriteText(folder / "glntfx.js", player));
        source.block = Block({{"ApBorderType", "4"},
                              {"ApBorderWidth", "6"},
                              {"ApBKImg", "frame.png"},
                              {"Notice", kNotice},
                              {"PgBKStyle-0", "0,000000,sky.png,0"},
                              {"PgURL-0", " https://example.com/landing?a=1&#38;b=2 "},
                              {"PgText-0", "Hello"},
                              {"PgTotal", "1"}});
        // Each name is as the block writes it, with its file on disk. The player comes last,
        // because later tests drop it with pop_back.
        source.files = {{"frame.png", folder / "pictures/frame.png"},
                        {"sky.png", folder / "pictures/sky.png"},
                        {"glntfx.js", folder / "glntfx.js"}};
        // The other settings stay at their defaults, from which the first test expects a stop
        // after 30000 ms and the block's 300 × 250 size.
        settings.format = EExportFormat::AdPackage;
    }

    // The package written and unpacked by the unzip program: its folder.
    std::string Unpacked(const CExportSettings& how, const std::string& name = "ad")
    {
        // The zip and its folder are named after name, so each case in a loop unpacks apart from
        // the others. A failed export is only an EXPECT here, so the folder is still returned and
        // the test's later reads are what fail.
        const std::string zip = folder / (name + ".zip");
        const CExportResult result = ExportAdPackage(source, how, zip);
        EXPECT_TRUE(result.ok) << result.error;
        const std::string out = folder / name;
        // -o lets a second unpack over the same folder overwrite it without asking.
        const CToolOutput unzip = RunTool("unzip -q -o " + ShellQuote(zip) + " -d " + ShellQuote(out));
        EXPECT_EQ(unzip.exitCode, 0) << "unzip " << zip;
        return out;
    }

    CTempDir folder;
    CAdPackageSource source;
    CExportSettings settings;
};

TEST_F(AdPackage, HoldsExactlyThePageThePlayerThePicturesAndTheBackupImage)
{
    // Needed before Unpacked, which runs unzip.
    ASSERT_TRUE(HaveProgram("unzip")) << "unzip is not installed: scripts/deps.sh test installs it";
    const std::string out = Unpacked(settings);
    // The byte-order sort makes the listing the same on every machine. Exactly five files, with no
    // folder in the zip.
    EXPECT_EQ(RunTool("cd " + ShellQuote(out) + " && find . | LC_ALL=C sort").out,
              ".\n./backup.png\n./frame.png\n./glntfx.js\n./index.html\n./sky.png\n")
        << "at the root, and no glntfx.class";
    // Pictures the block names are copied as they are, not encoded again.
    for (const char* name : {"frame.png", "sky.png"}) {
        std::string copied, original;
        ASSERT_TRUE(ReadWholeFile(out + "/" + name, copied));
        ASSERT_TRUE(ReadWholeFile(folder / ("pictures/" + std::string(name)), original));
        EXPECT_EQ(copied, original) << name;
    }
    QImage backup;
    ASSERT_TRUE(backup.load(QString::fromStdString(out + "/backup.png")));
    EXPECT_EQ(backup.size(), QSize(300, 250));
    // A point near the lower right corner, where the sky picture shows through.
    EXPECT_EQ(backup.pixelColor(280, 230), QColor(Qt::darkGreen)) << "the banner's picture behind its text";

    std::string page;
    ASSERT_TRUE(ReadWholeFile(out + "/index.html", page));
    // rfind from 0 finds only a match at the start, so the page must begin with the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    // StopAfter must come right after the applet's tag, before ApBorderType, the design's first
    // param.
    for (const char* line : {"<meta charset=\"utf-8\">\n", "<meta name=\"ad.size\" content=\"width=300,height=250\">\n",
                             "<script>\nvar clickTag = \"https://example.com/landing?a=1\\u0026b=2\";\n</script>\n",
                             "<applet  code=\"glntfx.class\" align=\"baseline\" width=\"300\" height=\"250\">\n"
                             "\t<param name=\"StopAfter\" value=\"30000\">\n\t<param name=\"ApBorderType\"",
                             "<script src=\"glntfx.js\" defer></script>\n"})
        EXPECT_NE(page.find(line), std::string::npos) << line << "\nin\n" << page;
    EXPECT_LT(page.find("var clickTag"), page.find("</head>")) << "the clickTag in the head";
    EXPECT_EQ(page.find('\r'), std::string::npos) << "one kind of line end";
    EXPECT_EQ(page.find("codebase"), std::string::npos);
}

// Makes the package twice in memory, the second time in a zone far from UTC, and compares the
// bytes.
TEST_F(AdPackage, TheSameDesignGivesTheSameBytesInAnyTimeZone)
{
    const CAdPackage first = MakeAdPackage(source, settings);
    ASSERT_TRUE(first.ok) << first.error;
    const char* zone = std::getenv("TZ");
    // An unset TZ is told apart from an empty one, so it can be unset again afterwards.
    const std::string saved = zone ? zone : "";
    ::setenv("TZ", "Pacific/Kiritimati", 1);
    ::tzset();
    const CAdPackage second = MakeAdPackage(source, settings);
    // The zone is put back before the next ASSERT, which could return early and leave it changed
    // for later tests.
    zone ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_TRUE(first.zip == second.zip);

    // Text deflated, pictures stored as they are.
    for (const CAdPackageEntry& entry : first.entries) {
        // The page and the player must shrink when deflated. The PNGs must keep their size, since
        // storing them gains nothing.
        if (entry.name == "index.html" || entry.name == "glntfx.js")
            EXPECT_LT(entry.storedBytes, entry.bytes) << entry.name;
        else
            EXPECT_EQ(entry.storedBytes, entry.bytes) << entry.name;
    }
    // zipinfo is optional here. -T prints each entry's time as digits, and the fixed stamp shows
    // the time of export plays no part.
    if (HaveProgram("zipinfo")) {
        const std::string zip = folder / "same.zip";
        ASSERT_TRUE(WriteFileAtomically(zip, first.zip));
        const std::string listing = RunTool("zipinfo -T " + ShellQuote(zip)).out;
        EXPECT_NE(listing.find("20000101.000000 index.html"), std::string::npos) << listing;
    }
}

// A block whose fallback names its still picture: the backup image is
// that file, showing that banner at rest, at the package's size.
TEST_F(AdPackage, TheBackupImageIsTheStillPictureTheBlockNames)
{
    // Banner 0 is filled red and banner 1 shows the sky picture. Frame.png is no longer named, so
    // it must not be packed.
    source.block = Block({{"Notice", kNotice},
                          {"PgBKStyle-0", "1,ff0000,,0"},
                          {"PgBKStyle-1", "0,000000,sky.png,0"},
                          {"PgTotal", "2"}});
    // The still picture goes just before </applet>. Its data-glntfx-still value names banner 1,
    // and its own 300 × 250 must be replaced by the package's size.
    source.block.insert(source.block.find("</applet>"),
                        "\t<img src=\"glntfx-0a1b2c3d.png\" width=\"300\" height=\"250\" alt=\"x\" "
                        "data-glntfx-still=\"1\">\r\n");
    settings.width = 160;
    settings.height = 600;
    const CAdPackage package = MakeAdPackage(source, settings);
    ASSERT_TRUE(package.ok) << package.error;
    std::vector<std::string> names;
    for (const CAdPackageEntry& entry : package.entries)
        names.push_back(entry.name);
    // No backup.png: the named still file takes its place, after the files the block names.
    // Frame.png is in source.files but is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"index.html", "glntfx.js", "sky.png", "glntfx-0a1b2c3d.png"}));
    // Exports again with the same settings to check the files on disk.
    const std::string out = Unpacked(settings);
    QImage backup;
    ASSERT_TRUE(backup.load(QString::fromStdString(out + "/glntfx-0a1b2c3d.png")));
    EXPECT_EQ(backup.size(), QSize(160, 600));
    // The middle of a 160 × 600 picture, which is dark green only if banner 1 was drawn.
    EXPECT_EQ(backup.pixelColor(80, 300), QColor(Qt::darkGreen)) << "the second banner over its picture, not the first in red";
    std::string page;
    ASSERT_TRUE(ReadWholeFile(out + "/index.html", page));
    EXPECT_NE(page.find("<img src=\"glntfx-0a1b2c3d.png\" width=\"160\" height=\"600\""), std::string::npos) << page;
}

// The settings that change the package: each shows where it should.
TEST_F(AdPackage, FollowsTheClickTagTheStopTimeAndTheSize)
{
    // One case per way of setting the package. A zero size or stop time means the default.
    struct Case {
        const char* what;
        std::optional<std::string> clickTag;
        int stopAfter;
        int width, height;
        std::string clickLine, stopParam, size;
    };
    // Defaults: the clickTag comes from the block's PgURL-0, 30 s becomes 30000 ms, and the size
    // is the block's. Given: the URL is used as it is. None: an empty clickTag stays empty, a stop
    // of 0 adds no StopAfter, and 728 × 90 replaces the size.
    const Case cases[] = {
        {"defaults", std::nullopt, 30, 0, 0, "var clickTag = \"https://example.com/landing?a=1\\u0026b=2\";",
         "value=\"30000\"", "width=300,height=250"},
        {"given", "http://ads.example/click", 15, 0, 0, "var clickTag = \"http://ads.example/click\";",
         "value=\"15000\"", "width=300,height=250"},
        {"none", "", 0, 728, 90, "var clickTag = \"\";", "", "width=728,height=90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExportSettings how = settings;
        how.clickTag = c.clickTag;
        how.stopAfterSeconds = c.stopAfter;
        how.width = c.width;
        how.height = c.height;
        const CAdPackage package = MakeAdPackage(source, how);
        ASSERT_TRUE(package.ok) << package.error;
        const std::string out = Unpacked(how, c.what);
        std::string page;
        ASSERT_TRUE(ReadWholeFile(out + "/index.html", page));
        EXPECT_NE(page.find(c.clickLine), std::string::npos) << page;
        // With a stop time of 0 there is no StopAfter param anywhere on the page, not even an
        // empty one.
        EXPECT_EQ(page.find("StopAfter") != std::string::npos, !c.stopParam.empty());
        if (!c.stopParam.empty()) {
            EXPECT_NE(page.find("<param name=\"StopAfter\" " + c.stopParam + ">"), std::string::npos);
        }
        EXPECT_NE(page.find("<meta name=\"ad.size\" content=\"" + c.size + "\">"), std::string::npos);
        // The page is parsed back as the player would read it, so the size checked is the applet's
        // own.
        const std::optional<CShowInput> played = ShowInputFromHtml(page);
        ASSERT_TRUE(played);
        // For example, width 0 falls back to the block's 300, while 728 is kept.
        const int width = c.width ? c.width : 300, height = c.height ? c.height : 250;
        EXPECT_EQ(played->width, width);
        EXPECT_EQ(played->height, height);
        QImage backup;
        ASSERT_TRUE(backup.load(QString::fromStdString(out + "/backup.png")));
        EXPECT_EQ(backup.size(), QSize(width, height));
        // The budget is worked out for the size the package was given, not the block's.
        EXPECT_EQ(package.budget.width, width);
        EXPECT_EQ(package.budget.height, height);
    }
}

TEST(AdPackageBlock, StopAfterIsTheFirstParamAndOverridesTheDesigns)
{
    const std::string block = Block({{"StopAfter", "5000"}, {"Notice", kNotice}});
    // The design's own StopAfter of 5000 is kept. The new one goes first, so it is the one read
    // first.
    const std::optional<std::string> stopping = WithStopAfter(block, 30000);
    ASSERT_TRUE(stopping);
    const std::optional<CShowInput> input = ShowInputFromHtml(*stopping);
    ASSERT_TRUE(input);
    ASSERT_GE(input->params.size(), 2u);
    EXPECT_EQ(input->params[0], (std::pair<std::string, std::string>{"StopAfter", "30000"}));
    EXPECT_EQ(input->params[1], (std::pair<std::string, std::string>{"StopAfter", "5000"}));
    // The block's \r\n line ends are kept in the line that is put in.
    EXPECT_NE(stopping->find("height=\"250\">\r\n\t<param name=\"StopAfter\" value=\"30000\">\r\n"
                             "\t<param name=\"StopAfter\" value=\"5000\">\r\n"),
              std::string::npos)
        << "on a line of its own right after the applet's tag:\n" << *stopping;
    // Both give nothing if there is no glntfx.class applet.
    EXPECT_FALSE(WithStopAfter("<p>no applet</p>", 1000));
    EXPECT_FALSE(WithAppletSize("<applet code=\"other.class\" width=\"1\" height=\"1\"></applet>", 5, 5));

    // Only the applet element's own attributes change, whatever their case
    // and quotes, and one it lacks is added; its still picture takes the
    // size too.
    const std::string odd = "<applet code=\"glntfx.class\" WIDTH='10' title=\"height=3\">\n<param name=\"width\" "
                            "value=\"7\">\n<img src=\"a.png\" width=\"10\" height=\"5\" data-glntfx-still=\"0\">"
                            "</applet><img src=\"b.png\" width=\"1\" height=\"1\">";
    // WIDTH in single quotes becomes width="160" in double quotes. The title's text and the param
    // named width stay as they are. The missing height is added at the end of the tag. The still
    // picture inside the applet takes the size, and the img after </applet> keeps its own.
    const std::optional<std::string> sized = WithAppletSize(odd, 160, 600);
    ASSERT_TRUE(sized);
    EXPECT_EQ(*sized, "<applet code=\"glntfx.class\" width=\"160\" title=\"height=3\" height=\"600\">\n<param "
                      "name=\"width\" value=\"7\">\n<img src=\"a.png\" width=\"160\" height=\"600\" "
                      "data-glntfx-still=\"0\"></applet><img src=\"b.png\" width=\"1\" height=\"1\">");
}

// Every text stays one JavaScript string inside the script element.
TEST(AdClickTag, HostileTextsStayInsideTheString)
{
    const struct {
        std::string text, literal;
    } cases[] = {
        {"", "\"\""},
        {"https://a.example/?q=1&r=2", "\"https://a.example/?q=1\\u0026r=2\""},
        {"\"; alert(1); \"", "\"\\\"; alert(1); \\\"\""},
        {"</script><script>alert(1)</script>", "\"\\u003C/script\\u003E\\u003Cscript\\u003Ealert(1)\\u003C/script\\u003E\""},
        {"<!-- x", "\"\\u003C!-- x\""},
        {"a\\b'c", "\"a\\\\b\\u0027c\""},
        {"line\nbreak\rand\ttab", "\"line\\u000Abreak\\u000Dand\\u0009tab\""},
        {"sep\xe2\x80\xa8par\xe2\x80\xa9", "\"sep\\u2028par\\u2029\""},
        {"caf\xc3\xa9 \xf0\x9f\x98\x80", "\"caf\\u00E9 \\uD83D\\uDE00\""},
        {"bad\xff", "\"bad\\uFFFD\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
    };
    for (const auto& c : cases) {
        const std::string literal = JsStringLiteral(c.text);
        EXPECT_EQ(literal, c.literal) << c.text;
        // Nothing but printable ASCII, and no character that ends a script.
        for (char ch : literal)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f && ch != '<' && ch != '>') << c.text;
    }
    // An empty result means no problem. The empty clickTag is allowed, and the scheme is matched
    // without regard to case.
    EXPECT_EQ(ClickTagProblem(""), "");
    EXPECT_EQ(ClickTagProblem("HTTPS://x.example/"), "");
    // Refused: schemes other than http and https, text with no scheme, and a scheme with no host.
    for (const char* refused : {"javascript:alert(1)", "data:text/html,x", "x.example", "https://", "ftp://x"})
        EXPECT_NE(ClickTagProblem(refused), "") << refused;
    // Only PgURL-0 is read, and its name is matched without regard to case. A URL that
    // ClickTagProblem refuses gives an empty default.
    EXPECT_EQ(DefaultClickTag(Block({{"PgURL-0", "javascript:alert(1)"}})), "");
    EXPECT_EQ(DefaultClickTag(Block({{"PgURL-1", "https://second.example/"}})), "") << "the first banner's only";
    EXPECT_EQ(DefaultClickTag(Block({{"pgurl-0", "http://first.example/"}})), "http://first.example/");
}

TEST_F(AdPackage, RefusesNamesThatClashAndTooManyFiles)
{
    // The same name in two folders: the same bytes are one file, others
    // cannot go side by side.
    CreateFolder(folder / "other");
    // Sky.png beside sky.png: names that differ only in case count as the same. With the same
    // bytes they go in as one file.
    WritePicture(folder / "other/Sky.png", Qt::darkGreen, 300, 250);
    source.files.push_back({"Sky.png", folder / "other/Sky.png"});
    EXPECT_TRUE(MakeAdPackage(source, settings).ok) << "the same picture twice";
    // A 40 × 30 red picture under the same name gives other bytes, so the two now clash.
    WritePicture(folder / "other/Sky.png", Qt::red);
    CAdPackage clash = MakeAdPackage(source, settings);
    EXPECT_FALSE(clash.ok);
    EXPECT_NE(clash.error.find("have the same name"), std::string::npos) << clash.error;
    // Drops Sky.png, leaving the three files from SetUp.
    source.files.pop_back();

    // A picture named as a file the package makes.
    WritePicture(folder / "pictures/backup.png", Qt::gray);
    // Works on a copy so source stays as SetUp made it for the checks that follow.
    CAdPackageSource named = source;
    named.block = Block({{"Notice", kNotice}, {"PgBKStyle-0", "0,000000,backup.png,0"}, {"PgTotal", "1"}});
    named.files.push_back({"backup.png", folder / "pictures/backup.png"});
    const CAdPackage taken = MakeAdPackage(named, settings);
    EXPECT_FALSE(taken.ok);
    EXPECT_NE(taken.error.find("named backup.png"), std::string::npos) << taken.error;

    // No player, no package.
    CAdPackageSource silent = source;
    // Drops glntfx.js, the last of the files. The error must name the player.
    silent.files.pop_back();
    EXPECT_NE(MakeAdPackage(silent, settings).error.find("glntfx.js"), std::string::npos);

    // 37 pictures, the page, the player and the backup image: 40 files are
    // taken, 41 are not.
    CAdPackageSource many = source;
    std::vector<std::pair<std::string, std::string>> params = {{"Notice", kNotice}};
    many.files = {{"glntfx.js", folder / "glntfx.js"}};
    for (int i = 0; i < 38; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        WritePicture(folder / ("pictures/" + std::string(name)), QColor(i * 6, 0, 0), 4, 4);
        many.files.push_back({name, folder / ("pictures/" + std::string(name))});
        params.push_back({"PgBKStyle-" + std::to_string(i), "0,000000," + name + ",0"});
    }
    // 37 banners: 37 pictures plus the page, the player and the backup image makes 40. p37.png is
    // left out because no counted banner names it.
    params.push_back({"PgTotal", "37"});
    many.block = Block(params);
    const CAdPackage forty = MakeAdPackage(many, settings);
    ASSERT_TRUE(forty.ok) << forty.error;
    EXPECT_EQ(forty.entries.size(), 40u);
    // 38 banners makes 41, one over, and the error gives both numbers.
    params.back() = {"PgTotal", "38"};
    many.block = Block(params);
    const CAdPackage fortyOne = MakeAdPackage(many, settings);
    EXPECT_FALSE(fortyOne.ok);
    EXPECT_NE(fortyOne.error.find("41 files"), std::string::npos) << fortyOne.error;
    EXPECT_NE(fortyOne.error.find("at most 40"), std::string::npos) << fortyOne.error;
}

// A package that cannot be made or written leaves the one there whole and
// nothing beside it.
TEST_F(AdPackage, AFailedExportLeavesTheOldPackageAsItWas)
{
    const std::string zip = folder / "ad.zip";
    ASSERT_TRUE(ExportAdPackage(source, settings, zip).ok);
    std::string old;
    ASSERT_TRUE(ReadWholeFile(zip, old));
    // Lists whatever is in the folder apart from the old zip and the source files, so a leftover
    // file from the failed writes shows up.
    const auto others = [&] {
        return RunTool("cd " + ShellQuote(folder.Path()) + " && ls -A | grep -v -e '^ad.zip$' -e '^pictures$' -e '^glntfx.js$'").out;
    };

    // The write fails part way: the file may grow no larger than 1000 bytes.
    CExportSettings other = settings;
    // A changed clickTag makes the new package differ from the old one.
    other.clickTag = "https://changed.example/";
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised back at once. It holds for every file
    // this process writes.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const CExportResult cut = ExportAdPackage(source, other, zip);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(cut.ok);
    // The error names the zip that could not be written.
    EXPECT_NE(cut.error.find(zip), std::string::npos) << cut.error;

    // A picture is gone before the package is made.
    ::unlink((folder / "pictures/sky.png").c_str());
    const CExportResult missing = ExportAdPackage(source, other, zip);
    EXPECT_FALSE(missing.ok);

    std::string now;
    ASSERT_TRUE(ReadWholeFile(zip, now));
    EXPECT_TRUE(now == old) << "the old package is untouched";
    EXPECT_EQ(others(), "") << "nothing left beside it";
}

// The budget as ad servers count it: the initial load against the size's
// budget in KB of 1024 bytes.
TEST(AdBudget, TellsTheSizeAndTheInitialLoadAgainstTheBudget)
{
    // KB are bytes over 1024, rounded up to a tenth. 39116 gives 38.2 and 153600 gives exactly
    // 150.0, which is not over. 153601 gives 150.1, which is over, and 1 byte gives 0.1. 320 × 50
    // has a 50 KB budget. 300 × 600 is known but has none, and 123 × 45 is not a standard size.
    const struct {
        std::uint64_t package, initial;
        int width, height;
        const char* line;
        const char* warning;
    } cases[] = {
        {39116, 36864, 300, 250, "ad.zip: 38.2 KB, initial load 36.0 KB of the 150 KB budget for 300 \u00d7 250", ""},
        {160000, 153600, 728, 90, "ad.zip: 156.3 KB, initial load 150.0 KB of the 150 KB budget for 728 \u00d7 90", ""},
        {160000, 153601, 160, 600, "ad.zip: 156.3 KB, initial load 150.1 KB of the 150 KB budget for 160 \u00d7 600",
         "ad.zip: the initial load of 150.1 KB is over the 150 KB budget for 160 \u00d7 600"},
        {60000, 51300, 320, 50, "ad.zip: 58.6 KB, initial load 50.1 KB of the 50 KB budget for 320 \u00d7 50",
         "ad.zip: the initial load of 50.1 KB is over the 50 KB budget for 320 \u00d7 50"},
        {900000, 800000, 300, 600, "ad.zip: 879.0 KB, initial load 781.3 KB; 300 \u00d7 600 has no budget", ""},
        {1, 0, 123, 45, "ad.zip: 0.1 KB, initial load 0.0 KB; 123 \u00d7 45 is no standard ad size, so it has no budget",
         ""},
    };
    for (const auto& c : cases) {
        const CAdBudget budget = AdBudgetOf(c.package, c.initial, c.width, c.height);
        EXPECT_EQ(AdBudgetLine("ad.zip", budget), c.line);
        EXPECT_EQ(AdBudgetWarning("ad.zip", budget), c.warning);
        // Over is true exactly when there is a warning to give.
        EXPECT_EQ(budget.Over(), *c.warning != '\0') << c.line;
    }
}

// The initial load is every file as the zip stores it.
TEST_F(AdPackage, TheInitialLoadIsEveryFileAsStored)
{
    // Adds up each entry's stored size and compares it with the budget the package reports.
    const CAdPackage package = MakeAdPackage(source, settings);
    ASSERT_TRUE(package.ok) << package.error;
    std::uint64_t stored = 0;
    for (const CAdPackageEntry& entry : package.entries)
        stored += entry.storedBytes;
    EXPECT_EQ(package.budget.initialLoadBytes, stored);
    EXPECT_EQ(package.budget.packageBytes, package.zip.size());
    EXPECT_LT(stored, package.zip.size()) << "the zip's headers are no part of it";
    // 300 × 250, the block's size, has the 150 KB budget.
    EXPECT_EQ(package.budget.budgetKB, 150);
}

} // namespace
