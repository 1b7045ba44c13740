#pragma once
// What the program's text boxes take in. A NUL (U+0000) is a character no box
// can show, and a box that kept a pasted one would store a text it does not
// show: every text box drops it. A line break or a tab put into a one-line
// box becomes one blank, as one-line fields do elsewhere, and the line breaks
// that end the text put in are dropped; a memo keeps them. Other control
// characters stay as they are.
#include <QString>

class QApplication;

QString WithoutNul(QString text);

// NULs and the line breaks at the end dropped, each other line break (CR LF,
// LF, CR, U+2028, U+2029) and each tab one blank.
QString AsOneLine(QString text);

// Every line edit of the application, the edit lines of drop-downs and the
// date box among them, takes text pasted (Ctrl+V, its context menu, the
// middle button), dropped or committed by an input method as one line, before
// its length limit, input mask or validator counts the characters. Text that
// comes another way (typed, or set by the program) it makes one line
// afterwards, unless it has a validator of its own, which lets no line break
// or NUL pass anyway. The memo drops NULs itself (DBMemo).
void KeepLineEditsToOneLine(QApplication &app);
