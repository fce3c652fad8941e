// PallimaGlintra: the host program.

#include "host/help/helpwindow.h"
#include "host/shell/mainframe.h"
#include "host/shell/pallimatoolapp.h"
#include "platform/ui/qtuiservices.h"
#include "platform/ui/scopeduiservices.h"

#include "glintraversion.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool HasDisplay()
{
    // An explicit Qt platform choice counts as a display, whatever the display variables say.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;  // the user chose where to show it
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x11 && *x11) || (wayland && *wayland);
}

// For measuring start-up: quits once the main window has been painted.
class CQuitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The object name limits this to the main frame's paint. The quit is queued with a zero
        // timer, so the paint finishes before the loop ends.
        if (event->type() == QEvent::Paint && watched->objectName() == "mainframe")
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        // The filter never consumes an event.
        return false;
    }
};

// The help window is made when help is first asked for, not at start.
class CHelpOnDemand : public IHelpViewer {
public:
    explicit CHelpOnDemand(std::string folder) : m_strFolder(std::move(folder)) {}
    bool ShowHelp(EHelpCommand command, DWORD data, const std::string& keyword) override
    {
        if (!m_pWindow) {
            // A Quit before any help was shown creates no window just to close it.
            if (command == EHelpCommand::Quit)
                return true;
            // The window is created at the first real request, from the folder given at start.
            m_pWindow = std::make_unique<CHelpWindow>(m_strFolder);
        }
        return m_pWindow->ShowHelp(command, data, keyword);
    }

private:
    std::string m_strFolder;
    std::unique_ptr<CHelpWindow> m_pWindow;
};

} // namespace

int main(int argc, char* argv[])
{
    // Answered before anything else, with no window and no display needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Pallima Glintra %s\n", GLINTRA_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("usage: PallimaGlintra [FILE.pgt]\n"
                    "Opens the widget FILE.pgt, or the start page without one.\n"
                    "  --version   print the version and exit\n"
                    "  --help      this text\n"
                    "The command-line tool 'glintra' (glintra --help) works without a display.\n");
        return 0;
    }
    // This is checked before QApplication is built, because its construction fails without a
    // display.
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "PallimaGlintra: there is no display to show its window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\nStart it from a desktop session, or under a virtual display "
                     "such as xvfb-run. The command-line tool 'glintra' works without a display.\n");
        // Exit code 2 sets this case apart from the normal exits with 0.
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pallima Glintra");
    QApplication::setDesktopFileName("org.pallimaglintra.PallimaGlintra");
    // Closing the last window does not quit; the main frame's close callback does, so an open help
    // window cannot keep the program running.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string appFolder = QCoreApplication::applicationDirPath().toStdString();
    CHelpOnDemand help(appFolder + "/help");
    CQtUiServices services;
    services.SetHelpViewer(&help);
    // The services are installed for the rest of main. Destruction runs in reverse, so the
    // services go before the help viewer they point to.
    CScopedUiServices install(&services);

    CQuitAfterPaint quitAfterPaint;
    // Only the exact value 1 turns the filter on.
    if (const char* quit = std::getenv("GLINTRA_QUIT_AFTER_PAINT"); quit && std::strcmp(quit, "1") == 0)
        application.installEventFilter(&quitAfterPaint);

    std::vector<std::string> arguments;
    // mid(1) skips the program's own name.
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());

    CPallimaToolApp app(appFolder);
    int exitCode = 0;
    // A failed InitInstance skips the event loop but still runs ExitInstance.
    if (app.InitInstance(arguments)) {
        // The main window's closing ends the program, help window or not.
        app.MainFrame()->m_onClosed = [] { QCoreApplication::quit(); };
        QApplication::exec();
    }
    exitCode = app.ExitInstance();
    // This closes the help window if one was made; when none exists it returns without creating
    // one.
    help.ShowHelp(EHelpCommand::Quit, 0, {});
    return exitCode;
}
