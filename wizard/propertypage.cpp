/*
 * Builds the parts that every wizard page shares: a bold heading, an optional icon, and a hidden
 * band at the bottom that the sheet fills with the live preview. A page reaches the design and the
 * resources only through the CGlintraPrpSheet that holds it, so Sheet and Design need the page to
 * have been added to that sheet.
 */
#include "wizard/propertypage.h"

#include "common/colorlabel.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/modulepictures.h"
#include "platform/ui/uiservices.h"
#include "resources/pagelet/pageletresources.h"
#include "wizard/datadialog.h"
#include "wizard/glintraprpsheet.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int IDC_HEADING = 1000;

} // namespace

CPropertyPage::CPropertyPage(int idd, const char* heading, QWidget* parent) : QWizardPage(parent)
{
    setObjectName(ControlIdName(idd));
    m_pHeading = WithControlId(new CColorLabel(QString::fromUtf8(heading), this), IDC_HEADING);
    m_pHeading->SetBold(TRUE);
    m_pHeading->setWordWrap(false);
    m_pHeading->setAutoFillBackground(false);
    m_pPreviewSlot = new QWidget(this);
    m_pPreviewSlot->setObjectName("PreviewSlot");
    auto* slot = new QVBoxLayout(m_pPreviewSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    // The band stays hidden until the sheet places the preview in it.
    m_pPreviewSlot->hide();
}

void CPropertyPage::SetPageLayout(QLayout* controls)
{
    // The page's margins are the outer layout's; the controls' layout,
    // nested, has none of its own.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls, 1);
    layout->addWidget(m_pPreviewSlot);
}

int CPropertyPage::RunLive(CDataDialog& dialog, const std::function<void(CGlintraAppletParams&)>& apply)
{
    CGlintraPrpSheet& sheet = Sheet();
    // Each edit installs an overlay that peeks at the dialog's controls whenever the preview asks
    // for a frame. The overlay holds the dialog by reference, so it is cleared as soon as RunModal
    // returns, before the dialog can go out of scope.
    connect(&dialog, &CDataDialog::Edited, this, [&sheet, &dialog, apply] {
        sheet.SetPreviewOverlay([&dialog, apply](CGlintraAppletParams& design) {
            dialog.Peek();
            apply(design);
        });
    });
    const int result = UiServices().RunModal(dialog);
    sheet.SetPreviewOverlay(nullptr);
    return result;
}

QSize CPropertyPage::sizeHint() const
{
    // The page's minimum is 330 by 154 dialog units; the layout's own hint is used wherever it is
    // larger.
    return QWizardPage::sizeHint().expandedTo(DialogUnitsToPixels(330, 154));
}

bool CPropertyPage::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

bool CPropertyPage::validatePage()
{
    // Next and Finish: store, and never refuse to go on.
    OnLeave();
    return true;
}

CGlintraPrpSheet& CPropertyPage::Sheet() const
{
    return *static_cast<CGlintraPrpSheet*>(wizard());
}

CGlintraAppletParams& CPropertyPage::Design() const
{
    // This dereferences the sheet's m_pParams, which must be set before any page asks for the
    // design.
    return *Sheet().m_pParams;
}

QLabel* CPropertyPage::MakeIcon()
{
    m_pIcon = WithControlId(new QLabel(this), IDI_PAGELET);
    m_pIcon->setFixedSize(32, 32);
    return m_pIcon;
}

void CPropertyPage::OnInitDialog()
{
    if (m_pIcon)
        m_pIcon->setPixmap(ModuleIcon(Sheet().Resources(), IDI_PAGELET).pixmap(32, 32));
}
