/*
 * Converts line breaks to kLineBreakCode and back: encoding walks the text one character at a
 * time, and decoding splits the value at each code and joins the pieces with CR LF.
 */
#include "model/bannercodes.h"

std::string EncodeBannerText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendBannerText(out, text);
    return out;
}

void AppendBannerText(std::string& out, std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // A CR LF pair gives one code, not two: "a\r\nb" becomes a, one code, b.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += kLineBreakCode;
        } else if (text[i] == '\n') {
            out += kLineBreakCode;
        } else {
            out += text[i];
        }
    }
}

std::string DecodeBannerText(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    size_t start = 0;
    for (size_t found; (found = value.find(kLineBreakCode, start)) != std::string_view::npos;
         start = found + kLineBreakCode.size()) {
        out.append(value.substr(start, found - start));
        out += "\r\n";
    }
    out.append(value.substr(start));
    return out;
}

