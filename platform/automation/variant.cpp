/*
 * Implements the VARIANT life cycle (init, clear, copy) and type changes among empty, 16- and
 * 32-bit integers, bool, double, date and BSTR. VariantChangeType first follows a by-reference
 * source through Dereference. Every numeric source then meets at a double via ToNumber, ToInteger
 * rounds it into an integer range, and NumberText turns numbers into text. Ownership follows the
 * COM rules: clearing frees a BSTR or releases an interface, and copying duplicates the string or
 * adds a reference.
 */
#include "platform/automation/variant.h"

#include "platform/automation/unknown.h"
#include "platform/base/numbers.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

void VariantInit(VARIANT* v)
{
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->dblVal = 0;
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    switch (v->vt) {
    case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (v->punkVal)
            v->punkVal->Release();
        break;
    default:
        break;
    }
    // Resetting to VT_EMPTY keeps a second clear from freeing or releasing the same value again.
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    // Copying onto itself would clear the source before it was read, so it does nothing.
    if (dest == src)
        return S_OK;
    // The duplicate string or extra reference is made before dest is cleared. An allocation
    // failure therefore leaves dest untouched, and a dest holding the same interface keeps it
    // alive.
    VARIANT copy = *src;
    if (src->vt == VT_BSTR && src->bstrVal) {
        copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    } else if ((src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) && src->punkVal) {
        src->punkVal->AddRef();
    }
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

namespace {

// The value of a variant as it stands, following one level of reference.
bool Dereference(const VARIANT* src, VARIANT& value)
{
    VariantInit(&value);
    if (!(src->vt & VT_BYREF)) {
        // A shallow copy: strings and interfaces stay owned by src, so callers must never clear
        // value.
        value = *src;
        return true;
    }
    const VARTYPE base = src->vt & VT_TYPEMASK;
    // A null reference fails for every base type. The by-reference pointer members are read
    // through plVal alone.
    if (!src->plVal)
        return false;
    value.vt = base;
    switch (base) {
    case VT_I2: value.iVal = *src->piVal; return true;
    case VT_I4: value.lVal = *src->plVal; return true;
    case VT_BOOL: value.boolVal = *src->pboolVal; return true;
    case VT_R8: value.dblVal = *src->pdblVal; return true;
    case VT_DATE: value.date = *src->pdate; return true;
    case VT_BSTR: value.bstrVal = *src->pbstrVal; return true;
    // Recurses, so a reference to a variant that is itself by-reference is followed level by
    // level.
    case VT_VARIANT: return Dereference(src->pvarVal, value);
    default: return false;
    }
}

// Whether the text is one decimal number as a person writes it: a sign,
// digits with at most one point, and an exponent with digits of its own.
// "1-2", "3e" and "--5" are not numbers.
bool IsNumberText(std::string_view text)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // mantissa counts the digits on both sides of the point, so "5." and ".5" pass and a lone "."
    // fails.
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    // Anything left over, such as the "-2" of "1-2", means the text is not a number.
    return i == text.size();
}

bool ParseNumberText(const std::string& text, double& number)
{
    // The whole text must be a number (blanks around it allowed).
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    // Empty or blank-only text has no first non-blank and is refused before substr uses end.
    if (begin == std::string::npos)
        return false;
    const std::string core = text.substr(begin, end - begin + 1);
    if (!IsNumberText(core))
        return false;
    number = ParseLeadingDouble(core);
    // A result that is not finite is refused, so text whose value a double cannot hold gives no
    // number.
    return std::isfinite(number);
}

// Numbers of every kind meet as a double; integers of 32 bits are exact there.
HRESULT ToNumber(const VARIANT& v, double& number)
{
    switch (v.vt) {
    case VT_EMPTY: number = 0; return S_OK;
    case VT_I2: number = v.iVal; return S_OK;
    case VT_I4: number = v.lVal; return S_OK;
    // True is -1, so a bool passed through a number comes back as VARIANT_TRUE.
    case VT_BOOL: number = v.boolVal ? -1 : 0; return S_OK;
    case VT_R8: number = v.dblVal; return S_OK;
    case VT_DATE: number = v.date; return S_OK;
    case VT_BSTR: {
        const std::string text = MultiByteFromBstr(v.bstrVal);
        // Only these three spellings of each word count; "tRuE" falls to the number parse and
        // fails.
        if (text == "True" || text == "true" || text == "TRUE") { number = -1; return S_OK; }
        if (text == "False" || text == "false" || text == "FALSE") { number = 0; return S_OK; }
        return ParseNumberText(text, number) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Rounds half to even, as automation's conversions to integers do.
HRESULT ToInteger(double number, double low, double high, long long& out)
{
    if (!std::isfinite(number))
        return DISP_E_OVERFLOW;
    // Rounds in the current rounding mode, half to even by default: 2.5 gives 2 and 3.5 gives 4.
    // The range check runs on the rounded value, so 32767.4 fits a VT_I2 and 32767.5 overflows.
    const double rounded = std::nearbyint(number);
    if (rounded < low || rounded > high)
        return DISP_E_OVERFLOW;
    out = static_cast<long long>(rounded);
    return S_OK;
}

std::string NumberText(double number)
{
    // Whole numbers below 1e15 print as integers: 3.0 gives "3". Others print with 15 decimals,
    // and trailing zeros and a bare point are dropped: 0.25 gives "0.25".
    if (number == std::trunc(number) && std::fabs(number) < 1e15)
        return FormatInt(static_cast<long long>(number));
    std::string text = FormatFixed(number, 15);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, WORD /*flags*/, VARTYPE vt)
{
    if (!dest || !src)
        return E_INVALIDARG;
    VARIANT value;
    if (!Dereference(src, value))
        return DISP_E_BADVARTYPE;

    // The conversion goes into a fresh result, and dest is written only on success, so a failed
    // conversion leaves dest as it was.
    VARIANT result;
    VariantInit(&result);
    result.vt = vt;
    HRESULT hr = S_OK;
    switch (vt) {
    case VT_EMPTY:
        break;
    case VT_BSTR:
        if (value.vt == VT_BSTR) {
            result.bstrVal = SysAllocStringLen(value.bstrVal, SysStringLen(value.bstrVal));
        } else if (value.vt == VT_EMPTY) {
            // Even an empty source gets an allocated string, so a null bstrVal below means only an
            // allocation failure.
            result.bstrVal = SysAllocStringLen(nullptr, 0);
        } else {
            double number = 0;
            hr = ToNumber(value, number);
            if (SUCCEEDED(hr))
                result.bstrVal = SysAllocStringFromMultiByte(NumberText(number));
        }
        break;
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_R8:
    case VT_DATE: {
        double number = 0;
        hr = ToNumber(value, number);
        if (FAILED(hr))
            break;
        long long integer = 0;
        if (vt == VT_I2) {
            hr = ToInteger(number, -32768.0, 32767.0, integer);
            // On overflow hr has failed, and this value is thrown away below.
            result.iVal = static_cast<SHORT>(integer);
        } else if (vt == VT_I4) {
            hr = ToInteger(number, -2147483648.0, 2147483647.0, integer);
            result.lVal = static_cast<LONG>(integer);
        } else if (vt == VT_BOOL) {
            // Any non-zero number is true, including 0.1 and NaN.
            result.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        } else if (vt == VT_R8) {
            result.dblVal = number;
        } else {
            result.date = number;
        }
        break;
    }
    default:
        hr = DISP_E_BADVARTYPE;
        break;
    }
    if (FAILED(hr))
        return hr;
    if (vt == VT_BSTR && !result.bstrVal)
        return E_OUTOFMEMORY;
    // By now result owns its own string, so clearing dest, even when it is src, frees the old
    // string only after it was copied.
    if (dest == src || dest->vt != VT_EMPTY)
        VariantClear(dest);
    *dest = result;
    return S_OK;
}
