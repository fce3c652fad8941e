#pragma once
// Widget files store support files by bare file name, to be found beside the
// widget (or the page). A stored value is outside input all the same: a
// folder part in it, "../" above all, would make a save or a new page copy
// a file from anywhere beside the published page and name it there.

#include <string>
#include <string_view>

// The file name of a stored value: the text after its last '/' or '\' (a
// file written on Windows may carry either). "" when that names no file:
// nothing is left, or it is "." or "..".
std::string StoredFileName(std::string_view value);
