#include "wizard/glintraprpsheet.h"

#include "common/browserlist.h"
#include "common/showview.h"
#include "model/glintraappletparams.h"
#include "platform/registry/profile.h"
#include "platform/base/displaytext.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/modulepictures.h"
#include "platform/ui/qtconversions.h"
#include "platform/ui/uiservices.h"
#include "resources/pagelet/pageletresources.h"
#include "wizard/backgroundpage.h"
#include "wizard/bannerlistmodel.h"
#include "wizard/generalpage.h"
#include "wizard/liveedits.h"
#include "wizard/previewpage.h"
#include "wizard/showsource.h"
#include "wizard/textpage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>

#include <cstring>
#include <unistd.h>

namespace {

// The desktop's opener of documents and addresses: for a web page, the
// user's default browser.
constexpr const char* kDesktopOpener = "xdg-open";

// A browser that ends with an error right after it started shows nothing,
// and the user would wait for it: they are told what it said instead
// (Chromium run as root without --no-sandbox says why it will not run).
// browser names it and its program.
std::string BrowserFailureMessage(const std::string& browser, const CProgramFailure& failure)
{
    const std::string how = failure.signal != 0 ? " was ended by signal " + FormatInt(failure.signal) + " (" +
                                                      std::string(::strsignal(failure.signal)) + ")"
                                                : " ended with exit status " + FormatInt(failure.exitStatus);
    std::string message = browser + how + " right after it started, so it shows no preview.";
    if (!failure.firstErrorLine.empty())
        message += "\nIt said: " + DisplayText(failure.firstErrorLine);
    return message;
}

// The report outlives the wizard: a browser may end after it was closed.
ProgramFailureReport ReportFailureOf(std::string browser)
{
    return [browser = std::move(browser)](const CProgramFailure& failure) {
        AfxMessageBox(BrowserFailureMessage(browser, failure), MB_OK | MB_ICONEXCLAMATION);
    };
}

} // namespace

CGlintraPrpSheet::CGlintraPrpSheet(HMODULE32 resources, QWidget* parent) : QWizard(parent), m_hResources(resources)
{
    setObjectName("GlintraPrpSheet");
    // The sheet's own caption until a page shows its dialog's caption.
    setWindowTitle(String(IDS_WIZARD_CAPTION));
    setWindowIcon(ModuleIcon(resources, IDI_PAGELET));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoDefaultButton, false);
    setOption(QWizard::HaveHelpButton, false);

    m_pGeneralPage = new CGeneralPage;
    m_pBackgroundPage = new CBackgroundPage;
    m_pTextPage = new CTextPage;
    setPage(GeneralPageId, m_pGeneralPage);
    setPage(BackgroundPageId, m_pBackgroundPage);
    setPage(TextPageId, m_pTextPage);
    setStartId(GeneralPageId);

    button(BackButton)->setObjectName(ControlIdName(ID_WIZBACK));
    button(NextButton)->setObjectName(ControlIdName(ID_WIZNEXT));
    button(FinishButton)->setObjectName(ControlIdName(ID_WIZFINISH));
    button(CancelButton)->setObjectName(ControlIdName(IDCANCEL));

    // Preview, at the lower left beside the wizard's own buttons.
    setOption(QWizard::HaveCustomButton1, true);
    setButtonText(CustomButton1, "Preview");
    QAbstractButton* preview = button(CustomButton1);
    preview->setObjectName(ControlIdName(IDC_PREVIEW));
    preview->setToolTip("Look at the banners in a web browser");
    // Beside it, whether the design plays under the pages.
    m_pLivePreview = WithControlId(new QCheckBox("Play the banners here"), IDC_LIVE_PREVIEW);
    m_pLivePreview->setAccessibleName("Play the banners in the wizard");
    m_pLivePreview->setToolTip("Show the banners playing under the page as they are set");
    m_pLivePreview->setChecked(true);
    setOption(QWizard::HaveCustomButton2, true);
    setButton(CustomButton2, m_pLivePreview);
    setButtonLayout({CustomButton1, CustomButton2, Stretch, BackButton, NextButton, FinishButton, CancelButton});
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        if (which == CustomButton1)
            OnPreview();
    });
    connect(m_pLivePreview, &QAbstractButton::toggled, this, [this](bool shown) { SetLivePreviewShown(shown); });

    for (CPropertyPage* page : {static_cast<CPropertyPage*>(m_pGeneralPage),
                                static_cast<CPropertyPage*>(m_pBackgroundPage),
                                static_cast<CPropertyPage*>(m_pTextPage)}) {
        page->OnInitDialog();
        // Every field typed, chosen or set shows at once.
        WatchEdits(*page, this, [this] { PreviewChanged(); });
    }
    for (CBannerListPage* page : {static_cast<CBannerListPage*>(m_pBackgroundPage),
                                  static_cast<CBannerListPage*>(m_pTextPage)})
        connect(page->BannerList()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& line) {
                    if (line.isValid())
                        PlayFromLine(line.row());
                });

    m_pShowSource = std::make_unique<CWizardShowSource>(resources);
    m_pShowView = new CShowView(this);
    m_pShowView->setObjectName("ShowView");
    m_pShowView->hide();
    // The design's own size up to a band as high as the page's heading
    // and a few lines; a larger applet is shown smaller.
    m_pShowView->SetPictureRoom(DialogUnitsToPixels(330, 64));
    // The detail dialogs' changes are seen moving.
    m_pShowView->SetPlaysUnderOwnDialogs(true);
    m_pShowView->SetPictureLoader(m_pShowSource->Loader());

    connect(this, &QWizard::currentIdChanged, this, &CGlintraPrpSheet::OnCurrentIdChanged);
}

CGlintraPrpSheet::~CGlintraPrpSheet()
{
    // The player asks the sheet for its input: it goes while the sheet is
    // still whole.
    delete m_pShowView;
}

QString CGlintraPrpSheet::String(UINT id) const
{
    return QString::fromStdString(LoadModuleString(m_hResources, id));
}

void CGlintraPrpSheet::OnCurrentIdChanged(int id)
{
    auto* page = qobject_cast<CPropertyPage*>(this->page(id));
    if (!page || m_bCancelling)
        return;
    setWindowTitle(CPropertyPage::kCaption);
    page->OnSetActive();
    m_nActivePage = id;
    PlaceLivePreview();
}

CGlintraAppletParams CGlintraPrpSheet::PreviewDesign()
{
    CGlintraAppletParams design = m_pParams ? *m_pParams : CGlintraAppletParams();
    if (auto* page = qobject_cast<CPropertyPage*>(currentPage()); page && currentId() == m_nActivePage)
        page->PreviewInto(design);
    if (m_overlay)
        m_overlay(design);
    return design;
}

void CGlintraPrpSheet::PreviewChanged()
{
    if (m_bLivePreview)
        m_pShowView->InputChanged();
}

void CGlintraPrpSheet::SetPreviewOverlay(std::function<void(CGlintraAppletParams&)> overlay)
{
    m_overlay = std::move(overlay);
    PreviewChanged();
}

void CGlintraPrpSheet::PlaceLivePreview()
{
    auto* current = qobject_cast<CPropertyPage*>(currentPage());
    const int band = m_pShowView->sizeHint().height();
    for (int id : pageIds()) {
        auto* page = qobject_cast<CPropertyPage*>(this->page(id));
        // Every page keeps the band, so the sheet's size does not change
        // with the page.
        page->PreviewSlot()->setFixedHeight(band);
        page->PreviewSlot()->setVisible(m_bLivePreview);
    }
    if (!m_bLivePreview || !current) {
        m_pShowView->hide();
        return;
    }
    if (m_pShowView->parentWidget() != current->PreviewSlot()) {
        current->PreviewSlot()->layout()->addWidget(m_pShowView);
        // Tab comes to the player after the page's own fields.
        QWidget* last = current;
        for (QWidget* w = current->nextInFocusChain(); w != current; w = w->nextInFocusChain())
            if (current->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w != current->PreviewSlot() &&
                !current->PreviewSlot()->isAncestorOf(w))
                last = w;
        setTabOrder(last, m_pShowView->PlayButton());
        setTabOrder(m_pShowView->PlayButton(), m_pShowView->PositionSlider());
    }
    m_pShowView->show();
}

void CGlintraPrpSheet::SetLivePreviewShown(bool shown)
{
    if (m_pLivePreview->isChecked() != shown)
        m_pLivePreview->setChecked(shown);  // comes back here
    if (shown == m_bLivePreview)
        return;
    m_bLivePreview = shown;
    if (m_pSettings)
        m_pSettings->WriteProfileInt(kSettingsSection, kLivePreviewEntry, shown ? 1 : 0);
    if (shown)
        m_pShowView->SetInputSource([this] { return m_pShowSource->InputOf(PreviewDesign()); });
    else
        m_pShowView->Clear();
    const int before = currentPage() ? currentPage()->sizeHint().height() : 0;
    PlaceLivePreview();
    if (m_bSized && currentPage()) {
        // The sheet grows or shrinks by the band; the pages keep their room.
        currentPage()->updateGeometry();
        const int change = currentPage()->sizeHint().height() - before;
        m_bSized = false;
        FitToPages();
        resize(width(), std::max(minimumHeight(), height() + change));
    }
}

void CGlintraPrpSheet::showEvent(QShowEvent* event)
{
    if (!m_bSized && currentPage()) {
        // The user's choice, before the pages are measured.
        const bool shown = m_pSettings ? m_pSettings->GetProfileInt(kSettingsSection, kLivePreviewEntry, 1) != 0
                                       : m_bLivePreview;
        {
            const QSignalBlocker quiet(m_pLivePreview);
            m_pLivePreview->setChecked(shown);
        }
        m_bLivePreview = shown;
        if (shown)
            m_pShowView->SetInputSource([this] { return m_pShowSource->InputOf(PreviewDesign()); });
        PlaceLivePreview();
        FitToPages();
    }
    QWizard::showEvent(event);
}

void CGlintraPrpSheet::FitToPages()
{
    if (!m_bSized && currentPage()) {
        m_bSized = true;
        QSize hint, least;
        for (int id : pageIds()) {
            QWizardPage* p = page(id);
            p->ensurePolished();
            hint = hint.expandedTo(p->sizeHint());
            least = least.expandedTo(p->minimumSizeHint());
        }
        // What the wizard adds around a page: its margins and the buttons.
        const QSize around = sizeHint() - currentPage()->sizeHint();
        setMinimumSize(least + around);
        resize(size().expandedTo(hint + around));
    }
}

void CGlintraPrpSheet::cleanupPage(int id)
{
    // Qt cleans a page up when the user goes Back from it, and every page
    // when the wizard is cancelled; only the first is a store.
    if (auto* page = qobject_cast<CPropertyPage*>(this->page(id)); page && !m_bCancelling)
        page->OnLeave();
}

void CGlintraPrpSheet::done(int result)
{
    if (result != Accepted)
        m_bCancelling = true;
    QWizard::done(result);
}

QMenu* CGlintraPrpSheet::BuildBrowserMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName("143");
    const auto add = [&](const std::string& text, unsigned id) {
        QAction* action = menu->addAction(ToQt(text));
        action->setData(id);
        // The commands stop at the end of their range: a browser past it
        // has no command to run.
        action->setEnabled(id <= ID_PREVIEW_LAST);
        connect(action, &QAction::triggered, this, [this, id] { OnPreviewCommand(id); });
    };
    add("Use Default", ID_PREVIEW_DEFAULT);
    menu->addSeparator();
    if (!m_pSettings)
        return menu;
    const CBrowserList browsers(*m_pSettings);
    const int known = browsers.GetKnownBrowserCount();
    for (int i = 0; i < known; ++i)
        add(browsers.GetKnownBrowserName(i), ID_PREVIEW_FIRST + unsigned(i));
    const int users = browsers.GetUserBrowserCount();
    if (users != 0 && users != -1) {
        menu->addSeparator();
        for (int j = 0; j < users; ++j)
            add(browsers.GetUserBrowserName(j), ID_PREVIEW_FIRST + unsigned(known + 1 + j));
    }
    return menu;
}

void CGlintraPrpSheet::OnPreview()
{
    QMenu* menu = BuildBrowserMenu();
    QAbstractButton* preview = button(CustomButton1);
    menu->exec(preview->mapToGlobal(QPoint(0, preview->height())));
    menu->deleteLater();
}

std::string CGlintraPrpSheet::MakePreviewPage()
{
    // What the current page shows goes into the design first (the General
    // page warns about a size too small, as on Next).
    if (auto* general = qobject_cast<CGeneralPage*>(currentPage()))
        general->OnLeave();
    else if (auto* banners = qobject_cast<CBannerListPage*>(currentPage()))
        banners->StoreBanner();
    std::string page;
    if (m_pParams && m_pConfig)
        page = WritePreviewPage(*m_pParams, m_hResources, m_strTempFolder);
    if (page.empty())
        AfxMessageBox("Preview Failure!", MB_OK | MB_ICONEXCLAMATION);
    return page;
}

void CGlintraPrpSheet::OnPreviewCommand(unsigned id)
{
    if (id != ID_PREVIEW_DEFAULT && (id < ID_PREVIEW_FIRST || id > ID_PREVIEW_LAST))
        return;
    const std::string page = MakePreviewPage();
    if (page.empty())
        return;
    if (id == ID_PREVIEW_DEFAULT) {
        // The desktop's own handler for web pages, watched as a browser is:
        // it ends with an error when the browser it hands the page to does.
        if (UiServices().StartWatchedProgram(kDesktopOpener, {page},
                                             ReportFailureOf("The desktop's default browser (" +
                                                             std::string(kDesktopOpener) + ")")))
            return;
        // A desktop without that opener: the toolkit's own way of opening.
        if (!UiServices().ShellOpen(page))
            AfxMessageBox("The page " + page + " could not be opened: the desktop has no program to open web pages with (" +
                              kDesktopOpener + " could not be started).",
                          MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!m_pSettings)
        return;
    const CBrowserList browsers(*m_pSettings);
    const int k = int(id - ID_PREVIEW_FIRST), known = browsers.GetKnownBrowserCount();
    const std::string program = k < known ? browsers.GetKnownBrowserPath(k) : browsers.GetUserBrowserPath(k - known - 1);
    const std::string name = k < known ? browsers.GetKnownBrowserName(k) : browsers.GetUserBrowserName(k - known - 1);
    // The wizard does not wait for the browser, but says when it cannot
    // start it, or when it ends with an error at once, rather than leaving
    // the user waiting for a window.
    const bool runnable = !program.empty() && FileExists(program) && ::access(program.c_str(), X_OK) == 0;
    const std::string browser = "The browser " + DisplayText(name) + " (" + DisplayText(program) + ")";
    if (!runnable || !UiServices().StartWatchedProgram(program, {page}, ReportFailureOf(browser)))
        AfxMessageBox("The browser " + name + " (" + program + ") could not be started.", MB_OK | MB_ICONEXCLAMATION);
}

void CGlintraPrpSheet::PlayFromLine(int line)
{
    if (!m_bLivePreview || !m_pParams || m_bCancelling)
        return;
    // The block numbers the shown banners only: an unchecked one is not
    // played, and the show goes on from the next.
    // The list's marks count, as the preview shows them.
    auto* page = qobject_cast<CBannerListPage*>(currentPage());
    if (!page)
        return;
    int shown = 0;
    for (int i = 0; i < line && i < page->BannerLines()->rowCount(); ++i)
        shown += page->BannerLines()->Line(i).checked ? 1 : 0;
    m_pShowView->PlayFromBanner(shown);
}
