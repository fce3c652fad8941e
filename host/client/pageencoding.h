#pragma once
// The encoding a page is written in, as a browser would find it: a
// byte-order mark, else a charset its head declares, else UTF-8 when the
// bytes are valid UTF-8, else Windows-1252 (what browsers read Latin-1 and
// undeclared older pages as). Decoding and encoding in that encoding are
// exact: a page decoded and encoded again is the same bytes.

#include <optional>
#include <string>
#include <string_view>

enum class EPageEncoding { Utf8, Utf8WithBom, Utf16Le, Utf16Be, Windows1252 };

struct CPageEncoding {
    EPageEncoding encoding = EPageEncoding::Utf8;
    // The charset the page declares, as written; empty when it declares none.
    std::string declared;
};

// None when the page declares a charset this program cannot write back;
// `declared` then names it.
std::optional<CPageEncoding> DetectPageEncoding(std::string_view bytes, std::string* declared = nullptr);

// The page's text, the byte-order mark left out. FALSE when the bytes are
// not text in that encoding (broken UTF-8 or UTF-16).
bool DecodePage(std::string_view bytes, EPageEncoding encoding, std::u16string& text);
// The page's bytes, with the byte-order mark of the encoding. FALSE when a
// character cannot be written in it.
bool EncodePage(std::u16string_view text, EPageEncoding encoding, std::string& bytes);

// How the encoding is named in messages.
std::string PageEncodingName(EPageEncoding encoding);
