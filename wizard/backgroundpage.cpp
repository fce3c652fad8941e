/*
 * Edits the background of the design's current banner: its fill type, fill colour, picture, show
 * style and delay. LoadRecord copies the design's record into the working copy m_background and
 * the members, DoDataExchange moves those members to and from the combo boxes and the delay edit,
 * and StoreRecord builds the record back from the members and writes it into the design. The
 * picture fields never pass through members: OnImage writes them straight into the working copy,
 * so they reach the design with the next StoreRecord. PreviewRecordInto hands the same record to
 * another design and leaves the members as they were.
 */
#include "wizard/backgroundpage.h"

#include "common/colorlabel.h"
#include "model/bannerstyles.h"
#include "model/glintraappletparams.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/uiservices.h"
#include "wizard/backgroundimagedlg.h"
#include "wizard/colorbutton.h"
#include "wizard/wizardlists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

CBackgroundPage::CBackgroundPage(QWidget* parent) : CBannerListPage(IDD, "Set Glintra's Backgrounds Style", parent)
{
    auto* fields = new QWidget(this);
    m_pFillType = MakeDropList(fields, IDC_FILL_TYPE, WizardLists::kFillTypes);
    m_pFillColor = WithControlId(new CColorButton(fields), IDC_FILL_COLOR);
    m_pImage = WithControlId(new QPushButton("Image...", fields), IDC_IMAGE);
    m_pShowStyle = MakeDropList(fields, IDC_SHOW_STYLE, WizardLists::kShowStyles);
    // The spin limits the delay to 0..30528; only the edit is kept for data exchange, while the
    // whole field, edit and spin together, goes into the grid.
    const CSpinField delay = MakeSpinField(fields, IDC_DELAY, IDC_DELAY_SPIN, 0, 30528);
    m_pDelay = delay.edit;
    m_pDelay->setAccessibleName("Delay (milisecond) to Display Next");

    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(BuddyLabel("Filled with:", m_pFillType, fields), 0, 0);
    grid->addWidget(m_pFillType, 0, 1, 1, 3);
    grid->addWidget(BuddyLabel("Filled Color:", m_pFillColor, fields), 1, 0);
    grid->addWidget(m_pFillColor, 1, 1);
    grid->addWidget(BuddyLabel("Filled Image:", m_pImage, fields), 2, 0);
    grid->addWidget(m_pImage, 2, 1);
    grid->addWidget(BuddyLabel("Show Style:", m_pShowStyle, fields), 3, 0);
    grid->addWidget(m_pShowStyle, 3, 1, 1, 3);
    grid->addWidget(BuddyLabel("Delay", delay.field, fields), 4, 0);
    grid->addWidget(delay.field, 4, 1);
    grid->addWidget(new QLabel("(milisecond) to Display Next", fields), 4, 2, 1, 2);
    // Column 3 and row 5 take the spare space, so the fields stay packed at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);

    LayOut(fields);

    // QComboBox::activated comes only from the user's choice, so filling the combo during a load
    // does not reach OnSelectFillType.
    connect(m_pFillType, &QComboBox::activated, this, &CBackgroundPage::OnSelectFillType);
    connect(m_pFillColor, &QAbstractButton::clicked, this, &CBackgroundPage::OnFillColor);
    connect(m_pImage, &QPushButton::clicked, this, &CBackgroundPage::OnImage);
}

std::string CBackgroundPage::RecordTitle(int index) const
{
    const auto& records = Design().m_aBackgrounds;
    // A negative index turns into a huge size_t and fails the same bound check, so any index out
    // of range gives an empty title.
    return size_t(index) < records.size() ? records[size_t(index)].m_BKTitle : std::string();
}

bool CBackgroundPage::RecordEnabled(int index) const
{
    const auto& records = Design().m_aBackgrounds;
    // Out of range counts as unchecked, by the same unsigned bound check as RecordTitle.
    return size_t(index) < records.size() && records[size_t(index)].m_bBKEnable != FALSE;
}

void CBackgroundPage::LoadRecord()
{
    // The whole record is copied, picture fields included; RecordFromMembers later carries those
    // fields through unchanged.
    Design().GetBackground(Design().m_nCurPage, m_background);
    m_nFillType = m_background.m_PgBKType;
    // The colour has no member of its own: it lives in the swatch, which RecordFromMembers reads
    // back.
    m_pFillColor->SetColor(m_background.m_PgBKColor);
    m_nDelay = m_background.m_PgDelay;
    m_nShowStyle = m_background.m_PgConnStyle;
    m_strTitle = m_background.m_BKTitle;
}

CBannerBackground CBackgroundPage::RecordFromMembers() const
{
    // The picture fields go along as the image dialog left them.
    CBannerBackground background = m_background;
    background.m_PgBKType = m_nFillType;
    background.m_PgBKColor = m_pFillColor->Color();
    background.m_PgDelay = m_nDelay;
    background.m_PgConnStyle = m_nShowStyle;
    background.m_BKTitle = m_strTitle;
    return background;
}

void CBackgroundPage::StoreRecord()
{
    m_background = RecordFromMembers();
    Design().SetBackground(Design().m_nCurPage, m_background);
}

void CBackgroundPage::PreviewRecordInto(CGlintraAppletParams& design)
{
    // The Peek exchange below writes the controls into these members, so they are saved first and
    // put back at the end; m_background is not written here, and the colour comes from the swatch
    // either way.
    const auto kept = std::tuple(m_nFillType, m_nShowStyle, m_nDelay, m_strTitle);
    CDataExchange dx(CDataExchange::Peek);
    DoDataExchange(dx);
    CBannerBackground background = RecordFromMembers();
    design.SetBackground(design.m_nCurPage, background);
    std::tie(m_nFillType, m_nShowStyle, m_nDelay, m_strTitle) = kept;
}

void CBackgroundPage::DoDataExchange(CDataExchange& dx)
{
    dx.ComboIndex(m_pFillType, m_nFillType);
    dx.ComboIndex(m_pShowStyle, m_nShowStyle);
    dx.Int(m_pDelay, m_nDelay);
    // The base exchanges the title into m_strTitle, which is why it is saved and restored with the
    // others.
    CBannerListPage::DoDataExchange(dx);
}

void CBackgroundPage::EnableTypeControls(int type)
{
    // Only the Image button depends on the fill type; the colour swatch is left as it is.
    m_pImage->setEnabled(type == kFillImage);
}

void CBackgroundPage::OnSelectFillType(int type)
{
    // Nothing is stored yet, and a chosen picture stays in the record.
    EnableControls(type, -1);
}

void CBackgroundPage::OnFillColor()
{
    // On a cancelled colour choice the swatch keeps its colour; a chosen one lives only in the
    // swatch until the next store.
    ChooseSwatchColor(*m_pFillColor);
}

void CBackgroundPage::OnImage()
{
    CBackgroundImageDlg dialog(this);
    // The dialog starts from the working copy, so an earlier choice not yet stored is what it
    // shows.
    dialog.m_strImage = m_background.m_PgBKImg;
    dialog.m_strWebPath = m_background.m_PgBKImgWebPath;
    dialog.m_nPutType = m_background.m_PgBKImgPutType;
    const auto take = [&dialog](CBannerBackground& background) {
        background.m_PgBKImg = dialog.m_strImage;
        background.m_PgBKImgWebPath = dialog.m_strWebPath;
        background.m_PgBKImgPutType = dialog.m_nPutType;
    };
    // The design handed to live has the dialog's current picture written into its current banner,
    // and an index outside its backgrounds is skipped.
    const auto live = [&take](CGlintraAppletParams& design) {
        if (size_t(design.m_nCurPage) < design.m_aBackgrounds.size())
            take(design.m_aBackgrounds[size_t(design.m_nCurPage)]);
    };
    // Only an accepted dialog changes the working copy; after Cancel, m_background keeps its
    // earlier picture.
    if (RunLive(dialog, live) == QDialog::Accepted)
        take(m_background);
}
