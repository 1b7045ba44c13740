#pragma once
// Showing, clicking and closing the program's windows as their openers and
// users do, for the tests of the entry forms, pickers and dialogs.
#include <QString>

class DataSource;
class EntryFormBase;
class QAbstractButton;
class QTimer;
class QWidget;

namespace formtest {

// How far showing a window waits for the window system to activate it.
enum class Activation {
    None,     // not asked for: the window may stay inactive
    Awaited,  // asked for and waited on, but a window left inactive still counts as shown
    Required, // a window left inactive counts as not shown
};

// Shows `window` (not modally) and waits until it is exposed, activated as
// `activation` asks and its set-up timer (if any) has fired. False when one
// of these did not happen in time.
bool showSettled(QWidget *window, const QTimer *setUp, Activation activation);

// An entry form shown (not modally) as its opener prepares it, after its
// set-up; null when it did not get that far.
EntryFormBase *openForm(EntryFormBase *form, int mode, DataSource *opener = nullptr,
                        Activation activation = Activation::Required);

// Through the event dispatch, where the silent abort and errors end.
void click(QAbstractButton *button);

// Closes a window unless it closed itself, and waits until it is deleted.
void closeAndWait(QWidget *window);

// The name of the control of `window` that has (or gets back, once a message
// box has closed) the focus. The focus of an editable drop-down sits in its
// line edit; the drop-down is named.
QString focusedControl(QWidget *window);
inline QString focusedIn(QWidget *form) { return focusedControl(form); }

} // namespace formtest
