/*
 * Keeps only a stored value's final path component.
 */
#include "model/storedfilename.h"

std::string StoredFileName(std::string_view value)
{
    const size_t separator = value.find_last_of("/\\");
    // For ..\pics/a.gif the last separator is at 7, leaving a.gif.
    const std::string_view name = separator == std::string_view::npos ? value : value.substr(separator + 1);
    if (name == "." || name == "..")
        return std::string();
    return std::string(name);
}
