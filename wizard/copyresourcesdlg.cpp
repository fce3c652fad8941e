/*
 * Shows a dialog for resource files whose names are already used in a destination folder, and
 * copies them there. Callers pass pointers to string fields that each name a source file. The
 * dialog groups these fields by source and shows one row per source, with an editable destination
 * name. On OK it copies each source under its row's name, replacing any file already there, and
 * then points every field of that source at the copy. Fields are written only in accept, so Cancel
 * leaves every field as it was. CCopyResourcesPrompt collects the fields first and opens the
 * dialog only when there is at least one field and an application is running.
 */
#include "wizard/copyresourcesdlg.h"

#include "model/storedfilename.h"
#include "platform/base/displaytext.h"
#include "platform/base/files.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/uiservices.h"
#include "wizard/browsefilesdlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNameColumn = 0;
constexpr int kSourceColumn = 1;
// Holds the last accepted destination name, so an edit that is refused can put the row back to it.
constexpr int kPreviousNameRole = Qt::UserRole + 1;
// The source path and its file name as bytes: what the list shows of a name
// that is not UTF-8 is not that name any more.
constexpr int kSourceBytesRole = Qt::UserRole + 2;
constexpr int kNameBytesRole = Qt::UserRole + 3;

// Only the destination name is a label the user edits.
class CNameOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The whole item is made editable in InitDialog, so this delegate is what keeps the source
        // column read-only: no editor is created there.
        return index.column() == kNameColumn ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }
};

// A name that stays in the destination folder, by the rule widget files
// follow: no folder part (neither '/' nor '\', which a page's web path turns
// into '/'), and neither "." nor "..", which would put the copy somewhere else.
bool IsPlainFileName(const std::string& name)
{
    // Besides what StoredFileName strips, an empty name and a name with an embedded NUL byte are
    // refused, because neither can name a file.
    return !name.empty() && StoredFileName(name) == name && name.find('\0') == std::string::npos;
}

std::string Utf8(const QString& text)
{
    // Qt converts to UTF-8 here, so a name typed by the user is stored as UTF-8 bytes.
    return text.toStdString();
}

} // namespace

CCopyResourcesDlg::CCopyResourcesDlg(const std::string& destinationFolder, QWidget* parent)
    : QDialog(parent), m_strDestination(destinationFolder)
{
    setObjectName(ControlIdName(IDD));
    setWindowTitle("Copy Resources");
    resize(DialogUnitsToPixels(299, 191));

    m_pHeading = WithControlId(new QLabel(this), IDC_HEADING);
    m_pList = WithControlId(new QTreeWidget(this), IDC_FILE_LIST);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts from the platform's edit key or a click on the row that is already selected;
    // the Rename button is a third way in.
    m_pList->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_pList->setItemDelegate(new CNameOnlyDelegate(m_pList));
    m_pList->setColumnCount(2);
    auto* notice = new QLabel(
        "These files' names have already been used in the destination directory. If you don't rename the "
        "destination file's name, the files with same name will be overwritten.",
        this);
    notice->setWordWrap(true);

    auto* ok = WithControlId(new QPushButton("OK", this), IDOK);
    auto* browse = WithControlId(new QPushButton("Browse ...", this), IDC_BROWSE);
    auto* rename = WithControlId(new QPushButton("Rename", this), IDC_RENAME);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CCopyResourcesDlg::accept);
    connect(browse, &QPushButton::clicked, this, &CCopyResourcesDlg::OnBrowse);
    connect(rename, &QPushButton::clicked, this, &CCopyResourcesDlg::OnRename);
    // itemChanged also fires when the program itself sets text or data, which is why the places
    // that write rows block this list's signals while they do it.
    connect(m_pList, &QTreeWidget::itemChanged, this, &CCopyResourcesDlg::OnLabelEdited);

    auto* left = new QVBoxLayout;
    left->addWidget(m_pHeading);
    left->addWidget(m_pList, 1);
    left->addWidget(notice);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(browse);
    buttons->addWidget(rename);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
}

void CCopyResourcesDlg::AddFile(std::string* field)
{
    if (!field)
        return;
    // A source named by several fields gets one row, and all of its field pointers are updated
    // together on OK; the count includes every field, duplicates too.
    m_mapPending[*field].push_back(field);
    ++m_nReferenceCount;
}

void CCopyResourcesDlg::Run()
{
    // InitDialog is guarded, so running the dialog a second time does not add the rows again.
    InitDialog();
    UiServices().RunModal(*this);
}

void CCopyResourcesDlg::InitDialog()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    m_pHeading->setText(QString::fromStdString("Destination Directory: " + m_strDestination));

    const QString nameHeading = "Destination File Name";
    const QString sourceHeading = "Resource File";
    m_pList->setHeaderLabels({nameHeading, sourceHeading});
    const QFontMetrics metrics(m_pList->header()->font());
    // Wide enough for the heading text, plus a margin for the header's own padding.
    const int padding = 2 * m_pList->header()->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    m_pList->setColumnWidth(kNameColumn, metrics.horizontalAdvance(nameHeading) + padding);
    m_pList->setColumnWidth(kSourceColumn, metrics.horizontalAdvance(sourceHeading) + 140 + padding);

    // Without the blocker, each setText and setData below would reach OnLabelEdited while the row
    // is only half filled.
    const QSignalBlocker quiet(m_pList);
    for (const auto& [source, fields] : m_mapPending) {
        auto* item = new QTreeWidgetItem(m_pList);
        const QString name = QString::fromStdString(PathFileName(source));
        item->setText(kNameColumn, name);
        item->setData(kNameColumn, kPreviousNameRole, name);
        item->setText(kSourceColumn, QString::fromStdString(source));
        // The exact bytes are kept alongside the display text, because accept must copy from and
        // to the original names, not from their display form.
        item->setData(kSourceColumn, kSourceBytesRole, QByteArray::fromStdString(source));
        item->setData(kNameColumn, kNameBytesRole, QByteArray::fromStdString(PathFileName(source)));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // Selecting the first row lets Rename work at once, without the user having to click a row
    // first.
    if (m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(0));
}

std::vector<std::pair<std::string, std::string>> CCopyResourcesDlg::Lines() const
{
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_pList->topLevelItem(i);
        // Both values are taken from the displayed text, not from the stored bytes.
        lines.emplace_back(Utf8(item->text(kNameColumn)), Utf8(item->text(kSourceColumn)));
    }
    return lines;
}

void CCopyResourcesDlg::OnLabelEdited(QTreeWidgetItem* item, int column)
{
    if (!item || column != kNameColumn)
        return;
    const QString previous = item->data(kNameColumn, kPreviousNameRole).toString();
    const QString edited = item->text(kNameColumn);
    if (edited == previous)
        return;
    // The setText calls below would fire itemChanged again and re-enter this handler.
    const QSignalBlocker quiet(m_pList);
    // For example, clearing a name and pressing Enter gives back the previous name, without any
    // message.
    if (edited.isEmpty()) {
        item->setText(kNameColumn, previous);  // an empty edit keeps the name
        return;
    }
    if (!IsPlainFileName(Utf8(edited))) {
        item->setText(kNameColumn, previous);
        AfxMessageBox("\"" + DisplayText(Utf8(edited)) + "\" is not a file name for the destination directory. "
                      "Please enter a name without \"/\" or \"\\\" that is not \"..\".",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Recording the accepted name makes it the fallback for the next refused edit, and lets a
    // later identical edit return early.
    item->setData(kNameColumn, kPreviousNameRole, edited);
}

void CCopyResourcesDlg::OnRename()
{
    QTreeWidgetItem* item = m_pList->currentItem();
    if (!item) {
        AfxMessageBox("Please select a file to rename first!");
        return;
    }
    // Focus goes to the list first so the editor opens in a focused view and takes the keyboard.
    m_pList->setFocus();
    m_pList->editItem(item, kNameColumn);
}

void CCopyResourcesDlg::OnBrowse()
{
    CBrowseFilesDlg browse(m_strDestination, "*.gif;*.jpg;*.jpeg;", this);
    // The browse dialog is shown only when its own initialisation succeeds.
    if (browse.InitDialog())
        UiServices().RunModal(browse);
}

void CCopyResourcesDlg::accept()
{
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_pList->topLevelItem(i);
        const std::string source = item->data(kSourceColumn, kSourceBytesRole).toByteArray().toStdString();
        // A name the user did not edit is the source's own, byte for byte.
        const bool edited = item->text(kNameColumn) != QString::fromStdString(PathFileName(source));
        const std::string name =
            edited ? Utf8(item->text(kNameColumn)) : item->data(kNameColumn, kNameBytesRole).toByteArray().toStdString();
        // The name is appended directly to the destination string; no separator is added here.
        const std::string target = m_strDestination + name;
        // A field follows only a copy that is really there, so the design
        // never names a file that is missing.
        if (!IsPlainFileName(name) || !CopyFileReplacing(source, target))
            continue;
        // The source bytes are the map's own keys, so this lookup finds the row's fields.
        auto pending = m_mapPending.find(source);
        if (pending == m_mapPending.end())
            continue;
        for (std::string* field : pending->second)
            *field = target;
    }
    QDialog::accept();
}

void CCopyResourcesPrompt::AddFile(std::string* field)
{
    // A null field is ignored; the same field added twice is kept twice, and the dialog later
    // groups the entries by source.
    if (field)
        m_aFields.push_back(field);
}

void CCopyResourcesPrompt::Run()
{
    // Without fields there is nothing to ask, and without a QApplication no dialog can be shown.
    if (m_aFields.empty() || !QApplication::instance())
        return;
    CCopyResourcesDlg dialog(m_strDestination, QApplication::activeWindow());
    for (std::string* field : m_aFields)
        dialog.AddFile(field);
    dialog.Run();
}
