// The root files: what a change writes, and what reading makes of any file,
// including hand-written exports and damaged ones.
#include "platform/registry/registryhive.h"
#include "registrytestsupport.h"
#include "tests/platform/boundedchild.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One value to write through the API and read back after the root file is reread. Written and read
// differ only in the "Bare" case: "abc" is written with no terminator, and the same bytes as
// Sz("abc") are expected back. A null fileLine means only the round trip is checked, not the text
// form.
struct CValueCase {
    const char* name;
    // Held as a plain DWORD so that a type outside the named constants, such as 0x1234 in the
    // "Odd" case, can be carried through and checked.
    DWORD type;
    std::string written;
    std::string read;      // what a reader gets back
    const char* fileLine;  // the line the file holds for it, where it matters
};

// The order of this table also sets the expected order of enumeration: the test reads name i back
// at index i, so inserting a case shifts every later index.
std::vector<CValueCase> ValueCases()
{
    // Three hundred bytes that run through 0..255 and then start again. At i = 256, i & 0xFF gives
    // 0, so every byte value appears and the hex list is long. It has no fileLine, so only its
    // round trip is checked.
    std::string allBytes;
    for (int i = 0; i < 300; ++i)
        allBytes += char(i & 0xFF);
    // Eight distinct bytes in falling order, so the hex(b) line shows that the bytes are listed in
    // their stored order, 08 first and 01 last, and not turned into a number.
    const std::string qword("\x08\x07\x06\x05\x04\x03\x02\x01", 8);
    // Strings holding CR LF, a tab or an embedded NUL are expected as hex(1) lists rather than
    // quoted text. The "Lines" list has 15 bytes: the 14 given characters plus a final 00. A
    // 3-byte REG_DWORD cannot be shown as dword: and is expected as hex(4). An empty name is
    // written as @.
    return {
        {"Plain", REG_SZ, Sz("PageletServer.Glintra"), Sz("PageletServer.Glintra"), "\"Plain\"=\"PageletServer.Glintra\""},
        {"", REG_SZ, Sz("the default"), Sz("the default"), "@=\"the default\""},
        {"Quote\"d\\Name", REG_SZ, Sz("say \"hi\" to C:\\dir\\"), Sz("say \"hi\" to C:\\dir\\"),
         "\"Quote\\\"d\\\\Name\"=\"say \\\"hi\\\" to C:\\\\dir\\\\\""},
        {"Utf8", REG_SZ, Sz("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"), Sz("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"),
         "\"Utf8\"=\"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\""},
        {"Lines", REG_SZ, Sz(std::string("one\r\ntwo\0three", 14)), Sz(std::string("one\r\ntwo\0three", 14)),
         "\"Lines\"=hex(1):6f,6e,65,0d,0a,74,77,6f,00,74,68,72,65,65,00"},
        {"Latin1", REG_SZ, Sz("\xFF\xFE caf\xE9 \xC3("), Sz("\xFF\xFE caf\xE9 \xC3("), nullptr},
        {"Tab", REG_SZ, Sz("a\tb"), Sz("a\tb"), "\"Tab\"=hex(1):61,09,62,00"},
        {"Empty", REG_SZ, Sz(""), Sz(""), "\"Empty\"=\"\""},
        {"Bare", REG_SZ, "abc", Sz("abc"), "\"Bare\"=\"abc\""},
        {"Count", REG_DWORD, std::string("\x0a\x00\x00\x00", 4), std::string("\x0a\x00\x00\x00", 4),
         "\"Count\"=dword:0000000a"},
        {"Short", REG_DWORD, std::string("\x01\x02\x03", 3), std::string("\x01\x02\x03", 3), "\"Short\"=hex(4):01,02,03"},
        {"Big", REG_QWORD, qword, qword, "\"Big\"=hex(b):08,07,06,05,04,03,02,01"},
        {"Blob", REG_BINARY, allBytes, allBytes, nullptr},
        {"Nothing", REG_BINARY, "", "", "\"Nothing\"=hex:"},
        {"Expand", REG_EXPAND_SZ, Sz("%HOME%\\bin"), Sz("%HOME%\\bin"), "\"Expand\"=hex(2):25,48,4f,4d,45,25,5c,62,69,6e,00"},
        {"Multi", REG_MULTI_SZ, std::string("a\0bc\0\0", 6), std::string("a\0bc\0\0", 6), "\"Multi\"=hex(7):61,00,62,63,00,00"},
        {"None", REG_NONE, "\x01", "\x01", "\"None\"=hex(0):01"},
        {"Odd", 0x1234, "xy", "xy", "\"Odd\"=hex(1234):78,79"},
    };
}

// Writes every case and one key with no values, then checks the file's header, sections, line ends
// and value lines. It then reopens, checks each type, its bytes and the value order, and requires
// that parsing the text and writing it out again gives the same text.
TEST_F(RegistryTest, EveryValueFormSurvivesTheFile)
{
    const std::vector<CValueCase> cases = ValueCases();
    {
        CKey key;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "RoundTrip\\Values", key.Out()), ERROR_SUCCESS);
        for (const CValueCase& c : cases)
            ASSERT_EQ(SetBytes(key, c.name, c.type, c.written), ERROR_SUCCESS) << c.name;
        // Deeper holds no values, yet it must still get its own section line in the file.
        CKey empty;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "RoundTrip\\Empty\\Deeper", empty.Out()), ERROR_SUCCESS);
    }

    const std::string text = ReadText(FileOf(HKEY_CLASSES_ROOT));
    // rfind with position 0 works as a prefix test: the header line and one blank line must open
    // the file.
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\r\n\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\n[HKEY_CLASSES_ROOT\\RoundTrip\\Values]\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n[HKEY_CLASSES_ROOT\\RoundTrip\\Empty\\Deeper]\r\n"), std::string::npos);
    // Every line feed must follow a carriage return. The i > 0 guard stops a line feed at index 0
    // from reading before the start. For example, "a\nb" fails at i = 1.
    for (size_t i = 0; i < text.size(); ++i)
        ASSERT_TRUE(text[i] != '\n' || (i > 0 && text[i - 1] == '\r')) << "bare line feed at " << i;
    for (const CValueCase& c : cases) {
        // Each line is matched with CR LF on both sides, so only a whole line passes, not a
        // fragment inside a longer one.
        if (c.fileLine) {
            EXPECT_NE(text.find(std::string("\r\n") + c.fileLine + "\r\n"), std::string::npos) << c.fileLine;
        }
    }

    ReopenFromCopy();
    CKey key;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "RoundTrip\\Values", key.Out()), ERROR_SUCCESS);
    for (size_t i = 0; i < cases.size(); ++i) {
        const CValueCase& c = cases[i];
        DWORD type = 0;
        std::string bytes;
        ASSERT_EQ(QueryBytes(key, c.name, type, bytes), ERROR_SUCCESS) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(bytes, c.read) << c.name;
        std::string name;
        // Index i must give the name of case i, including the empty name at index 1.
        ASSERT_EQ(RegEnumValue(key, DWORD(i), name, nullptr, nullptr), ERROR_SUCCESS);
        EXPECT_EQ(name, c.name) << "values keep the order they were written in";
    }
    CKey deeper;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "RoundTrip\\Empty\\Deeper", deeper.Out()), ERROR_SUCCESS);
    std::string name;
    // A key with no values gives ERROR_NO_MORE_ITEMS already at index 0.
    EXPECT_EQ(RegEnumValue(deeper, 0, name, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    // Writing what was read gives the same text again.
    CRegistryHive hive;
    // Parse and ToText use the same root name, so the written form must come back out of its own
    // text with nothing changed.
    hive.Parse(text, "HKEY_CLASSES_ROOT");
    EXPECT_EQ(hive.ToText("HKEY_CLASSES_ROOT"), text);
}

// The text goes straight into the root's file, and each value is then read through the API. The
// lower-case root name is accepted. Spaces around @ and = are ignored. Three wrapped lines join
// into six bytes. DWORD:0000FFFF is stored little-endian as FF FF 00 00. The doubled and trailing
// backslashes in the last section drop out, giving Software\Norvane\Pallima Glintra.
TEST_F(RegistryTest, ReadsAHandWrittenExport)
{
    // LF line ends, a byte order mark, upper-case digits, regedit's wrapped
    // hex lists, comments and blank lines with spaces.
    const std::string text =
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n"
        "\n"
        "; written by hand\n"
        "[hkey_current_user\\Software\\Norvane]\n"
        "  @ = \"Company\"  \n"
        "\"Wrapped\"=hex:00,01,02,\\\n"
        "  03,04,\\\n"
        "  FF\n"
        "\"Number\"=DWORD:0000FFFF\n"
        "\"Path\"=hex(2):41,\\\n"
        "  42,00\n"
        "\"NoEnd\"=hex(1):41,42\n"
        "   \t \n"
        "[HKEY_CURRENT_USER\\Software\\Norvane\\\\Pallima Glintra\\]\r\n"
        "\"Crlf\"=\"yes\"\r\n";
    // The registry folder has to exist before the root's file can be written into it.
    ASSERT_TRUE(CreateFolderPath(m_registry.Folder()));
    ASSERT_TRUE(WriteText(FileOf(HKEY_CURRENT_USER), text));

    struct {
        const char* key;
        const char* name;
        DWORD type;
        std::string bytes;
    } const expected[] = {
        {"Software\\Norvane", "", REG_SZ, Sz("Company")},
        {"Software\\Norvane", "Wrapped", REG_BINARY, std::string("\x00\x01\x02\x03\x04\xFF", 6)},
        {"Software\\Norvane", "Number", REG_DWORD, std::string("\xFF\xFF\x00\x00", 4)},
        {"Software\\Norvane", "Path", REG_EXPAND_SZ, Sz("AB")},
        {"Software\\Norvane", "NoEnd", REG_SZ, Sz("AB")},  // a reader always gets the terminator
        {"Software\\Norvane\\Pallima Glintra", "Crlf", REG_SZ, Sz("yes")},
    };
    // Only the listed values are checked; a value that appears beyond them would not fail this
    // test.
    for (const auto& e : expected) {
        CKey key;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, e.key, key.Out()), ERROR_SUCCESS) << e.key;
        DWORD type = 0;
        std::string bytes;
        ASSERT_EQ(QueryBytes(key, e.name, type, bytes), ERROR_SUCCESS) << e.name;
        EXPECT_EQ(type, e.type) << e.name;
        EXPECT_EQ(bytes, e.bytes) << e.name;
    }
}

// Damage placed between two good sections and again at the end of the file
// (where it is cut off): the reader skips it and keeps both good sections
// whole, with nothing made up from the damage.
TEST_F(RegistryTest, DamagedFileKeepsItsGoodParts)
{
    // Two good sections that frame the damage. Each holds one value, which the checks below count.
    const std::string before = "[HKEY_CLASSES_ROOT\\Before]\r\n\"A\"=\"1\"\r\n\r\n";
    const std::string after = "[HKEY_CLASSES_ROOT\\After]\r\n\"B\"=dword:00000002\r\n";
    struct {
        const char* label;
        std::string damage;
    } const cases[] = {
        {"garbage lines", "this is no registry\r\n=\"x\"\r\n]][[\r\n"},
        {"nothing but the value before any section", ""},
        {"section without its bracket", "[HKEY_CLASSES_ROOT\\Broken\r\n\"Lost\"=\"x\"\r\n"},
        {"text after the bracket", "[HKEY_CLASSES_ROOT\\Broken] tail\r\n\"Lost\"=\"x\"\r\n"},
        {"another root", "[HKEY_LOCAL_MACHINE\\Software]\r\n\"Lost\"=\"x\"\r\n"},
        {"empty section name", "[]\r\n\"Lost\"=\"x\"\r\n"},
        {"control character in a key name", "[HKEY_CLASSES_ROOT\\Bro\x01ken]\r\n\"Lost\"=\"x\"\r\n"},
        {"unterminated string", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost\"=\"never closed\r\n"},
        {"unterminated name", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost=\"x\"\r\n"},
        {"bad hex byte", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost\"=hex:00,zz,01\r\n"},
        {"hex byte too long", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost\"=hex:001\r\n"},
        {"dword too long", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost\"=dword:000000001\r\n"},
        {"dword without digits", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost\"=dword:\r\n"},
        {"unknown data form", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost\"=str:\"x\"\r\n\"Lost2\"=-\r\n"},
        {"hex type not closed", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost\"=hex(2:00\r\n"},
        {"control character in a value name", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lo\x07st\"=\"x\"\r\n"},
        {"binary junk", std::string("\x00\xFF\xFE\r\x1B[\"\\\x00\n\x80\x81\"=hex(\n\\\n", 23)},
        {"huge line", std::string(4 << 20, 'x') + "\r\n\"" + std::string(1 << 20, 'y') + "\r\n"},
        {"continuation cut off", "[HKEY_CLASSES_ROOT\\Broken]\r\n\"Lost\"=hex:00,\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(CreateFolderPath(m_registry.Folder()));
        // The layout is an orphan value before any section, then Before, the damage, a CR LF that
        // starts After on its own line even when the damage has no line end, then After, then the
        // damage again as the file's tail. With empty damage, only the orphan is being tested.
        // "huge line" adds 4 MiB of x and an unclosed 1 MiB name.
        const std::string text = "\"Orphan\"=\"x\"\r\n" + before + c.damage + "\r\n" + after + c.damage;
        ASSERT_TRUE(WriteText(FileOf(HKEY_CLASSES_ROOT), text));

        std::string value;
        EXPECT_TRUE(RegGetString(HKEY_CLASSES_ROOT, "Before", "A", value));
        EXPECT_EQ(value, "1");
        CKey afterKey;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "After", afterKey.Out()), ERROR_SUCCESS);
        DWORD type = 0;
        std::string bytes;
        EXPECT_EQ(QueryBytes(afterKey, "B", type, bytes), ERROR_SUCCESS);
        EXPECT_EQ(bytes, std::string("\x02\x00\x00\x00", 4));

        // Nothing else: the broken section may exist as an empty key, but no
        // value came out of the damage and no orphan value found a home.
        std::vector<std::string> keys;
        std::string name;
        // Collects every subkey name of the root, reusing name for each call until enumeration
        // stops succeeding.
        for (DWORD i = 0; RegEnumKeyEx(HKEY_CLASSES_ROOT, i, name) == ERROR_SUCCESS; ++i)
            keys.push_back(name);
        for (const std::string& k : keys) {
            CKey key;
            ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, k.c_str(), key.Out()), ERROR_SUCCESS);
            DWORD count = 0;
            while (RegEnumValue(key, count, name, nullptr, nullptr) == ERROR_SUCCESS)
                ++count;
            // Broken may exist but must hold no values, while Before and After must hold exactly
            // their one value each. Any other key name fails the next check.
            EXPECT_EQ(count, (k == "Broken" ? 0u : 1u)) << k;
            EXPECT_TRUE(k == "Before" || k == "After" || k == "Broken") << k;
        }
        // The orphan value must not have landed on the root itself either.
        EXPECT_EQ(RegQueryValueEx(HKEY_CLASSES_ROOT, "Orphan", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);

        // A change rewrites the file from the good parts only.
        ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Before", "C", "3"));
        const std::string rewritten = ReadText(FileOf(HKEY_CLASSES_ROOT));
        EXPECT_NE(rewritten.find("\"A\"=\"1\"\r\n\"C\"=\"3\""), std::string::npos);
        EXPECT_NE(rewritten.find("\"B\"=dword:00000002"), std::string::npos);
        EXPECT_EQ(rewritten.find("Lost"), std::string::npos);
    }
}

// No root file exists yet, so every read finds nothing instead of failing in some other way.
TEST_F(RegistryTest, MissingOrUnreadableFileReadsAsEmpty)
{
    std::string value;
    EXPECT_FALSE(RegGetString(HKEY_CLASSES_ROOT, "Anything", "", value));
    CKey key;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", key.Out()), ERROR_FILE_NOT_FOUND);
    std::string name;
    EXPECT_EQ(RegEnumKeyEx(HKEY_CURRENT_USER, 0, name), ERROR_NO_MORE_ITEMS);

    // A folder where the file should be cannot be read, nor replaced.
    ASSERT_TRUE(CreateFolderPath(FileOf(HKEY_CLASSES_ROOT)));
    EXPECT_EQ(RegEnumKeyEx(HKEY_CLASSES_ROOT, 0, name), ERROR_NO_MORE_ITEMS);
    EXPECT_FALSE(RegSetString(HKEY_CLASSES_ROOT, "Key", "", "x"));
    EXPECT_TRUE(FolderExists(FileOf(HKEY_CLASSES_ROOT)));
}

// A change where the registry folder cannot be made says the system's
// reason for the folder.
TEST_F(RegistryTest, AFolderThatCannotBeMadeIsReportedWithItsReason)
{
    // A plain file that blocks a folder from being made, both at its own path and at any path
    // beneath it.
    const std::string file = m_registry.Dir() / "file";
    ASSERT_TRUE(WriteText(file, "x"));
    const std::string locked = m_registry.Dir() / "locked";
    // Mode 0555 leaves locked readable and enterable but not writable, so making a folder inside
    // it fails with EACCES.
    ASSERT_TRUE(CreateFolder(locked) && ::chmod(locked.c_str(), 0555) == 0);
    struct {
        const char* what;
        std::string folder;
        int error;
    } const cases[] = {
        {"a file in place of the folder", file, ENOTDIR},
        {"a file in place of a parent", file + "/registry", ENOTDIR},
        {"a parent that cannot be written", locked + "/registry", EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Permission bits do not stop the superuser, so the EACCES case cannot fail there and is
        // skipped.
        if (c.error == EACCES && ::geteuid() == 0)
            continue;  // root writes anywhere
        // Points the registry at the folder for this case. The expected file path below is this
        // folder plus "/current_user.reg".
        CScopedEnv folder("GLINTRA_REGISTRY_DIR", c.folder);
        // Clearing first means the error read after the set belongs to this call alone.
        RegClearLastWriteError();
        EXPECT_FALSE(RegSetString(HKEY_CURRENT_USER, "Key", "", "x"));
        const CRegistryWriteError error = RegLastWriteError();
        EXPECT_EQ(error.code, ERROR_CANTWRITE);
        EXPECT_EQ(error.file, c.folder + "/current_user.reg");
        // The reason is a fixed prefix followed by the system text for the expected error number,
        // such as strerror(ENOTDIR) for file/registry, where file is a plain file.
        EXPECT_EQ(error.reason, "its folder cannot be made: " + std::string(std::strerror(c.error)));
    }
    // The file that blocked the folder keeps its single "x".
    EXPECT_EQ(ReadText(file), "x");
    ::chmod(locked.c_str(), 0755);
}

// A root's file may be a link the user made: a change is written through
// to a registry file it leads to, while a file that holds anything else
// keeps what it holds and the link stays. A plain file in the folder is the
// registry's own even when damaged, and a change repairs it.
TEST_F(RegistryTest, ALinkIsWrittenThroughOnlyToARegistryFile)
{
    ASSERT_TRUE(CreateFolderPath(m_registry.Folder()));
    // A separate folder for link targets, so each target is a real file that the root's path only
    // links to.
    ASSERT_TRUE(CreateFolder(m_registry.Dir() / "elsewhere"));
    const std::string file = FileOf(HKEY_CURRENT_USER);
    const std::string target = m_registry.Dir() / "elsewhere/target";
    const std::string old = "[HKEY_CURRENT_USER\\Old]\r\n\"A\"=\"1\"\r\n";
    struct {
        const char* what;
        std::string content;
        bool link;
        bool written;
    } const cases[] = {
        {"a link to a document", "Dear diary,\n" + old, true, false},
        {"a link to a text that names the header later", "#!/bin/sh\n# Windows Registry Editor Version 5.00\n", true, false},
        {"a link to a header with more on its line", "Windows Registry Editor Version 5.00 and more\r\n" + old, true, false},
        {"a link to binary junk", std::string("\x7f" "ELF\x02\x01\x00", 7), true, false},
        {"a link to a registry", "Windows Registry Editor Version 5.00\r\n\r\n" + old, true, true},
        {"a link to a registry with a byte order mark", "\xEF\xBB\xBFWindows Registry Editor Version 5.00 \n" + old, true, true},
        {"a link to an empty file", "", true, true},
        {"a plain file that lost its header", old, false, true},
        {"a plain file of junk", "Dear diary,\n", false, true},
    };
    // A link's target is written only when it is empty, or when its first line is the header,
    // allowing a leading byte order mark and trailing spaces. Extra words on the header line, the
    // header appearing later, or binary content all leave the target as it was. A plain file is
    // always rewritten.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(file.c_str());
        ::unlink(target.c_str());
        // Both paths were removed above, so each case starts with neither the link nor its target
        // present.
        if (c.link) {
            ASSERT_TRUE(WriteText(target, c.content));
            ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
        } else {
            ASSERT_TRUE(WriteText(file, c.content));
        }
        RegClearLastWriteError();
        EXPECT_EQ(RegSetString(HKEY_CURRENT_USER, "New", "", "x"), c.written);
        struct stat st{};
        // lstat examines the link itself rather than its target, so this shows whether the link
        // survived the write.
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), c.link) << "the link stays";
        // For a link the target is read, since that is where a change goes.
        const std::string now = ReadText(c.link ? target : file);
        if (c.written) {
            EXPECT_EQ(now.rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u) << now;
            EXPECT_NE(now.find("[HKEY_CURRENT_USER\\New]"), std::string::npos) << now;
            // [Old] must appear afterwards exactly when the starting content had it. For example,
            // "a plain file that lost its header" keeps its Old section, while "a plain file of
            // junk" had none to keep.
            EXPECT_EQ(now.find("[HKEY_CURRENT_USER\\Old]") != std::string::npos,
                      c.content.find("[HKEY_CURRENT_USER\\Old]") != std::string::npos)
                << "what the file held is kept";
        } else {
            EXPECT_EQ(now, c.content) << "the file the link leads to is left as it was";
            const CRegistryWriteError error = RegLastWriteError();
            EXPECT_EQ(error.code, ERROR_CANTWRITE);
            EXPECT_EQ(error.file, file);
            // The reason names the target by its resolved absolute path. realpath with a null
            // buffer returns memory from malloc, hence the unique_ptr that releases it with free.
            EXPECT_EQ(error.reason, "it is a link to " + std::string(std::unique_ptr<char, decltype(&std::free)>(
                                                             ::realpath(target.c_str(), nullptr), &std::free).get()) +
                                        ", which is not a settings file (left as it was)");
        }
    }
}

// A pipe in the place of a root's file, or a link to one, reads as an empty
// root at once instead of waiting for a writer, and a change fails with the
// reason instead of putting a file in its place.
TEST_F(RegistryTest, APipeInPlaceOfTheFileReadsAsEmptyAndIsNeverReplaced)
{
    ASSERT_TRUE(CreateFolderPath(m_registry.Folder()));
    const std::string pipe = m_registry.Dir() / "pipe";
    // One pipe outside the root files, used as the link target in the second case.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct CCase {
        const char* name;
        HKEY root;
        bool link;
    };
    // The two cases use different roots, so their files can stand side by side without one case
    // removing the other's.
    for (const CCase& c : {CCase{"pipe", HKEY_CLASSES_ROOT, false}, CCase{"link to a pipe", HKEY_CURRENT_USER, true}}) {
        SCOPED_TRACE(c.name);
        const std::string file = FileOf(c.root);
        // Either links the root's file to the shared pipe, or makes a pipe at the file's own path.
        ASSERT_EQ(c.link ? ::symlink(pipe.c_str(), file.c_str()) : ::mkfifo(file.c_str(), 0600), 0);
        // The checks run in a child process with a ten-second limit, because opening a pipe for
        // reading can block until a writer appears. A hang then shows up as an unfinished child
        // instead of a stuck test. Exit codes 1 to 5 name the step that failed, and 0 means all
        // steps passed.
        const CChildOutcome outcome = RunInChildWithin(std::chrono::seconds(10), [&] {
            std::string value, name;
            if (RegGetString(c.root, "Key", "", value))
                return 1;
            if (RegEnumKeyEx(c.root, 0, name) != ERROR_NO_MORE_ITEMS)
                return 2;
            RegClearLastWriteError();
            if (RegSetString(c.root, "Key", "", "x"))
                return 3;
            const CRegistryWriteError error = RegLastWriteError();
            if (error.code != ERROR_CANTWRITE || error.file != file)
                return 4;
            if (error.reason.find("named pipe") == std::string::npos)
                return 5;
            return 0;
        });
        ASSERT_TRUE(outcome.finished) << "the registry waited for a writer of the pipe";
        EXPECT_EQ(outcome.exitCode, 0);
        struct stat st{};
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        // lstat must still find a link or a pipe at the file's path, and stat, which follows a
        // link, must reach a pipe. So neither the file nor the pipe it leads to was replaced.
        EXPECT_EQ(st.st_mode & S_IFMT, c.link ? unsigned(S_IFLNK) : unsigned(S_IFIFO));
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

} // namespace
