// Text, numbers, dates and files of the platform.
#include "platform/base/autodate.h"
#include "platform/base/codepage.h"
#include "platform/base/displaytext.h"
#include "platform/base/files.h"
#include "platform/base/names.h"
#include "platform/base/numbers.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every byte string must come back exactly after conversion to wide text and back, whether it is
// valid, cut short, overlong, a surrogate, out of range or contains a zero. The length in the
// message identifies the failing case.
TEST(CodePage, AnyByteStringSurvivesTheRoundTrip)
{
    const std::string cases[] = {
        "",
        "plain ASCII",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\x89",  // 2-, 3- and 4-byte sequences
        "\x80\xFF\xFE",                               // bytes that start nothing
        "\xC3",                                       // a sequence cut short at the end
        "\xC3(",                                      // ... and in the middle
        "\xC0\xAF",                                   // overlong '/'
        "\xED\xA0\x80",                               // an encoded surrogate
        "\xF4\x90\x80\x80",                           // beyond U+10FFFF
        std::string("nul\0inside", 10),
    };
    for (const std::string& bytes : cases)
        EXPECT_EQ(WideToMultiByte(MultiByteToWide(bytes)), bytes) << "bytes of length " << bytes.size();
}

TEST(CodePage, ValidTextBecomesItsCharacters)
{
    // A character above the 16-bit range becomes a surrogate pair.
    EXPECT_EQ(MultiByteToWide("caf\xC3\xA9"), u"caf\u00E9");
    EXPECT_EQ(MultiByteToWide("\xF0\x9F\x8E\x89"), u"\U0001F389");
    // An invalid byte stands for itself as a lone low surrogate.
    EXPECT_EQ(MultiByteToWide("a\xFF"), std::u16string(u"a") + char16_t(0xDCFF));
}

TEST(CodePage, ALoneSurrogateThatIsNoEscapeBecomesTheReplacementCharacter)
{
    // Escaped bytes use 0xDC00 plus the byte, as 0xFF became 0xDCFF above. A high surrogate with
    // no partner is no such escape, so it comes out as the three-byte replacement character.
    const std::u16string wide{u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(WideToMultiByte(wide), "a\xEF\xBF\xBD" "b");
}

// The printf check proves that the comma locale really changes C formatting, so the dots expected
// afterwards show that these helpers ignore the locale.
TEST(Numbers, FormattingIgnoresTheLocale)
{
    CScopedCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "the de_DE.UTF-8 test locale is missing";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    ASSERT_STREQ(printed, "0,5");  // the fault we are guarding against
    // FormatFixed pads to the requested number of decimals: nine here, so 36526.5 gets eight zeros
    // after the 5.
    EXPECT_EQ(FormatFixed(36526.5, 9), "36526.500000000");
    EXPECT_EQ(FormatFixed(-0.25, 3), "-0.250");
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("36526.5"), 36526.5);
    EXPECT_EQ(FormatInt(-1234567), "-1234567");
}

// Skips leading whitespace and reads an optional sign and digits, stopping at the first other
// character. No digits gives 0, and so does a space between sign and digits. Values outside int
// saturate instead of wrapping, so 2147483648 gives INT_MAX.
TEST(Numbers, LeadingIntegerParse)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},         {"  42abc", 42},       {"\t-0012x", -12},     {"+7", 7},
        {"abc", 0},         {"", 0},               {"-", 0},              {"- 5", 0},
        {"2147483647", INT_MAX},                   {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},                  {"-99999999999999999999", INT_MIN},
        {"99999999999999999999999999999", INT_MAX}, {"12 34", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingInt(c.text), c.value) << '"' << c.text << '"';
}

// Exponents are read, "nan" gives 0, and a comma ends the number, so "7,5" gives 7.
TEST(Numbers, LeadingDoubleParse)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"36526.500000000", 36526.5}, {"  -1.25xyz", -1.25}, {"", 0}, {"word", 0},
        {"1e3", 1000},                {"+2.5", 2.5},         {"nan", 0}, {"7,5", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseLeadingDouble(c.text), c.value) << '"' << c.text << '"';
}

// The result is always two lower-case digits from the low byte only, so 0x1AB prints "ab".
TEST(Numbers, HexByte)
{
    EXPECT_EQ(FormatHexByte(0), "00");
    EXPECT_EQ(FormatHexByte(0x80), "80");
    EXPECT_EQ(FormatHexByte(0xFF), "ff");
    EXPECT_EQ(FormatHexByte(0x1AB), "ab");
}

// Day 0 is 1899-12-30 and the fraction is the time of day. 1900-03-01 gives 61: two days to
// January 1, then 31 for January and 28 for February, since 1900 has no leap day. Below zero only
// the whole part counts back: -1.25 is day -1 (12-29) plus a quarter day, 06:00. Each case is
// checked in both directions.
TEST(AutomationDate, KnownDays)
{
    const struct {
        CDateParts parts;
        double date;
    } cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},
        {{2000, 1, 1, 12, 0, 0}, 36526.5},
        {{1899, 12, 29, 6, 0, 0}, -1.25},
        {{1900, 3, 1, 0, 0, 0}, 61.0},
        {{2026, 12, 11, 18, 30, 15}, 46367.0 + (18 * 3600 + 30 * 60 + 15) / 86400.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(DateFromParts(c.parts), c.date) << c.parts.year << "-" << c.parts.month;
        CDateParts back;
        ASSERT_TRUE(PartsFromDate(c.date, back));
        EXPECT_EQ(back.year, c.parts.year);
        EXPECT_EQ(back.month, c.parts.month);
        EXPECT_EQ(back.day, c.parts.day);
        EXPECT_EQ(back.hour, c.parts.hour);
        EXPECT_EQ(back.minute, c.parts.minute);
        EXPECT_EQ(back.second, c.parts.second);
    }
}

// Values far outside the date range, and NaN, give false. 0.9999999999 lies under a hundredth of a
// millisecond before midnight, so rounding to whole seconds gives 1899-12-31 00:00.
TEST(AutomationDate, NoDateForValuesOutOfRange)
{
    CDateParts parts;
    EXPECT_FALSE(PartsFromDate(1e300, parts));
    EXPECT_FALSE(PartsFromDate(-1e300, parts));
    EXPECT_FALSE(PartsFromDate(std::numeric_limits<double>::quiet_NaN(), parts));
    // The last second of a day rounds into the next day, not to 24:00.
    ASSERT_TRUE(PartsFromDate(0.9999999999, parts));
    EXPECT_EQ(parts.day, 31);
    EXPECT_EQ(parts.hour, 0);
}

// Multiplied by 86400, the value must lie within a millisecond of a whole number, so it carries no
// fraction of a second.
TEST(AutomationDate, NowIsStampedToTheSecond)
{
    const double now = CurrentDate();
    EXPECT_GT(now, 46000.0);  // after 2025
    const double seconds = now * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

// The name is what follows the last slash and the folder is what precedes it. A name in the root
// gets an empty folder, and a trailing slash gives an empty name.
TEST(Paths, FileNameAndFolder)
{
    const struct {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"/srv/glintra/glntfx.class", "glntfx.class", "/srv/glintra"},
        {"sky.gif", "sky.gif", ""},
        {"/top", "top", ""},
        {"/srv/dir/", "", "/srv/dir"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathFileName(c.path), c.name) << c.path;
        EXPECT_EQ(PathFolder(c.path), c.folder) << c.path;
    }
    // A slash is added only where missing, and the empty path stays empty.
    EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
    EXPECT_EQ(WithTrailingSlash("/a/"), "/a/");
    EXPECT_EQ(WithTrailingSlash(""), "");
}

// The whole name must match, ignoring case; * takes any run, none included, and ? takes exactly
// one character. "*.*" also matches a name without a dot such as README, while "pgt" fails "*.pgt"
// because the dot is literal there. "axxbyyb" shows that * keeps going past the first b.
TEST(Paths, Patterns)
{
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"widget.pgt", "*.pgt", true},     {"WIDGET.PGT", "*.pgt", true},  {"widget.pgt.bak", "*.pgt", false},
        {"pgt", "*.pgt", false},           {"README", "*.*", true},        {".hidden", "*.*", true},
        {"a.gif", "?.gif", true},          {"ab.gif", "?.gif", false},     {"a*b", "a*b", true},
        {"axxbyyb", "a*b", true},          {"logo.jpeg", "*.jpg", false},  {"x", "*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchFilePattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

// Each test gets a fresh temporary folder, and dir / "x" names a path inside it.
class FilesTest : public ::testing::Test {
protected:
    CTempDir dir;
};

// Only regular files are listed, matched without case and dot files included; the folder
// folder.pgt is left out.
TEST_F(FilesTest, SearchFindsRegularFilesOnly)
{
    ASSERT_TRUE(WriteText(dir / "a.pgt", "1"));
    ASSERT_TRUE(WriteText(dir / "B.PGT", "2"));
    ASSERT_TRUE(WriteText(dir / "notes", "3"));
    ASSERT_TRUE(WriteText(dir / ".dotted", "4"));
    ASSERT_TRUE(CreateFolder(dir / "folder.pgt"));
    // Listing order is not part of the contract, so results are sorted before comparing.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(FindFiles(dir.Path(), "*.pgt")), (std::vector<std::string>{"B.PGT", "a.pgt"}));
    EXPECT_EQ(sorted(FindFiles(dir.Path(), "*.*")), (std::vector<std::string>{".dotted", "B.PGT", "a.pgt", "notes"}));
    EXPECT_TRUE(FindFiles(dir / "missing", "*.*").empty());
}

// The final count of 2 (src and dst) shows that no failed call left a temporary or a dst2 behind.
TEST_F(FilesTest, CopyReplacesAndFailsCleanly)
{
    ASSERT_TRUE(WriteText(dir / "src", "new contents"));
    ASSERT_TRUE(WriteText(dir / "dst", "old"));
    EXPECT_TRUE(CopyFileReplacing(dir / "src", dir / "dst"));
    EXPECT_EQ(ReadText(dir / "dst"), "new contents");
    // A missing source leaves the target as it was, and no temporary behind.
    EXPECT_FALSE(CopyFileReplacing(dir / "missing", dir / "dst"));
    EXPECT_EQ(ReadText(dir / "dst"), "new contents");
    // A missing target folder and a source that is a folder both fail.
    EXPECT_FALSE(CopyFileReplacing(dir / "src", dir / "no-folder/dst"));
    EXPECT_FALSE(CopyFileReplacing(dir.Path(), dir / "dst2"));  // a folder is no file
    EXPECT_EQ(FindFiles(dir.Path(), "*.*").size(), 2u);
}

// The rule follows symlinks: a path passes only when it ends at a file, not a folder, inside w or
// its subfolders. A link that leaves and comes back passes. Links out, chains out, dangling links,
// links to folders and self-loops fail. CopyFileReplacing applies the same rule.
TEST_F(FilesTest, AFileIsReadOnlyFromInsideItsFolder)
{
    // dir/w is the folder files are looked for in; dir/out lies outside it.
    ASSERT_TRUE(CreateFolder(dir / "w") && CreateFolder(dir / "w/sub") && CreateFolder(dir / "out"));
    ASSERT_TRUE(WriteText(dir / "w/plain", "1") && WriteText(dir / "w/sub/deep", "2") && WriteText(dir / "out/secret", "3"));
    const struct {
        const char* name;
        const char* link;  // what w/<name> leads to; nullptr: the file itself
        bool inside;
    } cases[] = {
        {"plain", nullptr, true},
        {"to-sub", "sub/deep", true},
        {"out-and-back", "../w/plain", true},
        {"relative-out", "../out/secret", false},
        {"chain-out", "to-out", false},
        {"to-out", "../out/secret", false},
        {"dangling", "nothing", false},
        {"to-folder", "sub", false},
        {"loop", "loop", false},
    };
    for (const auto& c : cases) {
        // All links are made before any check, because chain-out points at to-out, which comes
        // later in the table.
        if (c.link) {
            ASSERT_EQ(::symlink(c.link, (dir / ("w/" + std::string(c.name))).c_str()), 0);
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / ("w/" + std::string(c.name));
        EXPECT_EQ(FileLiesInItsFolder(path), c.inside);
        ClearLastFileError();
        EXPECT_EQ(CopyFileReplacing(path, dir / "copy"), c.inside);
        // Only names containing "out" check the OutsideFolder reason; dangling, to-folder and loop
        // fail too, but their reason is not checked here.
        if (!c.inside && std::string(c.name).find("out") != std::string::npos) {
            EXPECT_EQ(LastFileError().reason, EFileError::OutsideFolder);
            EXPECT_EQ(LastFileErrorText(), "it is a link that leads out of its folder");
        }
    }
    // An absolute link out, and a bare name in the current folder.
    ASSERT_EQ(::symlink((dir / "out/secret").c_str(), (dir / "w/absolute").c_str()), 0);
    EXPECT_FALSE(FileLiesInItsFolder(dir / "w/absolute"));
    // A bare name is resolved against the current folder, so the test moves into w and moves back
    // so later tests start from the old folder.
    const std::string before = GetCurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(dir / "w"));
    EXPECT_TRUE(FileLiesInItsFolder("plain"));
    EXPECT_FALSE(FileLiesInItsFolder("relative-out"));
    SetCurrentFolder(before);
}

// Writes must not reach w.pgt before Commit. A file destroyed uncommitted leaves the old content,
// and the count of 1 shows nothing else was left in the folder.
TEST_F(FilesTest, AtomicFileKeepsTheOldFileUntilCommitted)
{
    ASSERT_TRUE(WriteText(dir / "w.pgt", "old"));
    ::chmod((dir / "w.pgt").c_str(), 0640);
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(dir / "w.pgt"));
        ASSERT_TRUE(file.Write("half"));
        EXPECT_EQ(ReadText(dir / "w.pgt"), "old");
        // Never committed: the program stopped half-way.
    }
    EXPECT_EQ(ReadText(dir / "w.pgt"), "old");
    EXPECT_EQ(FindFiles(dir.Path(), "*.*").size(), 1u);

    CAtomicFile file;
    ASSERT_TRUE(file.Open(dir / "w.pgt"));
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadText(dir / "w.pgt"), "new");
    struct stat st{};
    ASSERT_EQ(::stat((dir / "w.pgt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions stay
}

// Open refuses a folder and a path whose folder is missing, and WriteFileAtomically refuses a path
// ending in a slash.
TEST_F(FilesTest, AtomicFileRefusesFolders)
{
    CAtomicFile file;
    EXPECT_FALSE(file.Open(dir.Path()));
    EXPECT_FALSE(file.Open(dir / "missing/x"));
    EXPECT_FALSE(WriteFileAtomically(dir.Path() + "/", "x"));
}

// CreateFolder fails on an existing folder and CreateFolderPath makes every missing parent.
// RemoveFolder needs an empty folder, while RemoveFolderTree also takes the contents. DeleteFileAt
// refuses folders and files already gone.
TEST_F(FilesTest, FoldersAndDeletion)
{
    EXPECT_TRUE(CreateFolder(dir / "tmp"));
    EXPECT_FALSE(CreateFolder(dir / "tmp"));
    EXPECT_TRUE(CreateFolderPath(dir / "a/b/c"));
    ASSERT_TRUE(WriteText(dir / "a/b/c/f", "x"));
    EXPECT_FALSE(RemoveFolder(dir / "a"));  // not empty
    EXPECT_FALSE(DeleteFileAt(dir / "a"));  // a folder is not deleted as a file
    EXPECT_TRUE(RemoveFolderTree(dir / "a"));
    EXPECT_FALSE(FolderExists(dir / "a"));
    EXPECT_TRUE(RemoveFolder(dir / "tmp"));
    ASSERT_TRUE(WriteText(dir / "f", "x"));
    EXPECT_TRUE(FileExists(dir / "f"));
    EXPECT_TRUE(DeleteFileAt(dir / "f"));
    EXPECT_FALSE(FileExists(dir / "f"));
    EXPECT_FALSE(DeleteFileAt(dir / "f"));
}

// A folder path that cannot be made leaves the system's reason, not what a
// look for the folder afterwards says.
TEST_F(FilesTest, AFolderPathThatCannotBeMadeSaysWhy)
{
    // locked gets mode 0555, so nothing can be made inside it except by root.
    ASSERT_TRUE(WriteText(dir / "file", "x"));
    ASSERT_TRUE(CreateFolder(dir / "locked") && ::chmod((dir / "locked").c_str(), 0555) == 0);
    struct {
        const char* what;
        std::string path;
        int error;
    } cases[] = {
        {"a file in its place", dir / "file", ENOTDIR},
        {"a file as a parent", dir / "file/a/b", ENOTDIR},
        {"a folder that cannot be written", dir / "locked/a", EACCES},
    };
    // Every case runs for both creators, and the trace says which one failed.
    for (const auto make : {CreateFolderPath, CreatePrivateFolderPath}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (make == CreateFolderPath ? "" : ", made private"));
            if (c.error == EACCES && ::geteuid() == 0)
                continue;  // root writes anywhere
            ClearLastFileError();
            // errno is zeroed so that a stale value cannot pass as the expected code.
            errno = 0;
            EXPECT_FALSE(make(c.path));
            EXPECT_EQ(LastFileError().reason, EFileError::System);
            EXPECT_EQ(LastFileError().code, c.error);
            EXPECT_EQ(LastFileErrorText(), std::strerror(c.error));
        }
        // What is there already is no failure, and leaves no reason behind.
        ClearLastFileError();
        EXPECT_TRUE(make(dir / "locked"));
        EXPECT_FALSE(LastFileError());
    }
    ::chmod((dir / "locked").c_str(), 0755);
}

// The user's own folders (settings, templates, temporary files) are made so
// that no other user can look in, whatever the umask lets through; folders
// that were there keep their mode.
TEST_F(FilesTest, PrivateFoldersAreOnlyTheUsers)
{
    // Returns the permission bits, including setuid, setgid and sticky, or 0 when stat fails.
    const auto modeOf = [](const std::string& path) {
        struct stat st{};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    ASSERT_TRUE(CreateFolder(dir / "home") && ::chmod((dir / "home").c_str(), 0755) == 0);
    // With the umask at 0, a 0700 result cannot come from the umask. It is restored before the
    // ASSERT, which is why the result is first kept in made.
    const mode_t umask = ::umask(0);
    const bool made = CreatePrivateFolderPath(dir / "home/.cache/PallimaGlintra/wizard-7/");
    ::umask(umask);
    ASSERT_TRUE(made);
    // home existed with 0755 and keeps it; only folders made by the call get 0700, including the
    // last one, named with a trailing slash.
    EXPECT_EQ(modeOf(dir / "home"), 0755u);
    for (const char* folder : {"home/.cache", "home/.cache/PallimaGlintra", "home/.cache/PallimaGlintra/wizard-7"})
        EXPECT_EQ(modeOf(dir / folder), 0700u) << folder;
    EXPECT_TRUE(CreatePrivateFolderPath(dir / "home/.cache")) << "there already";
}

// An installed program folder never takes the programs' own files, even
// where this user could write it (root under /usr, a shared install): they
// go to the user's folders, where no other user sees them.
TEST_F(FilesTest, AnInstalledProgramFolderTakesNoFilesOfTheUser)
{
    // A folder holding the kInstalledMarkerName file counts as installed and takes no program
    // files; a plain folder does, and a missing one does not.
    const std::string build = dir / "build", installed = dir / "installed";
    ASSERT_TRUE(CreateFolder(build) && CreateFolder(installed));
    ASSERT_TRUE(WriteText(installed + "/" + kInstalledMarkerName, ""));
    CScopedEnv cache("XDG_CACHE_HOME", dir / "cache");
    EXPECT_TRUE(FolderTakesProgramFiles(build));
    EXPECT_FALSE(FolderTakesProgramFiles(installed));
    EXPECT_FALSE(FolderTakesProgramFiles(dir / "missing"));
    // A build folder keeps temporary files in its own tmp, while an installed one sends them under
    // XDG_CACHE_HOME, which CScopedEnv points into dir.
    EXPECT_EQ(ProgramTempFolder(build), build + "/tmp");
    EXPECT_EQ(ProgramTempFolder(installed), dir / "cache/PallimaGlintra");
}

TEST(Files, ModulePathOfThisProgram)
{
    // Given the address of ExecutablePath, ModuleFilePath must name the shared library holding
    // that function, while ExecutablePath names the test program itself.
    const std::string self = ModuleFilePath(reinterpret_cast<const void*>(&ExecutablePath));
    EXPECT_NE(self.find("libGlintraPlatform.so"), std::string::npos) << self;
    EXPECT_EQ(PathFileName(ExecutablePath()), "platform_tests");
}

} // namespace

namespace {

// Valid UTF-8 passes through, and any other byte is read as one Windows-1252 character and
// re-encoded. Bytes that code page leaves undefined become the matching C1 controls. Every result
// must be valid UTF-8.
TEST(CodePage, BytesThatAreNoUtf8AreReadAsWindows1252)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"Gr\xc3\xbc\xc3\x9f" "e", "Gr\xc3\xbc\xc3\x9f" "e"},         // UTF-8 stays
        {"Caf\xe9", "Caf\xc3\xa9"},                                  // Latin-1
        {"\x80\x99\x9f", "\xe2\x82\xac\xe2\x84\xa2\xc5\xb8"},           // Windows-1252's own
        {"\x81\x8d", "\xc2\x81\xc2\x8d"},                             // its holes stay the C1 controls
        {"\xc3\xa9\xe9", "\xc3\xa9\xc3\xa9"},                          // a mix
        {"\xe2\x82", "\xc3\xa2\xe2\x80\x9a"},                          // a cut sequence is two letters
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},             // an encoded surrogate is no UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8WithWindows1252Bytes(c.in), c.out) << c.in;
        EXPECT_TRUE(IsValidUtf8(Utf8WithWindows1252Bytes(c.in)));
    }
}

TEST(DisplayText, ControlsAreEscapedAndLongTextIsCutBetweenCharacters)
{
    struct Case {
        std::string text;
        size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", 200, "plain"},
        {"Gr\xc3\xbc\xc3\x9f" "e", 200, "Gr\xc3\xbc\xc3\x9f" "e"},
        {"\x1b]0;owned\x07", 200, "\\x1b]0;owned\\x07"},
        {"a\nb\tc\x7f", 200, "a\\x0ab\\x09c\\x7f"},
        {"\xc2\x9b" "31m", 200, "\\x9b31m"},                 // the C1 control sequence introducer
        {"file\xe2\x80\xae" "txt.exe", 200, "file\\u202etxt.exe"},  // right-to-left override
        {"caf\xe9", 200, "caf\\xe9"},                          // not UTF-8
        {"abcdefghij", 5, "abcde\xe2\x80\xa6"},
        {"\xc3\xbc\xc3\xbc\xc3\xbc", 2, "\xc3\xbc\xc3\xbc\xe2\x80\xa6"},  // never half a character
        {"\x1b\x1b", 5, "\\x1b\xe2\x80\xa6"},                  // nor half an escape
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayText(c.text, c.limit), c.shown) << c.text;
    // Without a limit, 100000 letters come out as 200 plus the three-byte ellipsis, so the default
    // limit is 200.
    EXPECT_EQ(DisplayText(std::string(100000, 'A')).size(), 200u + 3u);
}

} // namespace
