#pragma once
// The configuration wizard: three pages in a fixed order, the applet's
// general settings, then the banners' backgrounds, then their texts. It
// edits the design in place; whoever shows it keeps a copy to put back when
// the user cancels.

#include "platform/resources/moduleresources.h"

#include <QWizard>

#include <functional>
#include <memory>
#include <string>

class CBackgroundPage;
class CShowView;
class CWizardShowSource;
class QCheckBox;
class CGeneralPage;
class CGlintra;
class CGlintraAppletParams;
class CPageletConfigFile;
class CProfile;
class CTextPage;
class QMenu;

class CGlintraPrpSheet : public QWizard {
    Q_OBJECT
public:
    // The wizard buttons, numbered as the sheet's own controls.
    static constexpr int ID_WIZBACK = 12323;
    static constexpr int ID_WIZNEXT = 12324;
    static constexpr int ID_WIZFINISH = 12325;
    static constexpr int IDCANCEL = 2;
    // The Preview button and the commands of its browser menu.
    static constexpr int IDC_PREVIEW = 4000;
    static constexpr unsigned ID_PREVIEW_DEFAULT = 32781;
    static constexpr unsigned ID_PREVIEW_FIRST = 32806;
    static constexpr unsigned ID_PREVIEW_LAST = 32900;
    // The check box that shows or hides the design playing under the pages.
    static constexpr int IDC_LIVE_PREVIEW = 4034;
    // Where the user's choice of it is kept.
    static constexpr const char* kSettingsSection = "Wizard";
    static constexpr const char* kLivePreviewEntry = "LivePreview";
    enum EPage { GeneralPageId = 0, BackgroundPageId = 1, TextPageId = 2 };

    // The server's resources give the sheet its texts and pictures.
    explicit CGlintraPrpSheet(HMODULE32 resources, QWidget* parent = nullptr);
    ~CGlintraPrpSheet() override;

    // Set before the sheet is shown; none is owned. The preview needs the
    // pagelet's configuration tables, the user's settings (the browsers
    // named in the Web Browser dialog) and the folder it may write into.
    CGlintraAppletParams* m_pParams = nullptr;
    CGlintra* m_pPagelet = nullptr;
    CPageletConfigFile* m_pConfig = nullptr;
    CProfile* m_pSettings = nullptr;
    std::string m_strTempFolder;

    // The Preview button's menu: "Use Default", the known browsers and,
    // after a second separator, the user's. Each entry's data is its command.
    QMenu* BuildBrowserMenu();
    // Drops the menu down under the Preview button.
    void OnPreview();
    // A command of the menu: the current page stored, the preview page
    // written and opened in the browser the command names.
    void OnPreviewCommand(unsigned id);
    // The current page into the design, then preview.htm; its path, or ""
    // after "Preview Failure!".
    std::string MakePreviewPage();

    CGeneralPage& GeneralPage() const { return *m_pGeneralPage; }
    CBackgroundPage& BackgroundPage() const { return *m_pBackgroundPage; }
    CTextPage& TextPage() const { return *m_pTextPage; }

    // The live preview: the design as the current page's controls (and an
    // open detail dialog's) show it, playing under the page.
    CShowView* ShowView() const { return m_pShowView; }
    QCheckBox* LivePreviewBox() const { return m_pLivePreview; }
    bool IsLivePreviewShown() const { return m_bLivePreview; }
    // Shown or hidden, the choice kept in the user's settings; hidden, it
    // holds no renderer and follows no change.
    void SetLivePreviewShown(bool shown);
    // The design the preview shows: a copy with the current page's fields
    // and the open detail dialog's values in it.
    CGlintraAppletParams PreviewDesign();
    // A change of the design or of a field: the next frame shows it.
    void PreviewChanged();
    // What an open detail dialog's values do to the design; none when it
    // closes.
    void SetPreviewOverlay(std::function<void(CGlintraAppletParams&)> overlay);

    HMODULE32 Resources() const { return m_hResources; }
    QString String(UINT id) const;

    // The wizard is closing without Finish: pages are left without a store.
    bool IsCancelling() const { return m_bCancelling; }

    void done(int result) override;

protected:
    void cleanupPage(int id) override;
    // Sized for the largest of the three pages before it first shows, so no
    // page is ever cut: the wizard does not grow by itself when the page
    // changes.
    void showEvent(QShowEvent* event) override;

private:
    void OnCurrentIdChanged(int id);
    // The preview into the current page's band, or out of sight.
    void PlaceLivePreview();
    // The sizes of the pages, the preview's band included when it shows.
    void FitToPages();
    // The banner chosen in a list played from its start.
    void PlayFromLine(int line);

    HMODULE32 m_hResources;
    CGeneralPage* m_pGeneralPage = nullptr;
    CBackgroundPage* m_pBackgroundPage = nullptr;
    CTextPage* m_pTextPage = nullptr;
    bool m_bCancelling = false;
    bool m_bSized = false;

    CShowView* m_pShowView = nullptr;
    QCheckBox* m_pLivePreview = nullptr;
    std::unique_ptr<CWizardShowSource> m_pShowSource;
    std::function<void(CGlintraAppletParams&)> m_overlay;
    bool m_bLivePreview = true;
    int m_nActivePage = -1;  // the page whose fields are loaded
};
