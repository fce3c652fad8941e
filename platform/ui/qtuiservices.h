#pragma once
// The services of the desktop: Qt's message boxes, file, folder and colour
// dialogs, the desktop's URL handling, detached processes and the system
// clipboard. Boxes and pickers belong to the application's active window.
// Installed once by the host program at start.

#include "platform/ui/consoleuiservices.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/uiservices.h"

#include <chrono>
#include <memory>

class CProgramWatch;
class QFileDialog;
class QMessageBox;
class QWidget;

class CQtUiServices : public IUiServices {
public:
    CQtUiServices();
    ~CQtUiServices() override;

    int MessageBox(const std::string& text, UINT type = MB_OK, const std::string& caption = {}) override;

    std::optional<std::string> GetOpenFileName(const CFileDialogOptions& options) override;
    std::optional<std::string> GetSaveFileName(const CFileDialogOptions& options) override;
    std::optional<std::string> BrowseForFolder(const std::string& title, const std::string& initialFolder) override;
    std::optional<COLORREF> ChooseColor(COLORREF initial) override;

    bool ShellOpen(const std::string& target) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;
    // Watched from the event loop: without an application there is none,
    // and the program is started unwatched.
    bool StartWatchedProgram(const std::string& program, const std::vector<std::string>& arguments,
                             ProgramFailureReport report) override;
    // How long a watched program's early end is reported: a few seconds,
    // unless a test wants it shorter.
    void SetProgramWatchWindow(std::chrono::milliseconds window);

    // Passed to the viewer; FALSE while none is set.
    bool ShowHelp(EHelpCommand command, DWORD data = 0, const std::string& keyword = {}) override;

    bool SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;

    int RunModal(QDialog& dialog) override;

    // The viewer stays the caller's; null turns help off.
    void SetHelpViewer(IHelpViewer* viewer) { m_pHelpViewer = viewer; }
    IHelpViewer* HelpViewer() const { return m_pHelpViewer; }

    // How the boxes and pickers are set up before they are shown.
    enum class EFileDialogKind { Open, Save };
    static void ConfigureMessageBox(QMessageBox& box, const std::string& text, UINT type, const std::string& caption);
    static void ConfigureFileDialog(QFileDialog& dialog, const CFileDialogOptions& options, EFileDialogKind kind);

protected:
    // The window boxes and pickers are shown over.
    virtual QWidget* DialogParent() const;
    // Moves a window that has not been shown so that it is centred on owner.
    static void CentreOn(QWidget& window, const QWidget& owner);

private:
    std::optional<std::string> RunFileDialog(const CFileDialogOptions& options, EFileDialogKind kind);

    IHelpViewer* m_pHelpViewer = nullptr;
    // Made with the first watched program, when the application is there.
    std::unique_ptr<CProgramWatch> m_pProgramWatch;
    std::chrono::milliseconds m_programWatchWindow;
    // Before the QApplication exists (or after it is gone) nothing can be
    // shown; questions are then answered as on the command line.
    CConsoleUiServices m_console;
};
