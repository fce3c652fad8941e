/*
 * Runs the wizard's third page, which edits the foreground text of the banner chosen in the list
 * it inherits from CBannerListPage. The page keeps the whole text record in m_text and the fields
 * it shows in separate members. LoadRecord fills both from the design, StoreRecord merges them
 * back, and PreviewRecordInto makes the same merge into a preview copy while leaving the members
 * untouched. The Special Params and Font buttons run their detail dialogs through RunLive, so the
 * preview follows a dialog while it is open, and m_text changes only on OK.
 */
#include "wizard/textpage.h"

#include "common/colorlabel.h"
#include "model/bannerstyles.h"
#include "model/glintraappletparams.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"
#include "platform/ui/uiservices.h"
#include "wizard/directiondlg.h"
#include "wizard/directionpartsdlg.h"
#include "wizard/directiontimedlg.h"
#include "wizard/textfontdlg.h"
#include "wizard/timedlg.h"
#include "wizard/wizardlists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Whether the style has parameters of its own ("Special Params..."). A value
// no style has (read from someone's file) has no dialog either.
bool StyleHasSpecialParams(int style)
{
    const CAnimateStyleFacts* facts = AnimateStyleFacts(style);
    return facts && facts->params != ESpecialParams::None;
}

} // namespace

CTextPage::CTextPage(QWidget* parent) : CBannerListPage(IDD, "Set Glintra's Foreground Texts Style", parent)
{
    auto* fields = new QWidget(this);
    m_pStyle = MakeDropList(fields, IDC_STYLE, WizardLists::kAnimateStyles);
    m_pSpecialParams = WithControlId(new QPushButton("Special Params...", fields), IDC_SPECIAL_PARAMS);
    m_pFont = WithControlId(new QPushButton("Font...", fields), IDC_FONT);
    m_pText = WithControlId(new QPlainTextEdit(fields), IDC_TEXT);
    // Without wrapping, each line stays one line as typed; Tab moves the focus rather than
    // inserting a tab character.
    m_pText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pText->setTabChangesFocus(true);
    m_pText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pLink = WithControlId(new QLineEdit(fields), IDC_LINK);
    m_pTargetFrame = MakeDropList(fields, IDC_TARGET_FRAME, WizardLists::kTargetFrames);
    // The list is editable so that a frame name outside it can be typed, and NoInsert keeps typed
    // names from being added to the list.
    m_pTargetFrame->setEditable(true);
    m_pTargetFrame->setInsertPolicy(QComboBox::NoInsert);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pSpecialParams);
    buttons->addWidget(m_pFont);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(BuddyLabel("Animate Style:", m_pStyle, fields), 0, 0);
    grid->addWidget(m_pStyle, 0, 1);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(BuddyLabel("Text:(Less than 10K)", m_pText, fields), 2, 0, 1, 2);
    grid->addWidget(m_pText, 3, 0, 1, 2);
    grid->addWidget(BuddyLabel("Link to:", m_pLink, fields), 4, 0);
    grid->addWidget(m_pLink, 4, 1);
    grid->addWidget(BuddyLabel("Target Frame:", m_pTargetFrame, fields), 5, 0);
    grid->addWidget(m_pTargetFrame, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    LayOut(fields);

    // activated fires only on the user's choice, not when DoDataExchange sets the index, so
    // loading a record never resets the style's parameters.
    connect(m_pStyle, &QComboBox::activated, this, &CTextPage::OnSelectStyle);
    connect(m_pSpecialParams, &QPushButton::clicked, this, &CTextPage::OnSpecialParams);
    connect(m_pFont, &QPushButton::clicked, this, &CTextPage::OnFont);
}

std::string CTextPage::RecordTitle(int index) const
{
    const auto& records = Design().m_aTexts;
    // The size_t cast turns a negative index into a huge one, so a single comparison rejects both
    // ends; an index out of range gives an empty title.
    return size_t(index) < records.size() ? records[size_t(index)].m_TextTitle : std::string();
}

bool CTextPage::RecordEnabled(int index) const
{
    const auto& records = Design().m_aTexts;
    // An index out of range reads as disabled, and any nonzero flag counts as enabled.
    return size_t(index) < records.size() && records[size_t(index)].m_bTextEnable != FALSE;
}

void CTextPage::LoadRecord()
{
    // m_text takes the whole record, including fields the page has no control for; the page's
    // members then copy the fields it does show.
    Design().GetText(Design().m_nCurPage, m_text);
    m_nStyle = m_text.m_TextAnimateType;
    m_strText = m_text.m_ShowText;
    m_strLink = m_text.m_URL;
    m_strTargetFrame = m_text.m_TargetFrame;
    m_strTitle = m_text.m_TextTitle;
}

CBannerText CTextPage::RecordFromMembers() const
{
    // Font, placement and the style's parameters go along as the detail
    // dialogs left them.
    CBannerText text = m_text;
    text.m_TextAnimateType = m_nStyle;
    text.m_ShowText = m_strText;
    text.m_URL = m_strLink;
    text.m_TargetFrame = m_strTargetFrame;
    text.m_TextTitle = m_strTitle;
    return text;
}

void CTextPage::StoreRecord()
{
    m_text = RecordFromMembers();
    // m_text is updated as well, so a later detail dialog starts from what was just stored.
    Design().SetText(Design().m_nCurPage, m_text);
}

void CTextPage::PreviewRecordInto(CGlintraAppletParams& design)
{
    // The members are saved first because a Peek exchange writes the controls' values into them.
    // Restoring them afterwards leaves the page as its last load or store left it, while the copy
    // gets the current values.
    const auto kept = std::tuple(m_nStyle, m_strTargetFrame, m_strText, m_strLink, m_strTitle);
    CDataExchange dx(CDataExchange::Peek);
    DoDataExchange(dx);
    CBannerText text = RecordFromMembers();
    // Only the preview's copy of the design receives this record.
    design.SetText(design.m_nCurPage, text);
    std::tie(m_nStyle, m_strTargetFrame, m_strText, m_strLink, m_strTitle) = kept;
}

void CTextPage::DoDataExchange(CDataExchange& dx)
{
    dx.ComboIndex(m_pStyle, m_nStyle);
    if (dx.Saving()) {
        // Saving takes the combo's current text, so a typed name is stored exactly as typed.
        dx.ComboText(m_pTargetFrame, m_strTargetFrame);
    } else {
        // The first entry that begins with the stored name, letter case
        // aside; any other name is shown as typed. No name selects nothing.
        const QString stored = ToQt(m_strTargetFrame);
        int entry = -1;
        // Example: if the list held "main" and then "mainframe", a stored "MAIN" selects "main",
        // the first match, while a stored "side" matches neither and goes into the edit text.
        for (int i = 0; !stored.isEmpty() && entry < 0 && i < m_pTargetFrame->count(); ++i)
            if (m_pTargetFrame->itemText(i).startsWith(stored, Qt::CaseInsensitive))
                entry = i;
        m_pTargetFrame->setCurrentIndex(entry);
        if (entry < 0)
            m_pTargetFrame->setEditText(stored);
    }
    dx.Text(m_pText, m_strText);
    dx.Text(m_pLink, m_strLink);
    CBannerListPage::DoDataExchange(dx);
}

void CTextPage::EnableTypeControls(int style)
{
    m_pSpecialParams->setEnabled(StyleHasSpecialParams(style));
    // Font stays enabled for every style except kAnimateNoText.
    m_pFont->setEnabled(style != kAnimateNoText);
}

void CTextPage::OnSelectStyle(int style)
{
    // Choosing the style already shown keeps its parameters; only a different style resets them.
    // An unknown style leaves misc1, misc2 and speed at 0, because it has no facts to copy from.
    if (style != m_nStyle) {
        // A new style starts from its own parameters and speed.
        m_nStyle = style;
        m_text.m_AnimateMisc1 = m_text.m_AnimateMisc2 = m_text.m_AnimateSpeed = 0;
        if (const CAnimateStyleFacts* facts = AnimateStyleFacts(style)) {
            m_text.m_AnimateMisc1 = facts->misc1;
            m_text.m_AnimateMisc2 = facts->misc2;
            m_text.m_AnimateSpeed = facts->speed;
        }
    }
    EnableControls(style, -1);
}

void CTextPage::OnSpecialParams()
{
    // The controls are read first, so m_nStyle matches the list as it stands before the style's
    // dialog is chosen.
    UpdateData(true);
    // The dialog's members into a text record: into the working copy on
    // OK, into the preview's design while it is open.
    const auto run = [this](CDataDialog& dialog, const std::function<void(CBannerText&)>& take) {
        // If the design's current page lies outside its text list, the preview is left unchanged.
        const auto live = [&take](CGlintraAppletParams& design) {
            if (size_t(design.m_nCurPage) < design.m_aTexts.size())
                take(design.m_aTexts[size_t(design.m_nCurPage)]);
        };
        // On Cancel m_text keeps its values, and because the overlay has already been removed, the
        // preview shows the page again.
        if (RunLive(dialog, live) == QDialog::Accepted)
            take(m_text);
    };
    const CAnimateStyleFacts* facts = AnimateStyleFacts(m_nStyle);
    // A style with no facts is treated as having no dialog, so facts is dereferenced only in the
    // cases below, where it is not null.
    switch (facts ? facts->params : ESpecialParams::None) {
    case ESpecialParams::Time: {
        CTimeDlg dialog(this);
        dialog.m_strDescription = facts->timeDescription;
        dialog.m_nValue = m_text.m_AnimateMisc1;
        run(dialog, [&dialog](CBannerText& text) { text.m_AnimateMisc1 = dialog.m_nValue; });
        break;
    }
    case ESpecialParams::Direction: {
        CDirectionDlg dialog(this);
        dialog.m_nAnimateType = m_nStyle;
        dialog.m_nDirection = m_text.m_AnimateMisc1;
        run(dialog, [&dialog](CBannerText& text) { text.m_AnimateMisc1 = dialog.m_nDirection; });
        break;
    }
    case ESpecialParams::DirectionParts: {
        CDirectionPartsDlg dialog(this);
        dialog.m_nDirection = m_text.m_AnimateMisc1;
        dialog.m_nPartsStyle = m_text.m_AnimateMisc2;
        run(dialog, [&dialog](CBannerText& text) {
            text.m_AnimateMisc1 = dialog.m_nDirection;
            text.m_AnimateMisc2 = dialog.m_nPartsStyle;
        });
        break;
    }
    case ESpecialParams::DirectionTime: {
        CDirectionTimeDlg dialog(this);
        dialog.m_nDirection = m_text.m_AnimateMisc1;
        dialog.m_nTime = m_text.m_AnimateMisc2;
        run(dialog, [&dialog](CBannerText& text) {
            text.m_AnimateMisc1 = dialog.m_nDirection;
            text.m_AnimateMisc2 = dialog.m_nTime;
        });
        break;
    }
    case ESpecialParams::None:
        break;
    }
}

void CTextPage::OnFont()
{
    // The controls are read first, so the dialog gets the style now chosen; that style decides
    // whether effects are offered.
    UpdateData(true);
    CTextFontDlg dialog(this);
    dialog.m_nAnimateType = m_nStyle;
    dialog.m_nFontName = m_text.m_FontName;
    dialog.m_nFontSize = m_text.m_FontSize;
    dialog.m_crFont = m_text.m_FontColor;
    dialog.m_crShadow = m_text.m_ShadowColor;
    dialog.m_nFontStyle = m_text.m_FontStyle;
    dialog.m_nEffect = m_text.m_SpecialEffect;
    // A placement outside the nine shows no selection in either list.
    const bool placed = m_text.m_TextAlign >= 0 && m_text.m_TextAlign <= 8;
    // The placement index is 3 × horizontal + vertical. For example, TextAlign 7 gives horizontal
    // 7 / 3 = 2 (right) and vertical 7 % 3 = 1 (top).
    dialog.m_nHorizontal = placed ? m_text.m_TextAlign / 3 : -1;
    dialog.m_nVertical = placed ? m_text.m_TextAlign % 3 : -1;
    dialog.m_nXOffset = m_text.m_LeftTopX;
    dialog.m_nYOffset = m_text.m_LeftTopY;
    dialog.m_nSpeed = m_text.m_AnimateSpeed;
    const auto take = [&dialog](CBannerText& text) {
        text.m_FontName = dialog.m_nFontName;
        text.m_FontSize = dialog.m_nFontSize;
        text.m_FontColor = dialog.m_crFont;
        text.m_ShadowColor = dialog.m_crShadow;
        text.m_FontStyle = dialog.m_nFontStyle;
        text.m_SpecialEffect = dialog.m_nEffect;
        // If either list shows no selection, TextAlign keeps its old value instead of being
        // overwritten.
        if (dialog.m_nHorizontal >= 0 && dialog.m_nVertical >= 0)
            text.m_TextAlign = 3 * dialog.m_nHorizontal + dialog.m_nVertical;
        text.m_LeftTopX = dialog.m_nXOffset;
        text.m_LeftTopY = dialog.m_nYOffset;
        text.m_AnimateSpeed = dialog.m_nSpeed;
    };
    const auto live = [&take](CGlintraAppletParams& design) {
        if (size_t(design.m_nCurPage) < design.m_aTexts.size())
            take(design.m_aTexts[size_t(design.m_nCurPage)]);
    };
    // Cancel leaves m_text as it was; the live lambda only ever changed the preview's copy of the
    // design.
    if (RunLive(dialog, live) != QDialog::Accepted)
        return;
    take(m_text);
}
