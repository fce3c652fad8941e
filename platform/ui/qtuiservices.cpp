#include "platform/ui/qtuiservices.h"

#include "platform/ui/programwatch.h"
#include "platform/ui/qtconversions.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QSpacerItem>
#include <QProcess>
#include <QPushButton>

namespace {

// What a title bar takes beside its caption: the icon and the close,
// maximise and minimise buttons.
constexpr int kTitleBarButtonsWidth = 120;

bool CanShowWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

CQtUiServices::CQtUiServices() : m_programWatchWindow(CProgramWatch::kDefaultWindow) {}

CQtUiServices::~CQtUiServices() = default;

void CQtUiServices::ConfigureMessageBox(QMessageBox& box, const std::string& text, UINT type, const std::string& caption)
{
    box.setWindowTitle(caption.empty() ? QGuiApplication::applicationDisplayName() : QString::fromUtf8(caption));
    // Messages quote paths and HTML; none of it is markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(text));
    box.setIcon(MessageBoxIcon(type));

    const std::vector<int> answers = MessageBoxAnswers(type);
    QMessageBox::StandardButtons buttons;
    for (int answer : answers)
        buttons |= MessageBoxButton(answer);
    box.setStandardButtons(buttons);

    std::size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    if (defaultIndex >= answers.size())
        defaultIndex = 0;
    box.setDefaultButton(MessageBoxButton(answers[defaultIndex]));
    // Escape (and the close box) decline: Cancel, else No; a box with OK
    // alone is simply dismissed.
    box.setEscapeButton(box.button(MessageBoxButton(UnattendedMessageBoxAnswer(type))));

    // Wide enough that the title bar shows the whole caption, with room
    // for the title bar's own buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int captionWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle());
        grid->addItem(new QSpacerItem(captionWidth + kTitleBarButtonsWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

int CQtUiServices::MessageBox(const std::string& text, UINT type, const std::string& caption)
{
    if (!CanShowWidgets())
        return m_console.MessageBox(text, type, caption);
    QMessageBox box(DialogParent());
    ConfigureMessageBox(box, text, type, caption);
    box.exec();
    const int answer = MessageBoxAnswer(box.standardButton(box.clickedButton()));
    return answer != 0 ? answer : UnattendedMessageBoxAnswer(type);
}

void CQtUiServices::ConfigureFileDialog(QFileDialog& dialog, const CFileDialogOptions& options, EFileDialogKind kind)
{
    const bool save = kind == EFileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && options.promptOverwrite));
    // Left alone when empty, so that Qt's own "Open" or "Save As" shows.
    if (!options.title.empty())
        dialog.setWindowTitle(QString::fromUtf8(options.title));

    const QStringList filters = QtNameFilters(options.filters);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // Selected by the text Qt keeps, which has its runs of blanks made
        // one: ours would not be found.
        const QStringList kept = dialog.nameFilters();
        const int index = options.filterIndex >= 0 && options.filterIndex < kept.size() ? options.filterIndex : 0;
        if (index < kept.size())
            dialog.selectNameFilter(kept[index]);
    }

    QString suffix = QString::fromUtf8(options.defaultExtension);
    while (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);

    if (!options.initialPath.empty()) {
        const QFileInfo initial(QString::fromUtf8(options.initialPath));
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
}

std::optional<std::string> CQtUiServices::RunFileDialog(const CFileDialogOptions& options, EFileDialogKind kind)
{
    if (!CanShowWidgets())
        return std::nullopt;
    QFileDialog dialog(DialogParent());
    ConfigureFileDialog(dialog, options, kind);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    return files.first().toStdString();
}

std::optional<std::string> CQtUiServices::GetOpenFileName(const CFileDialogOptions& options)
{
    return RunFileDialog(options, EFileDialogKind::Open);
}

std::optional<std::string> CQtUiServices::GetSaveFileName(const CFileDialogOptions& options)
{
    return RunFileDialog(options, EFileDialogKind::Save);
}

std::optional<std::string> CQtUiServices::BrowseForFolder(const std::string& title, const std::string& initialFolder)
{
    if (!CanShowWidgets())
        return std::nullopt;
    const QString folder = QFileDialog::getExistingDirectory(DialogParent(), QString::fromUtf8(title),
                                                             QString::fromUtf8(initialFolder), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString();
}

std::optional<COLORREF> CQtUiServices::ChooseColor(COLORREF initial)
{
    if (!CanShowWidgets())
        return std::nullopt;
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), DialogParent());
    if (!chosen.isValid())
        return std::nullopt;
    return ToColorRef(chosen);
}

bool CQtUiServices::ShellOpen(const std::string& target)
{
    if (!HasGuiApplication())
        return false;
    const QUrl url = ShellOpenUrl(target);
    if (!url.isValid())
        return false;
    // The desktop's opener reports success for a file that is not there;
    // the program wants to know that nothing was opened.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

bool CQtUiServices::StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    if (program.empty())
        return false;
    QStringList list;
    for (const std::string& argument : arguments)
        list.append(QString::fromUtf8(argument));
    return QProcess::startDetached(QString::fromUtf8(program), list);
}

bool CQtUiServices::StartWatchedProgram(const std::string& program, const std::vector<std::string>& arguments,
                                        ProgramFailureReport report)
{
    if (!QCoreApplication::instance())
        return StartProgram(program, arguments);
    if (!m_pProgramWatch)
        m_pProgramWatch = std::make_unique<CProgramWatch>();
    m_pProgramWatch->SetWindow(m_programWatchWindow);
    return m_pProgramWatch->Start(program, arguments, std::move(report));
}

void CQtUiServices::SetProgramWatchWindow(std::chrono::milliseconds window)
{
    m_programWatchWindow = window;
}

bool CQtUiServices::ShowHelp(EHelpCommand command, DWORD data, const std::string& keyword)
{
    return m_pHelpViewer != nullptr && m_pHelpViewer->ShowHelp(command, data, keyword);
}

bool CQtUiServices::SetClipboardText(const std::string& text)
{
    if (!HasGuiApplication())
        return m_console.SetClipboardText(text);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(QString::fromUtf8(text));
    return true;
}

std::string CQtUiServices::GetClipboardText()
{
    if (!HasGuiApplication())
        return m_console.GetClipboardText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text().toStdString() : std::string();
}

int CQtUiServices::RunModal(QDialog& dialog)
{
    // A dialog made without an owner opens over the window it belongs to,
    // as one with an owner does, not in the middle of the screen.
    if (!dialog.parentWidget() && !dialog.isVisible()) {
        if (QWidget* owner = DialogParent())
            CentreOn(dialog, *owner);
    }
    return dialog.exec();
}

void CQtUiServices::CentreOn(QWidget& window, const QWidget& owner)
{
    window.ensurePolished();
    const QSize size = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    QRect place(QPoint(0, 0), size);
    place.moveCenter(owner.frameGeometry().center());
    window.move(place.topLeft());
}

QWidget* CQtUiServices::DialogParent() const
{
    // A window that was closed a moment ago may still count as the active
    // one until the desktop says otherwise: only a shown one owns a dialog.
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    // The program is not the active one (or the desktop has no window
    // manager to say so): its main window owns the dialog all the same.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && qobject_cast<QMainWindow*>(top))
            return top;
    }
    return nullptr;
}
