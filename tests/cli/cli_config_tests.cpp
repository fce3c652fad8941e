// glintra config: the wizard on a widget file, with the command run in the
// test's process so that a script can answer the wizard.
#include "cli/glintracli.h"
#include "tests/support/scripteduiservices.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWizard>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each test gets its own registry, server, work folder and scripted UI services, installed for the
// test's lifetime. Members are built in declaration order, so ui exists before installUi takes its
// address, and work exists before widget is named inside it.
class GlintraConfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server's DllRegisterServer entry must return 0 before any command runs. Then new
        // makes a fresh widget, and its text is kept so that each test can tell whether config
        // changed the file.
        ASSERT_EQ(server.CallEntry("DllRegisterServer"), 0);
        std::ostringstream out, err;
        ASSERT_EQ(RunGlintra({"new", widget}, out, err), 0) << err.str();
        before = ReadText(widget);
    }
    int Config(std::string& err, bool canShowWindows = true)
    {
        std::ostringstream out, errors;
        // canShowWindows is handed straight to RunGlintra; the display test passes false to see
        // the refusal without any dialog being opened.
        const int code = RunGlintra({"config", widget}, out, errors, canShowWindows);
        err = errors.str();
        return code;
    }
    static void Press(QWizard& wizard, int id)
    {
        // Buttons are found by object name, which is the number as text. A missing or disabled
        // button fails with the id in the message and leaves the button unpressed.
        auto* button = wizard.findChild<QAbstractButton*>(QString::number(id));
        ASSERT_TRUE(button && button->isEnabled()) << id;
        button->click();
    }

    CTempRegistry registry;
    CTempServer server;
    CTempDir work;
    CScriptedUiServices ui;
    CScopedUiServices installUi{&ui};
    std::string widget = work / "banner.pgt";
    std::string before;
};

TEST_F(GlintraConfig, FinishWritesTheWidgetBack)
{
    // The queued script runs when the wizard opens. It sets the field named 1001 on the first page
    // to 333, then presses 12324 twice and 12325 once; afterwards the written file must hold
    // m_appWidth = 333.
    ui.QueueDialog([&](QDialog& d) {
        auto& wizard = static_cast<QWizard&>(d);
        auto* width = wizard.page(0)->findChild<QLineEdit*>("1001");
        ASSERT_NE(width, nullptr);
        width->setText("333");
        Press(wizard, 12324);
        Press(wizard, 12324);
        Press(wizard, 12325);
    });
    std::string err;
    EXPECT_EQ(Config(err), 0) << err << ui.Transcript();
    const std::string after = ReadText(widget);
    EXPECT_NE(after.find("m_appWidth = 333\r\n"), std::string::npos);
    EXPECT_NE(after.find("ProgID = PageletServer.Glintra\r\n"), std::string::npos);
    EXPECT_NE(after.find("LastUpdateTime = "), std::string::npos);
    EXPECT_NE(after, before);
}

TEST_F(GlintraConfig, CancelLeavesTheFileAndExitsThree)
{
    ui.QueueDialog([&](QDialog& d) {
        auto& wizard = static_cast<QWizard&>(d);
        wizard.page(0)->findChild<QLineEdit*>("1001")->setText("333");
        // The button named 2 is pressed after an edit; the command must exit 3, say cancelled and
        // leave the file byte for byte as SetUp read it.
        Press(wizard, 2);
    });
    std::string err;
    EXPECT_EQ(Config(err), 3);
    EXPECT_NE(err.find("cancelled"), std::string::npos) << err;
    EXPECT_EQ(ReadText(widget), before);
}

TEST_F(GlintraConfig, WithoutADisplayItSaysSoAndExitsOne)
{
    std::string err;
    EXPECT_EQ(Config(err, false), 1);
    EXPECT_NE(err.find("display"), std::string::npos) << err;
    // The only newline is the last character, so the message is exactly one line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
    // Without a display no dialog may be opened at all, so the scripted services record none.
    EXPECT_TRUE(ui.Dialogs().empty());
    EXPECT_EQ(ReadText(widget), before);
}

TEST(GlintraDisplay, FoundFromTheEnvironment)
{
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        bool available;
    };
    // Empty strings count as unset. A display or a Wayland name is enough unless the platform is
    // offscreen or minimal; xcb or no platform keeps it available.
    const Case cases[] = {
        {":0", nullptr, nullptr, true},
        {nullptr, "wayland-0", nullptr, true},
        {"", "", nullptr, false},
        {nullptr, nullptr, nullptr, false},
        {":99", nullptr, "xcb", true},
        {":99", nullptr, "offscreen", false},
        {":99", nullptr, "minimal", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopDisplayAvailable(c.display, c.wayland, c.platform), c.available)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.platform ? c.platform : "-");
}

} // namespace
