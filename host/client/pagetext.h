#pragma once
// Web pages as the insert dialog reads and writes them: 8-bit text whose
// lines end in CR LF.

#include <string>
#include <string_view>

// Reading a page for the insert dialog: every line, without its LF or
// CR LF, followed by CR LF.
enum class EPageRead {
    Read,        // the whole page
    NotFound,    // no file of that name: it may be created
    CannotOpen,  // there, but not a file that can be opened for reading
    ReadFailed,  // opened, but reading stopped part way
};
EPageRead ReadPageText(const std::string& path, std::string& text);
// The page's bytes as they are, line ends and all.
EPageRead ReadPageBytes(const std::string& path, std::string& bytes);
// Every line followed by CR LF: a line's own LF or CR LF becomes CR LF, the
// last line gets one too, an empty text stays empty. For the page's bytes
// and for its text once decoded.
template <class Char>
std::basic_string<Char> ToCrLfLinesOf(std::basic_string_view<Char> raw)
{
    std::basic_string<Char> text;
    text.reserve(raw.size() + raw.size() / 16);
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find(Char('\n'), start);
        const bool last = end == std::basic_string_view<Char>::npos;
        if (last)
            end = raw.size();
        std::basic_string_view<Char> line = raw.substr(start, end - start);
        if (!last && !line.empty() && line.back() == Char('\r'))
            line.remove_suffix(1);
        text.append(line);
        text += Char('\r');
        text += Char('\n');
        start = end + 1;
    }
    return text;
}
inline std::string ToCrLfLines(std::string_view raw) { return ToCrLfLinesOf(raw); }
inline std::u16string ToCrLfLines(std::u16string_view raw) { return ToCrLfLinesOf(raw); }

// Writes the page as a whole; FALSE (the old page intact) when it cannot.
bool WritePageText(const std::string& path, std::string_view text);
