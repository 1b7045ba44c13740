/*
 * Reads and writes one column of a query's current row. The getters convert the stored QVariant to
 * the requested type, with fixed fallbacks. displayText() defers to the query, while setValue()
 * and setAsString() hand values to the query as pending. setAsString() parses text by the field's
 * kind and stores the raw text when parsing fails.
 */
#include "platform/db/DateFormats.h"
#include "platform/db/Query.h"
#include <cmath>

const FieldDef &Field::def() const
{
    return m_query->fieldDef(m_index);
}

QVariant Field::value() const
{
    return m_query->currentValue(m_index);
}

bool Field::isNull() const
{
    const QVariant v = value();
    // An invalid QVariant and a typed null both count as null.
    return !v.isValid() || v.isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Booleans read as "True" or "False", which asBoolean and setAsString accept back since
        // they ignore case.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(IsoDate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(IsoDateTime);
    case QMetaType::Double:
        // 15 significant digits hide the binary tail of a double, so 0.1 prints as "0.1".
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

QString Field::displayText() const
{
    return m_query->displayTextAt(-1, m_index);
}

qlonglong Field::asInteger() const
{
    const QVariant v = value();
    // Doubles are rounded half away from zero, so 2.5 gives 3. Other values are tried as trimmed
    // text (" 42 " gives 42), and when that fails QVariant's own conversion decides.
    if (v.typeId() == QMetaType::Double)
        return qlonglong(std::llround(v.toDouble()));
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? n : v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Anything that does not convert, null included, gives 0.
    return ok ? d : 0.0;
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    // Text counts as true only when it is "true" in any case or "1"; other types use QVariant's
    // conversion.
    if (v.typeId() == QMetaType::QString)
        return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v.toString() == QLatin1String("1");
    return v.toBool();
}

QDate Field::asDate() const
{
    return asDateTime().date();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // A string is tried as a full moment first, then by its first ten characters as a date at
    // midnight, so a time without seconds falls back to its date part. Anything else, null
    // included, gives 1899-12-30 at midnight.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        QDateTime dt = QDateTime::fromString(s, IsoDateTime);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(s.left(10), IsoDate), QTime(0, 0));
        if (dt.isValid())
            return dt;
    }
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

void Field::setValue(const QVariant &value)
{
    m_query->setPendingValue(m_index, value);
}

void Field::setAsString(const QString &text)
{
    const FieldKind k = kind();
    // Text is stored as given, untrimmed and even when empty; the other kinds trim it and treat a
    // blank as null.
    if (k == FieldKind::Text) {
        setValue(text);
        return;
    }
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        setValue(QVariant());
        return;
    }
    bool ok = false;
    switch (k) {
    case FieldKind::Integer: {
        const qlonglong n = t.toLongLong(&ok);
        // Input that does not parse is kept as the untrimmed original text rather than dropped.
        setValue(ok ? QVariant(n) : QVariant(text));
        return;
    }
    case FieldKind::Float: {
        const double d = t.toDouble(&ok);
        // Non-finite results are kept as text, like unparsable ones.
        setValue(ok && std::isfinite(d) ? QVariant(d) : QVariant(text));
        return;
    }
    case FieldKind::Boolean:
        // Accepts true and false in any case, and 1 and 0; anything else is kept as text.
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
            setValue(true);
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
            setValue(false);
        else
            setValue(text);
        return;
    case FieldKind::Date: {
        const QDate d = QDate::fromString(t, IsoDate);
        setValue(d.isValid() ? QVariant(d) : QVariant(text));
        return;
    }
    case FieldKind::DateTime: {
        QDateTime dt = QDateTime::fromString(t, IsoDateTime);
        // A date alone is taken as that day at midnight.
        if (!dt.isValid() && QDate::fromString(t, IsoDate).isValid())
            dt = QDateTime(QDate::fromString(t, IsoDate), QTime(0, 0));
        setValue(dt.isValid() ? QVariant(dt) : QVariant(text));
        return;
    }
    // Already handled above; listed so that the switch covers every kind.
    case FieldKind::Text:
        break;
    }
}

