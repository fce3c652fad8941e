#pragma once
// Conversion between 8-bit strings in the system code page (UTF-8 here) and
// the 16-bit strings of the automation interface.
//
// Bytes that are not valid UTF-8 are carried as the lone low surrogates
// U+DC80..U+DCFF and turned back into the same bytes, so any byte string
// survives a round trip through a BSTR unchanged.

#include <string>
#include <string_view>

std::u16string MultiByteToWide(std::string_view bytes);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF),
// the one rule every reader of outside text here applies.
// The length of the sequence at text[at] and its code point; 0 when the
// bytes there are no such sequence.
size_t Utf8SequenceAt(std::string_view text, size_t at, char32_t& code);
bool IsValidUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t code);
// The same into a buffer of at least bytes.size() units; returns the units written.
size_t MultiByteToWideBuffer(std::string_view bytes, char16_t* out);

// Valid UTF-16 and the escapes above convert exactly. Any other lone
// surrogate cannot be written in UTF-8 and becomes U+FFFD.
std::string WideToMultiByte(std::u16string_view wide);

// The character Windows-1252 gives a byte: 0x80..0x9F its letters and signs
// (the five holes keep the C1 control of their own value), every other byte
// the Latin-1 character of its value.
char16_t Windows1252Character(unsigned char byte);

// Text that is UTF-8 where it is valid, with every other byte read as the
// Windows-1252 character it stands for: the text of widgets made on older
// systems ("Caf\xe9"), made fit for a page that says it is UTF-8.
std::string Utf8WithWindows1252Bytes(std::string text);
