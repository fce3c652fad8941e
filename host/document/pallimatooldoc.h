#pragma once
// The host's one document: a widget, that is one banner design held by one
// pagelet and stored as a .pgt file through it. The document keeps almost
// nothing itself; the design, the widget's name and description live in
// the pagelet.

#include "export/showexport.h"
#include "host/client/pagelet.h"
#include "host/commandids.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/document.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QProgressDialog;

class CPallimaToolDoc : public CDocument {
public:
    CPallimaToolDoc();
    ~CPallimaToolDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const std::string& path) override;
    BOOL OnSaveDocument(const std::string& path) override;

    // The document's commands: Save as Template, Export, Support Files,
    // View Sample.
    ICommandTarget& Commands() { return m_commands; }
    void OnSaveAsTemplate();
    void OnExport();
    void OnSupportFiles();
    void OnViewSample();
    bool CanShowSupportFiles() const;

    // The Support Files dialog, which the output side provides.
    std::function<void(CPagelet&)> m_showSupportFiles;

    // Export's view of what this machine can write (ExportAvailability
    // when empty), and a watch on its progress dialog: tests set them.
    std::function<CExportAvailability(EExportFormat)> m_exportAvailability;
    std::function<void(QProgressDialog&, int done, int total)> m_exportProgressWatch;
    // The settings the last export was made with, offered by the next.
    CExportSettings m_lastExport;

    // The widget's pagelet. A document always has one once the first new
    // document was made: a new or open that fails keeps the previous one.
    std::unique_ptr<CPagelet> m_pPagelet;
    BOOL m_bFirstNew = TRUE;

private:
    // A fresh pagelet, or null after telling the user.
    std::unique_ptr<CPagelet> MakePagelet() const;
    // Where the export goes: a file picked for the format (a folder for
    // frames), named after the widget; none when the user cancels.
    std::optional<std::string> ChooseExportTarget(EExportFormat format);

    std::string m_strExportFolder;  // where the last export went

    CCommandMap m_commands;
};

// After a widget, template or page was written with its support files:
// tells the user in a message box which support files are not beside it
// and why. FALSE when some are missing.
bool WarnOfMissingSupportFiles(const CPagelet& pagelet, const std::string& writtenPath);
