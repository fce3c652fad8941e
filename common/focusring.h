#pragma once
// Focus that can be seen wherever it lands. On a desktop without a theme of
// its own the program draws with Qt's Fusion style, which marks a focused
// list only by a faint outline around its current line (next to invisible
// over the selection) and a drop-down list not at all until Tab was pressed
// in that window. So the focus that a dialog gives a control when it opens,
// or that comes back to the banner list after Insert, showed nowhere.
//
// A control given a focus ring shows a ring in the highlight colour around
// itself while it has the focus, whatever the style draws. A list also
// rings its current line, in the colour of selected text, and keeps that
// line selected, so the line that looks current is the one a button beside
// the list acts on.

class QAbstractItemView;
class QWidget;

// The ring around the control while it has the focus.
void ShowFocusRing(QWidget* control);

// The ring around the list, the ring around its current line while the list
// has the focus, and, in a list that selects one line, the current line
// always selected (Tab into a list makes its first line current without
// selecting it). Call it once the list has its model, and before connecting
// to its selection model, so the selection is there when those slots run.
void ShowFocusedLine(QAbstractItemView* list);
