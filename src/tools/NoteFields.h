#pragma once
// What the to-do list and the due-items window share about `note_book` rows:
// the weekday field and reading a row's planned moment and reminder switch.
#include <QDateTime>
#include <QString>

class Query;

// "日" for Sunday, "一" .. "六" for Monday .. Saturday.
QString WeekdayText(const QDateTime &moment);
// Declares the calculated `cday_week` on a query over `note_book` and fills it
// from `ddate` whenever the query calculates a row.
void DeclareWeekdayField(Query *query);
// The weekday of the row being calculated; the calc handler of both queries.
void FillWeekday(Query &query);

// A field of a row in the query's current order: the moment (an empty one
// reads as 1899-12-30 00:00, as the data layer reads it) and a yes/no.
QDateTime DateTimeAt(const Query *query, int row, const QString &fieldName);
bool IsTrueAt(const Query *query, int row, const QString &fieldName);
