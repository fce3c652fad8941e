/*
 * A wizard page that edits the applet's general parameters: alignment, background colour, size,
 * margins, border, border image, class file web path, stop time and the picture shown without the
 * player. OnSetActive copies the shared design into the page's members and then into the widgets
 * through UpdateData. OnLeave reads the widgets back and StoreMembers writes them into the design.
 * PreviewInto runs the same read into a copy of the design for the live preview, then restores the
 * members so a preview leaves the page's state as it was. The standard-size combo and the width
 * and height fields follow each other both ways.
 */
#include "wizard/generalpage.h"

#include "common/colorlabel.h"
#include "model/adsizes.h"
#include "model/bannerstyles.h"
#include "model/glintraappletparams.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/modulepictures.h"
#include "platform/ui/qtconversions.h"
#include "platform/ui/uiservices.h"
#include "resources/pagelet/pageletresources.h"
#include "wizard/colorbutton.h"
#include "wizard/glintraprpsheet.h"
#include "wizard/loadingmessagedlg.h"
#include "wizard/movingspeeddlg.h"
#include "wizard/webpathfiledialog.h"
#include "wizard/wizardlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {


// The fixed width is the advance of four dots plus 16 pixels, so the button stays narrow beside
// its line edit whatever the font.
QPushButton* BrowseButton(QWidget* parent, int id, const char* name)
{
    auto* button = WithControlId(new QPushButton("...", parent), id);
    button->setAccessibleName(name);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("....") + 16);
    return button;
}

} // namespace

// The appearance group is a four-column grid of label, field, label, field; only the field columns
// 1 and 3 stretch. Rows that hold a path span columns 1 to 3.
CGeneralPage::CGeneralPage(QWidget* parent) : CPropertyPage(IDD, "Set Applet General Parameters", parent)
{
    m_pSidePicture = WithControlId(new QLabel(this), IDC_SIDE_PICTURE);
    m_pSidePicture->setFixedSize(116, 245);
    m_pSidePicture->setFrameShape(QFrame::NoFrame);

    auto* group = new QGroupBox("Applet Appearance", this);
    m_pAlign = MakeDropList(group, IDC_ALIGN, WizardLists::kAlign);
    m_pBackColor = WithControlId(new CColorButton(group), IDC_BACK_COLOR);
    const CSpinField width = MakeSpinField(group, IDC_WIDTH, IDC_WIDTH_SPIN, 0, 5000);
    const CSpinField height = MakeSpinField(group, IDC_HEIGHT, IDC_HEIGHT_SPIN, 0, 5000);
    // The standard ad sizes beside the fields; any other size is typed.
    m_pAdSize = WithControlId(new QComboBox(group), IDC_AD_SIZE);
    // Index 0 is "Other Size", so combo index i stands for AdSizes()[i - 1]; OnAdSize and
    // ShowAdSize both rely on this offset of one.
    m_pAdSize->addItem("Other Size");
    for (const CAdSize& size : AdSizes())
        m_pAdSize->addItem(QString::number(size.width) + QString::fromUtf8(" \u00d7 ") + QString::number(size.height));
    const CSpinField marginWidth = MakeSpinField(group, IDC_MARGIN_WIDTH, IDC_MARGIN_WIDTH_SPIN, 0, 500);
    const CSpinField marginHeight = MakeSpinField(group, IDC_MARGIN_HEIGHT, IDC_MARGIN_HEIGHT_SPIN, 0, 500);
    const CSpinField borderWidth = MakeSpinField(group, IDC_BORDER_WIDTH, IDC_BORDER_WIDTH_SPIN, 0, 500);
    m_pWidth = width.edit;
    m_pHeight = height.edit;
    m_pMarginWidth = marginWidth.edit;
    m_pMarginHeight = marginHeight.edit;
    m_pBorderWidth = borderWidth.edit;
    m_pBorderStyle = MakeDropList(group, IDC_BORDER_STYLE, WizardLists::kBorderStyles);
    m_pBorderImage = WithControlId(new QLineEdit(group), IDC_BORDER_IMAGE);
    m_pBorderImageBrowse = BrowseButton(group, IDC_BORDER_IMAGE_BROWSE, "Browse for the border image");
    m_pClassPath = WithControlId(new QLineEdit(group), IDC_CLASS_PATH);
    // The path is only shown: OnClassFile changes the design's web path, never this text.
    m_pClassPath->setReadOnly(true);
    m_pClassPath->setEnabled(false);
    auto* classBrowse = BrowseButton(group, IDC_CLASS_BROWSE, "Web path of the applet file");
    // For ad networks, which stop what moves after 30 seconds: off for pages.
    m_pStopAfter = WithControlId(new QCheckBox("&Stop the show after (seconds):", group), IDC_STOP_AFTER);
    // The spin field keeps the seconds between 1 and kMostStopSeconds, the same range OnSetActive
    // and StoreMembers clamp to.
    const CSpinField stopSeconds = MakeSpinField(group, IDC_STOP_SECONDS, IDC_STOP_SECONDS_SPIN, 1, kMostStopSeconds);
    m_pStopSeconds = stopSeconds.edit;
    m_pStopSecondsField = stopSeconds.field;
    m_pStopSeconds->setAccessibleName("Seconds after which the show stops");
    // What browsers without the player show in the show's place.
    m_pStillBanner = WithControlId(new QComboBox(group), IDC_STILL_BANNER);
    auto* loadingMessage = WithControlId(new QPushButton("Loading Message...", group), IDC_LOADING_MESSAGE);
    auto* movingSpeed = WithControlId(new QPushButton("Background Moving Speed", group), IDC_MOVING_SPEED);

    auto* grid = new QGridLayout(group);
    int row = 0;
    grid->addWidget(BuddyLabel("Align:", m_pAlign, group), row, 0);
    grid->addWidget(m_pAlign, row, 1);
    grid->addWidget(BuddyLabel("Background Color:", m_pBackColor, group), row, 2);
    grid->addWidget(m_pBackColor, row, 3);
    ++row;
    grid->addWidget(BuddyLabel("Applet Width:", width.field, group), row, 0);
    grid->addWidget(width.field, row, 1);
    grid->addWidget(BuddyLabel("Applet Height:", height.field, group), row, 2);
    grid->addWidget(height.field, row, 3);
    ++row;
    grid->addWidget(BuddyLabel("Standard Size:", m_pAdSize, group), row, 0);
    grid->addWidget(m_pAdSize, row, 1);
    ++row;
    grid->addWidget(BuddyLabel("Margin Width:", marginWidth.field, group), row, 0);
    grid->addWidget(marginWidth.field, row, 1);
    grid->addWidget(BuddyLabel("Margin Height:", marginHeight.field, group), row, 2);
    grid->addWidget(marginHeight.field, row, 3);
    ++row;
    grid->addWidget(BuddyLabel("Border Width:", borderWidth.field, group), row, 0);
    grid->addWidget(borderWidth.field, row, 1);
    grid->addWidget(BuddyLabel("Border Style:", m_pBorderStyle, group), row, 2);
    grid->addWidget(m_pBorderStyle, row, 3);
    ++row;
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_pBorderImage, 1);
    imageRow->addWidget(m_pBorderImageBrowse);
    grid->addWidget(BuddyLabel("Border Image:", m_pBorderImage, group), row, 0);
    grid->addLayout(imageRow, row, 1, 1, 3);
    ++row;
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(m_pClassPath, 1);
    classRow->addWidget(classBrowse);
    grid->addWidget(BuddyLabel("Applet File Path:", m_pClassPath, group), row, 0);
    grid->addLayout(classRow, row, 1, 1, 3);
    ++row;
    grid->addWidget(m_pStopAfter, row, 0);
    grid->addWidget(stopSeconds.field, row, 1);
    grid->addWidget(BuddyLabel("Picture without Player:", m_pStillBanner, group), row, 2);
    grid->addWidget(m_pStillBanner, row, 3);
    ++row;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(loadingMessage);
    buttons->addWidget(movingSpeed);
    buttons->addStretch(1);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(Heading());
    right->addWidget(group);
    right->addStretch(1);
    auto* layout = new QHBoxLayout;
    layout->addWidget(m_pSidePicture, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    SetPageLayout(layout);

    connect(m_pBorderStyle, &QComboBox::activated, this, &CGeneralPage::OnSelectBorderStyle);
    connect(m_pBackColor, &QAbstractButton::clicked, this, &CGeneralPage::OnBackColor);
    connect(m_pBorderImageBrowse, &QPushButton::clicked, this, &CGeneralPage::OnBorderImage);
    connect(classBrowse, &QPushButton::clicked, this, &CGeneralPage::OnClassFile);
    connect(loadingMessage, &QPushButton::clicked, this, &CGeneralPage::OnLoadingMessage);
    connect(movingSpeed, &QPushButton::clicked, this, &CGeneralPage::OnMovingSpeed);
    connect(m_pAdSize, &QComboBox::activated, this, &CGeneralPage::OnAdSize);
    connect(m_pStopAfter, &QCheckBox::toggled, this, &CGeneralPage::OnStopAfter);
    // Typing either dimension selects the matching standard size again. A size set by OnAdSize
    // fires this too and selects the same entry back.
    connect(m_pWidth, &QLineEdit::textChanged, this, &CGeneralPage::ShowAdSize);
    connect(m_pHeight, &QLineEdit::textChanged, this, &CGeneralPage::ShowAdSize);
}

void CGeneralPage::OnAdSize(int index)
{
    const std::span<const CAdSize> sizes = AdSizes();
    // Index 0 ("Other Size") or one past the list leaves the fields as they are; index 1 takes
    // sizes[0].
    if (index < 1 || size_t(index) > sizes.size())
        return;
    const CAdSize& size = sizes[size_t(index - 1)];
    m_pWidth->setText(QString::number(size.width));
    m_pHeight->setText(QString::number(size.height));
}

void CGeneralPage::ShowAdSize()
{
    bool wide = false, high = false;
    const int width = m_pWidth->text().toInt(&wide);
    const int height = m_pHeight->text().toInt(&high);
    int index = 0;
    // Empty or non-numeric text in either field gives index 0. The loop does not stop at a match,
    // so if two entries share a size the later one is selected.
    if (wide && high) {
        const std::span<const CAdSize> sizes = AdSizes();
        for (size_t i = 0; i < sizes.size(); ++i) {
            if (sizes[i].width == width && sizes[i].height == height)
                index = int(i) + 1;
        }
    }
    m_pAdSize->setCurrentIndex(index);
}

void CGeneralPage::OnStopAfter(bool checked)
{
    m_pStopSecondsField->setEnabled(checked);
}

void CGeneralPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pSidePicture->setPixmap(ModulePicture(Sheet().Resources(), IDB_WIZARD_SIDE));
}

void CGeneralPage::OnSetActive()
{
    const CGlintraAppletParams& design = Design();
    m_nAlign = design.m_Align;
    m_pBackColor->SetColor(design.m_appBKColor);
    m_strBorderImage = design.m_appBKImagePath;
    m_nWidth = design.m_appWidth;
    m_nHeight = design.m_appHeight;
    m_nBorderWidth = design.m_appBorderWidth;
    m_nBorderStyle = design.m_appBorderType;
    m_nMarginWidth = design.m_PgHrWidth;
    m_nMarginHeight = design.m_PgVtWidth;
    m_strClassPath = design.m_strClassLocalPath + FromQt(Sheet().String(IDS_CLASS_FILE));
    // m_nStopAfter is in milliseconds and zero or less means no stop; 1500 becomes (1500 + 999) /
    // 1000 = 2 seconds. With no stop the field shows 30.
    m_bStopAfter = design.m_nStopAfter > 0 ? TRUE : FALSE;
    // Whole seconds; a stop time of a hand-made file below a second shows as one.
    m_nStopSeconds = m_bStopAfter ? std::clamp((design.m_nStopAfter + 999) / 1000, 1, kMostStopSeconds) : 30;
    // The banners the show plays, each at rest.
    m_pStillBanner->clear();
    // Only enabled backgrounds are counted and numbered, so "Banner 2" is the second enabled one,
    // not the second in the list.
    int shown = 0;
    for (const CBannerBackground& banner : design.m_aBackgrounds) {
        if (banner.m_bBKEnable)
            m_pStillBanner->addItem("Banner " + QString::number(++shown) + " at rest");
    }
    // With no enabled banner the combo still gets one entry, so count() - 1 is at least 0 and the
    // clamp below has a valid range.
    if (shown == 0)
        m_pStillBanner->addItem("Banner 1 at rest");
    // A stored index past the entries, for example after banners were disabled, falls to the last
    // entry.
    m_nStillBanner = std::clamp(design.m_nStillBanner, 0, m_pStillBanner->count() - 1);
    EnableBorderImage(m_nBorderStyle);
    UpdateData(false);
    // The widgets are set programmatically, and an unchanged check state or text sends no signal.
    // These calls set the seconds field's enabled state and the size combo to match anyway.
    OnStopAfter(m_bStopAfter);
    ShowAdSize();
}

void CGeneralPage::StoreMembers(CGlintraAppletParams& design) const
{
    design.m_Align = m_nAlign;
    design.m_appBKColor = m_pBackColor->Color();
    design.m_appBKImagePath = m_strBorderImage;
    design.m_appWidth = m_nWidth;
    design.m_appHeight = m_nHeight;
    design.m_appBorderWidth = m_nBorderWidth;
    design.m_appBorderType = m_nBorderStyle;
    design.m_PgHrWidth = m_nMarginWidth;
    design.m_PgVtWidth = m_nMarginHeight;
    // The seconds go back to milliseconds, so 45 is stored as 45000. An unchecked box stores 0,
    // which OnSetActive reads as no stop.
    design.m_nStopAfter = m_bStopAfter ? std::clamp(m_nStopSeconds, 1, kMostStopSeconds) * 1000 : 0;
    design.m_nStillBanner = m_nStillBanner;
}

// DoDataExchange writes the widget values into the members. The tuple saves and restores exactly
// the twelve members it exchanges, so a preview does not change what OnLeave stores later. The
// background colour is read from its button and needs no saving.
void CGeneralPage::PreviewInto(CGlintraAppletParams& design)
{
    const auto kept = std::tuple(m_nAlign, m_nWidth, m_nHeight, m_nMarginWidth, m_nMarginHeight, m_nBorderWidth,
                                 m_nBorderStyle, m_strBorderImage, m_strClassPath, m_bStopAfter, m_nStopSeconds,
                                 m_nStillBanner);
    CDataExchange dx(CDataExchange::Peek);
    DoDataExchange(dx);
    StoreMembers(design);
    std::tie(m_nAlign, m_nWidth, m_nHeight, m_nMarginWidth, m_nMarginHeight, m_nBorderWidth, m_nBorderStyle,
             m_strBorderImage, m_strClassPath, m_bStopAfter, m_nStopSeconds, m_nStillBanner) = kept;
}

void CGeneralPage::OnLeave()
{
    // The design is updated before the checks, so the warnings below never block leaving the page.
    UpdateData(true);
    StoreMembers(Design());
    // Warnings only: the values are stored and the page changes anyway.
    // The border lies on both sides, as the margins do.
    const long long innerWidth = static_cast<long long>(m_nWidth) - 2LL * (m_nMarginWidth + static_cast<long long>(m_nBorderWidth));
    const long long innerHeight = static_cast<long long>(m_nHeight) - 2LL * (m_nMarginHeight + static_cast<long long>(m_nBorderWidth));
    if (innerWidth <= 0)
        AfxMessageBox("The applet width is too small,Please enlarge it!", MB_OK | MB_ICONEXCLAMATION);
    if (innerHeight <= 0)
        AfxMessageBox("The applet height is too small,Please enlarge it!", MB_OK | MB_ICONEXCLAMATION);
}

// One call per member. PreviewInto's tuple must list the same members, or a preview leaves a
// member changed.
void CGeneralPage::DoDataExchange(CDataExchange& dx)
{
    dx.ComboIndex(m_pAlign, m_nAlign);
    dx.Int(m_pWidth, m_nWidth);
    dx.Int(m_pHeight, m_nHeight);
    dx.Int(m_pMarginWidth, m_nMarginWidth);
    dx.Int(m_pMarginHeight, m_nMarginHeight);
    dx.Int(m_pBorderWidth, m_nBorderWidth);
    dx.ComboIndex(m_pBorderStyle, m_nBorderStyle);
    dx.Text(m_pBorderImage, m_strBorderImage);
    dx.Text(m_pClassPath, m_strClassPath);
    dx.Check(m_pStopAfter, m_bStopAfter);
    dx.Int(m_pStopSeconds, m_nStopSeconds);
    dx.ComboIndex(m_pStillBanner, m_nStillBanner);
}

void CGeneralPage::EnableBorderImage(int style)
{
    // Only the image border style uses the path, so the field and its browse button are enabled
    // for that style alone.
    m_pBorderImage->setEnabled(style == kBorderImage);
    m_pBorderImageBrowse->setEnabled(style == kBorderImage);
}

void CGeneralPage::OnSelectBorderStyle(int style)
{
    // The path stays, whatever the style: it is only not used.
    EnableBorderImage(style);
}

void CGeneralPage::OnBackColor()
{
    ChooseSwatchColor(*m_pBackColor);
}

void CGeneralPage::OnBorderImage()
{
    // The dialog starts from the path as typed, not from the last stored one. Reading the widgets
    // also takes every other field into the members.
    UpdateData(true);
    CWebPathFileDialog picker(m_strBorderImage, Design().m_appBKImageWebPath, kImageFileFilter, this);
    if (UiServices().RunModal(picker) != QDialog::Accepted)
        return;
    m_strBorderImage = picker.GetPathName();
    // The web path goes straight into the design. The local path reaches the design only through
    // the member when the page is left.
    Design().m_appBKImageWebPath = picker.GetWebPath();
    // The chosen path is written back into the edit; the other widgets get the values just read
    // from them.
    UpdateData(false);
}

// m_strClassPath is the design's local folder with the class file name appended, as set in
// OnSetActive.
void CGeneralPage::OnClassFile()
{
    // Only the web path is taken: the class file always comes from the
    // server's folder.
    CWebPathFileDialog picker(m_strClassPath, Design().m_ClassWebPath, kClassFileFilter, this);
    if (UiServices().RunModal(picker) == QDialog::Accepted)
        Design().m_ClassWebPath = picker.GetWebPath();
}

void CGeneralPage::OnLoadingMessage()
{
    CLoadingMessageDlg dialog(this);
    dialog.m_bWithBar = Design().m_bWithBar;
    dialog.m_strMessage = Design().m_strLoadMessage;
    // The same take is given to RunLive and, once the dialog is accepted, applied to the stored
    // design. On cancel the design keeps its bar flag and message.
    const auto take = [&dialog](CGlintraAppletParams& design) {
        design.m_bWithBar = dialog.m_bWithBar;
        design.m_strLoadMessage = dialog.m_strMessage;
    };
    if (RunLive(dialog, take) != QDialog::Accepted)
        return;
    take(Design());
}

void CGeneralPage::OnMovingSpeed()
{
    CMovingSpeedDlg dialog(this);
    dialog.m_nPosition = Design().m_BackMoveSpeed;
    // As in OnLoadingMessage, the speed reaches the stored design only when the dialog is
    // accepted.
    const auto take = [&dialog](CGlintraAppletParams& design) { design.m_BackMoveSpeed = dialog.m_nPosition; };
    if (RunLive(dialog, take) == QDialog::Accepted)
        take(Design());
}
