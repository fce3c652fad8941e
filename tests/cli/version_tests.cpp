// --version of both programs: the release's version from the build, printed
// at once and without a window, on a desktop or on none; --help of the host
// program the same way.
#include "tests/support/testsupport.h"

#include "glintraversion.h"

#include <gtest/gtest.h>

namespace {

const std::string kGlintra = GLINTRA_APP_DIR "/glintra";
const std::string kHost = GLINTRA_APP_DIR "/PallimaGlintra";

// Where the program is started: a display Qt can use, or nothing at all (a
// program that went on to open its window would fail, or wait, there).
const struct {
    const char* name;
    std::vector<std::string> env;
} kPlaces[] = {
    {"offscreen", {"env", "QT_QPA_PLATFORM=offscreen"}},
    {"no display", {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"}},
};

CProcessResult RunIn(const std::vector<std::string>& env, const std::vector<std::string>& command,
                     const CTempDir& scratch)
{
    // A program that opened its window would not end: the timeout ends it.
    std::vector<std::string> argv = env;
    argv.insert(argv.end(), {"timeout", "20"});
    argv.insert(argv.end(), command.begin(), command.end());
    return RunProcess(argv, scratch);
}

TEST(Version, BothProgramsPrintTheReleaseAndExit)
{
    ASSERT_STRNE(GLINTRA_VERSION, "");
    const struct {
        std::vector<std::string> command;
        std::string line;
    } cases[] = {
        {{kGlintra, "--version"}, "glintra (Pallima Glintra) " GLINTRA_VERSION "\n"},
        {{kHost, "--version"}, "Pallima Glintra " GLINTRA_VERSION "\n"},
    };
    CTempDir scratch;
    for (const auto& place : kPlaces) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(place.name) + ": " + c.command[0]);
            const CProcessResult r = RunIn(place.env, c.command, scratch);
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.out, c.line);
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(Version, TheHostsHelpNamesItsFileAndOptionsWithoutAWindow)
{
    CTempDir scratch;
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const CProcessResult r = RunIn(place.env, {kHost, "--help"}, scratch);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.rfind("usage: PallimaGlintra [FILE.pgt]\n", 0), 0u) << r.out;
        for (const char* option : {"--version", "--help"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(Version, GlintrasHelpListsTheOption)
{
    CTempDir scratch;
    const CProcessResult r = RunProcess({kGlintra, "--help"}, scratch);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("\n  --version "), std::string::npos) << r.out;
}

} // namespace
