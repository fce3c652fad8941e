/*
 * Turns a widget's HTML block, which holds a banner applet, into a zip ad package and writes it to
 * a file. MakeAdPackage first sets the applet tag's size and the size of its still image, parses
 * the show input, and inserts a StopAfter param. It then gathers the player script and the block's
 * pictures from the support files by case-folded name, draws a PNG backup image from those
 * pictures, and builds the index page last, because the page needs the renderer's size. ZipFiles
 * stores every file with fixed times and attributes, then reads the archive back to get each
 * entry's sizes, which feed the budget line and the budget warning that ExportAdPackage reports.
 */
#include "export/adpackage.h"

#include "export/exportencoders.h"
#include "interface/pageletinterface.h"
#include "model/adsizes.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "show/showdesign.h"
#include "show/showstill.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

namespace {

// Folds only ASCII letters, whatever the locale, so bytes of UTF-8 sequences pass through
// unchanged and a string keeps its length, which lets indexes into a lowered copy serve the
// original.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string LowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && LowerCase(text.substr(0, start.size())) == start;
}

std::string_view TrimmedAscii(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsHttpAddress(std::string_view text)
{
    return (StartsWithNoCase(text, "http://") && text.size() > 7) ||
           (StartsWithNoCase(text, "https://") && text.size() > 8);
}

// The start and the end (one past its '>') of the first applet element's
// start tag that plays the show, attribute values in quotes skipped.
struct CTagPlace {
    size_t start = 0;
    size_t end = 0;
};

// Returns the index one past the first '>' outside a quoted value, or npos if none comes; an
// unclosed quote swallows the rest of the text.
size_t TagEnd(std::string_view html, size_t from)
{
    char quote = 0;
    for (size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

std::optional<CTagPlace> AppletTag(std::string_view html)
{
    // Searched in lower case, while TagEnd runs on the original; the two positions agree because
    // Lower keeps lengths.
    const std::string lower = LowerCase(html);
    for (size_t at = lower.find("<applet"); at != std::string::npos; at = lower.find("<applet", at + 1)) {
        // The name must end at a blank or '>', so "<applets" or "<appletx" is skipped.
        const char after = at + 7 < lower.size() ? lower[at + 7] : '\0';
        if (after != ' ' && after != '\t' && after != '\r' && after != '\n' && after != '>')
            continue;
        const size_t end = TagEnd(html, at + 7);
        // The first start tag with no closing '>' ends the search, even if a complete applet tag
        // follows it.
        if (end == std::string_view::npos)
            return std::nullopt;
        // The applet is taken as the show's only if its start tag contains that class name, in any
        // case and anywhere, for example in its code attribute.
        if (std::string_view(lower).substr(at, end - at).find("glntfx.class") != std::string_view::npos)
            return CTagPlace{at, end};
    }
    return std::nullopt;
}

// The tag with the attribute `name` set to the value: its value replaced
// where it has one, else the attribute added before the tag's '>'.
std::string WithAttribute(std::string tag, std::string_view name, const std::string& value)
{
    // Index 0 is the tag's '<'; the scan starts after it, and `name` must be lower case to match.
    const std::string lower = LowerCase(tag);
    char quote = 0;
    for (size_t i = 1; i < tag.size(); ++i) {
        const char c = tag[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        const char before = tag[i - 1];
        // A match counts only at an attribute's start outside quotes, after a blank, so
        // "data-width" or a "width" inside a value is not changed.
        if ((before != ' ' && before != '\t' && before != '\r' && before != '\n') ||
            lower.compare(i, name.size(), name) != 0)
            continue;
        size_t j = i + name.size();
        while (j < tag.size() && (tag[j] == ' ' || tag[j] == '\t'))
            ++j;
        // An attribute given without '=' is passed over; the new one is then added at the end
        // beside it.
        if (j >= tag.size() || tag[j] != '=')
            continue;
        ++j;
        while (j < tag.size() && (tag[j] == ' ' || tag[j] == '\t'))
            ++j;
        size_t valueEnd = j;
        if (j < tag.size() && (tag[j] == '"' || tag[j] == '\'')) {
            const size_t close = tag.find(tag[j], j + 1);
            // A quoted value ends after its closing quote; with no closing quote it ends just
            // before the tag's final '>', which is kept.
            valueEnd = close == std::string::npos ? tag.size() - 1 : close + 1;
        } else {
            while (valueEnd < tag.size() && tag[valueEnd] != ' ' && tag[valueEnd] != '\t' && tag[valueEnd] != '>')
                ++valueEnd;
        }
        // For example, `<applet code=x width=100>` with width 300 gives `<applet code=x
        // width="300">`; the value is put in as given, in double quotes, without escaping.
        return tag.replace(i, valueEnd - i, std::string(name) + "=\"" + value + "\"");
    }
    // Needs the tag to end in '>', as the tags that AppletTag and TagEnd delimit do.
    tag.insert(tag.size() - 1, " " + std::string(name) + "=\"" + value + "\"");
    return tag;
}

// The names of the pictures a block's show uses.
std::vector<std::string> PicturesOf(const CShowInput& input)
{
    // Keeps the first appearance of each path, the border picture first and then banners in order;
    // only banners whose fillType is 0 add a picture, and empty paths are skipped.
    const CShowDesign design(input);
    std::vector<std::string> names;
    const auto add = [&names](const std::string& path) {
        if (!path.empty() && std::find(names.begin(), names.end(), path) == names.end())
            names.push_back(path);
    };
    add(design.m_strBorderPicture);
    for (const CBannerDesign& banner : design.m_banners)
        if (banner.fillType == 0)
            add(banner.picturePath);
    return names;
}

// Names ending in one of these picture extensions are stored uncompressed, and all others are
// deflated; the name must be longer than the suffix, so a name that is only ".png" is deflated.
bool Deflated(const std::string& name)
{
    const std::string lower = LowerCase(name);
    for (const char* stored : {".png", ".gif", ".jpg", ".jpeg", ".webp"})
        if (lower.size() > std::strlen(stored) && lower.compare(lower.size() - std::strlen(stored), std::string::npos, stored) == 0)
            return false;
    return true;
}

// Midnight of 1 January 2000 as the zip's local date and time of every file,
// whatever the time zone (libzip writes a time_t as local time).
time_t FixedZipTime()
{
    std::tm date{};
    // tm_year counts from 1900, so 100 is 2000; tm_isdst -1 lets mktime decide whether daylight
    // time applies.
    date.tm_year = 100;
    date.tm_mon = 0;
    date.tm_mday = 1;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

// zip_discard frees the archive without writing it, for the failure paths; after a successful
// zip_close the pointer is released instead, since the archive is gone by then.
struct CZipCloser {
    void operator()(zip_t* archive) const
    {
        if (archive)
            zip_discard(archive);
    }
};
struct CSourceFreer {
    void operator()(zip_source_t* source) const
    {
        if (source)
            zip_source_free(source);
    }
};

struct CZipFile {
    std::string name;
    std::string data;
};

// The files as a zip, in their order; the error in a sentence otherwise.
bool ZipFiles(const std::vector<CZipFile>& files, std::string& zip, std::vector<CAdPackageEntry>& entries,
              std::string& error)
{
    zip_error_t zerror;
    zip_error_init(&zerror);
    // An empty, growable memory source that the archive is written into.
    std::unique_ptr<zip_source_t, CSourceFreer> buffer(zip_source_buffer_create(nullptr, 0, 0, &zerror));
    if (!buffer) {
        error = std::string("the zip could not be begun: ") + zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return false;
    }
    // If opening fails, the buffer is still owned by `buffer` and freed when the function returns.
    std::unique_ptr<zip_t, CZipCloser> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zerror));
    if (!archive) {
        error = std::string("the zip could not be begun: ") + zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return false;
    }
    zip_error_fini(&zerror);
    // The archive's closing writes into the buffer, which outlives it.
    zip_source_keep(buffer.get());
    const time_t when = FixedZipTime();
    for (const CZipFile& file : files) {
        // With freep 0 the bytes are not copied: libzip reads file.data at zip_close, so `files`
        // must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive.get(), file.data.data(), file.data.size(), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive.get(), file.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // When zip_file_add fails it does not take the source, so it is freed here.
            if (data)
                zip_source_free(data);
            error = "the file " + file.name + " could not be put in the zip: " + zip_strerror(archive.get());
            return false;
        }
        const zip_uint64_t i = zip_uint64_t(index);
        // Level 9 applies only to deflate; the external attributes put the Unix mode 0100644 (a
        // regular file, rw-r--r--) in the upper 16 bits.
        if (zip_set_file_compression(archive.get(), i, Deflated(file.name) ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) != 0 ||
            zip_file_set_mtime(archive.get(), i, when, 0) != 0 ||
            zip_file_set_external_attributes(archive.get(), i, 0, ZIP_OPSYS_UNIX, zip_uint32_t(0100644) << 16) != 0) {
            error = "the file " + file.name + " could not be put in the zip: " + zip_strerror(archive.get());
            return false;
        }
    }
    if (zip_close(archive.get()) != 0) {
        error = std::string("the zip could not be made: ") + zip_strerror(archive.get());
        return false;
    }
    // zip_close has freed the archive on success; releasing keeps CZipCloser from discarding it a
    // second time.
    archive.release();

    // The bytes, and each file's sizes read back from them.
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The buffer's size after the close is the zip's length; it must be known before the buffer is
    // opened for reading.
    if (zip_source_stat(buffer.get(), &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer.get()) != 0) {
        error = "the zip made could not be read back";
        return false;
    }
    zip.assign(size_t(stat.size), '\0');
    // A zero-length read is skipped, since zip.data() of an empty string gives no room to read
    // into.
    const zip_int64_t read = zip.empty() ? 0 : zip_source_read(buffer.get(), zip.data(), stat.size);
    zip_source_close(buffer.get());
    if (read != zip_int64_t(stat.size)) {
        error = "the zip made could not be read back";
        return false;
    }
    zip_error_init(&zerror);
    // A read-only view of zip's own bytes, not a copy, so `zip` must stay unchanged while `check`
    // is open; ZIP_CHECKCONS also tests the archive's consistency.
    std::unique_ptr<zip_source_t, CSourceFreer> made(zip_source_buffer_create(zip.data(), zip.size(), 0, &zerror));
    std::unique_ptr<zip_t, CZipCloser> check(made ? zip_open_from_source(made.get(), ZIP_RDONLY | ZIP_CHECKCONS, &zerror)
                                                  : nullptr);
    zip_error_fini(&zerror);
    if (!check) {
        error = "the zip made could not be read back";
        return false;
    }
    // If the open failed, `made` still owned the source and freed it; once it succeeds, the
    // archive frees it.
    made.release();  // the archive owns it now
    entries.clear();
    const zip_int64_t count = zip_get_num_entries(check.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t entry;
        if (zip_stat_index(check.get(), zip_uint64_t(i), 0, &entry) != 0) {
            error = "the zip made could not be read back";
            return false;
        }
        // Entries come back in the order of `files`, each with its uncompressed size and its
        // stored, compressed size.
        entries.push_back({entry.name, entry.size, entry.comp_size});
    }
    return true;
}

std::string SizeText(int width, int height)
{
    // For example 300 and 250 give "300 × 250", the sign written as U+00D7.
    return FormatInt(width) + " \u00d7 " + FormatInt(height);
}

} // namespace

std::string DefaultClickTag(std::string_view block)
{
    const std::optional<CShowInput> input = ShowInputFromHtml(block);
    if (!input)
        return {};
    // The first param whose name is pgurl-0 in any letter case decides; its value is trimmed and
    // returned only if it is an http or https address, else nothing.
    for (const auto& [name, value] : input->params) {
        if (LowerCase(name) == "pgurl-0") {
            const std::string_view link = TrimmedAscii(value);
            return IsHttpAddress(link) ? std::string(link) : std::string();
        }
    }
    return {};
}

std::string ClickTagProblem(std::string_view clickTag)
{
    // Not trimmed here, so a value with surrounding blanks is refused; MakeAdPackage trims the
    // click tag before using it.
    if (clickTag.empty() || IsHttpAddress(clickTag))
        return {};
    return "The clickTag must be an http: or https: address, or nothing.";
}

std::string JsStringLiteral(std::string_view text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = "\"";
    // Writes exactly four hex digits, so the unit must be at most 0xFFFF; larger code points are
    // split into surrogates first.
    const auto escape = [&out](char32_t unit) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(unit >> shift) & 0xf];
    };
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (c == '"' || c == '\\')
                out += {'\\', char(c)};
            else if (c < 0x20 || c == 0x7f || c == '<' || c == '>' || c == '\'' || c == '&')
                escape(c);
            else
                out += char(c);
            continue;
        }
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(text, i, code);
        // A byte that starts no valid UTF-8 sequence becomes U+FFFD and moves on by one byte.
        if (length == 0) {
            code = 0xfffd;
            ++i;
        } else {
            i += length;
        }
        if (code >= 0x10000) {
            escape(0xd800 + ((code - 0x10000) >> 10));
            escape(0xdc00 + ((code - 0x10000) & 0x3ff));
        } else {
            escape(code);
        }
    }
    out += '"';
    return out;
}

std::optional<std::string> WithStopAfter(std::string_view block, long long ms)
{
    const std::optional<CTagPlace> tag = AppletTag(block);
    if (!tag)
        return std::nullopt;
    // The param goes straight after the applet start tag, so it becomes the element's first child.
    std::string out(block);
    // On a line of its own, as the block's params are.
    size_t at = tag->end;
    std::string line = "\t<param name=\"StopAfter\" value=\"" + FormatInt(ms) + "\">";
    // tag->end is at most the block's length, so compare does not throw; the new line takes the
    // line ending that follows the tag, and where none follows it is put on a line of its own
    // after the '>'.
    if (out.compare(at, 2, "\r\n") == 0) {
        at += 2;
        line += "\r\n";
    } else if (at < out.size() && out[at] == '\n') {
        at += 1;
        line += "\n";
    } else {
        line = "\n" + line;
    }
    out.insert(at, line);
    return out;
}

std::optional<std::string> WithAppletSize(std::string_view block, int width, int height)
{
    const std::optional<CTagPlace> tag = AppletTag(block);
    if (!tag)
        return std::nullopt;
    // Only the start tag is rewritten; the text before it and the text after it are copied around
    // it.
    std::string element(block.substr(tag->start, tag->end - tag->start));
    element = WithAttribute(std::move(element), "width", FormatInt(width));
    element = WithAttribute(std::move(element), "height", FormatInt(height));
    std::string out(block.substr(0, tag->start));
    out += element;
    // The still picture inside the element takes the size too.
    std::string rest(block.substr(tag->end));
    const std::string lower = LowerCase(rest);
    // With no "</applet" close is npos, so the img search then runs to the end of the block.
    const size_t close = lower.find("</applet");
    for (size_t at = lower.find("<img"); at != std::string::npos && at < close; at = lower.find("<img", at + 1)) {
        const size_t end = TagEnd(rest, at + 4);
        // An img tag left open, or one that ends past the applet's close, ends the search with
        // nothing changed.
        if (end == std::string::npos || end > close)
            break;
        if (std::string_view(lower).substr(at, end - at).find("data-glntfx-still") == std::string_view::npos)
            continue;
        std::string img = rest.substr(at, end - at);
        img = WithAttribute(std::move(img), "width", FormatInt(width));
        img = WithAttribute(std::move(img), "height", FormatInt(height));
        rest.replace(at, end - at, img);
        // Only the first img carrying the data-glntfx-still marker takes the size.
        break;
    }
    out += rest;
    return out;
}

std::string AdIndexPage(const CAdPackageSource& source, const std::string& block, const std::string& clickTag, int width,
                        int height)
{
    // Drops the CR of each CRLF pair (a lone CR stays) and trailing newlines, then adds one
    // newline: "a\r\nb\r\n\r\n" becomes "a\nb\n", and empty text stays empty.
    const auto lines = [](std::string text) {
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                out += text[i];
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out.empty() ? out : out + "\n";
    };
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"ad.size\" content=\"width=" + FormatInt(width) + ",height=" + FormatInt(height) + "\">\n";
    // The global clickTag is defined before the source's style and script are added, so that
    // script can read it.
    page += "<script>\nvar clickTag = " + JsStringLiteral(clickTag) + ";\n</script>\n";
    // The show fills the ad: no margin, the paragraph around the applet
    // (then its canvas) tight, nothing to scroll.
    page += "<style>\nhtml, body { margin: 0; padding: 0; overflow: hidden; }\n"
            "body > p { margin: 0; line-height: 0; }\ncanvas { display: block; }\n</style>\n";
    page += lines(source.style);
    page += lines(source.script);
    page += "</head>\n<body>\n";
    page += lines(block);
    page += "</body>\n</html>\n";
    return page;
}

std::string AdKBText(std::uint64_t bytes)
{
    // Rounds up to the next tenth of a KB of 1024 bytes: 1025 bytes gives (10250 + 1023) / 1024 =
    // 11 tenths, "1.1 KB", and 0 gives "0.0 KB".
    const std::uint64_t tenths = (bytes * 10 + 1023) / 1024;
    return FormatInt((long long)(tenths / 10)) + "." + FormatInt((long long)(tenths % 10)) + " KB";
}

CAdBudget AdBudgetOf(std::uint64_t packageBytes, std::uint64_t initialLoadBytes, int width, int height)
{
    CAdBudget budget;
    budget.packageBytes = packageBytes;
    budget.initialLoadBytes = initialLoadBytes;
    budget.width = width;
    budget.height = height;
    // Only sizes that AdSizeOf knows get a budget and count as standard; other sizes keep the
    // budget's defaults.
    if (const std::optional<CAdSize> size = AdSizeOf(width, height)) {
        budget.standardSize = true;
        budget.budgetKB = size->budgetKB;
    }
    return budget;
}

std::string AdBudgetLine(const std::string& name, const CAdBudget& budget)
{
    std::string line = name + ": " + AdKBText(budget.packageBytes) + ", initial load " +
                       AdKBText(budget.initialLoadBytes);
    // A budget above zero is reported against; a standard size with no positive budget, and a size
    // that is not standard, each get their own wording.
    if (budget.budgetKB > 0)
        line += " of the " + FormatInt(budget.budgetKB) + " KB budget for " + SizeText(budget.width, budget.height);
    else if (budget.standardSize)
        line += "; " + SizeText(budget.width, budget.height) + " has no budget";
    else
        line += "; " + SizeText(budget.width, budget.height) + " is no standard ad size, so it has no budget";
    return line;
}

std::string AdBudgetWarning(const std::string& name, const CAdBudget& budget)
{
    if (!budget.Over())
        return {};
    return name + ": the initial load of " + AdKBText(budget.initialLoadBytes) + " is over the " +
           FormatInt(budget.budgetKB) + " KB budget for " + SizeText(budget.width, budget.height);
}

CAdPackage MakeAdPackage(const CAdPackageSource& source, const CExportSettings& settings)
{
    CAdPackage package;
    // Returns a copy of the package with only the error set; ok is set only at the end, after
    // everything has succeeded.
    const auto fail = [&package](std::string error) {
        package.error = std::move(error);
        return package;
    };
    if (std::string problem = ExportSettingsProblem(settings); !problem.empty())
        return fail(problem);

    std::string block = source.block;
    // Sizing happens only when both sides are given, and before parsing, so the input and the
    // renderer see the new size.
    if (settings.width > 0 && settings.height > 0) {
        std::optional<std::string> sized = WithAppletSize(block, settings.width, settings.height);
        if (!sized)
            return fail("the widget's HTML holds no banner applet");
        block = std::move(*sized);
    }
    // Parsed before StopAfter is inserted, so the renderer and the backup image are made from the
    // input without it.
    std::optional<CShowInput> input = ShowInputFromHtml(block);
    if (!input)
        return fail("the widget's HTML holds no banner applet");
    // A click tag given in the settings wins, even one that is empty after trimming; only when
    // none is given does the block's own link serve.
    const std::string clickTag = settings.clickTag ? std::string(TrimmedAscii(*settings.clickTag)) : DefaultClickTag(block);
    if (settings.stopAfterSeconds > 0) {
        // Seconds become milliseconds in long long, so a large setting does not overflow int.
        std::optional<std::string> stopping = WithStopAfter(block, (long long)settings.stopAfterSeconds * 1000);
        if (!stopping)
            return fail("the widget's HTML holds no banner applet");
        block = std::move(*stopping);
    }

    // Each file by its name once; a name the package gives its own files, or
    // two files of one name (letter case aside: a package is unpacked on
    // systems that do not tell them apart), cannot go side by side.
    std::map<std::string, const CAdPackageFile*> byName;
    for (const CAdPackageFile& file : source.files) {
        if (file.name.empty())
            continue;
        const std::string key = LowerCase(file.name);
        // The first file under a case-folded name is kept; a second one passes only if it has the
        // same path or, read whole, the same bytes, and a read failure also counts as a clash.
        const auto [place, added] = byName.try_emplace(key, &file);
        if (added || place->second->path == file.path)
            continue;
        std::string a, b;
        if (!ReadWholeFile(place->second->path, a) || !ReadWholeFile(file.path, b) || a != b)
            return fail("the pictures " + place->second->path + " and " + file.path +
                        " have the same name, and an ad package holds its files side by side; rename one of "
                        "them and choose it again in the widget");
    }
    const auto found = byName.find(kPlayerScriptFile);
    if (found == byName.end())
        return fail(std::string("the script player ") + kPlayerScriptFile + " was not found beside the applet's class file");

    std::vector<CZipFile> files;
    // The index page stays first and is filled in last, at files[0], once the renderer's size is
    // known.
    CZipFile page{kAdIndexPage, {}};
    files.push_back(page);
    CZipFile player{kPlayerScriptFile, {}};
    if (!FileLiesInItsFolder(found->second->path) || !ReadWholeFile(found->second->path, player.data))
        return fail("cannot read the script player " + found->second->path);
    files.push_back(std::move(player));

    // The backup image: the block's own still picture when it names one (so
    // its fallback finds it), else one of ours.
    const std::string backupName = input->still ? input->still->source : std::string(kAdBackupImage);
    // The backup must be a bare file name, with no '/', '\\' or ':', since every file of the
    // package lies beside the page.
    if (backupName.empty() || backupName.find('/') != std::string::npos || backupName.find('\\') != std::string::npos ||
        backupName.find(':') != std::string::npos)
        return fail("the still picture " + backupName + " is not named as a file beside the page, as a package's files must be");
    const std::string backupKey = LowerCase(backupName);
    if (backupKey == kAdIndexPage || backupKey == kPlayerScriptFile)
        return fail("the still picture is named " + backupName + ", as another file of the package");

    const std::vector<std::string> pictures = PicturesOf(*input);
    std::map<std::string, std::string> loaded;  // by the name the block gives, for the backup image
    for (const std::string& name : pictures) {
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.find(':') != std::string::npos)
            return fail("the picture " + name + " is not named as a file beside the page, as a package's pictures must be");
        const std::string key = LowerCase(name);
        // Besides these names, a picture may not take the backup image's name, which is added to
        // the package later.
        if (key == kAdIndexPage || key == kPlayerScriptFile || key == backupKey)
            return fail("a picture is named " + name + ", as a file the ad package makes itself; rename the picture "
                        "and choose it again in the widget");
        const auto picture = byName.find(key);
        // Looked up by the case-folded key, but the support file's name must match exactly in
        // case, as the page refers to it.
        if (picture == byName.end() || picture->second->name != name)
            return fail("the picture " + name + " is not among the widget's support files");
        CZipFile file{name, {}};
        if (!FileLiesInItsFolder(picture->second->path) || !ReadWholeFile(picture->second->path, file.data))
            return fail("cannot read the picture " + picture->second->path);
        // Kept by the block's name so that the loader below draws the backup image from exactly
        // these bytes.
        loaded[name] = file.data;
        files.push_back(std::move(file));
    }
    // The files so far are the page, the player and the pictures; one more is counted for the
    // backup image that is still to come.
    if (files.size() + 1 > size_t(AdPackageLimits::kMaxFiles))
        return fail("the ad package would hold " + FormatInt((long long)files.size() + 1) + " files, and ad servers take at most " +
                    FormatInt(AdPackageLimits::kMaxFiles) + "; use fewer pictures");

    // The backup image: the banner the still picture shows (else the first)
    // with its text at rest, from the pictures of the package.
    const CShowInput sized = SizedShowInput(*input, settings);
    // Gives a null image for any path not among the loaded pictures, so the still is drawn only
    // from the package's own files.
    const CShowPictureLoader loader = [&loaded](const std::string& path) {
        const auto picture = loaded.find(path);
        QImage image;
        if (picture != loaded.end())
            image.loadFromData(reinterpret_cast<const uchar*>(picture->second.data()), int(picture->second.size()));
        return image;
    };
    // The still's banner index is used when the input names a still, else banner 0.
    const QByteArray png = PngBytesOf(StillPictureOf(sized, loader, input->still ? input->still->banner : 0));
    if (png.isEmpty())
        return fail("the backup image could not be made");
    files.push_back({backupName, std::string(png.constData(), size_t(png.size()))});
    // The renderer is built only for its Size, which the index page's ad.size meta uses.
    const CShowRenderer show(sized);

    const QSize size = show.Size();
    files[0].data = AdIndexPage(source, block, clickTag, size.width(), size.height());

    std::string error;
    if (!ZipFiles(files, package.zip, package.entries, error))
        return fail(error);
    std::uint64_t initial = 0;
    // The initial load counts the stored (compressed) bytes of every entry, while the package size
    // is the whole zip file.
    for (const CAdPackageEntry& entry : package.entries)
        initial += entry.storedBytes;
    package.budget = AdBudgetOf(package.zip.size(), initial, size.width(), size.height());
    package.ok = true;
    return package;
}

CExportResult ExportAdPackage(const CAdPackageSource& source, const CExportSettings& settings, const std::string& out,
                              CAdPackage* made)
{
    // Refused before any work is done, so an empty path never builds a package.
    if (out.empty())
        return Failed("no file to write the export to was given");
    CAdPackage package = MakeAdPackage(source, settings);
    if (!package.ok)
        return Failed("cannot make the ad package " + out + ": " + package.error);
    ClearLastFileError();
    if (!WriteFileAtomically(out, package.zip))
        return Failed("cannot write " + out + FileErrorSuffix());
    CExportResult result;
    result.ok = true;
    result.frames = 1;
    result.bytes = package.zip.size();
    result.report = AdBudgetLine(PathFileName(out), package.budget);
    result.warning = AdBudgetWarning(PathFileName(out), package.budget);
    // `made` is filled only on success, and the package is moved into it.
    if (made)
        *made = std::move(package);
    return result;
}
