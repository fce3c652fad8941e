/*
 * A file-open dialog that embeds the toolkit's non-native file browser and puts a "Web Path" field
 * under it. The caller's filter string, in "description|patterns|…||" form, is parsed into filters
 * for the browser. The browser's Open stores the chosen file's full path and accepts; its Cancel
 * goes through reject(), which puts the web path back as it came in. GetWebPath normalizes the
 * typed value before handing it out.
 */
#include "wizard/webpathfiledialog.h"

#include "platform/base/files.h"
#include "platform/base/trim.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

std::string NormalizeWebPath(std::string webPath)
{
    // Empty stays empty, so no lone "/" is made from nothing.
    if (webPath.empty())
        return webPath;
    // Backslashes become '/', then WithTrailingSlash is applied; "img\\pics" becomes "img/pics"
    // before that call.
    for (char& c : webPath)
        if (c == '\\')
            c = '/';
    return WithTrailingSlash(webPath);
}

std::vector<CFileFilter> ParseFilterString(const std::string& filter)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // Every '|' splits; "Images|*.gif; *.jpg||" gives pieces "Images", "*.gif; *.jpg", "", "".
    for (size_t bar = filter.find('|'); bar != std::string::npos; bar = filter.find('|', start)) {
        pieces.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    pieces.push_back(filter.substr(start));
    std::vector<CFileFilter> filters;
    // Pieces are taken in pairs; a last description with no patterns after it is dropped.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const std::string description = std::string(Trim(pieces[i], " "));
        if (description.empty())
            break;  // "||" ends the list
        // The patterns are ';'-separated; blanks around them are no part of
        // a name, and an empty piece ("*.class;") names nothing.
        std::string patterns;
        std::string pattern;
        // The appended ';' flushes the last pattern, so " *.gif ; ;*.jpg" yields "*.gif;*.jpg".
        const std::string list = pieces[i + 1] + ";";
        for (char c : list) {
            if (c != ';') {
                pattern += c;
                continue;
            }
            pattern = std::string(Trim(pattern, " "));
            if (!pattern.empty())
                patterns += (patterns.empty() ? "" : ";") + pattern;
            pattern.clear();
        }
        filters.push_back({description, patterns});
    }
    return filters;
}

CWebPathFileDialog::CWebPathFileDialog(const std::string& initialFile, const std::string& webPath,
                                       const std::string& filter, QWidget* parent)
    : QDialog(parent), m_strWebPath(webPath), m_strInitialWebPath(webPath)
{
    setObjectName(ControlIdName(IDD));
    setWindowTitle("Open");

    // The toolkit's own file browser, shown inside this dialog so that the
    // web path field can sit under it.
    m_pFiles = WithControlId(new QFileDialog(this), IDC_FILES);
    // Qt::Widget makes the browser a child widget rather than its own window; a native dialog
    // could not be embedded, hence the next option.
    m_pFiles->setWindowFlags(Qt::Widget);
    m_pFiles->setOption(QFileDialog::DontUseNativeDialog);
    m_pFiles->setOption(QFileDialog::ReadOnly);
    m_pFiles->setFileMode(QFileDialog::ExistingFile);
    m_pFiles->setAcceptMode(QFileDialog::AcceptOpen);
    m_pFiles->setNameFilters(QtNameFilters(ParseFilterString(filter)));
    const QString initial = ToQt(initialFile);
    const std::string folder = PathFolder(initialFile);
    // A folder that does not exist is ignored and the browser keeps its default directory.
    if (!folder.empty() && FolderExists(folder))
        m_pFiles->setDirectory(ToQt(folder));
    // A path ending in '/' names a folder, so no file is preselected.
    if (!initialFile.empty() && initialFile.back() != '/')
        m_pFiles->selectFile(ToQt(PathFileName(initialFile)));

    m_pWebPath = WithControlId(new QLineEdit(ToQt(webPath), this), IDC_WEB_PATH);
    auto* webPathLabel = new QLabel("Web Path:", this);
    webPathLabel->setBuddy(m_pWebPath);
    // Keeps m_strWebPath current with every edit, so accept needs no extra read.
    connect(m_pWebPath, &QLineEdit::textChanged, this, [this](const QString& text) { m_strWebPath = FromQt(text); });

    auto* row = new QHBoxLayout;
    row->addWidget(webPathLabel);
    row->addWidget(m_pWebPath, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pFiles, 1);
    layout->addLayout(row);

    // The embedded browser's own buttons end this dialog.
    connect(m_pFiles, &QFileDialog::accepted, this, &CWebPathFileDialog::OnFileChosen);
    connect(m_pFiles, &QFileDialog::rejected, this, &QDialog::reject);
    // At least 560 by 360 for the browser, plus the web path row's height and 12 pixels of
    // spacing.
    resize(m_pFiles->sizeHint().expandedTo(QSize(560, 360)) + QSize(0, m_pWebPath->sizeHint().height() + 12));
}

void CWebPathFileDialog::OnFileChosen()
{
    const QStringList chosen = m_pFiles->selectedFiles();
    // Open with nothing selected counts as a cancel.
    if (chosen.isEmpty()) {
        reject();
        return;
    }
    m_strPathName = FromQt(chosen.first());
    accept();
}

void CWebPathFileDialog::reject()
{
    // Cancel and Esc both discard edits to the web path.
    m_strWebPath = m_strInitialWebPath;
    QDialog::reject();
}

std::string CWebPathFileDialog::GetWebPath()
{
    // The normalized value is stored back, so repeated calls agree.
    m_strWebPath = NormalizeWebPath(m_strWebPath);
    return m_strWebPath;
}
