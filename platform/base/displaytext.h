#pragma once
// Outside text (from a file, a file name, a path) made fit to show in a
// message: in a terminal, a control character of a widget could move the
// cursor, retitle the window or hide the rest of the line, and a message box
// or an error line cannot show a hundred kilobytes.

#include <cstddef>
#include <string>
#include <string_view>

// How many characters of an outside text a message shows.
inline constexpr size_t kDisplayTextLimit = 200;

// The text with every character that controls a terminal or the direction
// of text (C0 and C1 controls, DEL, the bidirectional marks and overrides,
// the line and paragraph separators) and every byte that is not UTF-8
// written as an escape: "\x1b" for a byte, "\u202e" for a character. When
// the result would be longer than limit characters (an escape counts with
// all its letters), it is cut there, between characters, and "…" follows.
std::string DisplayText(std::string_view text, size_t limit = kDisplayTextLimit);
