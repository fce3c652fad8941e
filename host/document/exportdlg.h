#pragma once
// "Export" (dialog 160): how the widget's show is written out as a picture
// or a film. The format, frame rate, scale, length, how often an animation
// plays, the moment of a still picture and the quality; what those settings
// will make (frames, length, size) is shown before anything starts, and
// follows every change. A format this machine cannot write is greyed in the
// list with its reason beside it, and a setting the chosen format does not
// have is disabled. An HTML5 ad package has its own settings (the size it
// is laid out in, its clickTag and its stop time), and the dialog tells its
// size and initial load against the budget of its size as they change.

#include "export/adpackage.h"
#include "export/showexport.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

// Whether a format can be written here; ExportAvailability unless a test
// says otherwise.
using CExportAvailabilityCheck = std::function<CExportAvailability(EExportFormat)>;

class CExportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 160;
    static constexpr int IDC_FORMAT = 1101;
    static constexpr int IDC_UNAVAILABLE = 1102;  // why some formats cannot be written
    static constexpr int IDC_FPS = 1103;
    static constexpr int IDC_SCALE = 1104;
    static constexpr int IDC_ONE_ROUND = 1105;
    static constexpr int IDC_SOME_SECONDS = 1106;
    static constexpr int IDC_SECONDS = 1107;
    static constexpr int IDC_LOOPS = 1108;
    static constexpr int IDC_MOMENT = 1109;
    static constexpr int IDC_QUALITY = 1110;
    static constexpr int IDC_PLAN = 1111;
    static constexpr int IDC_AD_SIZE = 1112;
    static constexpr int IDC_CLICK_TAG = 1113;
    static constexpr int IDC_STOP_AFTER = 1114;
    static constexpr int IDC_BUDGET = 1115;  // the package's size against its budget

    // The formats in the order the list offers them.
    static constexpr EExportFormat kFormats[] = {EExportFormat::Gif, EExportFormat::WebP,     EExportFormat::Mp4,
                                                 EExportFormat::WebM, EExportFormat::Png, EExportFormat::PngFrames,
                                                 EExportFormat::AdPackage};

    // `show` is the widget's show, read for the plan; it outlives the
    // dialog. The controls start from `initial`; a format that cannot be
    // written gives way to the first that can. `package` is what the
    // widget's ad package is made of, for its budget (none: the size is told
    // after the export); it outlives the dialog too.
    explicit CExportDlg(const CShowRenderer& show, const CExportSettings& initial = {},
                        CExportAvailabilityCheck availability = ExportAvailability, QWidget* parent = nullptr,
                        const CAdPackageSource* package = nullptr);

    // The settings as the controls give them now.
    CExportSettings Settings() const;
    // The line that says what the export will make, or what is wrong.
    QString PlanText() const;
    // The ad package's size and initial load against its budget, made
    // for the settings as they are now; empty for other formats.
    QString BudgetText();

    // Which settings a format has.
    static bool HasFrameRate(EExportFormat format);
    static bool HasLength(EExportFormat format);
    static bool HasLoops(EExportFormat format);
    static bool HasMoment(EExportFormat format);
    static bool HasQuality(EExportFormat format);
    static bool HasScale(EExportFormat format);
    static bool HasAdSettings(EExportFormat format);

    void accept() override;

private:
    void Update();
    void UpdateBudget();
    EExportFormat Format() const;

    const CShowRenderer& m_show;
    QFormLayout* m_pFields = nullptr;
    QComboBox* m_pFormat = nullptr;
    QLabel* m_pUnavailable = nullptr;
    QSpinBox* m_pFps = nullptr;
    QComboBox* m_pScale = nullptr;
    QRadioButton* m_pOneRound = nullptr;
    QRadioButton* m_pSomeSeconds = nullptr;
    QDoubleSpinBox* m_pSeconds = nullptr;
    QSpinBox* m_pLoops = nullptr;
    QSpinBox* m_pMoment = nullptr;
    QSpinBox* m_pQuality = nullptr;
    QLabel* m_pPlan = nullptr;
    QComboBox* m_pAdSize = nullptr;
    QLineEdit* m_pClickTag = nullptr;
    QSpinBox* m_pStopAfter = nullptr;
    QLabel* m_pBudget = nullptr;
    // The budget is made a moment after the last change, not on each key.
    QTimer* m_pBudgetTimer = nullptr;
    const CAdPackageSource* m_pPackage = nullptr;
    QPushButton* m_pExport = nullptr;
};
