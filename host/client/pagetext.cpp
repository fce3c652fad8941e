#include "host/client/pagetext.h"

#include "platform/base/files.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

std::string ToCrLfLines(std::string_view raw)
{
    std::string text;
    text.reserve(raw.size() + raw.size() / 16);
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = raw.size();
        std::string_view line = raw.substr(start, end - start);
        if (!last && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        text.append(line);
        text += "\r\n";
        start = end + 1;
    }
    return text;
}

EPageRead ReadPageText(const std::string& path, std::string& text)
{
    std::string raw;
    const EPageRead read = ReadPageBytes(path, raw);
    text = read == EPageRead::Read ? ToCrLfLines(raw) : std::string();
    return read;
}

EPageRead ReadPageBytes(const std::string& path, std::string& raw)
{
    raw.clear();
    // A pipe or a device would never end; a folder is no page.
    ClearLastFileError();
    const CUniqueFile in = OpenRegularFile(path);
    if (!in) {
        const CFileError error = LastFileError();
        return error.reason == EFileError::System && error.code == ENOENT ? EPageRead::NotFound : EPageRead::CannotOpen;
    }
    if (!ReadWholeStream(in.get(), raw)) {
        raw.clear();
        return EPageRead::ReadFailed;
    }
    return EPageRead::Read;
}

bool WritePageText(const std::string& path, std::string_view text)
{
    return WriteFileAtomically(path, text);
}
