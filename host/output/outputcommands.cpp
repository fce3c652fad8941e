#include "host/output/outputcommands.h"

#include "host/commandids.h"
#include "host/document/pallimatooldoc.h"
#include "host/document/widgetshow.h"
#include "host/output/copycodedlg.h"
#include "host/output/editorchoicedlg.h"
#include "host/output/insertpagedlg.h"
#include "host/client/pageoutput.h"
#include "host/client/supportfilecheck.h"
#include "host/output/supportfilesdlg.h"
#include "platform/base/files.h"
#include "platform/ui/uiservices.h"

#include <string>
#include <vector>

namespace {

std::vector<CFileFilter> HtmlFilters()
{
    return {{"HTML Files(*.htm;*.html) ", "*.htm;*.html"}, {"All Files(*.*) ", "*.*"}};
}

bool HasPagelet(const CPallimaToolDoc& document)
{
    return document.m_pPagelet && document.m_pPagelet->IsCreated();
}

// The editor takes the job; FALSE when the host is to insert after all.
// TRUE also when the user cancelled the whole command.
bool HandToEditor(CPallimaToolDoc& document, const std::string& path)
{
    if (document.IsModified()) {
        if (AfxMessageBox("You must save your Glintra before using Pallima,Save it?", MB_OKCANCEL) != IDOK)
            return true;
        MainCommands().Send(ID_FILE_SAVE);
    }
    // The path is one argument as it is: no quoting to undo, so no name of
    // a page can become an option of the editor or a second file.
    if (UiServices().StartProgram(kEditorProgram, {path}))
        return true;
    if (AfxMessageBox("Can't find Pallima.exe, Download it?", MB_OKCANCEL) == IDOK) {
        UiServices().ShellOpen(kEditorDownloadPage);
        return true;
    }
    return false;
}

// After the pagelet has copied the support files beside a page: the ones it
// could not copy are tried once more and the player goes there too, all
// before the user hears of the page, so that what a message says is there
// is there. What is still missing, in a sentence each.
std::vector<std::string> PlaceSupportFilesBeside(const CPagelet& pagelet, const std::string& path,
                                                 const CPublishOptions& publish)
{
    std::vector<std::string> problems;
    if (std::string missing = CheckSupportFilesBeside(pagelet, path); !missing.empty())
        problems.push_back(std::move(missing));
    if (publish.withPlayer) {
        if (std::string problem = CopyPlayerBeside(pagelet, path); !problem.empty())
            problems.push_back(std::move(problem));
        if (std::string problem = WriteStillPictureInto(pagelet, publish, PathFolder(path)); !problem.empty())
            problems.push_back(std::move(problem));
    }
    return problems;
}

} // namespace

void OnCopyCode(CPallimaToolDoc& document, QWidget* parent, const CPublishOptions& publish)
{
    if (!HasPagelet(document))
        return;
    const CHtmlSegmentTexts segments = GatherSegments(*document.m_pPagelet, publish);
    // Nothing to copy leaves the clipboard as it was.
    if (!segments.cursor.empty())
        UiServices().SetClipboardText(segments.cursor);
    if (const std::string leftOut = LeftOutWebPathsMessage(*document.m_pPagelet); !leftOut.empty())
        AfxMessageBox(leftOut, MB_OK | MB_ICONEXCLAMATION);
    CCopyCodeDlg dialog(segments.cursor, parent);
    UiServices().RunModal(dialog);
}

void OnNewPage(CPallimaToolDoc& document, QWidget* parent, const CPublishOptions& publish)
{
    if (!HasPagelet(document))
        return;
    CFileDialogOptions options;
    options.filters = HtmlFilters();
    options.defaultExtension = "htm";
    options.promptOverwrite = true;
    const std::optional<std::string> path = UiServices().GetSaveFileName(options);
    if (!path)
        return;
    if (const std::string clash = SupportFileNamedLikePage(*document.m_pPagelet, *path, publish); !clash.empty()) {
        AfxMessageBox(PageNameClashMessage(*path, clash), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ClearLastFileError();
    if (!WriteNewPage(*document.m_pPagelet, *path, publish)) {
        AfxMessageBox(WithLastFileErrorText("Create HTML File Failure!"));
        return;
    }
    std::vector<std::string> problems = PlaceSupportFilesBeside(*document.m_pPagelet, *path, publish);
    if (std::string leftOut = LeftOutWebPathsMessage(*document.m_pPagelet); !leftOut.empty())
        problems.insert(problems.begin(), std::move(leftOut));
    AfxMessageBox("You have saved Glintra into " + *path + " successfully!");
    for (const std::string& problem : problems)
        AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
}

void OnInsertInto(CPallimaToolDoc& document, QWidget* parent, const CPublishOptions& publish)
{
    if (!HasPagelet(document))
        return;
    CFileDialogOptions options;
    options.filters = HtmlFilters();
    options.mustExist = false;
    const std::optional<std::string> path = UiServices().GetOpenFileName(options);
    if (!path)
        return;

    CEditorChoiceDlg choice(parent);
    if (UiServices().RunModal(choice) == QDialog::Accepted && choice.m_bUseEditor && HandToEditor(document, *path))
        return;
    CInsertPageDlg dialog(*document.m_pPagelet, *path, parent, publish);
    dialog.InitDialog();
    if (UiServices().RunModal(dialog) != QDialog::Accepted)
        return;
    if (const std::string clash = SupportFileNamedLikePage(*document.m_pPagelet, *path, publish);
        dialog.m_bCopyFiles && !clash.empty()) {
        AfxMessageBox(PageNameClashMessage(*path, clash), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ClearLastFileError();
    if (!WritePageText(*path, dialog.m_strPageText)) {
        AfxMessageBox(WithLastFileErrorText("Write " + *path + " Failure!"));
        return;
    }
    if (!dialog.m_bCopyFiles)
        return;
    CopySupportFilesBeside(*document.m_pPagelet, *path, publish);
    for (const std::string& problem : PlaceSupportFilesBeside(*document.m_pPagelet, *path, publish))
        AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
}

void ShowSupportFiles(const CPagelet& pagelet, QWidget* parent, const CPublishOptions& publish)
{
    CSupportFilesDlg dialog(pagelet, parent, publish);
    dialog.InitDialog();
    UiServices().RunModal(dialog);
}
