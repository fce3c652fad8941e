#pragma once
// Files of tests/data that hold what the program writes, byte for byte:
// widget files, applet blocks. Each was written once from a build whose
// output had been checked by eye (in a browser, under the applet) and is
// compared against from then on. After a change that is meant to alter the
// output, run the tests once with GLINTRA_WRITE_GOLDEN=1: the files are
// written from what the program gives now, and the difference shows in
// git diff to be looked at before it is committed.

#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

inline std::string GoldenPath(const std::string& name)
{
    return std::string(GLINTRA_TEST_DATA) + "/" + name;
}

// The file as it is stored; a test that needs one fails when it is missing.
inline std::string GoldenText(const std::string& name)
{
    std::string text;
    if (!ReadWholeFile(GoldenPath(name), text))
        ADD_FAILURE() << "no golden file " << GoldenPath(name);
    return text;
}

// The line (from 1) and the text of each side where actual first differs
// from expected, for a message that shows the fault rather than two walls
// of text.
inline std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const auto lineAround = [at](const std::string& text) {
        const size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 == 0
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        return start >= text.size() ? std::string("<end of text>") : text.substr(start, end - start);
    };
    size_t line = 1;
    for (size_t i = 0; i < at; ++i)
        line += expected[i] == '\n';
    return "line " + std::to_string(line) + ", byte " + std::to_string(at) + ":\n  golden: " + lineAround(expected) +
           "\n  now:    " + lineAround(actual);
}

inline ::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& actual)
{
    if (const char* write = std::getenv("GLINTRA_WRITE_GOLDEN"); write && std::strcmp(write, "1") == 0) {
        CreateFolderPath(PathFolder(GoldenPath(name)));
        if (!WriteFileAtomically(GoldenPath(name), actual))
            return ::testing::AssertionFailure() << "could not write " << GoldenPath(name);
        return ::testing::AssertionSuccess() << "wrote " << GoldenPath(name);
    }
    std::string expected;
    if (!ReadWholeFile(GoldenPath(name), expected))
        return ::testing::AssertionFailure() << "no golden file " << GoldenPath(name)
                                             << " (GLINTRA_WRITE_GOLDEN=1 writes it from this build)";
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "differs from " << GoldenPath(name) << " at "
                                         << FirstDifference(expected, actual);
}
