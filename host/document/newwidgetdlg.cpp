/*
 * Builds the New dialog: name and description fields, the template list with a player beside it,
 * and an information line. InitDialog must run before the dialog is shown. It makes the template
 * list's pagelet, seeds the fields, lists the templates and selects the first. Each selection
 * shows that template's description and reads the template into the dialog's own pagelet so it can
 * play. On OK the name is checked, and the chosen template is read into the document's pagelet.
 * The typed name and description are then stamped over it.
 */
#include "host/document/newwidgetdlg.h"

#include "common/focusring.h"
#include "common/showview.h"
#include "host/document/widgetshow.h"
#include "host/client/widgetname.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"
#include "platform/ui/uiservices.h"

#include <QLineEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QAbstractButton>
#include <QSlider>

CNewWidgetDlg::CNewWidgetDlg(CPagelet& documentPagelet, QWidget* parent)
    : QDialog(parent), m_documentPagelet(documentPagelet)
{
    setObjectName(ControlIdName(IDD));
    setWindowTitle("New ");
    m_pName = WithControlId(new QLineEdit(this), IDC_NAME);
    m_pDescription = WithControlId(new QLineEdit(this), IDC_DESCRIPTION);
    m_pList = WithControlId(new QListWidget(this), IDC_TEMPLATES);
    ShowFocusedLine(m_pList);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pInfo = WithControlId(new QLabel(this), IDC_INFO);
    m_pInfo->setWordWrap(true);
    // Reserves room for three wrapped lines of description, so the dialog's layout does not change
    // height from one template to the next.
    m_pInfo->setMinimumHeight(m_pInfo->fontMetrics().lineSpacing() * 3);
    m_pInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pInfo->setFrameShape(QFrame::StyledPanel);

    m_pShow = new CShowView(this);
    m_pShow->setObjectName("ShowView");
    m_pShow->SetPictureRoom(DialogUnitsToPixels(200, 90));
    m_pShow->setMinimumWidth(DialogUnitsToPixels(120, 0).width());

    auto* fields = new QFormLayout;
    fields->addRow("Name:", m_pName);
    fields->addRow("Description:", m_pDescription);
    auto* listLabel = new QLabel("Select a Template:", this);
    listLabel->setBuddy(m_pList);
    auto* templates = new QHBoxLayout;
    templates->addWidget(m_pList, 2);
    auto* showColumn = new QVBoxLayout;
    showColumn->addWidget(m_pShow);
    showColumn->addStretch(1);
    templates->addLayout(showColumn, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(listLabel);
    layout->addLayout(templates, 1);
    layout->addWidget(m_pInfo);
    layout->addWidget(OkCancelButtons(this));
    resize(DialogUnitsToPixels(360, 180));
    // Tab moves from the list straight to the player's controls, so a selected template can be
    // played from the keyboard.
    setTabOrder(m_pList, m_pShow->PlayButton());
    setTabOrder(m_pShow->PlayButton(), m_pShow->PositionSlider());

    // Connected here, before InitDialog, so that InitDialog's setCurrentRow(0) already plays the
    // first template.
    connect(m_pList, &QListWidget::currentRowChanged, this, &CNewWidgetDlg::OnSelectTemplate);
}

bool CNewWidgetDlg::InitDialog()
{
    if (!m_templates.Create())
        return false;
    // The fields start with the title and description of the dialog's pagelet as Create leaves it,
    // before any template is read into it.
    m_strName = m_templates.m_pagelet.GetTitle();
    m_strDescription = m_templates.m_pagelet.GetDescription();
    m_pName->setText(ToQt(m_strName));
    m_pDescription->setText(ToQt(m_strDescription));
    m_templates.Enumerate();
    for (const std::string& title : m_templates.m_aTitles)
        m_pList->addItem(ToQt(title));
    // With no templates, no row is current. m_nSelected then stays -1, and OK keeps the design the
    // document's pagelet already holds.
    if (!m_templates.m_aTitles.empty())
        m_pList->setCurrentRow(0);
    return true;
}

void CNewWidgetDlg::OnSelectTemplate(int row)
{
    // Only the information line follows the selection; what was typed stays.
    m_nSelected = row;
    // The row is -1 when the list has no current item. Descriptions and paths are bounded
    // separately, since each array is indexed by row on its own.
    const bool valid = row >= 0 && size_t(row) < m_templates.m_aDescriptions.size();
    m_pInfo->setText(valid ? ToQt(m_templates.m_aDescriptions[size_t(row)]) : QString());
    // The template is read into the dialog's own pagelet to be played.
    std::optional<CWidgetShow> show;
    if (valid && size_t(row) < m_templates.m_aPaths.size() &&
        m_templates.m_pagelet.ReadConfigFile(m_templates.m_aPaths[size_t(row)]))
        show = WidgetShowOf(m_templates.m_pagelet);
    // An unreadable template or a block with no show clears the player, so it never keeps the
    // previous template's show.
    if (!show) {
        m_pShow->Clear();
        return;
    }
    m_pShow->SetPictureLoader(std::move(show->pictures));
    m_pShow->SetInput(std::move(show->input), CShowView::EPosition::Start);
}

void CNewWidgetDlg::accept()
{
    m_strName = FromQt(m_pName->text());
    m_strDescription = FromQt(m_pDescription->text());
    // A non-empty text is the reason the name is refused. It is shown, and the dialog stays open
    // with what was typed.
    if (const std::string problem = CheckWidgetName(m_strName, false); !problem.empty()) {
        AfxMessageBox(problem);
        return;
    }
    if (m_nSelected >= 0 && size_t(m_nSelected) < m_templates.m_aPaths.size()) {
        // A template that cannot be read leaves the design the pagelet holds.
        m_documentPagelet.ReadConfigFile(m_templates.m_aPaths[size_t(m_nSelected)]);
    }
    // Set after the read, so the pagelet ends with the typed name and description whatever the
    // template file held.
    m_documentPagelet.SetTitle(m_strName);
    m_documentPagelet.SetDescription(m_strDescription);
    m_documentPagelet.SetPreviewPath("");
    QDialog::accept();
}
