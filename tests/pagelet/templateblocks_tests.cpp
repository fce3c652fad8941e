// The templates that ship in the app folder, read by the real server as a
// host reads them: the applet block of each, in every output mode, is the
// golden one of tests/data/templates (the blocks the applet checker plays).
#include "host/client/pagelet.h"
#include "interface/pageletinterface.h"
#include "tests/support/goldenfile.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kTemplateEnd = "_PageletServer.Glintra.pgt";

// The names of the templates in the app folder (NewsTicker, ...).
std::vector<std::string> ShippedTemplates()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GLINTRA_APP_DIR, error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > kTemplateEnd.size() && file.ends_with(kTemplateEnd))
            names.push_back(file.substr(0, file.size() - kTemplateEnd.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShippedTemplates, GiveTheGoldenBlockInEveryMode)
{
    CTempRegistry registry;
    CTempServer server;
    ASSERT_EQ(server.CallEntry("DllRegisterServer"), 0);
    const std::vector<std::string> names = ShippedTemplates();
    ASSERT_FALSE(names.empty()) << "no templates in " << GLINTRA_APP_DIR;

    std::vector<std::string> golden;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CPagelet pagelet;
        ASSERT_TRUE(pagelet.CreateFromProgID("PageletServer.Glintra"));
        ASSERT_TRUE(pagelet.ReadConfigFile(std::string(GLINTRA_APP_DIR) + "/" + name + kTemplateEnd));
        for (const SHORT mode :
             {kOutputBesideFile, kOutputWebPaths, kOutputBesideFileWithPlayer, kOutputWebPathsWithPlayer}) {
            const std::string file = name + ".mode" + std::to_string(mode) + ".html";
            EXPECT_TRUE(MatchesGolden("templates/" + file, pagelet.GetHTMLBody(0, mode)));
            golden.push_back(file);
        }
    }
    // A template that no longer ships leaves no block behind that the
    // applet checker would still play.
    std::vector<std::string> stored;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GoldenPath("templates"), error))
        stored.push_back(entry.path().filename().string());
    std::sort(stored.begin(), stored.end());
    std::sort(golden.begin(), golden.end());
    EXPECT_EQ(stored, golden);
}

} // namespace
