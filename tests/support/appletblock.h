#pragma once
// The applet block of the default design (one banner, nothing changed)
// without a codebase: what both output modes give for it. Kept as the golden
// file tests/data/blocks/default.html, lines ended with CR LF; read here
// without the test framework, for the benchmarks too.

#include "platform/base/files.h"

#include <stdexcept>
#include <string>
#include <vector>

inline std::string DefaultAppletBlock()
{
    const std::string path = std::string(GLINTRA_TEST_DATA) + "/blocks/default.html";
    std::string block;
    if (!ReadWholeFile(path, block))
        throw std::runtime_error("no golden file " + path);
    return block;
}

// The same lines without their ends.
inline std::vector<std::string> DefaultAppletBlockLines()
{
    const std::string block = DefaultAppletBlock();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = block.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(block.substr(start, end - start));
    return lines;
}
