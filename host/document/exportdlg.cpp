/*
 * Builds the export dialog: a format list that greys out the formats the availability check
 * refuses, one form row per setting, a plan line and, for ad packages, a size and budget line.
 * Each control change runs Update. Update enables only the rows the current format uses, reads the
 * form back through Settings, and shows either the settings' problem or the planned output. Export
 * is enabled only when the format and the settings both pass. Measuring the budget builds the
 * whole package, so it waits on a 200 ms single-shot timer that each change restarts.
 */
#include "host/document/exportdlg.h"

#include "common/focusring.h"
#include "model/adsizes.h"
#include "platform/base/numbers.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"
#include "platform/ui/uiservices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The moment box's lowest value stands for "the first banner at rest".
constexpr int kRestMoment = -1;
// The top of the moment box in milliseconds, from the longest export length in seconds.
constexpr int kMaxMomentMs = int(ExportLimits::kMaxSeconds * 1000);

QString Seconds(long long ms)
{
    // Milliseconds shown as seconds with two decimals in the user's locale: 1234 ms becomes 1.23
    // in an English locale.
    return QLocale().toString(double(ms) / 1000.0, 'f', 2);
}

QString Number(long long n)
{
    // A whole number in the user's locale, used for the frame count in the plan line.
    return QLocale().toString(n);
}

} // namespace

// False for PNG and the ad package; Update greys the frame rate row for both.
bool CExportDlg::HasFrameRate(EExportFormat format)
{
    return format != EExportFormat::Png && format != EExportFormat::AdPackage;
}

bool CExportDlg::HasLength(EExportFormat format)
{
    // The same two formats as HasFrameRate; both length choices and the seconds box are greyed for
    // them.
    return format != EExportFormat::Png && format != EExportFormat::AdPackage;
}

bool CExportDlg::HasScale(EExportFormat format)
{
    return format != EExportFormat::AdPackage;
}

bool CExportDlg::HasAdSettings(EExportFormat format)
{
    return format == EExportFormat::AdPackage;
}

bool CExportDlg::HasLoops(EExportFormat format)
{
    // Only GIF and WebP take a loop count.
    return format == EExportFormat::Gif || format == EExportFormat::WebP;
}

bool CExportDlg::HasMoment(EExportFormat format)
{
    // The moment box is used only for PNG, the single picture.
    return format == EExportFormat::Png;
}

bool CExportDlg::HasQuality(EExportFormat format)
{
    return format == EExportFormat::Gif || format == EExportFormat::WebP || format == EExportFormat::Mp4 ||
           format == EExportFormat::WebM;
}

CExportDlg::CExportDlg(const CShowRenderer& show, const CExportSettings& initial,
                       CExportAvailabilityCheck availability, QWidget* parent, const CAdPackageSource* package)
    : QDialog(parent), m_show(show), m_pPackage(package)
{
    setObjectName(ControlIdName(IDD));
    setWindowTitle("Export");
    // An empty check falls back to ExportAvailability.
    if (!availability)
        availability = ExportAvailability;

    // The formats; those that cannot be written are greyed, each with its
    // reason as its tip, and the reasons are listed under the list too.
    m_pFormat = WithControlId(new QComboBox(this), IDC_FORMAT);
    // The combo's model is cast to QStandardItemModel so that items can be disabled. If the cast
    // fails, unavailable formats stay selectable but still get their tip and listed reason.
    auto* formats = qobject_cast<QStandardItemModel*>(m_pFormat->model());
    QStringList reasons;
    int firstAvailable = -1;
    // chosen is set only when initial.format is itself available. A remembered format that cannot
    // be written now falls back to the first one that can.
    int chosen = -1;
    for (EExportFormat format : kFormats) {
        const int row = m_pFormat->count();
        m_pFormat->addItem(ExportFormatName(format), int(format));
        const CExportAvailability can = availability(format);
        if (can.available) {
            if (firstAvailable < 0)
                firstAvailable = row;
            if (format == initial.format)
                chosen = row;
            continue;
        }
        QString reason = ToQt(can.reason);
        // The package hint is added only when a package is named and the reason does not already
        // mention it.
        if (!can.package.empty() && !reason.contains(ToQt(can.package)))
            reason += QString(" Install the Debian package %1.").arg(ToQt(can.package));
        m_pFormat->setItemData(row, reason, Qt::ToolTipRole);
        if (formats)
            formats->item(row)->setEnabled(false);
        reasons << QString("%1 cannot be written here: %2").arg(ExportFormatName(format), reason);
    }
    // With no format available, row 0 is picked. Update then reports that nothing can be written
    // and disables Export.
    m_pFormat->setCurrentIndex(chosen >= 0 ? chosen : std::max(firstAvailable, 0));
    ShowFocusRing(m_pFormat);

    m_pUnavailable = WithControlId(new QLabel(reasons.join('\n'), this), IDC_UNAVAILABLE);
    m_pUnavailable->setWordWrap(true);
    m_pUnavailable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The reasons label shows only when at least one format is unavailable.
    m_pUnavailable->setVisible(!reasons.isEmpty());

    m_pFps = WithControlId(new QSpinBox(this), IDC_FPS);
    m_pFps->setRange(ExportLimits::kMinFps, ExportLimits::kMaxFps);
    // A saved value outside the box's range is clamped to the nearest end. The other boxes do the
    // same.
    m_pFps->setValue(std::clamp(initial.fps, ExportLimits::kMinFps, ExportLimits::kMaxFps));
    m_pFps->setSuffix(" frames a second");

    m_pScale = WithControlId(new QComboBox(this), IDC_SCALE);
    m_pScale->addItem(QString::fromUtf8("1\u00d7, the banner's own size"), 1);
    m_pScale->addItem(QString::fromUtf8("2\u00d7, for dense screens"), 2);
    // Any saved scale other than 2 selects 1×.
    m_pScale->setCurrentIndex(initial.scale == 2 ? 1 : 0);
    ShowFocusRing(m_pScale);

    m_pOneRound = WithControlId(
        new QRadioButton(QString("One &round of the show (%1 seconds)").arg(Seconds(show.RoundLength())), this),
        IDC_ONE_ROUND);
    m_pSomeSeconds = WithControlId(new QRadioButton("This many &seconds:", this), IDC_SOME_SECONDS);
    auto* lengths = new QButtonGroup(this);
    lengths->addButton(m_pOneRound);
    lengths->addButton(m_pSomeSeconds);
    m_pSeconds = WithControlId(new QDoubleSpinBox(this), IDC_SECONDS);
    m_pSeconds->setRange(ExportLimits::kMinSeconds, ExportLimits::kMaxSeconds);
    m_pSeconds->setDecimals(1);
    m_pSeconds->setSingleStep(1.0);
    m_pSeconds->setSuffix(" s");
    m_pSeconds->setAccessibleName("Length in seconds");
    // Without saved seconds, the box starts at one round rounded up to a tenth of a second. A 4530
    // ms round gives ceil(45.3) / 10 = 4.6 s, which is then clamped to the limits.
    m_pSeconds->setValue(initial.seconds ? *initial.seconds
                                         : std::clamp(std::ceil(show.RoundLength() / 100.0) / 10.0,
                                                      ExportLimits::kMinSeconds, ExportLimits::kMaxSeconds));
    (initial.seconds ? m_pSomeSeconds : m_pOneRound)->setChecked(true);

    m_pLoops = WithControlId(new QSpinBox(this), IDC_LOOPS);
    m_pLoops->setRange(0, ExportLimits::kMaxLoops);
    m_pLoops->setSpecialValueText("Forever");
    m_pLoops->setValue(std::clamp(initial.loops, 0, ExportLimits::kMaxLoops));
    m_pLoops->setToolTip("How many times the animation plays; 0 plays it forever.");

    m_pMoment = WithControlId(new QSpinBox(this), IDC_MOMENT);
    // The range starts at kRestMoment (-1), which shows as the special text; Settings leaves atMs
    // unset for it.
    m_pMoment->setRange(kRestMoment, kMaxMomentMs);
    m_pMoment->setSpecialValueText("The first banner at rest");
    m_pMoment->setSuffix(" ms");
    m_pMoment->setSingleStep(100);
    // A saved moment is clamped to 0..kMaxMomentMs, so it never lands on the rest value.
    m_pMoment->setValue(initial.atMs ? int(std::clamp<long long>(*initial.atMs, 0, kMaxMomentMs)) : kRestMoment);
    m_pMoment->setToolTip("The moment of the show the picture is taken at, in milliseconds from its start.");

    m_pQuality = WithControlId(new QSpinBox(this), IDC_QUALITY);
    m_pQuality->setRange(ExportLimits::kMinQuality, ExportLimits::kMaxQuality);
    m_pQuality->setValue(std::clamp(initial.quality, ExportLimits::kMinQuality, ExportLimits::kMaxQuality));
    m_pQuality->setToolTip("From 1, the smallest file, to 100, the best picture.");

    // The ad package's settings: the widget's own size or a standard one,
    // the clickTag (the first banner's link unless the last export gave
    // one), and when the show stops.
    m_pAdSize = WithControlId(new QComboBox(this), IDC_AD_SIZE);
    const QSize own = show.Size();
    // The first entry's data is a 0 × 0 size, so Settings passes width and height 0 for the
    // widget's own size.
    m_pAdSize->addItem(QString::fromUtf8("The widget's own, %1 \u00d7 %2").arg(own.width()).arg(own.height()),
                       QSize(0, 0));
    for (const CAdSize& size : AdSizes()) {
        QString text = QString::fromUtf8("%1 \u00d7 %2").arg(size.width).arg(size.height);
        if (size.budgetKB > 0)
            text += QString(", %1 KB budget").arg(size.budgetKB);
        m_pAdSize->addItem(text, QSize(size.width, size.height));
        // The entry matching the saved width and height becomes current. With no match, the first
        // entry added, the widget's own size, stays current.
        if (size.width == initial.width && size.height == initial.height)
            m_pAdSize->setCurrentIndex(m_pAdSize->count() - 1);
    }
    ShowFocusRing(m_pAdSize);

    m_pClickTag = WithControlId(new QLineEdit(this), IDC_CLICK_TAG);
    // A saved clickTag wins, even an empty one. Otherwise the default comes from the package
    // source, and with no source the box is empty.
    m_pClickTag->setText(ToQt(initial.clickTag ? *initial.clickTag
                                               : package ? DefaultClickTag(package->block) : std::string()));
    m_pClickTag->setPlaceholderText("https://... (the ad server fills it in)");
    m_pClickTag->setToolTip("Where a click on the ad leads; ad servers put their own address here.");

    m_pStopAfter = WithControlId(new QSpinBox(this), IDC_STOP_AFTER);
    m_pStopAfter->setRange(0, AdPackageLimits::kMaxStopAfterSeconds);
    m_pStopAfter->setSpecialValueText("Never");
    m_pStopAfter->setSuffix(" s");
    // 0 shows as "Never" through the special value text.
    m_pStopAfter->setValue(std::clamp(initial.stopAfterSeconds, 0, AdPackageLimits::kMaxStopAfterSeconds));
    m_pStopAfter->setToolTip("The show stops after this many seconds (ad networks ask for 30 at most).");

    m_pPlan = WithControlId(new QLabel(this), IDC_PLAN);
    m_pPlan->setWordWrap(true);
    m_pPlan->setFrameShape(QFrame::StyledPanel);
    m_pPlan->setMargin(4);
    m_pPlan->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pPlan->setAccessibleName("What the export makes");

    m_pBudget = WithControlId(new QLabel(this), IDC_BUDGET);
    m_pBudget->setWordWrap(true);
    m_pBudget->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pBudget->setAccessibleName("The ad package's size and budget");
    // Room for the line and a warning, so the dialog keeps its size as they come and go.
    m_pBudget->setMinimumHeight(m_pBudget->fontMetrics().lineSpacing() * 3);
    m_pBudget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Each Update restarts the timer, so typing a clickTag triggers one measurement, 200 ms after
    // the last key.
    m_pBudgetTimer = new QTimer(this);
    m_pBudgetTimer->setSingleShot(true);
    m_pBudgetTimer->setInterval(200);
    connect(m_pBudgetTimer, &QTimer::timeout, this, &CExportDlg::UpdateBudget);

    auto* seconds = new QHBoxLayout;
    seconds->addWidget(m_pSomeSeconds);
    seconds->addWidget(m_pSeconds, 1);
    auto* length = new QVBoxLayout;
    length->addWidget(m_pOneRound);
    length->addLayout(seconds);

    // Kept in m_pFields so Update can find each field's label and grey it along with its field.
    auto* fields = m_pFields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow("&Format:", m_pFormat);
    fields->addRow(m_pUnavailable);
    fields->addRow("Frame ra&te:", m_pFps);
    fields->addRow("S&cale:", m_pScale);
    fields->addRow("Length:", length);
    fields->addRow("&Loop count:", m_pLoops);
    fields->addRow("Picture &at:", m_pMoment);
    fields->addRow("&Quality:", m_pQuality);
    fields->addRow("Ad si&ze:", m_pAdSize);
    fields->addRow("Clic&kTag:", m_pClickTag);
    fields->addRow("Sto&p after:", m_pStopAfter);
    // The length's label stands for its first choice.
    if (auto* label = qobject_cast<QLabel*>(fields->labelForField(length)))
        label->setBuddy(m_pOneRound);

    QDialogButtonBox* buttons = OkCancelButtons(this);
    // The OK button becomes Export. Update enables or disables it, and accept checks it.
    m_pExport = qobject_cast<QPushButton*>(buttons->button(QDialogButtonBox::Ok));
    m_pExport->setText("&Export...");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_pPlan);
    layout->addWidget(m_pBudget);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // Tab follows the layout, top to bottom.
    QWidget* const order[] = {m_pFormat,  m_pFps,     m_pScale,     m_pOneRound,  m_pSomeSeconds,
                              m_pSeconds, m_pLoops,   m_pMoment,    m_pQuality,   m_pAdSize,
                              m_pClickTag, m_pStopAfter, m_pExport, buttons->button(QDialogButtonBox::Cancel)};
    // Each pair links a control to the next one, so Tab walks the array in order and ends at
    // Cancel.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_pFormat, &QComboBox::currentIndexChanged, this, &CExportDlg::Update);
    connect(m_pScale, &QComboBox::currentIndexChanged, this, &CExportDlg::Update);
    connect(m_pAdSize, &QComboBox::currentIndexChanged, this, &CExportDlg::Update);
    connect(m_pClickTag, &QLineEdit::textChanged, this, &CExportDlg::Update);
    for (QSpinBox* box : {m_pFps, m_pLoops, m_pMoment, m_pQuality, m_pStopAfter})
        connect(box, &QSpinBox::valueChanged, this, &CExportDlg::Update);
    connect(m_pSeconds, &QDoubleSpinBox::valueChanged, this, &CExportDlg::Update);
    // Only one radio button is connected. In the exclusive group, picking the other choice
    // unchecks this one, which also fires toggled.
    connect(m_pOneRound, &QRadioButton::toggled, this, &CExportDlg::Update);
    // Values were set before the connections, so Update is run once by hand to make the rows, plan
    // and Export match the initial settings.
    Update();
    // Wide enough that a reason takes a line or two.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
    resize(sizeHint());
}

EExportFormat CExportDlg::Format() const
{
    // The item data holds the enum as an int, set when the formats were added.
    return EExportFormat(m_pFormat->currentData().toInt());
}

CExportSettings CExportDlg::Settings() const
{
    // Values are read back whether or not their rows are greyed, so disabled boxes still give
    // their values.
    CExportSettings settings;
    settings.format = Format();
    settings.fps = m_pFps->value();
    settings.scale = m_pScale->currentData().toInt();
    // With One round chosen, seconds stays unset.
    if (m_pSomeSeconds->isChecked())
        settings.seconds = m_pSeconds->value();
    settings.loops = m_pLoops->value();
    if (m_pMoment->value() != kRestMoment)
        settings.atMs = m_pMoment->value();
    settings.quality = m_pQuality->value();
    // Width and height are filled in only for the ad package. Other formats keep CExportSettings'
    // defaults.
    if (Format() == EExportFormat::AdPackage) {
        const QSize size = m_pAdSize->currentData().toSize();
        settings.width = size.width();
        settings.height = size.height();
    }
    settings.clickTag = FromQt(m_pClickTag->text().trimmed());
    settings.stopAfterSeconds = m_pStopAfter->value();
    return settings;
}

QString CExportDlg::PlanText() const
{
    return m_pPlan->text();
}

void CExportDlg::Update()
{
    const EExportFormat format = Format();
    // False when the current row was greyed. That happens when no format passed the availability
    // check.
    const bool available = m_pFormat->model()->flags(m_pFormat->model()->index(m_pFormat->currentIndex(), 0)) &
                           Qt::ItemIsEnabled;
    // Greys a field together with its form label, if it has one.
    const auto enable = [this](QWidget* control, bool on) {
        control->setEnabled(on);
        if (QWidget* label = m_pFields->labelForField(control))
            label->setEnabled(on);
    };
    enable(m_pFps, HasFrameRate(format));
    enable(m_pLoops, HasLoops(format));
    enable(m_pMoment, HasMoment(format));
    enable(m_pQuality, HasQuality(format));
    enable(m_pScale, HasScale(format));
    enable(m_pAdSize, HasAdSettings(format));
    enable(m_pClickTag, HasAdSettings(format));
    enable(m_pStopAfter, HasAdSettings(format));
    m_pOneRound->setEnabled(HasLength(format));
    m_pSomeSeconds->setEnabled(HasLength(format));
    // The seconds box is live only when its own choice is picked as well.
    m_pSeconds->setEnabled(HasLength(format) && m_pSomeSeconds->isChecked());

    const CExportSettings settings = Settings();
    const std::string problem = ExportSettingsProblem(settings);
    QString text;
    // Unavailability is reported before any settings problem, and the plan is made only when both
    // pass.
    if (!available) {
        text = "No format can be written here.";
    } else if (!problem.empty()) {
        text = ToQt(problem);
    } else {
        const CExportPlan plan = PlanExport(m_show, settings);
        const QString size = QString::fromUtf8("%1 \u00d7 %2 pixels").arg(plan.width).arg(plan.height);
        if (format == EExportFormat::AdPackage) {
            text = QString("An HTML5 ad of %1: index.html, the script player, the pictures and a backup image%2.")
                       .arg(size, settings.stopAfterSeconds > 0
                                      ? QString(", the show stopping after %1 seconds").arg(settings.stopAfterSeconds)
                                      : QString());
        } else if (format == EExportFormat::Png) {
            // Without a chosen moment, the picture's time comes from RestMoment(0).
            const long long at = settings.atMs ? *settings.atMs : m_show.RestMoment(0);
            text = QString("One picture of %1, the show at %2 seconds.").arg(size, Seconds(at));
        } else {
            // For example: "150 frames of 300 × 250 pixels, 5.00 seconds in all."
            text = QString("%1 frames of %2, %3 seconds in all.").arg(Number(plan.frames), size, Seconds(plan.lengthMs));
        }
    }
    m_pPlan->setText(text);
    m_pExport->setEnabled(available && problem.empty());

    // The package's budget follows a moment after the last change.
    const bool budget = format == EExportFormat::AdPackage && available && problem.empty();
    if (!budget) {
        m_pBudgetTimer->stop();
        m_pBudget->clear();
    } else if (!m_pPackage) {
        // With no package source, nothing can be measured here.
        m_pBudget->setText("The package's size and its budget are told after the export.");
    } else {
        m_pBudget->setText("Measuring the package...");
        // start() restarts a running single-shot timer, so only the last of several quick changes
        // reaches UpdateBudget.
        m_pBudgetTimer->start();
    }
}

void CExportDlg::UpdateBudget()
{
    // Stopped first, so a direct call from BudgetText cancels the pending timeout and the package
    // is not built twice.
    m_pBudgetTimer->stop();
    // The format may have changed since the timer started, so it is checked again.
    if (!m_pPackage || Format() != EExportFormat::AdPackage)
        return;
    // Builds the whole package from the current settings, only to measure it.
    const CAdPackage package = MakeAdPackage(*m_pPackage, Settings());
    if (!package.ok) {
        m_pBudget->setText(ToQt("The package cannot be made: " + package.error + "."));
        return;
    }
    QString text = ToQt(AdBudgetLine("The package", package.budget) + ".");
    // A second line warns when Over() reports the initial load above the budget.
    if (package.budget.Over())
        text += "\n" + ToQt("Warning: the initial load of " + AdKBText(package.budget.initialLoadBytes) +
                            " is over the budget of " + FormatInt(package.budget.budgetKB) + " KB.");
    m_pBudget->setText(text);
}

QString CExportDlg::BudgetText()
{
    // A pending measurement is run at once, so the caller gets the real line rather than
    // "Measuring the package...".
    if (m_pBudgetTimer->isActive())
        UpdateBudget();
    return m_pBudget->text();
}

void CExportDlg::accept()
{
    // Enter in a box can come here with settings that cannot be used.
    if (!m_pExport->isEnabled())
        return;
    QDialog::accept();
}
