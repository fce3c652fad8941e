#include "model/parameterstore.h"

#include "model/bannercodes.h"
#include "model/storedfilename.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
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
    static const std::unordered_map<std::string_view, CBannerFieldRef> fields = [] {
        std::unordered_map<std::string_view, CBannerFieldRef> map;
        for (const CBackgroundField& field : kBackgroundFields)
            map[field.key].background = &field;
        for (const CTextField& field : kTextFields)
            map[field.key].text = &field;
        return map;
    }();
    const auto found = fields.find(name);
    return found == fields.end() ? CBannerFieldRef{} : found->second;
}

} // namespace

bool IsDesignParameterKey(std::string_view key)
{
    const size_t dash = key.rfind('-');
    if (dash != std::string_view::npos && BannerNumber(key.substr(dash + 1)) >= 0) {
        const CBannerFieldRef field = BannerField(key.substr(0, dash + 1));
        if (field.background || field.text)
            return true;
    }
    if (key == kBannerCountKey)
        return true;
    for (const CDesignField& field : kDesignFields) {
        if (field.key == key)
            return true;
    }
    return false;
}

namespace {

template <class Emit>
void EmitDesignParameters(const CGlintraAppletParams& design, Emit& emit)
{
    emit("Version", kPageletVersion);
    for (const CDesignField& field : kDesignFields)
        WriteField(field, design, field.key, emit);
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
    table.ReserveEntries(table.GetCount() + 16 + (std::size(kBackgroundFields) + std::size(kTextFields)) *
                                                     design.m_aBackgrounds.size());
    auto set = [&table](std::string_view key, std::string_view value) { table.Set(key, value); };
    EmitDesignParameters(design, set);
}

void WriteDesignParameters(const CGlintraAppletParams& design,
                           const std::function<void(std::string_view key, std::string_view value)>& emit)
{
    EmitDesignParameters(design, emit);
}

BOOL ReadDesignParameters(CGlintraAppletParams& design, const CTextTable& table, const std::string& imageFolder)
{
    // What a file leaves out reads as a fresh design has it.
    const CGlintraAppletParams fresh;
    for (const CDesignField& field : kDesignFields) {
        std::string_view value;
        if (table.Lookup(field.key, value))
            ReadField(field, design, value, imageFolder);
        else
            CopyField(field, design, fresh);
    }
    // A count below 1 means one banner. A count far above what the table
    // describes cannot come from a saved design: it is bounded by the bytes
    // of the table's banner keys (junk lines count for nothing), so that a
    // damaged file cannot demand more memory, time or output than it fills.
    std::string_view countText;
    const long long count = table.Lookup(kBannerCountKey, countText) ? ParseLeadingInt(countText) : 1;
    long long describedBytes = 0;
    if (count > kMinBannerLimit) {
        table.ForEach([&](std::string_view key, std::string_view value) {
            if (key.rfind("m_", 0) == 0 && key.find('-') != std::string_view::npos && IsDesignParameterKey(key))
                describedBytes += (long long)(key.size() + value.size());
        });
    }
    const int banners = static_cast<int>(std::min<long long>(
        std::max<long long>(count, 1), std::max<long long>(kMinBannerLimit, describedBytes / kBytesPerBanner)));

    design.SetBannerCount(banners);
    // What a missing key of a banner reads as, where it is not what a new
    // banner has.
    for (int i = 0; i < banners; ++i) {
        const std::string title = "Banner " + FormatInt(i + 1);
        design.m_aBackgrounds[size_t(i)].m_BKTitle = title;
        design.m_aTexts[size_t(i)].m_TextTitle = title;
        design.m_aTexts[size_t(i)].m_FontSize = 14;
    }
    // One pass over the table sets what it holds: a banner key is its field
    // name, a hyphen and the banner's number in decimal.
    table.ForEach([&](std::string_view key, std::string_view value) {
        const size_t dash = key.rfind('-');
        if (dash == std::string_view::npos)
            return;
        const int index = BannerNumber(key.substr(dash + 1));
        if (index < 0 || index >= banners)
            return;  // not a banner key, or one of a banner the design does not have
        const CBannerFieldRef field = BannerField(key.substr(0, dash + 1));
        if (field.background)
            ReadField(*field.background, design.m_aBackgrounds[size_t(index)], value, imageFolder);
        if (field.text)
            ReadField(*field.text, design.m_aTexts[size_t(index)], value, imageFolder);
    });
    return TRUE;
}
