#pragma once
// Hearing of every change of the fields under a widget: text typed or set,
// an entry chosen, a box checked, a slider moved, a colour swatch set, a
// line of a list changed. The live preview follows the controls with it.

#include <QObject>
#include <QWidget>

#include <functional>

// Calls changed after each change of a control under root, as long as
// context lives. Controls added later are not heard.
void WatchEdits(QWidget& root, QObject* context, const std::function<void()>& changed);
