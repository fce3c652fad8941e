/*
 * A dialog that picks the animation direction from a fixed drop-down list, exchanged as the list
 * index in m_nDirection. For animate styles marked vertical-only, two entries are removed before
 * the member is loaded.
 */
#include "wizard/directiondlg.h"

#include "model/bannerstyles.h"
#include "platform/ui/dialogresource.h"
#include "wizard/wizardlists.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CDirectionDlg::CDirectionDlg(QWidget* parent) : CDataDialog(IDD, "Direction", 154, 50, parent)
{
    m_pDirection = MakeDropList(this, IDC_DIRECTION, WizardLists::kDirections);
    auto* row = new QHBoxLayout;
    row->addWidget(BuddyLabel("Animate Direction:", m_pDirection, this));
    row->addWidget(m_pDirection, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addWidget(OkCancelButtons(this));
}

void CDirectionDlg::DoDataExchange(CDataExchange& dx)
{
    dx.ComboIndex(m_pDirection, m_nDirection);
}

void CDirectionDlg::OnInitDialog()
{
    // An animate type without facts keeps the full list.
    if (const CAnimateStyleFacts* facts = AnimateStyleFacts(m_nAnimateType); facts && facts->verticalOnly) {
        // The sliding text moves vertically only. A stored horizontal
        // direction then shows no selection and is kept unless one is chosen.
        m_pDirection->removeItem(3);
        // Item 3 is removed first, so index 2 still refers to the same entry here.
        m_pDirection->removeItem(2);
    }
    // Loading after the removal makes a stored index of 2 or 3 fall outside the list, so no entry
    // is shown as selected.
    UpdateData(false);
}
