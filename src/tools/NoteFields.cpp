/*
 * Shared helpers for note_book queries: the weekday text behind the calculated cday_week field,
 * and reads of a row's date or flag by row number rather than through the current record.
 */
#include "tools/NoteFields.h"
#include "platform/db/Query.h"

QString WeekdayText(const QDateTime &moment)
{
    static const QString days = QStringLiteral("日一二三四五六");
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 puts Sunday at index 0. For
    // example, 7 % 7 = 0 gives 日 and 3 gives 三; an invalid date returns 0 and also gives 日.
    return QString(days.at(moment.date().dayOfWeek() % 7));
}

void FillWeekday(Query &query)
{
    const QDateTime planned = query.fieldByName(QStringLiteral("ddate")).asDateTime();
    query.fieldByName(QStringLiteral("cday_week")).setValue(WeekdayText(planned));
}

void DeclareWeekdayField(Query *query)
{
    query->addCalculatedField(QStringLiteral("cday_week"), FieldKind::Text, 4);
    query->setOnCalcFields(FillWeekday);
}

QDateTime DateTimeAt(const Query *query, int row, const QString &fieldName)
{
    const QVariant value = query->valueAt(row, query->fieldIndex(fieldName));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

bool IsTrueAt(const Query *query, int row, const QString &fieldName)
{
    return query->valueAt(row, query->fieldIndex(fieldName)).toBool();
}
