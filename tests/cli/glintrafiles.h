#pragma once
// glintra run as a separate program, on a registry and a server folder of
// the test's own.
#include "platform/base/files.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The file commands, on a server folder of the test's own that holds a
// stand-in class file.
class GlintraFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Run({"register"}).exitCode, 0); }
    CProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), server.Glintra());
        return RunProcess(args, scratch);
    }
    static std::vector<std::string> SplitLines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
        return lines;
    }
    std::string HandMade(const std::string& path, const std::string& parameters, const char* progId = "PageletServer.Glintra")
    {
        EXPECT_TRUE(WriteText(path, std::string("========== Description Part Begin ==========\r\nProgID = ") + progId +
                                        "\r\nTitle = Hand made\r\n========== Description Part End ==========\r\n\r\n"
                                        "========== Parameter Part Begin ==========\r\n" +
                                        parameters + "========== Parameter Part End ==========\r\n"));
        return path;
    }

    CTempRegistry registry;
    CTempServer server;
    CTempDir scratch;
    CTempDir work;
};
