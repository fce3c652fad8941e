#pragma once
// One page of the wizard sheet. A page reaches the design only through its
// sheet. The sheet tells it when it becomes active (it loads its controls
// from the design) and when the user leaves it with Back, Next or Finish
// (it stores them); Cancel leaves it without a store.

#include "wizard/dialogdata.h"

#include <QWizardPage>

#include <functional>

class CGlintraAppletParams;
class CGlintraPrpSheet;
class CColorLabel;
class CDataDialog;
class QLabel;

class CPropertyPage : public QWizardPage {
    Q_OBJECT
public:
    // The caption of each page's dialog, which the sheet shows.
    static constexpr const char* kCaption = "Pallima Glintra 1.5 Wizard";

    CPropertyPage(int idd, const char* heading, QWidget* parent = nullptr);

    // Once, when the sheet holds the page: pictures, tips, ranges.
    virtual void OnInitDialog();
    virtual void OnSetActive() = 0;
    // Back, Next or Finish.
    virtual void OnLeave() = 0;

    // Members into controls (FALSE) or back (TRUE); FALSE when an integer
    // field was refused (the others are read anyway).
    bool UpdateData(bool saveAndValidate);

    CColorLabel* Heading() const { return m_pHeading; }

    // The design as the page's controls show it now, into a copy of the
    // design: what a store would write, but quietly and with the page's own
    // members left as they are.
    virtual void PreviewInto(CGlintraAppletParams& design) = 0;

    // The band under the page's own controls where the sheet shows the
    // design playing; empty and hidden on the pages that do not show it.
    QWidget* PreviewSlot() const { return m_pPreviewSlot; }

    // At least the page's dialog size; more where its texts need it.
    QSize sizeHint() const override;

protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;
    bool validatePage() override;

    CGlintraPrpSheet& Sheet() const;
    CGlintraAppletParams& Design() const;

    // The icon at the page's top left, for the pages that show one.
    QLabel* MakeIcon();

    // The page's layout: its own controls, then the preview's band under
    // them. The controls lie where they would as the page's only layout.
    void SetPageLayout(QLayout* controls);

    // Runs a detail dialog modally. While it is open the preview shows the
    // design with the dialog's values as they are being chosen (apply puts
    // the dialog's members into a design); when it closes, the preview
    // shows the page again, with what OK took.
    int RunLive(CDataDialog& dialog, const std::function<void(CGlintraAppletParams&)>& apply);

private:
    CColorLabel* m_pHeading = nullptr;
    QLabel* m_pIcon = nullptr;
    QWidget* m_pPreviewSlot = nullptr;
};
