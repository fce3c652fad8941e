/*
 * Turns a design into the applet block's head and ordered parameters and pushes each to an
 * IAppletBlockSink as it is made. Every value is built in the one reused buffer of CParams and is
 * handed on before the next is started. When the options ask for a still picture, the sink is
 * wrapped in CHashingSink, which hashes the head and every parameter on the way through. The
 * banner texts are gathered in CBannerWords, and a CAppletStill named from that hash is sent after
 * the last parameter. BuildAppletBlock collects the same calls into a CAppletBlock through
 * CListSink.
 */
#include "applet/appletblock.h"

#include "applet/appletcodes.h"
#include "interface/pageletinterface.h"
#include "model/bannercodes.h"
#include "model/bannerstyles.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "platform/base/webpath.h"

#include <algorithm>
#include <charconv>

namespace {

// String table ids: each block of three words starts here, so the alignment words are 128 to 130,
// the font letters 200 to 202 and the style letters 210 to 212.
constexpr UINT kAlignWords = 128;
constexpr UINT kFontLetters = 200;
constexpr UINT kStyleLetters = 210;

// Out-of-range values, negative ones included, get a reference to a static empty string, so the
// result can always be held by reference.
const std::string& Word(const std::array<std::string, 3>& words, int value)
{
    static const std::string none;
    return value >= 0 && value <= 2 ? words[size_t(value)] : none;
}

void AppendInt(std::string& out, long long value)
{
    // Twenty-four chars hold any long long in decimal, minus sign included, so to_chars cannot run
    // out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, size_t(end - digits));
}

// The loading message is one field of a comma-separated pair.
void AppendLoadMessage(std::string& out, std::string_view text)
{
    for (char c : text) {
        if (c == ',')
            out += kCommaCode;
        else
            out += c;
    }
}

void AppendColor(std::string& out, COLORREF color)
{
    // Two lower-case hex digits per channel in red, green, blue order, e.g. RGB(255, 0, 16) gives
    // "ff0010".
    static const char digits[] = "0123456789abcdef";
    for (unsigned channel : {GetRValue(color), GetGValue(color), GetBValue(color)}) {
        out += digits[(channel >> 4) & 15];
        out += digits[channel & 15];
    }
}

// Makes each value in one buffer and hands it on.
class CParams {
public:
    explicit CParams(IAppletBlockSink& sink) : m_sink(sink) {}
    // Clears the shared buffer and returns it, so the caller must finish building and call Put
    // before asking for the next value.
    std::string& Value()
    {
        m_value.clear();
        return m_value;
    }
    // Sends whatever the buffer holds now; the sink may only use it during the call.
    void Put(std::string_view stem, int banner = -1) { m_sink.Param(stem, banner, m_value); }
    void Put(std::string_view stem, std::string_view value, int banner = -1) { m_sink.Param(stem, banner, value); }
    void Number(std::string_view stem, long long value, int banner = -1)
    {
        AppendInt(Value(), value);
        Put(stem, banner);
    }

private:
    IAppletBlockSink& m_sink;
    std::string m_value;
};

class CListSink : public IAppletBlockSink {
public:
    explicit CListSink(CAppletBlock& block) : m_block(block) {}
    void Head(const CAppletHead& head) override { m_block.head = head; }
    // Values are copied because a sink's value is only valid during the call; the stems passed by
    // MakeAppletBlock are string literals, so keeping them as views is enough.
    void Param(std::string_view stem, int banner, std::string_view value) override
    {
        m_block.params.push_back(CAppletParam{stem, banner, std::string(value)});
    }
    void Still(const CAppletStill& still) override { m_block.still = still; }

private:
    CAppletBlock& m_block;
};

// Hands everything on and keeps a 64-bit FNV-1a hash of what went by: the
// still picture's name.
class CHashingSink : public IAppletBlockSink {
public:
    explicit CHashingSink(IAppletBlockSink& next) : m_next(next) {}
    void Head(const CAppletHead& head) override
    {
        // Only the codebase and the size are taken from the head; the alignment and the player's
        // source do not change the name.
        Add(head.codebase);
        Add(FormatInt(head.width) + "x" + FormatInt(head.height));
        m_next.Head(head);
    }
    void Param(std::string_view stem, int banner, std::string_view value) override
    {
        Add(stem);
        // The banner number is hashed too, -1 included, so "X" for banner 1 and "X1" with no
        // banner hash differently.
        Add(FormatInt(banner));
        Add(value);
        m_next.Param(stem, banner, value);
    }
    void Still(const CAppletStill& still) override { m_next.Still(still); }
    void Add(std::string_view text)
    {
        for (unsigned char c : text)
            m_hash = (m_hash ^ c) * 0x100000001b3ULL;
        // The 0xff separator keeps the split between parts in the hash, so the parts "ab","c" and
        // "a","bc" differ.
        m_hash = (m_hash ^ 0xff) * 0x100000001b3ULL;  // ends each part
    }
    std::string Name() const
    {
        static const char digits[] = "0123456789abcdef";
        std::string name = "glntfx-";
        // Folds the high half into the low one, and the loop writes the low 32 bits of the result
        // as 8 hex digits, most significant first.
        const unsigned long long folded = m_hash ^ (m_hash >> 32);
        for (int shift = 28; shift >= 0; shift -= 4)
            name += digits[(folded >> shift) & 15];
        return name + ".png";
    }

private:
    IAppletBlockSink& m_next;
    unsigned long long m_hash = 0xcbf29ce484222325ULL;
};

// The still picture's words (kNoBannerTexts), text by text.
class CBannerWords {
public:
    static constexpr size_t kMostLetters = 1000;

    void Add(std::string_view text)
    {
        // Collapses every run of blanks to one space; leading and trailing blanks are dropped,
        // because a space is only written before a following non-blank.
        std::string words;
        bool blank = false;
        for (char c : text) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                blank = !words.empty();
                continue;
            }
            if (blank)
                words += ' ';
            blank = false;
            words += c;
        }
        // Once the text has passed the limit, no more texts are taken, since Alt cuts it anyway.
        if (words.empty() || m_letters > kMostLetters)
            return;
        for (const std::string& said : m_said)
            if (said == words)
                return;
        // Duplicates are checked on the collapsed form, so "a  b" and " a b" count as the same
        // text.
        if (!m_alt.empty())
            m_alt += "; ";
        m_alt += words;
        m_letters = Letters(m_alt);
        m_said.push_back(std::move(words));
    }

    std::string Alt() const
    {
        if (m_alt.empty())
            return kNoBannerTexts;
        if (m_letters <= kMostLetters)
            return m_alt;
        // 999 letters and an ellipsis; a letter is one UTF-8 sequence (a
        // byte of an older design's 8-bit text counts as one).
        std::string cut;
        size_t letters = 0;
        for (size_t i = 0; i < m_alt.size(); ++i) {
            // The loop breaks at the start of the 1000th letter, so continuation bytes of the
            // 999th are still copied and no sequence is split.
            if (IsLetterStart(m_alt[i]) && ++letters > kMostLetters - 1)
                break;
            cut += m_alt[i];
        }
        return cut + "\xE2\x80\xA6";
    }

private:
    static bool IsLetterStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
    static size_t Letters(std::string_view text)
    {
        size_t letters = 0;
        for (char c : text)
            letters += IsLetterStart(c) ? 1 : 0;
        return letters;
    }

    std::string m_alt;
    size_t m_letters = 0;
    std::vector<std::string> m_said;
};

} // namespace

CAppletWords LoadAppletWords(HMODULE32 module)
{
    CAppletWords words;
    // Each of the three word arrays is filled from consecutive string ids starting at its own
    // base.
    for (UINT i = 0; i < 3; ++i) {
        words.align[i] = LoadModuleString(module, kAlignWords + i);
        words.fontLetters[i] = LoadModuleString(module, kFontLetters + i);
        words.styleLetters[i] = LoadModuleString(module, kStyleLetters + i);
    }
    return words;
}

CAppletOptions CAppletOptions::ForOutputMode(SHORT outputMode, std::string previewPath, const CAppletWords& words)
{
    CAppletOptions options;
    options.webPaths = outputMode == kOutputWebPaths || outputMode == kOutputWebPathsWithPlayer;
    // The still picture is asked for exactly when the player is.
    options.player = outputMode == kOutputBesideFileWithPlayer || outputMode == kOutputWebPathsWithPlayer;
    options.still = options.player;
    options.prefix = std::move(previewPath);
    options.words = &words;
    return options;
}

std::string CAppletParam::Name() const
{
    std::string name(stem);
    // The banner number follows the stem directly, e.g. "PgDelay-" and 2 give "PgDelay-2".
    if (banner >= 0)
        AppendInt(name, banner);
    return name;
}

std::string ColorToHex(COLORREF color)
{
    std::string hex;
    AppendColor(hex, color);
    return hex;
}

void MakeAppletBlock(const CGlintraAppletParams& design, const CAppletOptions& options, IAppletBlockSink& output,
                     const CMissingPictures& missing)
{
    CHashingSink hashing(output);
    // The hashing wrapper is only in the path when a still will be made, because only its name
    // needs the hash.
    IAppletBlockSink& sink = options.still ? static_cast<IAppletBlockSink&>(hashing) : output;
    CBannerWords bannerWords;
    static const CAppletWords noWords;
    // Without words every alignment and font word is empty.
    const CAppletWords& words = options.words ? *options.words : noWords;
    // A web path that is no relative path or http(s) address is left out:
    // the page then refers to the file beside it instead of loading what the
    // widget's author put in the path.
    static const std::string none;
    // Returns a reference to either the given path or a static empty string, so no string is
    // copied.
    const auto safe = [](const std::string& path) -> const std::string& { return IsSafeWebPath(path) ? path : none; };
    const std::string& prefix = safe(options.prefix);
    // Missing or empty pictures leave the value empty. Otherwise the picture's own web path, when
    // it passes the check, or the prefix is followed by the file's name.
    const auto appendPicture = [&](std::string& out, const std::string& webPath, const std::string& path) {
        if (path.empty() || missing.Contains(path))
            return;
        out += options.webPaths ? safe(webPath) : prefix;
        out += PathFileName(path);
    };

    CAppletHead head;
    head.align = Word(words.align, design.m_Align);
    // This codebase is also the folder of the player's script and of the still picture.
    head.codebase = options.webPaths ? safe(design.m_ClassWebPath) : prefix;
    head.width = design.m_appWidth;
    head.height = design.m_appHeight;
    if (options.player)
        head.playerSource = WithTrailingSlash(head.codebase) + kPlayerScriptFile;
    sink.Head(head);

    CParams p(sink);
    // The value is the bar flag and the loading message, e.g. "1,Loading"; commas in the message
    // become kCommaCode so the applet still sees two fields.
    std::string& bar = p.Value();
    AppendInt(bar, design.m_bWithBar);
    bar += ',';
    AppendLoadMessage(bar, design.m_strLoadMessage);
    p.Put("ProgressBar");
    std::string& margin = p.Value();
    AppendInt(margin, design.m_PgHrWidth);
    margin += ',';
    AppendInt(margin, design.m_PgVtWidth);
    p.Put("ApMargin");
    p.Number("ApBorderWidth", design.m_appBorderWidth);
    p.Number("ApBorderType", design.m_appBorderType);
    // Written whatever the border style, so the applet can switch to it.
    appendPicture(p.Value(), design.m_appBKImageWebPath, design.m_appBKImagePath);
    p.Put("ApBKImg");
    p.Put("ApBKColor", ColorToHex(design.m_appBKColor));
    p.Number("BackMoveSpeed", design.m_BackMoveSpeed);
    p.Put("Notice", kAppletNotice);
    // Zero and negative values leave the parameter out altogether.
    if (design.m_nStopAfter > 0)
        p.Number("StopAfter", design.m_nStopAfter);

    // Disabled banners leave no trace; the shown ones are numbered without gaps.
    int shown = 0;
    for (const CBannerBackground& b : design.m_aBackgrounds) {
        if (!b.m_bBKEnable)
            continue;
        // Four fields: fill type, colour, picture and placement. The picture field stays empty
        // unless the fill is an image, e.g. "0,ff0000,,2", so the commas keep the positions.
        std::string& style = p.Value();
        AppendInt(style, b.m_PgBKType);
        style += ',';
        AppendColor(style, b.m_PgBKColor);
        style += ',';
        if (b.m_PgBKType == kFillImage)
            appendPicture(style, b.m_PgBKImgWebPath, b.m_PgBKImg);
        style += ',';
        AppendInt(style, b.m_PgBKImgPutType);
        p.Put("PgBKStyle-", shown);
        p.Number("PgConnStyle-", b.m_PgConnStyle, shown);
        p.Number("PgDelay-", b.m_PgDelay, shown);
        ++shown;
    }
    p.Number("PgTotal", shown);

    // Enabled texts are numbered by themselves and paired with shown banners by position; the loop
    // stops at the shown count, so there are never more texts than banners.
    int texts = 0;
    for (const CBannerText& t : design.m_aTexts) {
        if (texts >= shown)
            break;
        if (!t.m_bTextEnable)
            continue;
        p.Put("PgURL-", t.m_URL, texts);
        p.Put("UrlTarget-", t.m_TargetFrame, texts);
        // Nine fields: size, font letters, colour, style letters, alignment, x, y, effect and
        // shadow colour.
        std::string& font = p.Value();
        AppendInt(font, t.m_FontSize);
        font += ',';
        font += Word(words.fontLetters, t.m_FontName);
        font += ',';
        AppendColor(font, t.m_FontColor);
        font += ',';
        font += Word(words.styleLetters, t.m_FontStyle);
        for (int value : {t.m_TextAlign, t.m_LeftTopX, t.m_LeftTopY, t.m_SpecialEffect}) {
            font += ',';
            AppendInt(font, value);
        }
        font += ',';
        AppendColor(font, t.m_ShadowColor);
        p.Put("FontStyle-", texts);
        AppendBannerText(p.Value(), t.m_ShowText);
        p.Put("PgText-", texts);
        p.Number("PgTextSpeed-", t.m_AnimateSpeed, texts);
        std::string& animate = p.Value();
        AppendInt(animate, t.m_TextAnimateType);
        animate += ',';
        AppendInt(animate, t.m_AnimateMisc1);
        animate += ',';
        AppendInt(animate, t.m_AnimateMisc2);
        p.Put("PgTextAnimate-", texts);
        // Only texts with an animation type other than 0 feed the still's alt text.
        if (options.still && t.m_TextAnimateType != 0)
            bannerWords.Add(t.m_ShowText);
        ++texts;
    }

    if (options.still) {
        CAppletStill still;
        // Read only now, after every parameter has passed through the hash, so the name covers the
        // whole block.
        still.name = hashing.Name();
        still.source = WithTrailingSlash(head.codebase) + still.name;
        still.alt = bannerWords.Alt();
        // Keeps the index within the shown banners; for example 7 with three shown gives 2, and
        // with none shown it is 0.
        still.banner = std::clamp(design.m_nStillBanner, 0, std::max(shown - 1, 0));
        still.width = head.width;
        still.height = head.height;
        sink.Still(still);
    }
}

CAppletBlock BuildAppletBlock(const CGlintraAppletParams& design, const CAppletOptions& options,
                              const CMissingPictures& missing)
{
    CAppletBlock block;
    // Sixteen entries for the fixed parameters plus eight per page is only a capacity guess;
    // push_back still grows the list past it.
    block.params.reserve(16 + size_t(design.GetTotalPages()) * 8);
    CListSink sink(block);
    MakeAppletBlock(design, options, sink, missing);
    return block;
}
