/*
 * Reads a page's bytes from a regular file, tells a missing file apart from one that cannot be
 * opened or read through, and turns the bytes into CR LF lines for the insert dialog. Writing
 * hands the text whole to WriteFileAtomically.
 */
#include "host/client/pagetext.h"

#include "platform/base/files.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

EPageRead ReadPageText(const std::string& path, std::string& text)
{
    std::string raw;
    const EPageRead read = ReadPageBytes(path, raw);
    // On any failure the text is left empty, so a caller never works on part of a page.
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
        // Only a system ENOENT counts as NotFound. Any other failure is CannotOpen, including one
        // with no system code.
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
