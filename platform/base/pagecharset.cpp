/*
 * Makes a page UTF-8: invalid UTF-8 goes through Utf8WithWindows1252Bytes, and a page then holding
 * any non-ASCII byte gets a utf-8 meta tag.
 */
#include "platform/base/pagecharset.h"

#include "platform/base/codepage.h"

#include <algorithm>
#include <string_view>
#include <utility>

void MakeUtf8Page(std::string& page)
{
    if (!IsValidUtf8(page))
        page = Utf8WithWindows1252Bytes(std::move(page));
    const bool ascii = std::all_of(page.begin(), page.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return;
    constexpr std::string_view kTitleEnd = "</TITLE>\r\n";
    // Case-sensitive: a page without "</TITLE>" followed by CR LF gets no tag.
    const size_t title = page.find(kTitleEnd);
    if (title != std::string::npos)
        page.insert(title + kTitleEnd.size(), "<meta charset=\"utf-8\">\r\n");
}
