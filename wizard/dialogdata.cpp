/*
 * Provides the number edit, its up-down arrows and the helpers that build the wizard's fields, and
 * carries out the value exchange between members and controls. CUpDown and CIntegerEdit are linked
 * through SetBuddy: the edit is told the range so that it sizes itself for it, and the edit's
 * arrow keys reach the up-down's Step, which writes the edit's text. Every exchange method checks
 * the pass's mode: Load writes the member into the control, Save and Peek read the control back,
 * and Validate only checks integer fields. Only Int can fail, and a pass reports just its first
 * failure.
 */
#include "wizard/dialogdata.h"

#include "common/focusring.h"
#include "platform/base/numbers.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"
#include "platform/ui/uiservices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

std::string IntegerPrompt()
{
    // The framework's own prompt (its string 61712).
    return "Please enter an integer.";
}

CIntegerEdit::CIntegerEdit(QWidget* parent) : QLineEdit(parent) {}

void CIntegerEdit::SetShownRange(int lower, int upper)
{
    // The value is widened to qint64 before qAbs, so the most negative int does not overflow. For
    // example, a range of -20 to 100 gives 2 and 3 digits, so m_nDigits becomes 3 and m_bNegative
    // becomes true.
    const auto digits = [](int n) { return int(QString::number(qAbs(qint64(n))).size()); };
    m_nDigits = std::max(digits(lower), digits(upper));
    m_bNegative = lower < 0 || upper < 0;
    // Tells the layout to ask again for the size hints, which depend on the new range.
    updateGeometry();
}

int CIntegerEdit::WidthForNumbers() const
{
    // Polishing first makes sure the style and font measured below are the ones the edit will use.
    ensurePolished();
    // Every digit as wide as the widest, so any number of the range fits,
    // not only the bounds.
    const QFontMetrics metrics = fontMetrics();
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
    // For example, with a widest digit of 7 px, 3 digits and a 4 px minus sign, the text is 25 px
    // wide.
    const int text = digit * m_nDigits + (m_bNegative ? metrics.horizontalAdvance(u'-') : 0);
    // Around the text, as the line edit lays it out: the text margins, two
    // pixels a side, and the cursor after the last digit.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins() + contentsMargins();
    const int cursor = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const int inside = text + 2 * 2 + 1 + cursor + margins.left() + margins.right();
    // The style then adds the frame around this content size.
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inside, metrics.height()), this).width();
}

QSize CIntegerEdit::minimumSizeHint() const
{
    QSize least = QLineEdit::minimumSizeHint();
    // The base hint is kept whenever it is already wider than the numbers need.
    least.setWidth(std::max(least.width(), WidthForNumbers()));
    return least;
}

QSize CIntegerEdit::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), WidthForNumbers()));
    return hint;
}

void CIntegerEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        // Up and Down are consumed here and never reach QLineEdit; without a connected up-down
        // they do nothing.
        emit StepRequested(1);
        return;
    case Qt::Key_Down:
        emit StepRequested(-1);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Non-printing keys such as Backspace and Delete, and shortcuts with Ctrl, Alt or Meta (a
    // paste, for example), pass through unchecked.
    if (!control && !typed.isEmpty() && typed.at(0).isPrint()) {
        for (const QChar c : typed) {
            if (c < u'0' || c > u'9') {
                // Any printable non-digit, a minus sign included, is dropped with a beep.
                QApplication::beep();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

CUpDown::CUpDown(QWidget* parent) : QWidget(parent)
{
    m_pUp = new QToolButton(this);
    m_pDown = new QToolButton(this);
    for (QToolButton* button : {m_pUp, m_pDown}) {
        // Holding an arrow repeats its clicked signal, so each repeat is one step.
        button->setAutoRepeat(true);
        // The buttons never take focus, so the keyboard stays in the edit.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
    }
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    m_pUp->setAccessibleName("Up");
    m_pDown->setAccessibleName("Down");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pUp);
    layout->addWidget(m_pDown);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDown::SetBuddy(CIntegerEdit* buddy)
{
    m_pBuddy = buddy;
    // The edit gets the up-down's current range so it can size itself for it, and the edit's arrow
    // keys are routed to Step.
    buddy->SetShownRange(m_nLower, m_nUpper);
    connect(buddy, &CIntegerEdit::StepRequested, this, &CUpDown::Step);
}

void CUpDown::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
    if (m_pBuddy)
        m_pBuddy->SetShownRange(lower, upper);
    // The bounds may be given in either order; the position is clamped between the smaller and the
    // larger one.
    m_nPosition = std::clamp(m_nPosition, std::min(lower, upper), std::max(lower, upper));
}

void CUpDown::Step(int steps)
{
    // The arrows start from what the edit shows, as far as it is a number.
    const int lower = std::min(m_nLower, m_nUpper), upper = std::max(m_nLower, m_nUpper);
    int shown = m_nPosition;
    if (m_pBuddy)
        ParseWholeInt(FromQt(m_pBuddy->text()), shown);
    // The sum is done in long long, so a step at INT_MAX or INT_MIN cannot overflow. For example,
    // with a range of 0 to 100 and 250 typed, Step(1) clamps 250 to 100, adds 1 to get 101, and
    // clamps back to 100; with -5 typed, it clamps to 0 and gives 1.
    const long long next = static_cast<long long>(std::clamp(shown, lower, upper)) + steps;
    m_nPosition = static_cast<int>(std::clamp<long long>(next, lower, upper));
    if (m_pBuddy) {
        m_pBuddy->setText(QString::number(m_nPosition));
        // Selecting the new text means the next digit typed replaces it.
        m_pBuddy->selectAll();
    }
}

CSpinField MakeSpinField(QWidget* parent, int editId, int spinId, int lower, int upper)
{
    CSpinField spin;
    spin.field = new QWidget(parent);
    spin.edit = WithControlId(new CIntegerEdit(spin.field), editId);
    spin.spin = WithControlId(new CUpDown(spin.field), spinId);
    // SetRange comes after SetBuddy, so the edit first receives the default range and is then
    // updated to the real one.
    spin.spin->SetBuddy(spin.edit);
    spin.spin->SetRange(lower, upper);
    // The arrows get the same height as the edit next to them.
    spin.spin->setFixedHeight(spin.edit->sizeHint().height());
    auto* layout = new QHBoxLayout(spin.field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(spin.edit, 1);
    layout->addWidget(spin.spin);
    // A label that names the field names its edit.
    spin.field->setFocusProxy(spin.edit);
    return spin;
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    // Qt names a control after its buddy label only through the label's
    // mnemonic; without one the name is set here.
    QWidget* named = buddy->focusProxy() ? buddy->focusProxy() : buddy;
    if (named->accessibleName().isEmpty())
        named->setAccessibleName(QString(text).remove(u':').trimmed());
    return label;
}

QComboBox* MakeDropList(QWidget* parent, int id, std::span<const char* const> entries)
{
    auto* combo = WithControlId(new QComboBox(parent), id);
    // The wizard and its dialogs open with the focus on a drop-down list.
    ShowFocusRing(combo);
    for (const char* entry : entries)
        combo->addItem(QString::fromUtf8(entry));
    return combo;
}

QSlider* MakeSpeedSlider(QWidget* parent, int id)
{
    auto* slider = WithControlId(new QSlider(Qt::Horizontal, parent), id);
    slider->setRange(0, 400);
    slider->setTickInterval(20);
    slider->setTickPosition(QSlider::TicksAbove);
    // A page step equal to the tick interval makes PageUp and PageDown move exactly one tick.
    slider->setPageStep(20);
    return slider;
}

void CDataExchange::Int(QLineEdit* edit, int& value)
{
    if (m_eMode == Load) {
        edit->setText(QString::number(value));
        return;
    }
    int parsed = 0;
    // On success, Save and Peek store the parsed value, while Validate stores nothing.
    if (ParseWholeInt(FromQt(edit->text()), parsed)) {
        if (Saving())
            value = parsed;
        return;
    }
    // A look at the fields keeps the member and says nothing.
    if (m_eMode == Peek)
        return;
    // One prompt for a pass, on the first field refused; the field keeps
    // its value.
    if (m_bFailed)
        return;
    // Failed() stays true for the rest of the pass; later fields that fail are skipped without a
    // prompt.
    m_bFailed = true;
    AfxMessageBox(IntegerPrompt(), MB_OK | MB_ICONEXCLAMATION);
    // The refused field gets the focus with its text selected, ready for the user to retype it.
    edit->setFocus();
    edit->selectAll();
}

void CDataExchange::Text(QLineEdit* edit, std::string& value)
{
    // Text cannot be refused, so a validating pass has nothing to check here.
    if (m_eMode == Validate)
        return;
    if (Saving())
        value = FromQt(edit->text());
    else
        edit->setText(ToQt(value));
}

void CDataExchange::Text(QPlainTextEdit* edit, std::string& value)
{
    if (m_eMode == Validate)
        return;
    if (Saving()) {
        // The control's lines end in LF; the design's in CR LF.
        const std::string text = FromQt(edit->toPlainText());
        std::string lines;
        lines.reserve(text.size() + text.size() / 16);
        for (char c : text) {
            // Every LF gets a CR in front of it, so "a\nb" is saved as "a\r\nb".
            if (c == '\n')
                lines += '\r';
            lines += c;
        }
        value = std::move(lines);
        return;
    }
    std::string shown;
    shown.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // Only a CR that is followed by LF is dropped; a lone CR is shown as it is.
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
            continue;
        shown += value[i];
    }
    edit->setPlainText(ToQt(shown));
}

void CDataExchange::ComboIndex(QComboBox* combo, int& index)
{
    if (m_eMode == Validate)
        return;
    if (Saving()) {
        // Index -1 means no selection, and the member is then kept.
        if (combo->currentIndex() >= 0)
            index = combo->currentIndex();
    } else {
        // An index outside the list shows no selection; for example, index 5 in a list of 3 items.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
}

void CDataExchange::ComboText(QComboBox* combo, std::string& value)
{
    if (m_eMode == Validate)
        return;
    if (Saving())
        value = FromQt(combo->currentText());
    else
        combo->setEditText(ToQt(value));
}

void CDataExchange::Radio(QButtonGroup* group, int& index)
{
    if (m_eMode == Validate)
        return;
    if (Saving()) {
        // checkedId is -1 when no button is checked, and the member is then kept.
        if (group->checkedId() >= 0)
            index = group->checkedId();
        return;
    }
    QAbstractButton* button = group->button(index);
    if (button) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
        // No button for the value: none is shown checked.
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

void CDataExchange::Check(QAbstractButton* box, BOOL& value)
{
    if (m_eMode == Validate)
        return;
    if (Saving())
        value = box->isChecked() ? TRUE : FALSE;
    else
        box->setChecked(value != FALSE);
}

void CDataExchange::Slider(QSlider* slider, int& value)
{
    if (m_eMode == Validate)
        return;
    if (m_eMode == Load) {
        slider->setValue(value);  // clamped into the range by the slider
        return;
    }
    // If the slider still shows the clamped member, it counts as unmoved. For example, member 500
    // with a maximum of 400 shows 400, and 500 is kept; moved to 380, the member becomes 380.
    // Moving the slider away and back to 400 also keeps 500.
    if (slider->value() != std::clamp(value, slider->minimum(), slider->maximum()))
        value = slider->value();
}
