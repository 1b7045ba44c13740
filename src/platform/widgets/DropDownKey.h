#pragma once
// The keys that open a drop-down in any Qt program: F4, and Alt+Down. A box
// that the button beside it fills (a date box from its calendar, a number box
// from its picker) opens the button's list with them, as a drop-down does.
#include <QString>

class QAbstractButton;
class QKeyEvent;
class QWidget;

bool IsDropDownKey(const QKeyEvent *event);

// The drop-down keys pressed in `box` click `button`, which does nothing while
// it is disabled. The button keeps no place in the keyboard order; its tooltip,
// what it does (its accessible name) and the keys, tells the user so.
void OpenWithDropDownKeys(QWidget *box, QAbstractButton *button);
