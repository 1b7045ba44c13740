#pragma once
// A NUL (U+0000) is a character no box can show, and a box that kept a pasted
// one would store a text it does not show. The program's text boxes drop it;
// other control characters stay as they are.
#include <QString>

class QApplication;

QString WithoutNul(QString text);

// Every line edit of the application, the edit lines of drop-downs and the
// date box among them, drops NULs from what it is given, however it comes
// (typed, pasted, dropped or set), unless it has a validator of its own,
// which a NUL does not pass anyway. The memo drops them itself (DBMemo).
void DropNulsInLineEdits(QApplication &app);
