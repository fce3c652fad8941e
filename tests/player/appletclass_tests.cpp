// The applet class file that ships: what applet/java/glntfx.java compiles to
// with the build's fixed options, committed as resources/applet/glntfx.class
// for machines without a JDK, and what the applet checker makes of it.
// Without a JDK (scripts/deps.sh test installs one) the checks that need one
// say why they were skipped.
#include "tests/support/goldenfile.h"
#include "tests/support/headlessbrowser.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kBuilt = GLINTRA_BUILT_APPLET_CLASS;  // "" when the build found no javac
const std::string kCommitted = GLINTRA_COMMITTED_APPLET_CLASS;
const std::string kShipped = GLINTRA_APP_DIR "/glntfx.class";
const std::string kNoJdk = "the build found no javac, so the app folder has the committed glntfx.class as it is, "
                           "unchecked against applet/java/glntfx.java (scripts/deps.sh test installs a JDK; "
                           "then configure the build again)";

std::string Bytes(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// The class file format's major version, -1 for bytes that are no class file.
int MajorVersion(const std::string& bytes)
{
    if (bytes.size() < 8 || bytes.compare(0, 4, "\xCA\xFE\xBA\xBE") != 0)
        return -1;
    return (static_cast<unsigned char>(bytes[6]) << 8) | static_cast<unsigned char>(bytes[7]);
}

// Where two class files part, in words; empty when they are the same bytes.
std::string Difference(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return {};
    const auto at = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    return "they differ from byte " + std::to_string(at.first - expected.begin()) + " on (" +
           std::to_string(expected.size()) + " bytes against " + std::to_string(actual.size()) + ")";
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find(' ', start), text.size());
        if (end > start)
            words.push_back(text.substr(start, end - start));
    }
    return words;
}

std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Java 8 is the last Java with a browser plug-in: a class file of a later
// format is refused by every browser that could still run the applet.
TEST(AppletClassFile, RunsOnJava8)
{
    for (const std::string& path : {kCommitted, kShipped})
        EXPECT_EQ(MajorVersion(Bytes(path)), 52) << path;
}

TEST(AppletClassFile, IsWhatTheSourceCompilesTo)
{
    if (kBuilt.empty())
        GTEST_SKIP() << kNoJdk;
    const std::string built = Bytes(kBuilt);
    ASSERT_EQ(MajorVersion(built), 52) << kBuilt;
    const std::string committed = Difference(built, Bytes(kCommitted));
    EXPECT_TRUE(committed.empty()) << kCommitted << " is not what applet/java/glntfx.java compiles to: " << committed
                                   << ". After changing the source, copy " << kBuilt
                                   << " over it and commit the two together.";
    EXPECT_TRUE(Difference(built, Bytes(kShipped)).empty()) << "the app folder does not ship the compiled class";
    // One class file is all that goes beside pages: a nested or anonymous
    // class would compile to a file of its own that no page has, and the
    // applet would fail in the browser when it first needs it.
    EXPECT_EQ(FileNames(PathFolder(kBuilt)), std::vector<std::string>{"glntfx.class"});
}

// The build's options make the bytes a function of the source alone: the
// source elsewhere, read under a locale without UTF-8, at another time of
// day in another zone, compiles to the same class file.
TEST(AppletClassFile, CompilesToTheSameBytesOnAnotherMachine)
{
    if (kBuilt.empty())
        GTEST_SKIP() << kNoJdk;
    CTempDir elsewhere;
    const std::string source = elsewhere / "a folder of another name/glntfx.java";
    ASSERT_TRUE(CreateFolderPath(PathFolder(source)));
    ASSERT_TRUE(CopyFileReplacing(GLINTRA_SOURCE_DIR "/applet/java/glntfx.java", source));
    CreateFolder(elsewhere / "out");
    std::vector<std::string> command = {"env", "LC_ALL=C", "LANG=C", "TZ=Pacific/Kiritimati", "JAVA_TOOL_OPTIONS=",
                                        GLINTRA_JAVAC};
    for (const std::string& option : Words(GLINTRA_JAVAC_OPTIONS))
        command.push_back(option);
    for (const std::string& last : {std::string("-d"), elsewhere / "out", source})
        command.push_back(last);
    const CProcessResult javac = RunProcess(command, elsewhere);
    ASSERT_EQ(javac.exitCode, 0) << javac.err;
    EXPECT_EQ(Difference(Bytes(kBuilt), Bytes(elsewhere / "out/glntfx.class")), "");
}

// The checker of tests/player/java plays the block of every template that
// ships and the hostile parameter sets it holds, and checks the applet
// against the document's tables, on the class file of the app folder.
TEST(AppletClassFile, PassesTheAppletCheck)
{
    CTempDir folder;
    for (const char* tool : {"javac", "java", "xvfb-run"})
        if (!HaveProgram(tool, folder))
            GTEST_SKIP() << tool << " is not installed: scripts/deps.sh test installs a JDK and Xvfb";
    const std::string classes = folder / "classes";
    CreateFolder(classes);
    const CProcessResult javac = RunProcess({"javac", "--release", "8", "-nowarn", "-Xlint:-options", "-cp",
                                             GLINTRA_APP_DIR, "-d", classes,
                                             GLINTRA_SOURCE_DIR "/tests/player/java/AppletCheck.java"},
                                            folder);
    ASSERT_EQ(javac.exitCode, 0) << javac.err;
    // The blocks as a page beside its support files has them, the
    // pictures in the app folder.
    std::vector<std::string> command = {"xvfb-run", "-a", "-n", XvfbFirstDisplay(), "java", "-cp", classes + ":" GLINTRA_APP_DIR, "AppletCheck",
                                        GLINTRA_APP_DIR, folder / "sheet.png"};
    for (const std::string& name : FileNames(GoldenPath("templates")))
        if (name.find(".mode0.") != std::string::npos)
            command.push_back(GoldenPath("templates/" + name));
    ASSERT_GT(command.size(), 8u) << "no template blocks in " << GoldenPath("templates");
    const CProcessResult check = RunProcess(command, folder);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("all checks passed"), std::string::npos) << check.out;
}

} // namespace
