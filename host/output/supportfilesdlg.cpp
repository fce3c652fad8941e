/*
 * Lists the files the widget's HTML needs and copies the selected ones into a folder the user
 * picks. The constructor only builds the controls. InitDialog must run before the dialog shows: it
 * sets the columns and fills the rows from the pagelet, adding the player's script after the class
 * file when the options ask for the player, and the still picture last. AddFile drops a row that
 * repeats an earlier one exactly and marks every row selected. OnCopyTo copies the selected rows,
 * writing the still picture fresh instead of copying it, and reports all failures together.
 */
#include "host/output/supportfilesdlg.h"

#include "common/focusring.h"
#include "host/client/pagelet.h"
#include "host/client/pageoutput.h"
#include "host/document/widgetshow.h"
#include "interface/pageletinterface.h"
#include "platform/base/asciicase.h"
#include "platform/base/files.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"
#include "platform/ui/uiservices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The source column of a file that is drawn from the banners, not copied.
const std::string kDrawnWhenCopied = "(drawn from the banners)";

} // namespace

CSupportFilesDlg::CSupportFilesDlg(const CPagelet& pagelet, QWidget* parent, const CPublishOptions& options)
    : QDialog(parent), m_pPagelet(&pagelet), m_options(options)
{
    // The dialog is named after its resource id, as each of its controls is named after its own.
    setObjectName(ControlIdName(IDD));
    setWindowTitle("Support Files");
    auto* heading = new QLabel("Your Glintra has used these image,audio and class files:", this);
    m_pFiles = WithControlId(new QTreeWidget(this), IDC_FILES);
    ShowFocusedLine(m_pFiles);
    m_pFiles->setRootIsDecorated(false);
    m_pFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pFiles->setUniformRowHeights(true);
    // OK carries id 1, the usual accept id.
    auto* ok = WithControlId(new QPushButton("OK", this), 1);
    ok->setDefault(true);
    auto* copy = WithControlId(new QPushButton("Copy to...", this), IDC_COPY_TO);
    // Because Copy to... is not auto-default, Enter keeps pressing OK even while Copy to... has
    // the focus.
    copy->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this, &CSupportFilesDlg::OnCopyTo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_pFiles, 1);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(286, 150));
}

void CSupportFilesDlg::InitDialog()
{
    const QStringList headings{"File Name", "Source File Path", "Web Path"};
    m_pFiles->setHeaderLabels(headings);
    // Each column gets its heading's text width plus a fixed extra; File Name, for example, gets
    // 50 pixels beyond its heading.
    const int extra[] = {50, 140, 120};
    const QFontMetrics metrics(m_pFiles->header()->font());
    for (int column = 0; column < 3; ++column)
        m_pFiles->setColumnWidth(column, metrics.horizontalAdvance(headings[column]) + extra[column]);

    // The pagelet is asked for the count before every pass.
    for (short i = 0; i < m_pPagelet->GetResourceNumber(); ++i) {
        const std::string name = m_pPagelet->GetResourceName(i);
        AddFile(name, m_pPagelet->GetResourceLocalPath(i), m_pPagelet->GetResourceWebPath(i));
        // The name is compared exactly, case included, with the class file name.
        if (m_options.withPlayer && name == kAppletClassFile) {
            // The player's script goes wherever the class file goes.
            if (const std::optional<CSupportFile> player = PlayerSupportFile(*m_pPagelet))
                AddFile(player->name, player->localFolder, player->webPath);
        }
    }
    // The picture for browsers without a player is drawn when it is copied.
    if (const std::optional<CSupportFile> still = StillSupportFile(*m_pPagelet, m_options))
        AddFile(still->name, kDrawnWhenCopied, still->webPath);
}

void CSupportFilesDlg::AddFile(const std::string& name, const std::string& local, const std::string& web)
{
    // Only the first row of the same name is compared: a file listed again
    // with its very paths is left out.
    QTreeWidgetItem* first = nullptr;
    // The search stops at the first row whose name matches ignoring case, so later rows of that
    // name are never compared.
    for (int row = 0; row < m_pFiles->topLevelItemCount() && !first; ++row)
        if (EqualsNoCase(FromQt(m_pFiles->topLevelItem(row)->text(0)), name))
            first = m_pFiles->topLevelItem(row);
    // The paths compare exactly. The same name with another source or web path gets a second row;
    // for example, a.gif from two folders shows twice.
    if (first && FromQt(first->text(1)) == local && FromQt(first->text(2)) == web)
        return;
    auto* item = new QTreeWidgetItem(m_pFiles, QStringList{ToQt(name), ToQt(local), ToQt(web)});
    // Every added row starts selected, so Copy to... copies all files unless the user narrows the
    // choice.
    item->setSelected(true);
}

void CSupportFilesDlg::OnCopyTo()
{
    const std::optional<std::string> chosen = UiServices().BrowseForFolder("Choose a directory", std::string());
    // A cancelled browse, or a folder that does not exist, ends the command without a message.
    if (!chosen || !FolderExists(*chosen))
        return;
    const std::string folder = *chosen;
    std::vector<QTreeWidgetItem*> selected;
    for (int row = 0; row < m_pFiles->topLevelItemCount(); ++row)
        if (m_pFiles->topLevelItem(row)->isSelected())
            selected.push_back(m_pFiles->topLevelItem(row));
    // An empty selection is reported only after a folder has been chosen.
    if (selected.empty()) {
        AfxMessageBox("Please select files to copy.");
        return;
    }
    std::string failed;
    for (QTreeWidgetItem* item : selected) {
        const std::string name = FromQt(item->text(0));
        // The marker text in the source column identifies the still-picture row. That file is
        // written from the pagelet into the folder, and any non-empty text that comes back is its
        // failure.
        if (FromQt(item->text(1)) == kDrawnWhenCopied) {
            if (const std::string problem = WriteStillPictureInto(*m_pPagelet, m_options, folder); !problem.empty())
                failed += "\n" + name + " (" + problem + ")";
            continue;
        }
        // The source column holds the folder, joined directly to the name, so it must already end
        // in a separator; only the target gets one added.
        const std::string source = FromQt(item->text(1)) + name;
        if (!CopyFileReplacing(source, WithTrailingSlash(folder) + name))
            failed += "\n" + source;
    }
    if (!failed.empty()) {
        // Every copy was tried; the user learns which ones are missing.
        AfxMessageBox("These support files could not be copied to " + folder + ":" + failed, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Success is shown only when every selected file was copied or written.
    AfxMessageBox("Copy support files to " + folder + " success!");
}
