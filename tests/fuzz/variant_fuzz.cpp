// Text turned into numbers by the automation layer, as a caller hands a
// string where a number is expected. A conversion succeeds only for a whole
// decimal number (blanks around it allowed) or a truth word, and the kinds
// agree with one another: a 16-bit value is the 32-bit value, and both are
// the double rounded half to even.
#include "platform/automation/comptr.h"
#include "platform/automation/variant.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The grammar the layer promises, written out on its own.
bool WholeNumber(std::string_view text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return false;
    text = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
    size_t i = 0, mantissa = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        ++mantissa;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            ++mantissa;
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponent = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == text.size();
}

bool TruthWord(std::string_view text)
{
    for (const char* word : {"True", "true", "TRUE", "False", "false", "FALSE"})
        if (text == word)
            return true;
    return false;
}

HRESULT Convert(const CVariant& from, VARTYPE vt, CVariant& to)
{
    return VariantChangeType(&to, &from, 0, vt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CVariant from(text);
    CVariant real, wide, narrow, truth;
    const bool realOk = SUCCEEDED(Convert(from, VT_R8, real));
    const bool wideOk = SUCCEEDED(Convert(from, VT_I4, wide));
    const bool narrowOk = SUCCEEDED(Convert(from, VT_I2, narrow));
    const bool truthOk = SUCCEEDED(Convert(from, VT_BOOL, truth));

    const bool number = WholeNumber(text) || TruthWord(text);
    if (realOk && (!number || real.vt != VT_R8 || !std::isfinite(real.dblVal)))
        std::abort();
    if ((wideOk || narrowOk || truthOk) && !realOk)
        std::abort();
    if (wideOk && (wide.vt != VT_I4 || double(wide.lVal) != std::nearbyint(real.dblVal)))
        std::abort();
    if (narrowOk && (!wideOk || narrow.vt != VT_I2 || narrow.iVal != wide.lVal))
        std::abort();
    if (truthOk && (truth.vt != VT_BOOL || (truth.boolVal != 0) != (real.dblVal != 0)))
        std::abort();
    // A number of few digits that fits is always taken.
    if (WholeNumber(text) && text.size() <= 8 && text.find_first_of("eE") == std::string::npos && !realOk)
        std::abort();
    return 0;
}
