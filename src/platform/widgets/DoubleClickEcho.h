#pragma once
// A double click is two presses. When the first one opens a window or empties
// a form for the next entry, the second lands on whatever is then under the
// pointer: a button of the new window, or the same button on the emptied
// form. A press that comes within the double-click time of the press that did
// so is no new press: it, its double click and its release go nowhere.
class QApplication;
class QWidget;

// Watches the application's presses; every window shown after a press takes
// the second press of a double click as no press.
void IgnoreSecondPressOfOpeningClicks(QApplication &app);

// `form` was emptied for the next entry by the click being handled.
void FormClearedByClick(QWidget *form);
