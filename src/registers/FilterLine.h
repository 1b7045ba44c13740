#pragma once
// The filter line: the second line of a list window's query, continuing the
// WHERE clause of its first line with one term per filled search box. Every
// value a user typed is bound to a `?`; the text holds only column names and
// fixed words.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Query;
class QWidget;

// How one search box becomes a term " AND (...)".
enum class TermShape {
    Number,   // record number: "col=?", whole digits
    Text,     // substring: "col LIKE ? ESCAPE '\'", the typed text between "%" marks
    AtLeast,  // lower bound of a number range: "col>=?"
    AtMost,   // upper bound: "col<=?"
    DateFrom, // lower bound of a date range: "date(col)>=?", the day included
    DateTo,   // upper bound: "date(col)<=?", the day included
    Flag,     // yes/no: "col=true" or "col=false"; added whatever the box says
};

// One box's value. Number, Text and the number bounds take a QString (trimmed
// here; a blank text adds no term); the date bounds a QDate (null adds no
// term); Flag a bool.
struct FilterInput
{
    QString column;
    TermShape shape;
    QVariant value;
};

struct FilterLine
{
    QString text;        // "" or terms " AND (...)", one after another
    QVariantList values; // bound to the `?` marks of `text`, in order

    bool operator==(const FilterLine &) const = default;
};

// The terms of the filled boxes, in the order of `inputs`. A number text that
// NumberValue refuses throws std::invalid_argument: the dialogs check first.
FilterLine BuildFilterLine(const QList<FilterInput> &inputs);

// The bound value of a trimmed number text: qlonglong for Number, double for
// the bounds; null when the text is not a plain number of that kind ("1.2.3",
// ".", digits past the range of a record number).
QVariant NumberValue(TermShape shape, const QString &text);

// The LIKE pattern for a substring: "%" + text + "%", with "%", "_" and the
// escape character itself made literal, so that what the user typed is
// matched as typed.
QString ContainsPattern(const QString &text);

// A search box's trimmed text must be searched whole: the box must not be
// filled to its limit (where a paste is cut), and a Text box's text must make
// a LIKE pattern the database accepts (it refuses patterns past 50,000 bytes).
// Otherwise it is warned about, its box focused, and the handler ends
// (SilentAbort), so the list stays as it was.
void CheckSearchTextLength(QWidget *box, const QString &text, TermShape shape);

// Puts `filter` in place of the list query's filter line (its last line) and
// reopens it; the first line stays. When the database refuses the statement
// the previous filter line is run again, so the list stays open with its
// controls attached, and the error passes to the caller. A query with no text
// (a list not loaded yet) is left alone.
void ApplyFilterLine(Query *list, const FilterLine &filter);
