/*
 * Implements the glintra command line: RunGlintra looks up the first argument in a table of
 * command functions, and each command parses its own arguments with ParseArguments and the option
 * helpers, creates the pagelet through the class registry, reads or writes widget files and prints
 * what it did to the output stream. A command stops by throwing one of three small exception types
 * from any depth (usage error, failure, cancelled), which RunGlintra turns into one line on the
 * error stream and exit code 2, 1 or 3. Two globals, set by RunGlintra before each command, tell
 * whether a window may be shown and where warnings go. Export checks every option before it reads
 * the widget, so a bad argument costs no work.
 */
#include "cli/glintracli.h"

#include "export/adpackage.h"
#include "export/showexport.h"
#include "host/document/widgetshow.h"

#include "host/client/adpackagesource.h"

#include "host/client/pagelet.h"
#include "host/client/supportfilecheck.h"
#include "host/client/templatelist.h"
#include "host/client/widgetname.h"
#include "host/client/pageoutput.h"
#include "platform/automation/classregistry.h"
#include "platform/base/autodate.h"
#include "platform/base/displaytext.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "platform/base/usernotice.h"
#include "platform/registry/profile.h"
#include "platform/registry/registry.h"
#include "platform/resources/moduleresources.h"
#include "resources/host/hostresources.h"
#include "show/showinput.h"
#include "show/showrenderer.h"

#include <QImage>

#include <algorithm>
#include "glintraversion.h"

#include <charconv>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>
#include <map>
#include <optional>
#include <ostream>

namespace {

// Printed on the error stream after each usage error, and when the command is missing or unknown.
constexpr const char* kUsage = "usage: glintra <command> [arguments]   (glintra --help lists the commands)";

// Printed on standard output for --help, -h or help, with exit code 0. It is a literal kept apart
// from the parsers below, so a new command or option has to be added here by hand as well.
constexpr const char* kHelp =
    "glintra - drives the Pallima Glintra pagelet from the command line\n"
    "\n"
    "Commands:\n"
    "  register [LIBRARY]     register the pagelet server LIBRARY (default: the\n"
    "                         libPageletGlintra.so beside glintra) in the registry\n"
    "  unregister [LIBRARY]   remove that registration again\n"
    "  info                   create the pagelet by its ProgID and describe it\n"
    "  new FILE               write a fresh default widget to FILE\n"
    "  html FILE [--mode 0|1] print the applet HTML of the widget FILE (mode 1, the\n"
    "                         design's web paths, unless --mode 0: beside the file)\n"
    "  resources FILE         list the support files of FILE: name, folder, web path\n"
    "  save IN OUT [--overwrite N]\n"
    "                         read IN and write it to OUT with its support files\n"
    "                         beside it (N 0: ask about name clashes, keep the rest;\n"
    "                         other N: replace files of the same name)\n"
    "  templates              list the templates: title, description, path\n"
    "  save-template FILE NAME [--description TEXT]\n"
    "                         save the widget FILE as the template NAME (as Save\n"
    "                         as Template does: beside the server, or in the\n"
    "                         user's own template folder when that is read-only)\n"
    "  new-page FILE PAGE [--player|--no-player]\n"
    "                         write the web page PAGE holding only the widget FILE,\n"
    "                         with its support files beside it (as New Page does)\n"
    "  code FILE [--player|--no-player]\n"
    "                         print the widget's HTML as Copy Code copies it\n"
    "                         (the player for today's browsers follows the setting\n"
    "                         \"Play in Today's Browsers\" unless a switch is given)\n"
    "  frame FILE OUT.png [--at MS] [--scale N]\n"
    "                         draw the widget's banner show at show time MS (a\n"
    "                         whole number of milliseconds; by default the first\n"
    "                         banner at rest) into the PNG picture OUT.png, N times\n"
    "                         its size (1 to 4, a fraction allowed; default 1)\n"
    "  export FILE OUT [--fps N] [--seconds S] [--loops N] [--scale N] [--at MS]\n"
    "         [--quality Q] [--frames] [--click-tag URL] [--stop-after S]\n"
    "                         write the widget's banner show to OUT, in the format\n"
    "                         its extension names: .gif, .webp, .mp4, .webm (these\n"
    "                         two need the ffmpeg program), .png (one picture at\n"
    "                         MS, by default the first banner at rest) or .zip (an\n"
    "                         HTML5 ad package); --frames: numbered PNG frames into\n"
    "                         the new or empty folder OUT.\n"
    "                         N frames a second (1 to 60, default 24) for S seconds\n"
    "                         (0.1 to 600; default one round of the show), played N\n"
    "                         times (0: forever, the default), 1 or 2 times the size,\n"
    "                         quality Q from 1 to 100 (default 80). A package's\n"
    "                         clickTag is URL (http: or https:, or \"\"; default: the\n"
    "                         first banner's link) and its show stops after S\n"
    "                         seconds (0 to 600, 0: never; default 30)\n"
    "  export FILE OUTDIR --sizes WxH[,WxH...] [--format zip|gif|webp|mp4|webm|png]\n"
    "                         the same once for each size (1 to 2048 pixels each\n"
    "                         way), laid out in that size, into OUTDIR (made when\n"
    "                         missing) as FILE's name-WxH.zip (the default format)\n"
    "                         or .gif, ...\n"
    "  config FILE            open the wizard on the widget FILE (needs a display);\n"
    "                         Finish saves FILE, Cancel leaves it (exit code 3)\n"
    "  --help                 this list\n"
    "  --version              the version of glintra\n"
    "\n"
    "The registry lives in $GLINTRA_REGISTRY_DIR (default ~/.config/PallimaGlintra/registry).\n";

// An error line shows outside text (paths, what a file holds) escaped and
// cut; the parts are cut to kDisplayTextLimit already, the line as a whole
// to this.
constexpr size_t kMessageLimit = 2000;

// A command that cannot go on: a usage error (exit 2) or a failure with its
// one-line reason (exit 1). Thrown from anywhere below the command.
// Arguments the command cannot take; the reason, when there is one, says
// which and why before the usage line.
struct CUsageError {
    // Empty for the plain errors ParseArguments throws; RunGlintra then prints only the usage
    // line.
    std::string reason;
};
// RunGlintra escapes the reason and cuts it to kMessageLimit before printing, so callers may put
// raw paths and file contents into it.
struct CCommandFailure {
    std::string reason;
};
// The user said no; the reason says what was left as it was.
struct CCommandCancelled {
    // Only Config throws this; RunGlintra maps it to exit code 3.
    std::string reason;
};

// Whether the command may ask the user through a window.
bool g_bCanShowWindows = false;
// Where a command's warnings go: the run's standard error.
std::ostream* g_pWarnings = nullptr;

// A line of the command that goes on: the work is done all the same.
void Warn(const std::string& text)
{
    // Before RunGlintra has set the stream, warnings are dropped. The flush puts each warning out
    // at once, before any later output of the command.
    if (g_pWarnings)
        *g_pWarnings << "glintra: warning: " << DisplayText(text, kMessageLimit) << "\n" << std::flush;
}

// Being noreturn lets functions such as RegisteredPageletClass end on a Fail call without a return
// statement.
[[noreturn]] void Fail(std::string reason)
{
    throw CCommandFailure{std::move(reason)};
}

// The status is cast to unsigned first, so a failing code, which is negative as an HRESULT, prints
// as its eight hex digits and not with a minus sign.
std::string HexStatus(HRESULT hr)
{
    return "0x" + FormatHex(static_cast<std::uint32_t>(hr), 8, true);
}

std::string AbsolutePath(const std::string& path)
{
    // An empty path is returned unchanged, not turned into the current folder.
    if (path.empty() || path[0] == '/')
        return path;
    const std::string folder = GetCurrentFolder();
    // The root folder needs its own case to avoid a double slash: in "/", "a.glw" becomes "/a.glw"
    // and not "//a.glw".
    return folder == "/" ? "/" + path : folder + "/" + path;
}

// The command's arguments: positional ones, "--name value" options and
// "--flag" switches of the names it knows.
struct CArguments {
    // The positional arguments in the order given, the command name not included.
    std::vector<std::string> values;
    // Option name to its value; when a name is given twice, the later value replaces the earlier.
    std::map<std::string, std::string> options;
    // Switches in the order given, repeats kept; PublishOptionsOf depends on that order so that
    // the last switch counts.
    std::vector<std::string> flags;
    bool Has(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
};

// args[0] is the command name, so the loop starts at 1. positional is the exact count required. A
// known switch is matched before the "--" test, so it is never read as an option. An option takes
// the next argument whatever it is: "--description --x" sets the description to "--x". Example:
// {"save", "a", "b", "--overwrite", "1"} with positional 2 and names {"--overwrite"} gives values
// {a, b} and options {--overwrite: 1}.
CArguments ParseArguments(const std::vector<std::string>& args, size_t positional,
                          const std::vector<std::string>& names = {}, const std::vector<std::string>& flags = {})
{
    CArguments parsed;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            parsed.flags.push_back(arg);
        } else if (arg.rfind("--", 0) == 0) {
            // An unknown "--name", or a known one given last with no value, is a usage error with
            // no reason.
            if (std::find(names.begin(), names.end(), arg) == names.end() || i + 1 >= args.size())
                throw CUsageError{};
            parsed.options[arg] = args[++i];
        } else {
            parsed.values.push_back(arg);
        }
    }
    // Too many or too few positional arguments; a lone "-" counts as one of them.
    if (parsed.values.size() != positional)
        throw CUsageError{};
    return parsed;
}

// A 16-bit option value, written as a plain decimal number.
SHORT ShortOption(const CArguments& parsed, const std::string& name, SHORT fallback)
{
    const auto found = parsed.options.find(name);
    if (found == parsed.options.end())
        return fallback;
    const std::string& text = found->second;
    // digits is the offset of the first digit: 1 after a leading minus, otherwise 0.
    const size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    // A bare "-", a "+", any other character, or more than six characters ("-32768" is the longest
    // valid text) is refused here, before the text is converted.
    if (text.size() == digits || text.size() > 6 ||
        text.find_first_not_of("0123456789", digits) != std::string::npos)
        throw CUsageError{};
    const int number = ParseLeadingInt(text);
    // Length alone lets through values out of range: "40000" passes the checks above and fails
    // here.
    if (number < -32768 || number > 32767)
        throw CUsageError{};
    return static_cast<SHORT>(number);
}

// Why a file was not written, after its path: what the platform's writer
// said, or nothing when it said nothing.
std::string FileErrorSuffix()
{
    const std::string reason = LastFileErrorText();
    // With no reason from the writer, the message ends at the path; otherwise ": reason" follows
    // it.
    return reason.empty() ? reason : ": " + reason;
}

// Registration calls the library's own entry point, as the system's server
// registration tool does.
void CallRegistrationEntry(const std::vector<std::string>& args, const char* entry, const char* doing,
                           std::ostream& out)
{
    // register and unregister take at most one argument, the library path.
    if (args.size() > 2)
        throw CUsageError{};
    // By default, the server library in the executable's own folder.
    const std::string library = args.size() == 2 ? args[1] : PathFolder(ExecutablePath()) + "/libPageletGlintra.so";
    // Cleared first so that a write error left by an earlier call cannot be taken for the cause of
    // this one.
    RegClearLastWriteError();
    std::string loadError;
    // loadError receives the loader's text when the library cannot be opened; it is used only in
    // the CO_E_DLLNOTFOUND message.
    const HRESULT hr = CallServerEntry(library, entry, &loadError);
    if (hr == CO_E_DLLNOTFOUND)
        Fail("cannot load " + library + ": " + loadError);
    if (hr == CO_E_ERRORINDLL)
        Fail(library + " is no pagelet server (it has no " + entry + ")");
    if (FAILED(hr)) {
        // The server only says that it failed; the registry says why.
        const CRegistryWriteError why = RegLastWriteError();
        // A lock held by another program gets its own message with the file being changed, since
        // trying again can succeed.
        if (why.code == ERROR_LOCK_VIOLATION)
            Fail("the settings are locked by another program (it is changing " + why.file +
                 "); try again when it has finished");
        if (why.code != ERROR_SUCCESS)
            Fail("the settings cannot be written: " + why.file + ": " + why.reason);
        // Neither the loader nor the registry gave a cause, so the message shows the status as
        // text and as hex.
        Fail(std::string(doing) + " " + library + " failed: " + HResultText(hr) + " (" + HexStatus(hr) + ")");
    }
    // Reached only on success, for example "registered /path/libPageletGlintra.so".
    out << doing << " " << library << "\n";
}

// The class of our own ProgID; the command fails when there is none. A
// user's first command registers the server beside glintra for that user,
// as the program's launcher does on its first start: a user whose registry
// was never written has not chosen to be without it, unlike one who ran
// 'glintra unregister'.
CLSID RegisteredPageletClass()
{
    const std::string progId = LoadHostString(IDS_PAGELET_PROGID);
    CLSID clsid;
    // The normal case: the ProgID is registered already.
    if (SUCCEEDED(ClassIdFromProgId(progId, clsid)))
        return clsid;
    // The automatic registration runs only when the registry file for HKEY_CLASSES_ROOT does not
    // exist at all. The entry's status is ignored: the second lookup decides.
    if (!PathIsTaken(RegistryFilePath(HKEY_CLASSES_ROOT))) {
        std::string ignored;
        CallServerEntry(PathFolder(ExecutablePath()) + "/libPageletGlintra.so", "DllRegisterServer", &ignored);
        if (SUCCEEDED(ClassIdFromProgId(progId, clsid)))
            return clsid;
    }
    // Reached when the lookup failed and either the registry file existed or registering did not
    // help.
    Fail("the pagelet " + progId + " is not registered (run 'glintra register' first)");
}

// The one line for a pagelet that could not be made: the client tells
// nobody when asked for the reason, so the line says why.
[[noreturn]] void FailUncreated(const std::string& why)
{
    // The message names the ProgID and carries the reason returned by the create call.
    Fail("the pagelet " + LoadHostString(IDS_PAGELET_PROGID) + " could not be created: " + why);
}

// A pagelet of our own ProgID, created through the class registry.
void CreatePagelet(CPagelet& pagelet)
{
    // This may register the server first, or fail the command before anything is created.
    const CLSID clsid = RegisteredPageletClass();
    std::string why;
    if (!pagelet.Create(clsid, &why))
        FailUncreated(why);
}

// A pagelet that has read a widget file, which must be this pagelet's.
void ReadWidget(CPagelet& pagelet, const std::string& file)
{
    CreatePagelet(pagelet);
    // The path is made absolute before reading, so it is read from where the command was run and
    // error messages show the full path.
    const std::string path = AbsolutePath(file);
    if (!pagelet.ReadConfigFile(path))
        Fail("cannot read " + path);
    // GetProgID gives the ProgID stored in the file just read. A file written for another pagelet
    // is refused, and its ProgID is shown escaped.
    const std::string progId = pagelet.GetProgID();
    if (progId != pagelet.m_strProgID)
        Fail(path + " is no widget of " + pagelet.m_strProgID + " (its ProgID is \"" + DisplayText(progId) + "\")");
}

// The pagelet says only whether the widget or page itself was written; its
// support files are looked for afterwards (a full disk can stop them alone).
void FailOnMissingSupportFiles(const CPagelet& pagelet, const std::string& written)
{
    // An empty message means every support file was found beside the written file.
    const std::string message = CheckSupportFilesBeside(pagelet, written);
    if (!message.empty())
        Fail(message);
}

// What the HTML left out of the widget's own web paths, on standard error;
// the command goes on, its output is safe.
void TellOfLeftOutWebPaths(const CPagelet& pagelet)
{
    // The note goes to TellUser and the command still exits with 0.
    if (const std::string message = LeftOutWebPathsMessage(pagelet); !message.empty())
        TellUser(message);
}

void WriteWidget(CPagelet& pagelet, const std::string& file, SHORT overwrite, std::ostream& out)
{
    const std::string path = AbsolutePath(file);
    // Cleared so that FileErrorSuffix reports only why this write failed.
    ClearLastFileError();
    // overwrite is passed through unchanged: New, SaveTemplate and Config pass 0, and Save passes
    // the value of --overwrite.
    if (!pagelet.WriteConfigFileEx(path, overwrite))
        Fail("cannot write " + path + FileErrorSuffix());
    // "wrote" is printed before the support files are checked, so a failure after it still shows
    // that the widget file itself exists.
    out << "wrote " << path << "\n";
    FailOnMissingSupportFiles(pagelet, path);
}

void Register(const std::vector<std::string>& args, std::ostream& out)
{
    // Same code path as Unregister; only the entry point and the verb in the output differ.
    CallRegistrationEntry(args, "DllRegisterServer", "registered", out);
}

void Unregister(const std::vector<std::string>& args, std::ostream& out)
{
    CallRegistrationEntry(args, "DllUnregisterServer", "unregistered", out);
}

void Info(const std::vector<std::string>& args, std::ostream& out)
{
    // Called only to refuse any argument after "info"; the result is not needed.
    ParseArguments(args, 0);
    CPagelet pagelet;
    CreatePagelet(pagelet);
    CLSID clsid;
    ClassIdFromProgId(pagelet.m_strProgID, clsid);
    // The icon's picture sizes are read from the server's resources and listed as WxH separated by
    // spaces, for example "16x16 32x32"; the field is empty when no image is found.
    const HMODULE32 module = static_cast<HMODULE32>(pagelet.GetResourceInstance());
    const LONG icon = pagelet.GetIconID(0);
    std::string sizes;
    for (const CImageResource& image : LoadModuleImages(module, static_cast<UINT>(icon)))
        sizes += (sizes.empty() ? "" : " ") + FormatInt(image.width) + "x" + FormatInt(image.height);

    // One "key: value" line per fact, in a fixed order, so scripts can read it.
    out << "progid: " << pagelet.m_strProgID << "\n"
        << "clsid: " << GuidToString(clsid) << "\n"
        << "server: " << InprocServerPath(clsid) << "\n"
        << "server-folder: " << pagelet.m_strServerFolder << "\n"
        << "sample-page: " << pagelet.m_strSamplePage << "\n"
        << "pagelet-name: " << pagelet.m_strPageletName << "\n"
        << "title: " << pagelet.GetTitle() << "\n"
        << "description: " << pagelet.GetDescription() << "\n"
        << "segments: " << pagelet.GetHTMLSegmentNumber() << "\n"
        << "position: " << pagelet.GetHTMLPosition(0) << "\n"
        << "icon: " << icon << "\n"
        << "icon-sizes: " << sizes << "\n";
}

void New(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 1);
    CPagelet pagelet;
    CreatePagelet(pagelet);
    // As the host saves a widget: who wrote it and when, then the file.
    pagelet.SetProgID(pagelet.m_strProgID);
    pagelet.SetLastUpdateTime(CurrentDate());
    // 0 is passed as the overwrite value, as in SaveTemplate and Config.
    WriteWidget(pagelet, parsed.values[0], 0, out);
}

void Html(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 1, {"--mode"});
    // Without --mode, mode 1 is used. ShortOption accepts any 16-bit number, so values such as -1
    // or 2 are refused in the next step.
    const SHORT mode = ShortOption(parsed, "--mode", 1);
    if (mode != 0 && mode != 1)
        throw CUsageError{};
    CPagelet pagelet;
    ReadWidget(pagelet, parsed.values[0]);
    out << pagelet.GetHTMLBody(0, mode);
    // The note about left-out web paths is given only in mode 1; mode 0 points at files beside the
    // widget and not at the design's web paths.
    if (mode == 1)
        TellOfLeftOutWebPaths(pagelet);
}

// A field of the tab-separated lists: escaped as an error line shows
// outside text, a tab too, so what a widget or template holds gives one line
// of its columns and nothing that acts on the terminal. Nothing is cut:
// scripts read the paths.
std::string ListField(const std::string& text)
{
    // npos turns cutting off; the text is still escaped, tabs included.
    return DisplayText(text, std::string::npos);
}

void Resources(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 1);
    CPagelet pagelet;
    ReadWidget(pagelet, parsed.values[0]);
    // The count is a SHORT, as the pagelet gives it; indexes run from 0 to count - 1.
    const SHORT count = pagelet.GetResourceNumber();
    for (SHORT i = 0; i < count; ++i) {
        // One line per support file: name, local folder and web path, separated by tabs.
        out << ListField(pagelet.GetResourceName(i)) << '\t' << ListField(pagelet.GetResourceLocalPath(i)) << '\t'
            << ListField(pagelet.GetResourceWebPath(i)) << '\n';
    }
}

void Save(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 2, {"--overwrite"});
    const SHORT overwrite = ShortOption(parsed, "--overwrite", 0);
    CPagelet pagelet;
    ReadWidget(pagelet, parsed.values[0]);
    WriteWidget(pagelet, parsed.values[1], overwrite, out);
}

void Templates(const std::vector<std::string>& args, std::ostream& out)
{
    ParseArguments(args, 0);
    CPagelet pagelet;
    CreatePagelet(pagelet);
    std::vector<std::string> titles, descriptions, paths;
    // The three lists are read side by side, indexed by the length of titles, so EnumTemplates
    // must fill all three to the same length.
    pagelet.EnumTemplates(titles, descriptions, paths);
    for (size_t i = 0; i < titles.size(); ++i)
        out << ListField(titles[i]) << '\t' << ListField(descriptions[i]) << '\t' << ListField(paths[i]) << '\n';
}

void SaveTemplate(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 2, {"--description"});
    const std::string& name = parsed.values[1];
    // The name is checked before the server or the widget is touched, so a bad name fails with no
    // other effect.
    if (std::string problem = CheckWidgetName(name, true); !problem.empty()) {
        // The dialog's text, on one line.
        for (char& c : problem)
            c = c == '\n' ? ' ' : c;
        while (!problem.empty() && problem.back() == ' ')
            problem.pop_back();
        Fail(problem);
    }
    // The result is not needed: this is called so that an unregistered server fails here, or is
    // registered on first use, before the template list is created.
    RegisteredPageletClass();
    CTemplateList templates;
    if (std::string why; !templates.Create(&why))
        FailUncreated(why);
    // A name already taken fails before the widget is read or anything is written.
    if (templates.NameTaken(name))
        Fail("a template named " + name + " is there already");
    CPagelet pagelet;
    ReadWidget(pagelet, parsed.values[0]);
    // Stamped and named as Save as Template does it.
    pagelet.SetProgID(pagelet.m_strProgID);
    pagelet.SetLastUpdateTime(CurrentDate());
    pagelet.SetTitle(name);
    const auto description = parsed.options.find("--description");
    // Without --description the template's description is set to an empty string.
    pagelet.SetDescription(description == parsed.options.end() ? std::string() : description->second);
    const std::string path = templates.PathFor(name);
    // The template's folder is created first, since PathFor may name a folder that does not yet
    // exist.
    CreatePrivateFolderPath(PathFolder(path));
    // 0 is passed as the overwrite value.
    WriteWidget(pagelet, path, 0, out);
}

// Whether the page carries the script player: the user's setting, unless
// --player or --no-player says otherwise (the last one given counts).
CPublishOptions PublishOptionsOf(const CArguments& parsed)
{
    // The default comes from the user's saved setting in the profile.
    CPublishOptions options = PublishOptionsOf(CProfile(kCompanyName, LoadHostString(IDS_APP_TITLE)));
    // Each switch overwrites the setting, so the last one wins: "--player --no-player" gives
    // false.
    for (const std::string& flag : parsed.flags)
        options.withPlayer = flag == "--player";
    return options;
}

// The two switches of new-page and code; ParseArguments takes them as switches, with no value.
const std::vector<std::string> kPlayerFlags = {"--player", "--no-player"};

void NewPage(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 2, {}, kPlayerFlags);
    CPagelet pagelet;
    ReadWidget(pagelet, parsed.values[0]);
    const std::string page = AbsolutePath(parsed.values[1]);
    const CPublishOptions options = PublishOptionsOf(parsed);
    // A support file named like the page is checked before anything is written, so that case
    // leaves no partial page behind.
    if (const std::string clash = SupportFileNamedLikePage(pagelet, page, options); !clash.empty())
        Fail(PageNameClashMessage(page, clash));
    // Cleared so that FileErrorSuffix explains only a failure of this page write.
    ClearLastFileError();
    if (!WriteNewPage(pagelet, page, options))
        Fail("could not write the page " + page + FileErrorSuffix());
    // The player copy and the still picture are written only when the page carries the player;
    // either failing stops the command after the page exists.
    if (options.withPlayer) {
        if (const std::string problem = CopyPlayerBeside(pagelet, page); !problem.empty())
            Fail(problem);
        if (const std::string problem = WriteStillPictureInto(pagelet, options, PathFolder(page)); !problem.empty())
            Fail(problem);
    }
    // Printed before the warnings and the support-file check, as WriteWidget does.
    out << "wrote " << page << "\n";
    TellOfLeftOutWebPaths(pagelet);
    FailOnMissingSupportFiles(pagelet, page);
}

void Code(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 1, {}, kPlayerFlags);
    CPagelet pagelet;
    ReadWidget(pagelet, parsed.values[0]);
    // The text is printed with no newline added, and the notes go to standard error, so standard
    // output holds only the code.
    out << GatherSegments(pagelet, PublishOptionsOf(parsed)).cursor;
    TellOfLeftOutWebPaths(pagelet);
}

// A moment of the show: a whole number of milliseconds, ASCII digits only.
long long MomentOption(const std::string& text)
{
    long long ms = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and refuses a leading "+", but it would accept a leading
    // minus, so the first character is checked separately.
    const auto [at, error] = std::from_chars(text.data(), end, ms);
    // Refused: empty text, a sign, anything after the digits ("12ms" stops before "m"), and values
    // too big for long long (result_out_of_range). The empty test comes first so that text[0] is
    // never read on empty text.
    if (text.empty() || text[0] < '0' || text[0] > '9' || error != std::errc() || at != end)
        throw CUsageError{"--at takes a whole number of milliseconds from the show's start, not '" + DisplayText(text) + "'"};
    return ms;
}

// A scale: a plain decimal number (digits and one point, whatever the
// locale) from 1 to 4.
double ScaleOption(const std::string& text)
{
    // The character check lets through text like "1..5"; from_chars then stops after "1." and the
    // end test refuses it.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos || text.front() == '.' ||
        text.back() == '.')
        throw CUsageError{"--scale takes a number from 1 to 4, such as 2 or 1.5, not '" + DisplayText(text) + "'"};
    double scale = 0;
    const char* end = text.data() + text.size();
    // The fixed format refuses exponents such as "1e0", and from_chars reads the point whatever
    // the locale is.
    const auto [at, error] = std::from_chars(text.data(), end, scale, std::chars_format::fixed);
    // Written as a negated range, which is false for NaN as well; "4.5" and "0.5" fail here.
    if (error != std::errc() || at != end || !(scale >= 1 && scale <= 4))
        throw CUsageError{"--scale takes a number from 1 to 4, such as 2 or 1.5, not '" + DisplayText(text) + "'"};
    return scale;
}

// The widget's show as a browser would play the block the host is given
// (its HTML, read as the script player reads it), its pictures beside the
// widget file.
CShowInput WidgetShow(const std::string& file)
{
    // The pagelet is read only for its HTML; the input is built from the mode 0 HTML, whose paths
    // point beside the widget, so the pictures are found relative to the widget file's folder.
    CPagelet pagelet;
    ReadWidget(pagelet, file);
    const std::string widget = AbsolutePath(file);
    std::optional<CShowInput> input = ShowInputFromHtml(pagelet.GetHTMLBody(0, 0), PathFolder(widget) + "/");
    // HTML that holds no banner applet fails with the widget's path.
    if (!input)
        Fail("the HTML of " + widget + " holds no banner applet");
    return std::move(*input);
}

// A moment of the widget's show as a PNG.
void Frame(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 2, {"--at", "--scale"});
    const auto at = parsed.options.find("--at");
    const auto scaleText = parsed.options.find("--scale");
    const bool momentGiven = at != parsed.options.end();
    // When --at is absent, moment stays 0 and is not used; the rest moment is used in its place.
    const long long moment = momentGiven ? MomentOption(at->second) : 0;
    // Frame allows fractional scales up to 4, unlike Export's --scale.
    const double scale = scaleText == parsed.options.end() ? 1 : ScaleOption(scaleText->second);
    const CShowInput input = WidgetShow(parsed.values[0]);
    CShowRenderer show(input);
    QImage frame;
    // With no --at, the frame is drawn at show.RestMoment(0), the moment the help calls the first
    // banner at rest.
    show.Render(frame, momentGiven ? moment : show.RestMoment(0), scale);
    const std::string path = AbsolutePath(parsed.values[1]);
    // The picture writer's error text becomes the failure reason as it is.
    if (const CExportResult written = WritePicture(frame, path); !written.ok)
        Fail(written.error);
    out << "wrote " << path << "\n";
}

// A whole number option of export, from min to max; a usage error that
// names the option otherwise.
int WholeOption(const CArguments& parsed, const std::string& name, int fallback, int min, int max)
{
    // An absent option gives fallback, which is not range-checked.
    const auto found = parsed.options.find(name);
    if (found == parsed.options.end())
        return fallback;
    const std::string& text = found->second;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The first character must be a digit, so a sign is refused. With min 1 and max 60, for
    // example, "0" or "61" gives "--fps takes a whole number from 1 to 60, not '0'".
    if (text.empty() || text[0] < '0' || text[0] > '9' || error != std::errc() || at != end || value < min ||
        value > max)
        throw CUsageError{name + " takes a whole number from " + FormatInt(min) + " to " + FormatInt(max) + ", not '" +
                          DisplayText(text) + "'"};
    return value;
}

// An export's length in seconds: a plain decimal number (digits and one
// point, whatever the locale) in the range the export takes.
double SecondsOption(const std::string& text)
{
    // The range in the message is built from the limits themselves, so it stays correct if they
    // change.
    const std::string range = FormatFixed(ExportLimits::kMinSeconds, 1) + " to " +
                              FormatInt(int(ExportLimits::kMaxSeconds));
    double seconds = 0;
    const char* end = text.data() + text.size();
    // The same character rules as ScaleOption: digits and points only, no point at either end;
    // "1..5" is then refused because from_chars stops before the end.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos &&
                       text.front() != '.' && text.back() != '.';
    const auto [at, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    if (!plain || error != std::errc() || at != end || !(seconds >= ExportLimits::kMinSeconds) ||
        !(seconds <= ExportLimits::kMaxSeconds))
        throw CUsageError{"--seconds takes a number of seconds from " + range + ", such as 15 or 2.5, not '" +
                          DisplayText(text) + "'"};
    return seconds;
}

// Ad networks' usual limit for an animated banner.
constexpr std::uint64_t kAdLimitBytes = 150 * 1000;

// The sizes of --sizes: WxH, comma-separated, each way 1 to the largest
// side a show is laid out in, none twice.
std::vector<std::pair<int, int>> SizesOption(const std::string& text)
{
    // Each usage error for --sizes carries this one message, with the whole escaped text.
    const std::string usage = "--sizes takes sizes such as 300x250,728x90 (width and height from 1 to " +
                              FormatInt(ExportLimits::kMaxSide) + " pixels, each size once), not '" +
                              DisplayText(text) + "'";
    std::vector<std::pair<int, int>> sizes;
    size_t start = 0;
    while (true) {
        // The last item has no comma after it, so comma becomes the text's length; the test at the
        // end of the loop then stops.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        // The first x or X splits the item. "3x2x1" leaves "2x1" as the height, which the digit
        // check refuses.
        const size_t x = item.find_first_of("xX");
        const auto side = [&](const std::string& digits) {
            int value = 0;
            const char* end = digits.data() + digits.size();
            const auto [at, error] = std::from_chars(digits.data(), end, value);
            // The length cap of five comes before the range check. Empty text, an empty item
            // ("300x250,,728x90"), or a trailing comma all end in a usage error.
            if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos ||
                error != std::errc() || at != end || value < 1 || value > ExportLimits::kMaxSide)
                throw CUsageError{usage};
            return value;
        };
        if (x == std::string::npos)
            throw CUsageError{usage};
        const std::pair<int, int> size{side(item.substr(0, x)), side(item.substr(x + 1))};
        // Only identical pairs count as repeats: 300x250 and 250x300 are both allowed.
        if (std::find(sizes.begin(), sizes.end(), size) != sizes.end())
            throw CUsageError{"--sizes names " + FormatInt(size.first) + "x" + FormatInt(size.second) + " twice"};
        sizes.push_back(size);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    return sizes;
}

// The format --format names.
EExportFormat FormatOption(const std::string& text)
{
    // Matched exactly and in lower case, so "ZIP" is refused.
    static const std::pair<const char*, EExportFormat> kNames[] = {
        {"zip", EExportFormat::AdPackage}, {"gif", EExportFormat::Gif}, {"webp", EExportFormat::WebP},
        {"mp4", EExportFormat::Mp4},       {"webm", EExportFormat::WebM}, {"png", EExportFormat::Png}};
    for (const auto& [name, format] : kNames)
        if (text == name)
            return format;
    throw CUsageError{"--format takes zip, gif, webp, mp4, webm or png, not '" + DisplayText(text) + "'"};
}

// The widget file's name without its last extension.
std::string FileStem(const std::string& path)
{
    const std::string name = PathFileName(path);
    const size_t dot = name.rfind('.');
    // A leading dot is kept: ".widget" stays as it is, "banner.glw" gives "banner" and "a.b.c"
    // gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The widget's show written as pictures, a film or an ad package, once or
// once for each size; the options are all checked before any work.
void Export(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed =
        ParseArguments(args, 2,
                       {"--fps", "--seconds", "--loops", "--scale", "--at", "--quality", "--click-tag", "--stop-after",
                        "--sizes", "--format"},
                       {"--frames"});
    // Made absolute once; used as the output file, or as the folder when --sizes is given.
    const std::string target = AbsolutePath(parsed.values[1]);
    const auto sizesText = parsed.options.find("--sizes");
    const auto formatText = parsed.options.find("--format");
    const bool several = sizesText != parsed.options.end();
    std::vector<std::pair<int, int>> sizes;
    std::optional<EExportFormat> format;
    if (several) {
        // --frames and --format each belong to one of the two forms; each is refused in the other
        // before any other option is read.
        if (parsed.Has("--frames"))
            throw CUsageError{"--frames writes one folder of frames; it does not go with --sizes"};
        sizes = SizesOption(sizesText->second);
        // Several sizes default to ad packages.
        format = formatText == parsed.options.end() ? EExportFormat::AdPackage : FormatOption(formatText->second);
    } else {
        if (formatText != parsed.options.end())
            throw CUsageError{"--format goes with --sizes; one export takes its format from OUT's extension"};
        // With --frames set, the path is taken as a folder of frames and not by its extension.
        format = ExportFormatOfPath(target, parsed.Has("--frames"));
        if (!format)
            throw CUsageError{"the extension of '" + DisplayText(parsed.values[1]) +
                              "' names no format glintra exports (.gif, .webp, .mp4, .webm, .png or .zip; --frames "
                              "for a folder of PNG frames)"};
    }
    CExportSettings settings;
    settings.format = *format;
    settings.fps = WholeOption(parsed, "--fps", ExportLimits::kDefaultFps, ExportLimits::kMinFps, ExportLimits::kMaxFps);
    // With no --seconds, the length stays the settings' own default.
    if (const auto seconds = parsed.options.find("--seconds"); seconds != parsed.options.end())
        settings.seconds = SecondsOption(seconds->second);
    settings.loops = WholeOption(parsed, "--loops", 0, 0, ExportLimits::kMaxLoops);
    // Export's scale is a whole 1 or 2, not the fractional 1 to 4 of the frame command.
    settings.scale = WholeOption(parsed, "--scale", 1, 1, 2);
    settings.quality = WholeOption(parsed, "--quality", ExportLimits::kDefaultQuality, ExportLimits::kMinQuality,
                                   ExportLimits::kMaxQuality);
    if (const auto at = parsed.options.find("--at"); at != parsed.options.end()) {
        // --at is refused with every other format, including a several-size export whose --format
        // is not png.
        if (*format != EExportFormat::Png)
            throw CUsageError{"--at is the moment of one picture: it goes with a .png"};
        settings.atMs = MomentOption(at->second);
    }
    const bool package = *format == EExportFormat::AdPackage;
    // These two options are refused with any format but the ad package.
    for (const char* option : {"--click-tag", "--stop-after"})
        if (!package && parsed.options.count(option))
            throw CUsageError{std::string(option) + " goes with an HTML5 ad package (.zip)"};
    if (const auto clickTag = parsed.options.find("--click-tag"); clickTag != parsed.options.end()) {
        if (const std::string problem = ClickTagProblem(clickTag->second); !problem.empty())
            throw CUsageError{"--click-tag: " + problem};
        settings.clickTag = clickTag->second;
    }
    // Set even when no package is made; the default applies without the option.
    settings.stopAfterSeconds = WholeOption(parsed, "--stop-after", AdPackageLimits::kDefaultStopAfterSeconds, 0,
                                            AdPackageLimits::kMaxStopAfterSeconds);
    // Checks that involve several settings together are left to the export code; its text becomes
    // a usage error.
    if (const std::string problem = ExportSettingsProblem(settings); !problem.empty())
        throw CUsageError{problem};
    // A format whose tools are missing fails before the widget is read.
    if (const CExportAvailability availability = ExportAvailability(*format); !availability.available)
        Fail("cannot write " + target + ": " + availability.reason);

    CPagelet pagelet;
    ReadWidget(pagelet, parsed.values[0]);
    const std::string widget = AbsolutePath(parsed.values[0]);
    CAdPackageSource source;
    std::optional<CShowInput> input;
    // A package is built from the pagelet itself, while the other formats need the show input from
    // the mode 0 HTML. Only one of source and input is filled.
    if (package) {
        // Beside the page, by bare names: the design's web paths play no part.
        source = AdPackageSourceOf(pagelet);
    } else {
        input = ShowInputFromHtml(pagelet.GetHTMLBody(0, 0), PathFolder(widget) + "/");
        if (!input)
            Fail("the HTML of " + widget + " holds no banner applet");
    }

    // Progress goes to a person watching, never into a log.
    const bool watched = ::isatty(STDERR_FILENO) == 1;
    // Left empty when standard error is not a terminal, so the export gets no progress callback.
    CExportProgress progress;
    if (watched) {
        // The carriage return writes each count over the last on the same line; a newline ends the
        // line at the last frame.
        progress = [](int done, int total) {
            std::fprintf(stderr, "\rexporting: frame %d of %d", done, total);
            if (done == total)
                std::fputs("\n", stderr);
            std::fflush(stderr);
            return true;
        };
    }
    // Shared by both forms. A Fail inside it stops the whole command: in a several-size export,
    // the files of earlier sizes stay written and later sizes are not tried.
    const auto exportTo = [&](const std::string& path, const CExportSettings& how) {
        if (package) {
            CAdPackage made;
            const CExportResult result = ExportAdPackage(source, how, path, &made);
            // An empty error text from the export becomes a plain "could not write PATH".
            if (!result.ok)
                Fail(result.error.empty() ? "could not write " + path : result.error);
            out << "wrote " << path << " (" << made.entries.size() << " files, " << result.bytes << " bytes)\n"
                << result.report << "\n";
            // The package is there all the same: a warning, not a failure.
            if (!result.warning.empty())
                Warn(result.warning);
            return;
        }
        const CExportResult result = ExportShow(*input, {}, how, path, progress);
        if (!result.ok)
            Fail(result.error.empty() ? "could not write " + path : result.error);
        out << "wrote " << path << " (" << result.frames << (result.frames == 1 ? " frame, " : " frames, ")
            << result.bytes << " bytes)";
        // The 150,000-byte note is printed only for GIF and WebP; the other formats get none.
        if (*format == EExportFormat::Gif || *format == EExportFormat::WebP)
            out << (result.bytes <= kAdLimitBytes ? "; within" : "; over") << " the 150 KB (150,000 bytes) ad limit";
        out << "\n";
    };
    if (!several) {
        exportTo(target, settings);
        return;
    }
    // An existing file of that name cannot hold the exports; an existing folder is reused.
    if (PathIsTaken(target) && !FolderExists(target))
        Fail("cannot write into " + target + ": it is no folder");
    ClearLastFileError();
    if (!CreateFolderPath(target))
        Fail("cannot make the folder " + target + FileErrorSuffix());
    // The stem comes from the widget file: with widget "banner.glw", target "out" and 300x250 as a
    // package, the path is "out/banner-300x250" plus the format's extension, .zip by the help
    // text.
    const std::string stem = FileStem(widget);
    for (const auto& [width, height] : sizes) {
        CExportSettings sized = settings;
        sized.width = width;
        sized.height = height;
        exportTo(WithTrailingSlash(target) + stem + "-" + FormatInt(width) + "x" + FormatInt(height) +
                     ExportExtension(*format),
                 sized);
    }
}

void Config(const std::vector<std::string>& args, std::ostream& out)
{
    const CArguments parsed = ParseArguments(args, 1);
    // Checked before the widget is read, so a run with no display changes nothing.
    if (!g_bCanShowWindows)
        Fail("config shows the wizard, and there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is "
             "set); try: xvfb-run -a glintra config FILE");
    CPagelet pagelet;
    ReadWidget(pagelet, parsed.values[0]);
    const std::string path = AbsolutePath(parsed.values[0]);
    // A false result from Config is taken as cancel: the file is not written and the exit code is
    // 3.
    if (!pagelet.Config())
        throw CCommandCancelled{"the wizard was cancelled; " + path + " is left as it was"};
    // Saved as the host saves a widget.
    pagelet.SetProgID(pagelet.m_strProgID);
    pagelet.SetLastUpdateTime(CurrentDate());
    // The widget is written back over the same file it was read from.
    WriteWidget(pagelet, path, 0, out);
}

} // namespace

bool DesktopDisplayAvailable(const char* display, const char* waylandDisplay, const char* qtPlatform)
{
    const std::string platform = qtPlatform ? qtPlatform : "";
    // A platform name beginning with "offscreen" or "minimal" means no windows, even when DISPLAY
    // is set.
    if (platform.rfind("offscreen", 0) == 0 || platform.rfind("minimal", 0) == 0)
        return false;
    // A null variable and an empty one both count as unset.
    return (display && *display) || (waylandDisplay && *waylandDisplay);
}

int RunGlintra(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool canShowWindows)
{
    // Both globals are set on every call, before any command runs, so each run gets its own window
    // setting and warning stream.
    g_bCanShowWindows = canShowWindows;
    g_pWarnings = &err;
    using Command = void (*)(const std::vector<std::string>&, std::ostream&);
    // Built once, on the first call; a new command needs an entry here, besides its text in kHelp.
    static const std::map<std::string, Command> commands = {
        {"register", Register},
        {"unregister", Unregister},
        {"info", Info},
        {"new", New},
        {"html", Html},
        {"resources", Resources},
        {"save", Save},
        {"templates", Templates},
        {"save-template", SaveTemplate},
        {"new-page", NewPage},
        {"code", Code},
        {"frame", Frame},
        {"export", Export},
        {"config", Config},
    };
    // No arguments at all is a usage error with exit code 2.
    if (args.empty()) {
        err << kUsage << "\n";
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kHelp;
        return 0;
    }
    if (args[0] == "--version") {
        out << "glintra (Pallima Glintra) " GLINTRA_VERSION "\n";
        return 0;
    }
    // Anything else that is not in the table, a misspelled option included, is reported as an
    // unknown command, shown escaped.
    const auto command = commands.find(args[0]);
    if (command == commands.end()) {
        err << "glintra: unknown command '" << DisplayText(args[0]) << "'\n" << kUsage << "\n";
        return 2;
    }
    try {
        command->second(args, out);
        return 0;
    } catch (const CUsageError& usage) {
        // A usage error with no reason prints only the usage line.
        if (!usage.reason.empty())
            err << "glintra: " << usage.reason << "\n";
        err << kUsage << "\n";
        return 2;
    } catch (const CCommandFailure& failure) {
        err << "glintra: " << DisplayText(failure.reason, kMessageLimit) << "\n";
        return 1;
    } catch (const CCommandCancelled& cancelled) {
        err << "glintra: " << DisplayText(cancelled.reason, kMessageLimit) << "\n";
        return 3;
    } catch (const CDispatchException& e) {
        err << "glintra: the pagelet refused a call: " << DisplayText(e.what(), kMessageLimit) << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "glintra: " << DisplayText(e.what(), kMessageLimit) << "\n";
        return 1;
    }
}
