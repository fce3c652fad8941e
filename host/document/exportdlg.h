#pragma once
// "Export" (dialog 160): how the widget's show is written out as a picture
// or a film. The format, frame rate, scale, length, how often an animation
// plays, the moment of a still picture and the quality; what those settings
// will make (frames, length, size) is shown before anything starts, and
// follows every change. A format this machine cannot write is greyed in the
// list with its reason beside it, and a setting the chosen format does not
// have is disabled.

#include "export/showexport.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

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

    // The formats in the order the list offers them.
    static constexpr EExportFormat kFormats[] = {EExportFormat::Gif, EExportFormat::WebP,     EExportFormat::Mp4,
                                                 EExportFormat::WebM, EExportFormat::Png, EExportFormat::PngFrames};

    // `show` is the widget's show, read for the plan; it outlives the
    // dialog. The controls start from `initial`; a format that cannot be
    // written gives way to the first that can.
    explicit CExportDlg(const CShowRenderer& show, const CExportSettings& initial = {},
                        CExportAvailabilityCheck availability = ExportAvailability, QWidget* parent = nullptr);

    // The settings as the controls give them now.
    CExportSettings Settings() const;
    // The line that says what the export will make, or what is wrong.
    QString PlanText() const;

    // Which settings a format has.
    static bool HasFrameRate(EExportFormat format);
    static bool HasLength(EExportFormat format);
    static bool HasLoops(EExportFormat format);
    static bool HasMoment(EExportFormat format);
    static bool HasQuality(EExportFormat format);

    void accept() override;

private:
    void Update();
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
    QPushButton* m_pExport = nullptr;
};
