#pragma once
// What the program's text boxes take in. A NUL (U+0000) is a character no box
// can show, and a box that kept a pasted one would store a text it does not
// show: every text box drops it. A line break or a tab pasted into a one-line
// box becomes one blank, as one-line fields do elsewhere; a memo keeps them.
// Other control characters stay as they are.
#include <QString>

class QApplication;

QString WithoutNul(QString text);

// NULs dropped, each line break (CR LF, LF or CR) and each tab one blank.
QString AsOneLine(QString text);

// Every line edit of the application, the edit lines of drop-downs and the
// date box among them, takes text pasted (Ctrl+V, its context menu) or
// dropped into it as one line, before its length limit or its input mask
// counts the characters. NULs that come another way (typed or set) it drops
// afterwards, unless it has a validator of its own, which a NUL does not pass
// anyway. The memo drops NULs itself (DBMemo).
void KeepLineEditsToOneLine(QApplication &app);
