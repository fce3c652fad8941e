#include "model/parameterstore.h"

#include "model/bannercodes.h"
#include "model/storedfilename.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace {

constexpr std::string_view kPageletVersion = "1.5";
// A file's banner count is believed up to the number of banners the players
// show, whatever the file holds: the banners it names without keys come as
// defaults.
constexpr long long kMinBannerLimit = 1000;
// Beyond that, a banner has to be paid for by the file: every 400 bytes of
// banner keys and values allow one more. The 28 keys of a banner the
// program writes take at least 405, so no saved design is ever cut, while a
// file of junk or of one short key per banner cannot make the program build
// and write many times what it read.
constexpr long long kBytesPerBanner = 400;

// Any other text on one line: a line break there means nothing to the
// applet, so it becomes a blank.
std::string OneLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the pair gives one blank, at its line feed
        out += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return out;
}

// How a field is written and read.
enum class EKind {
    Number,      // decimal; read as its leading number
    Flag,        // a number, any but 0 set
    Color,       // the COLORREF as a decimal number
    Text,        // on one line: line breaks become blanks
    Image,       // the file name alone; read beside the widget
    BannerText,  // line breaks become the line-break code
};

// A field of a record R: its key (for a banner, the text before the
// banner's number), its kind and the member that holds it.
template <class R>
struct CField {
    std::string_view key;
    EKind kind;
    std::variant<int R::*, COLORREF R::*, std::string R::*> member;
    // Written only when it is not 0, so that files of designs that leave it
    // alone read and write as they always did.
    bool onlyWhenSet = false;
};

using CDesignField = CField<CGlintraAppletParams>;
using CBackgroundField = CField<CBannerBackground>;
using CTextField = CField<CBannerText>;

// The general settings, in the order they are written; the banner count
// follows them.
const CDesignField kDesignFields[] = {
    {"m_Align", EKind::Number, &CGlintraAppletParams::m_Align},
    {"m_appBKColor", EKind::Color, &CGlintraAppletParams::m_appBKColor},
    {"m_bWithBar", EKind::Flag, &CGlintraAppletParams::m_bWithBar},
    {"m_strLoadMessage", EKind::Text, &CGlintraAppletParams::m_strLoadMessage},
    {"m_appBKImagePath", EKind::Image, &CGlintraAppletParams::m_appBKImagePath},
    {"m_appBKImageWebPath", EKind::Text, &CGlintraAppletParams::m_appBKImageWebPath},
    {"m_appBorderType", EKind::Number, &CGlintraAppletParams::m_appBorderType},
    {"m_appBorderWidth", EKind::Number, &CGlintraAppletParams::m_appBorderWidth},
    {"m_appHeight", EKind::Number, &CGlintraAppletParams::m_appHeight},
    {"m_appWidth", EKind::Number, &CGlintraAppletParams::m_appWidth},
    {"m_BackMoveSpeed", EKind::Number, &CGlintraAppletParams::m_BackMoveSpeed},
    {"m_ClassWebPath", EKind::Text, &CGlintraAppletParams::m_ClassWebPath},
    {"m_PgHrWidth", EKind::Number, &CGlintraAppletParams::m_PgHrWidth},
    {"m_PgVtWidth", EKind::Number, &CGlintraAppletParams::m_PgVtWidth},
    {"m_StopAfter", EKind::Number, &CGlintraAppletParams::m_nStopAfter, true},
    {"m_StillBanner", EKind::Number, &CGlintraAppletParams::m_nStillBanner, true},
};
constexpr std::string_view kBannerCountKey = "m_nTotalPages";

// A banner's keys, in the order they are written: its background, then its
// text.
const CBackgroundField kBackgroundFields[] = {
    {"m_bBKEnable-", EKind::Flag, &CBannerBackground::m_bBKEnable},
    {"m_BKTitle-", EKind::Text, &CBannerBackground::m_BKTitle},
    {"m_PgBKColor-", EKind::Color, &CBannerBackground::m_PgBKColor},
    {"m_PgBKImg-", EKind::Image, &CBannerBackground::m_PgBKImg},
    {"m_PgBKImgWebPath-", EKind::Text, &CBannerBackground::m_PgBKImgWebPath},
    {"m_PgBKImgPutType-", EKind::Number, &CBannerBackground::m_PgBKImgPutType},
    {"m_PgBKType-", EKind::Number, &CBannerBackground::m_PgBKType},
    {"m_PgConnStyle-", EKind::Number, &CBannerBackground::m_PgConnStyle},
    {"m_PgDelay-", EKind::Number, &CBannerBackground::m_PgDelay},
};
const CTextField kTextFields[] = {
    {"m_AnimateMisc1-", EKind::Number, &CBannerText::m_AnimateMisc1},
    {"m_AnimateMisc2-", EKind::Number, &CBannerText::m_AnimateMisc2},
    {"m_AnimateSpeed-", EKind::Number, &CBannerText::m_AnimateSpeed},
    {"m_bTextEnable-", EKind::Flag, &CBannerText::m_bTextEnable},
    {"m_FontColor-", EKind::Color, &CBannerText::m_FontColor},
    {"m_FontName-", EKind::Number, &CBannerText::m_FontName},
    {"m_FontSize-", EKind::Number, &CBannerText::m_FontSize},
    {"m_FontStyle-", EKind::Number, &CBannerText::m_FontStyle},
    {"m_LeftTopX-", EKind::Number, &CBannerText::m_LeftTopX},
    {"m_LeftTopY-", EKind::Number, &CBannerText::m_LeftTopY},
    {"m_ShadowColor-", EKind::Color, &CBannerText::m_ShadowColor},
    {"m_ShowText-", EKind::BannerText, &CBannerText::m_ShowText},
    {"m_SpecialEffect-", EKind::Number, &CBannerText::m_SpecialEffect},
    {"m_TargetFrame-", EKind::Text, &CBannerText::m_TargetFrame},
    {"m_TextAlign-", EKind::Number, &CBannerText::m_TextAlign},
    {"m_TextAnimateType-", EKind::Number, &CBannerText::m_TextAnimateType},
    {"m_TextDisPos-", EKind::Number, &CBannerText::m_TextDisPos},
    {"m_TextTitle-", EKind::Text, &CBannerText::m_TextTitle},
    {"m_URL-", EKind::Text, &CBannerText::m_URL},
};

// Keys and values go to emit(key, value): a table, or a file as it is written.
template <class Emit>
void SetNumber(Emit& emit, std::string_view key, long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    emit(key, std::string_view(digits, size_t(end - digits)));
}

template <class R, class Emit>
void WriteField(const CField<R>& field, const R& record, std::string_view key, Emit& emit)
{
    if (const auto* number = std::get_if<int R::*>(&field.member)) {
        SetNumber(emit, key, record.*(*number));
    } else if (const auto* color = std::get_if<COLORREF R::*>(&field.member)) {
        SetNumber(emit, key, record.*(*color));
    } else {
        const std::string& text = record.*std::get<std::string R::*>(field.member);
        switch (field.kind) {
        case EKind::BannerText:
            emit(key, EncodeBannerText(text));
            break;
        case EKind::Image:
            emit(key, PathFileName(text));
            break;
        default:
            if (text.find_first_of("\r\n") == std::string::npos)
                emit(key, text);  // the usual text, already on one line
            else
                emit(key, OneLine(text));
            break;
        }
    }
}

template <class R>
void ReadField(const CField<R>& field, R& record, std::string_view value, const std::string& imageFolder)
{
    if (const auto* number = std::get_if<int R::*>(&field.member)) {
        const int read = ParseLeadingInt(value);
        record.*(*number) = field.kind == EKind::Flag ? (read != 0 ? TRUE : FALSE) : read;
    } else if (const auto* color = std::get_if<COLORREF R::*>(&field.member)) {
        record.*(*color) = static_cast<COLORREF>(ParseLeadingInt(value));
    } else {
        std::string& text = record.*std::get<std::string R::*>(field.member);
        switch (field.kind) {
        case EKind::BannerText:
            text = DecodeBannerText(value);
            break;
        case EKind::Image: {
            // Only the file name of the stored value counts: an image is
            // always looked for beside the widget, never in a folder the
            // file names.
            const std::string name = StoredFileName(value);
            text = name.empty() ? std::string() : imageFolder + name;
            break;
        }
        default:
            text.assign(value);
            break;
        }
    }
}

template <class R>
void CopyField(const CField<R>& field, R& record, const R& from)
{
    std::visit([&](auto member) { record.*member = from.*member; }, field.member);
}

// The banner number of a key, written as the writer writes it ("%d": no
// sign, no leading zeros); -1 for anything else, which names no banner.
int BannerNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Keys of banner i: the pattern's text followed by i in decimal.
class CBannerKeys {
public:
    explicit CBannerKeys(int index) : m_suffix(FormatInt(index)) {}
    const std::string& operator()(std::string_view pattern)
    {
        m_key.assign(pattern);
        m_key += m_suffix;
        return m_key;
    }

private:
    std::string m_suffix;
    std::string m_key;
};

// A banner field by the text of its key before the banner's number.
struct CBannerFieldRef {
    const CBackgroundField* background = nullptr;
    const CTextField* text = nullptr;
};

CBannerFieldRef BannerField(std::string_view name)
{
    // Every key of a file is looked up, so no hashing of each one: the stems
    // by their length, and of those only one whose last letter and fourth
    // letter agree is compared whole.
    struct CEntry {
        std::string_view stem;
        CBannerFieldRef ref;
    };
    static const auto byLength = [] {
        std::array<std::vector<CEntry>, 24> table{};
        for (const CBackgroundField& field : kBackgroundFields)
            table[field.key.size()].push_back({field.key, {&field, nullptr}});
        for (const CTextField& field : kTextFields)
            table[field.key.size()].push_back({field.key, {nullptr, &field}});
        return table;
    }();
    if (name.size() < 4 || name.size() >= byLength.size())
        return {};
    const char last = name[name.size() - 2], fourth = name[3];
    for (const CEntry& entry : byLength[name.size()]) {
        if (entry.stem[entry.stem.size() - 2] == last && entry.stem[3] == fourth && entry.stem == name)
            return entry.ref;
    }
    return {};
}

} // namespace

namespace {

template <class Emit>
void EmitDesignParameters(const CGlintraAppletParams& design, Emit& emit)
{
    emit("Version", kPageletVersion);
    for (const CDesignField& field : kDesignFields) {
        if (field.onlyWhenSet && design.*std::get<int CGlintraAppletParams::*>(field.member) == 0)
            continue;
        WriteField(field, design, field.key, emit);
    }
    SetNumber(emit, kBannerCountKey, design.GetTotalPages());

    const size_t banners = std::min(design.m_aBackgrounds.size(), design.m_aTexts.size());
    for (size_t i = 0; i < banners && i < size_t(std::max(design.GetTotalPages(), 0)); ++i) {
        CBannerKeys key{int(i)};
        for (const CBackgroundField& field : kBackgroundFields)
            WriteField(field, design.m_aBackgrounds[i], key(field.key), emit);
        for (const CTextField& field : kTextFields)
            WriteField(field, design.m_aTexts[i], key(field.key), emit);
    }
}

} // namespace

void WriteDesignParameters(const CGlintraAppletParams& design, CTextTable& table)
{
    table.Reserve(table.GetCount() + 16 + (std::size(kBackgroundFields) + std::size(kTextFields)) *
                                              design.m_aBackgrounds.size());
    auto set = [&table](std::string_view key, std::string_view value) { table.Set(key, value); };
    EmitDesignParameters(design, set);
}

void WriteDesignParameters(const CGlintraAppletParams& design,
                           const std::function<void(std::string_view key, std::string_view value)>& emit)
{
    EmitDesignParameters(design, emit);
}

// What the reader keeps of the lines it takes: the general settings' last
// values, the banner count, the banners the lines describe, and how many
// bytes of banner keys the file spent on them.
struct CDesignReader::CState {
    std::string imageFolder;
    // The last value of each general setting, by its place in kDesignFields.
    std::array<std::optional<std::string>, std::size(kDesignFields)> settings;
    std::optional<std::string> count;
    long long describedBytes = 0;
    // The banners named so far, as many as the bytes so far allow.
    std::vector<CBannerBackground> backgrounds;
    std::vector<CBannerText> texts;
    // The most banners the whole input could pay for: lines of banners beyond
    // it can never count.
    long long mostBanners = kMinBannerLimit;

    long long Allowed() const { return std::max<long long>(kMinBannerLimit, describedBytes / kBytesPerBanner); }

    void Apply(CBannerFieldRef field, int index, std::string_view value)
    {
        if (field.background)
            ReadField(*field.background, backgrounds[size_t(index)], value, imageFolder);
        if (field.text)
            ReadField(*field.text, texts[size_t(index)], value, imageFolder);
    }

    // Makes banners up to count with what a banner without keys reads as.
    void Grow(size_t count)
    {
        if (backgrounds.size() >= count)
            return;
        // Room for every banner the input could describe, at once: growing
        // the lists step by step would copy them, and room never used costs
        // address space, not memory.
        if (backgrounds.capacity() < count) {
            backgrounds.reserve(size_t(mostBanners));
            texts.reserve(size_t(mostBanners));
        }
        while (backgrounds.size() < count) {
            const std::string title = "Banner " + FormatInt((long long)backgrounds.size() + 1);
            backgrounds.emplace_back().m_BKTitle = title;
            CBannerText& text = texts.emplace_back();
            text.m_TextTitle = title;
            text.m_FontSize = 14;
        }
    }
};

CDesignReader::CDesignReader(std::string imageFolder, size_t inputBytes) : m_state(std::make_unique<CState>())
{
    m_state->imageFolder = std::move(imageFolder);
    m_state->mostBanners = std::max<long long>(kMinBannerLimit, (long long)(inputBytes / kBytesPerBanner));
}

CDesignReader::~CDesignReader() = default;

void CDesignReader::Take(std::string_view key, std::string_view value)
{
    CState& s = *m_state;
    // A banner key is its field name, a hyphen and the banner's number in
    // decimal.
    const size_t dash = key.rfind('-');
    if (dash != std::string_view::npos) {
        const CBannerFieldRef field = BannerField(key.substr(0, dash + 1));
        const int index = field.background || field.text ? BannerNumber(key.substr(dash + 1)) : -1;
        if (index < 0)
            return;  // no key of the design's
        s.describedBytes += (long long)(key.size() + value.size());
        // A banner the file may still pay for is made now and cut again at
        // the end if the file did not.
        if (index < s.mostBanners) {
            s.Grow(size_t(index) + 1);
            s.Apply(field, index, value);
        }
        return;
    }
    if (key == kBannerCountKey) {
        s.count.emplace(value);
        return;
    }
    for (size_t i = 0; i < std::size(kDesignFields); ++i) {
        if (kDesignFields[i].key == key) {
            s.settings[i].emplace(value);
            return;
        }
    }
}

void CDesignReader::Finish(CGlintraAppletParams& design)
{
    CState& s = *m_state;
    // What a file leaves out reads as a fresh design has it.
    const CGlintraAppletParams fresh;
    for (size_t i = 0; i < std::size(kDesignFields); ++i) {
        if (s.settings[i])
            ReadField(kDesignFields[i], design, *s.settings[i], s.imageFolder);
        else
            CopyField(kDesignFields[i], design, fresh);
    }
    // A count below 1 means one banner. A count far above what the file
    // describes cannot come from a saved design: it is bounded by the bytes
    // of the file's banner keys (junk lines count for nothing), so that a
    // damaged file cannot demand more memory, time or output than it fills.
    const long long count = s.count ? ParseLeadingInt(*s.count) : 1;
    const int banners = static_cast<int>(std::min<long long>(std::max<long long>(count, 1), s.Allowed()));
    s.Grow(size_t(banners));
    s.backgrounds.resize(size_t(banners));
    s.texts.resize(size_t(banners));
    design.m_aBackgrounds = std::move(s.backgrounds);
    design.m_aTexts = std::move(s.texts);
    design.m_nCurPage = 0;
}

BOOL ReadDesignParameters(CGlintraAppletParams& design, const CTextTable& table, const std::string& imageFolder)
{
    size_t bytes = 0;
    table.ForEach([&](std::string_view key, std::string_view value) { bytes += key.size() + value.size(); });
    CDesignReader reader(imageFolder, bytes);
    table.ForEach([&](std::string_view key, std::string_view value) { reader.Take(key, value); });
    reader.Finish(design);
    return TRUE;
}
