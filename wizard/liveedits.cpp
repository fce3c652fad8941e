/*
 * Connects every control found under a widget to a single callback, choosing the change signal by
 * the control's class. The live preview uses this to redraw on each edit. The branches are tried
 * in order, so a widget that matches an earlier class never reaches a later branch.
 */
#include "wizard/liveedits.h"

#include "wizard/colorbutton.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

void WatchEdits(QWidget& root, QObject* context, const std::function<void()>& changed)
{
    // findChildren walks all descendants, not only direct children, so controls inside group boxes
    // and nested panels are connected too.
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            QObject::connect(edit, &QLineEdit::textChanged, context, changed);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            QObject::connect(text, &QPlainTextEdit::textChanged, context, changed);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QObject::connect(combo, &QComboBox::currentIndexChanged, context, changed);
        } else if (auto* swatch = qobject_cast<CColorButton*>(w)) {
            // CColorButton is a QAbstractButton (the font dialog connects its clicked), so it is
            // tested first; otherwise the plain button branch below would take it.
            QObject::connect(swatch, &CColorButton::ColorChanged, context, changed);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Buttons that cannot be checked hold no value, so they are skipped.
            if (button->isCheckable())
                QObject::connect(button, &QAbstractButton::toggled, context, changed);
        } else if (auto* slider = qobject_cast<QAbstractSlider*>(w); slider && !qobject_cast<QScrollBar*>(w)) {
            QObject::connect(slider, &QAbstractSlider::valueChanged, context, changed);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            // A list's edits are heard through its model: changed cells, a reset, and lines moved,
            // added or removed.
            QAbstractItemModel* model = view->model();
            QObject::connect(model, &QAbstractItemModel::dataChanged, context, changed);
            QObject::connect(model, &QAbstractItemModel::modelReset, context, changed);
            QObject::connect(model, &QAbstractItemModel::rowsMoved, context, changed);
            QObject::connect(model, &QAbstractItemModel::rowsInserted, context, changed);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, changed);
        }
    }
}
