#include "host/document/pallimatooldoc.h"

#include "host/document/exportdlg.h"
#include "host/document/exportrun.h"
#include "host/document/newwidgetdlg.h"
#include "host/document/widgetshow.h"
#include "host/document/savetemplatedlg.h"
#include "host/client/adpackagesource.h"
#include "host/client/supportfilecheck.h"
#include "platform/base/autodate.h"
#include "platform/base/files.h"
#include "platform/ui/qtconversions.h"
#include "platform/ui/uiservices.h"
#include "resources/host/hostresources.h"

#include <QDir>

#include <algorithm>
#include <filesystem>

CPallimaToolDoc::CPallimaToolDoc()
{
    m_commands.On(ID_FILE_SAVE_AS_TEMPLATE, [this] { OnSaveAsTemplate(); },
                  [this](CCommandState& s) { s.enabled = m_pPagelet && m_pPagelet->IsCreated(); });
    m_commands.On(ID_FILE_EXPORT, [this] { OnExport(); },
                  [this](CCommandState& s) { s.enabled = m_pPagelet && m_pPagelet->IsCreated(); });
    m_commands.On(ID_FILE_SUPPORT_FILES, [this] { OnSupportFiles(); },
                  [this](CCommandState& s) { s.enabled = CanShowSupportFiles(); });
    m_commands.On(ID_HELP_VIEW_SAMPLE, [this] { OnViewSample(); },
                  [this](CCommandState& s) { s.enabled = m_pPagelet && m_pPagelet->IsCreated(); });
}

CPallimaToolDoc::~CPallimaToolDoc() = default;

std::unique_ptr<CPagelet> CPallimaToolDoc::MakePagelet() const
{
    auto pagelet = std::make_unique<CPagelet>();
    const std::string progId = LoadHostString(IDS_PAGELET_PROGID);
    if (!pagelet->CreateFromProgID(progId)) {
        AfxMessageBox("Create the dispatch of the " + progId + " Error!");
        return nullptr;
    }
    return pagelet;
}

BOOL CPallimaToolDoc::OnNewDocument()
{
    // The new pagelet is made before the old widget goes: when it cannot be
    // made, the widget the user had stays.
    std::unique_ptr<CPagelet> pagelet = MakePagelet();
    if (!pagelet)
        return FALSE;
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_pPagelet = std::move(pagelet);

    if (m_bFirstNew) {
        // The startup widget: the default design, no dialog.
        m_bFirstNew = FALSE;
        SetModifiedFlag(false);
        return TRUE;
    }
    CNewWidgetDlg dialog(*m_pPagelet);
    if (dialog.InitDialog() && UiServices().RunModal(dialog) == QDialog::Accepted) {
        MainCommands().Send(ID_EDIT_CONFIGURE);
        SetModifiedFlag(true);
    } else {
        SetModifiedFlag(false);  // a fresh default widget, as at startup
    }
    return TRUE;
}

BOOL CPallimaToolDoc::OnOpenDocument(const std::string& path)
{
    if (!CanOpenForReading(path))
        return FALSE;
    // The file is read into a pagelet of its own; the document takes it only
    // when it is this pagelet's widget, so a failed open loses nothing.
    std::unique_ptr<CPagelet> pagelet = MakePagelet();
    if (!pagelet)
        return FALSE;
    if (!pagelet->ReadConfigFile(path)) {
        AfxMessageBox("Open " + path + " Error!");
        return FALSE;
    }
    if (pagelet->GetProgID() != LoadHostString(IDS_PAGELET_PROGID)) {
        AfxMessageBox("This File is not saved by " + LoadHostString(IDS_APP_TITLE) + "!");
        return FALSE;
    }
    DeleteContents();
    m_pPagelet = std::move(pagelet);
    SetModifiedFlag(false);
    MainCommands().Send(ID_EDIT_CONFIGURE);
    return TRUE;
}

BOOL CPallimaToolDoc::OnSaveDocument(const std::string& path)
{
    if (!m_pPagelet || !m_pPagelet->IsCreated()) {
        // Nothing to write is no success to report.
        AfxMessageBox("Save to " + path + " Error!");
        return FALSE;
    }
    m_pPagelet->SetProgID(LoadHostString(IDS_PAGELET_PROGID));
    m_pPagelet->SetLastUpdateTime(CurrentDate());
    ClearLastFileError();
    if (!m_pPagelet->WriteConfigFile(path)) {
        AfxMessageBox(WithLastFileErrorText("Save to " + path + " Error!"));
        return FALSE;
    }
    // The widget is saved all the same: the user is told what it lacks.
    WarnOfMissingSupportFiles(*m_pPagelet, path);
    SetModifiedFlag(false);
    return TRUE;
}

void CPallimaToolDoc::OnSaveAsTemplate()
{
    if (!m_pPagelet)
        return;
    CSaveTemplateDlg dialog(m_pPagelet->GetTitle(), m_pPagelet->GetDescription());
    if (!dialog.InitDialog() || UiServices().RunModal(dialog) != QDialog::Accepted)
        return;
    // The template is written under its own name; the widget keeps its own.
    // It is stamped as a save stamps a widget: a widget that was never
    // saved has no ProgID yet, and a template without one is never listed.
    const std::string title = m_pPagelet->GetTitle();
    const std::string description = m_pPagelet->GetDescription();
    m_pPagelet->SetProgID(LoadHostString(IDS_PAGELET_PROGID));
    m_pPagelet->SetLastUpdateTime(CurrentDate());
    m_pPagelet->SetTitle(dialog.m_strName);
    m_pPagelet->SetDescription(dialog.m_strDescription);
    ClearLastFileError();
    // The user's own template folder is made on its first template.
    CreatePrivateFolderPath(PathFolder(dialog.m_strPath));
    const BOOL written = m_pPagelet->WriteConfigFile(dialog.m_strPath);
    AfxMessageBox(written ? "Save as the template success!" : WithLastFileErrorText("Save as the template failure!"));
    if (written)
        WarnOfMissingSupportFiles(*m_pPagelet, dialog.m_strPath);
    m_pPagelet->SetTitle(title);
    m_pPagelet->SetDescription(description);
}

void CPallimaToolDoc::OnExport()
{
    if (!m_pPagelet || !m_pPagelet->IsCreated())
        return;
    std::optional<CWidgetShow> show = WidgetShowOf(*m_pPagelet);
    if (!show) {
        AfxMessageBox("This widget has no banner show to export.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CExportSettings settings;
    CAdPackageSource package = AdPackageSourceOf(*m_pPagelet);
    {
        const CShowRenderer renderer(show->input, show->pictures);
        CExportDlg dialog(renderer, m_lastExport, m_exportAvailability, nullptr, &package);
        if (UiServices().RunModal(dialog) != QDialog::Accepted)
            return;
        settings = dialog.Settings();
    }
    m_lastExport = settings;
    const std::optional<std::string> out = ChooseExportTarget(settings.format);
    if (!out)
        return;
    const CExportResult result =
        RunExportWithProgress({std::move(show->input), std::move(show->pictures), settings, *out, std::move(package)},
                              nullptr, m_exportProgressWatch);
    if (result.cancelled)
        return;
    if (!result.ok) {
        std::string error = result.error.empty() ? "it could not write " + *out : result.error;
        if (error.back() != '.')
            error += '.';
        AfxMessageBox("The export failed: " + error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    AfxMessageBox(ExportDoneMessage(result, settings.format, *out),
                  MB_OK | (result.warning.empty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

std::optional<std::string> CPallimaToolDoc::ChooseExportTarget(EExportFormat format)
{
    // The folder of the last export, else the widget's own, else the
    // current folder, where the program's file dialogs start.
    std::string folder = m_strExportFolder;
    if (folder.empty() && !GetPathName().empty())
        folder = PathFolder(GetPathName());
    if (folder.empty() || !FolderExists(folder))
        folder = GetCurrentFolder();
    if (folder.empty() || !FolderExists(folder))
        folder = FromQt(QDir::homePath());

    std::string name = m_pPagelet->GetTitle();
    if (name.empty())
        name = GetTitle().empty() ? "Untitled" : GetTitle();
    std::replace(name.begin(), name.end(), '/', '-');  // a name, not a path

    if (format == EExportFormat::PngFrames) {
        const std::optional<std::string> chosen =
            UiServices().BrowseForFolder("Choose the folder for the PNG frames", folder);
        if (!chosen)
            return std::nullopt;
        m_strExportFolder = *chosen;
        // The frames never mix with files already there: an empty folder
        // takes them, any other gets a new folder of them, named after the
        // widget.
        std::error_code error;
        if (!PathIsTaken(*chosen) || (std::filesystem::is_empty(*chosen, error) && !error))
            return chosen;
        const std::string base = WithTrailingSlash(*chosen) + name + " frames";
        std::string target = base;
        for (int n = 2; PathIsTaken(target); ++n)
            target = base + " " + std::to_string(n);
        return target;
    }
    const std::string extension = ExportExtension(format);
    CFileDialogOptions options;
    options.title = std::string("Export as ") + ExportFormatName(format);
    options.filters = {{ExportFormatName(format), "*" + extension}};
    options.initialPath = WithTrailingSlash(folder) + name + extension;
    options.defaultExtension = extension.substr(1);
    options.mustExist = false;
    std::optional<std::string> chosen = UiServices().GetSaveFileName(options);
    if (!chosen)
        return std::nullopt;
    if (ExportFormatOfPath(*chosen, false) != format) {
        AfxMessageBox("The name " + PathFileName(*chosen) + " does not end in " + extension + ", as a file of the " +
                          ExportFormatName(format) + " format should. Nothing was exported.",
                      MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    m_strExportFolder = PathFolder(*chosen);
    return chosen;
}

bool CPallimaToolDoc::CanShowSupportFiles() const
{
    return m_pPagelet && m_pPagelet->IsCreated() && m_pPagelet->GetResourceNumber() != 0;
}

void CPallimaToolDoc::OnSupportFiles()
{
    if (CanShowSupportFiles() && m_showSupportFiles)
        m_showSupportFiles(*m_pPagelet);
}

void CPallimaToolDoc::OnViewSample()
{
    if (!m_pPagelet)
        return;
    if (m_pPagelet->m_strSamplePage.empty()) {
        AfxMessageBox("The sample page is not installed beside the pagelet server.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!UiServices().ShellOpen(m_pPagelet->m_strSamplePage))
        AfxMessageBox("The sample page " + m_pPagelet->m_strSamplePage + " could not be opened.",
                      MB_OK | MB_ICONEXCLAMATION);
}

bool WarnOfMissingSupportFiles(const CPagelet& pagelet, const std::string& writtenPath)
{
    const std::string message = CheckSupportFilesBeside(pagelet, writtenPath);
    if (message.empty())
        return true;
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
