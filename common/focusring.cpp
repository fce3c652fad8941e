#include "common/focusring.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWidget>

namespace {

// Two pixels wide: one pixel of colour on a one-pixel frame reads as a
// different frame, not as focus.
constexpr int kRingWidth = 2;

// A ring over the edge of its control, drawn above everything the control
// holds (a list's viewport and scroll bars) and passing every click through.
class CFocusRing : public QWidget {
public:
    explicit CFocusRing(QWidget* control) : QWidget(control), m_pControl(control)
    {
        setObjectName("focus ring");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        control->installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pControl) {
            switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::EnabledChange:
                Follow();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPen pen(m_pControl->palette().color(QPalette::Active, QPalette::Highlight), kRingWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal half = kRingWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    void Follow()
    {
        const bool focused = m_pControl->hasFocus();
        if (focused) {
            setGeometry(m_pControl->rect());
            raise();
        }
        setVisible(focused);
    }

    QWidget* m_pControl;
};

// Draws a list's lines as the style does, but marks the current line of a
// focused list with a clear ring of its own instead of the style's.
class CFocusedLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool focused = option.state & QStyle::State_HasFocus;
        QStyleOptionViewItem line(option);
        line.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, line, index);
        if (!focused)
            return;
        const bool selected = option.state & QStyle::State_Selected;
        const QPen pen(option.palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Highlight));
        painter->save();
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
        painter->restore();
    }
};

} // namespace

void ShowFocusRing(QWidget* control)
{
    new CFocusRing(control);
}

void ShowFocusedLine(QAbstractItemView* list)
{
    ShowFocusRing(list);
    list->setItemDelegate(new CFocusedLineDelegate(list));
    if (list->selectionMode() != QAbstractItemView::SingleSelection)
        return;
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
                     [list](const QModelIndex& current) {
                         if (current.isValid() && !list->selectionModel()->isSelected(current))
                             list->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
                     });
}
