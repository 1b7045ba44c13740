/*
 * Presents the rows of an SQL query on an SQLite connection as a navigable, editable data set.
 * open runs the statement, derives each field's kind from declared types or from the values seen,
 * and loads every row into a RowStore in stored form. m_order maps visible row numbers to physical
 * store rows, and m_current, m_bof and m_eof track the cursor. Edits live as typed values in
 * m_pending until post writes them to the update table by rowid and reads the row back. A
 * registered callback fills calculated fields through m_calcBuffer, and signals to bound controls
 * are held back while controls are disabled.
 */
#include "platform/db/Query.h"
#include "platform/db/Connection.h"
#include "platform/db/DateFormats.h"
#include "platform/db/DbError.h"
#include "platform/db/RowStore.h"
#include "platform/db/Sqlite.h"
#include "platform/db/TextCollation.h"
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Maps a declared column type to a field kind by substring tests whose order matters: DATETIME and
// TIMESTAMP are tested before DATE, and BOOL before INT. A size is set only for text kinds, and
// zero means no limit. For example, "VARCHAR(40)" gives Text with size 40, and "BIGINT" gives
// Integer.
FieldKind kindFromDeclaration(const char *declared, int storageType, int *size)
{
    *size = 0;
    // An expression column has no declared type, so the storage class of the first row decides.
    // open passes SQLITE_NULL when there is no row, which gives Text, and later revises such
    // columns with heldKind.
    if (!declared) {
        if (storageType == SQLITE_INTEGER)
            return FieldKind::Integer;
        if (storageType == SQLITE_FLOAT)
            return FieldKind::Float;
        return FieldKind::Text;
    }
    const QString d = QString::fromLatin1(declared).toUpper();
    if (d.contains(QLatin1String("BOOL")))
        return FieldKind::Boolean;
    if (d.contains(QLatin1String("DATETIME")) || d.contains(QLatin1String("TIMESTAMP")))
        return FieldKind::DateTime;
    if (d.contains(QLatin1String("DATE")))
        return FieldKind::Date;
    // Any name containing these letters counts, so INTEGER, BIGINT and SMALLINT all give Integer.
    if (d.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB"))
        || d.contains(QLatin1String("NUMERIC")))
        return FieldKind::Float;
    // Only a single parenthesised number is read as a size, so "VARCHAR(40)" gives 40 while a pair
    // such as "(10,2)" gives none.
    static const QRegularExpression sizePattern(QStringLiteral("\\((\\d+)\\)"));
    const auto match = sizePattern.match(d);
    if (match.hasMatch())
        *size = match.captured(1).toInt();
    return FieldKind::Text;
}

// The kind of a column the database declares no type for, from the storage
// classes its values came in (a bit per class): any text makes it text, any
// real a float, integers alone an integer. With no value at all, `fallback`.
FieldKind heldKind(unsigned held, FieldKind fallback)
{
    // The bits are set as 1 << storage type in open. For example, integer plus null bits give
    // Integer; integer plus text bits give Text, because the text bit lies outside the mask; only
    // the null bit gives the fallback.
    if (held & ~((1u << SQLITE_INTEGER) | (1u << SQLITE_FLOAT) | (1u << SQLITE_NULL)))
        return FieldKind::Text;
    if (held & (1u << SQLITE_FLOAT))
        return FieldKind::Float;
    if (held & (1u << SQLITE_INTEGER))
        return FieldKind::Integer;
    return fallback;
}

bool isNumericKind(FieldKind kind)
{
    // Boolean counts as numeric so that setSort compares it by its stored 0/1. locate excludes it
    // separately.
    return kind == FieldKind::Integer || kind == FieldKind::Float || kind == FieldKind::Boolean;
}

// The date a stored text starts with, as QDate::fromString(text.left(10),
// IsoDate) reads it. That general parser is the dearest part of reading a date
// cell, so the form every stored date has is read directly; anything else
// (an impossible day, other digits) goes the general way.
QDate storedDate(const QString &text)
{
    if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
        // Returns -1 as soon as a character is not a digit, so QDate rejects that part.
        const auto number = [&text](int from, int length) {
            int value = 0;
            for (int i = from; i < from + length; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                value = value * 10 + (c - u'0');
            }
            return value;
        };
        const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
        const QDate date(year, month, day);
        if (year > 0 && date.isValid()) // -1 stands for a part not all digits, and would be a year
            return date;
    }
    // Texts without dashes in the ISO positions, or with impossible dates, still get the full ISO
    // parse of their first ten characters.
    return QDate::fromString(text.left(10), IsoDate);
}

// Builds the name used in error messages: the display label if one is set, else the field name,
// with trailing ASCII or full-width colons removed. A label "Name:" therefore reads "Name" inside
// the message.
QString fieldCaption(const FieldDef &def)
{
    QString label = def.displayLabel.isEmpty() ? def.name : def.displayLabel;
    while (label.endsWith(QChar(0xFF1A)) || label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return label;
}

// A result column's value as the row store keeps it.
QVariant storedColumn(sqlite3_stmt *st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT: return sqlite3_column_double(st, column);
    case SQLITE_NULL: return QVariant();
    default:
        // Both text and blob columns fall here and are read as UTF-8 text using the column's byte
        // length.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
    }
}

// Takes the identifier after the first word "from", case-insensitively. A quoted name or a
// subquery does not match and gives an empty result. For example, "select a from orders o join …"
// gives "orders".
QString fromTableOf(const QString &sql)
{
    static const QRegularExpression pattern(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).captured(1);
}

} // namespace

// Holds the column names and integer key of one table, as read by tableInfoOf. post, remove and
// refreshCurrentRow use it to decide which result fields belong to the table.
struct QueryTableInfo
{
    QStringList columns;   // as the table names them
    QString primaryKey;    // the INTEGER PRIMARY KEY column, if any
    // Compares case-insensitively, as SQLite does for column names.
    bool has(const QString &name) const { return columns.contains(name, Qt::CaseInsensitive); }
};

namespace {
QueryTableInfo tableInfoOf(sqlite3 *db, const QString &table)
{
    QueryTableInfo info;
    sqlitex::Statement st(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).replace(QLatin1Char('"'), QLatin1String("\"\""))));
    while (st.step()) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
        info.columns << name;
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 2))).toUpper();
        if (sqlite3_column_int(st.get(), 5) == 1 && type == QLatin1String("INTEGER"))
            info.primaryKey = name;
    }
    if (info.columns.isEmpty())
        throw DbError(QStringLiteral("找不到数据表 %1").arg(table));
    return info;
}

// Quotes an identifier for SQL by wrapping it in double quotes and doubling any inner quote; for
// example, a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

// ---------------------------------------------------------------- Query

Query::Query(QObject *parent) : QObject(parent), m_rows(std::make_unique<RowStore>()) {}

Query::~Query() = default;

// Only stores the declaration. It becomes a field at the next open, appended after the result
// columns, so calculated fields always follow them.
void Query::addCalculatedField(const QString &name, FieldKind kind, int size)
{
    FieldDef def;
    def.name = name;
    def.kind = kind;
    def.size = size;
    def.calculated = true;
    m_calcDecls.push_back(def);
}

// The format is kept under the lower-cased name so that open reapplies it after every reopen; an
// already open field takes it at once.
void Query::setDisplayFormat(const QString &field, const QString &format)
{
    m_displayFormats.insert(field.toLower(), format);
    const int i = fieldIndex(field);
    if (i >= 0)
        m_fields[size_t(i)].displayFormat = format;
}

// Read only by open, as heldKind's fallback for an undeclared column that held no non-null value.
void Query::setExpressionKind(const QString &field, FieldKind kind)
{
    m_expressionKinds.insert(field.toLower(), kind);
}

void Query::setDisplayLabel(const QString &field, const QString &label)
{
    m_displayLabels.insert(field.toLower(), label);
    const int i = fieldIndex(field);
    if (i >= 0)
        m_fields[size_t(i)].displayLabel = label;
}

// A unique table, when one is set, wins over the table parsed from the SQL at open.
QString Query::updateTable() const
{
    return m_uniqueTable.isEmpty() ? m_fromTable : m_uniqueTable;
}

// The search is linear and case-insensitive, and the first match wins: with two result columns
// named "id", the first is returned.
int Query::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Field Query::fieldByName(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("找不到字段 %1").arg(name));
    return Field(this, i);
}

void Query::checkActive() const
{
    if (!m_active)
        throw DbError(QStringLiteral("数据集没有打开"));
}

// operation is UTF-8 text that appears in the error message.
void Query::checkBrowse(const char *operation) const
{
    checkActive();
    if (m_state != DataSetState::Browse)
        throw DbError(QStringLiteral("数据集正在编辑, 不能%1").arg(QString::fromUtf8(operation)));
}

// Replaces the field list and rows with the statement's result. Fields are built after the first
// step, because that step's storage classes decide undeclared kinds. Rows are then copied either
// straight into the store or, when calculated fields exist, through typed values and the callback.
// Finally, undeclared columns are re-kinded from every value they held, the order is reset, and
// the cursor goes to the first row.
void Query::open()
{
    // Reopening closes first, which discards any unposted edit and emits the inactive state.
    if (m_active)
        close();
    if (!m_connection)
        throw DbError(QStringLiteral("查询没有连接"));
    sqlite3 *db = m_connection->handle();
    sqlitex::Statement st(db, sqlText());
    st.bind(m_params);

    auto rows = std::make_unique<RowStore>();
    std::vector<FieldDef> fields;
    const int columns = sqlite3_column_count(st.get());
    bool haveRow = st.step();

    std::vector<bool> undeclared(size_t(columns), false);
    for (int c = 0; c < columns; ++c) {
        FieldDef def;
        def.name = QString::fromUtf8(sqlite3_column_name(st.get(), c));
        const char *declared = sqlite3_column_decltype(st.get(), c);
        // Remembered so that, after all rows are read, these columns can be re-kinded by heldKind.
        undeclared[size_t(c)] = !declared;
        def.kind = kindFromDeclaration(declared, haveRow ? sqlite3_column_type(st.get(), c) : SQLITE_NULL, &def.size);
        const char *table = sqlite3_column_table_name(st.get(), c);
        const char *origin = sqlite3_column_origin_name(st.get(), c);
        // Only a column taken straight from a table has table and origin names, so expression
        // columns are never auto-numbered.
        if (table && origin) {
            int primaryKey = 0, autoIncrement = 0;
            if (sqlite3_table_column_metadata(db, nullptr, table, origin, nullptr, nullptr, nullptr, &primaryKey,
                                              &autoIncrement) == SQLITE_OK)
                def.autoNumber = primaryKey && def.kind == FieldKind::Integer;
        }
        fields.push_back(def);
    }
    // Calculated fields come after the result columns, so a result column's field index equals its
    // SQLite column index.
    for (const FieldDef &calc : m_calcDecls)
        fields.push_back(calc);
    for (FieldDef &def : fields) {
        // Labels and formats set before open are matched by lower-cased name; if none is set, the
        // existing value stays.
        def.displayFormat = m_displayFormats.value(def.name.toLower(), def.displayFormat);
        def.displayLabel = m_displayLabels.value(def.name.toLower(), def.displayLabel);
    }

    // Must be in place before rows are read, because calculateStored's typedValue and storedValue
    // read kinds from m_fields.
    m_fields = std::move(fields);
    const bool calculates = !m_calcDecls.empty();
    std::vector<QVariant> rowValues;
    std::vector<unsigned> held(size_t(columns), 0);
    while (haveRow) {
        for (int c = 0; c < columns; ++c)
            held[size_t(c)] |= 1u << sqlite3_column_type(st.get(), c);
        if (calculates) {
            // Sized for all fields, so calculated slots start empty before the callback fills
            // them.
            rowValues.assign(m_fields.size(), QVariant());
            for (int c = 0; c < columns; ++c)
                rowValues[size_t(c)] = storedColumn(st.get(), c);
            calculateStored(rowValues);
            rows->appendValues(rowValues);
        } else {
            // Without calculated fields, each value goes to the store writer in column order, with
            // no QVariant in between.
            rows->appendRow([&](RowStore::Writer &w) {
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(st.get(), c)) {
                    case SQLITE_INTEGER: w.addInt(sqlite3_column_int64(st.get(), c)); break;
                    case SQLITE_FLOAT: w.addReal(sqlite3_column_double(st.get(), c)); break;
                    case SQLITE_NULL: w.addNull(); break;
                    default:
                        w.addText(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), c)),
                                  size_t(sqlite3_column_bytes(st.get(), c)));
                    }
                }
            });
        }
        haveRow = st.step();
    }
    for (int c = 0; c < columns; ++c) {
        if (undeclared[size_t(c)]) {
            FieldDef &def = m_fields[size_t(c)];
            // For example, a count(*) column that held only integers becomes Integer. A column
            // with no non-null value takes its setExpressionKind kind, or Text.
            def.kind = heldKind(held[size_t(c)], m_expressionKinds.value(def.name.toLower(), FieldKind::Text));
        }
    }

    m_rows = std::move(rows);
    m_fromTable = fromTableOf(sqlText());
    m_active = true;
    m_state = DataSetState::Browse;
    m_sortText.clear();
    // Dropping the sort text matches the fresh physical order.
    rebuildOrder();
    // m_bof starts true even when rows exist, while m_eof is true only for an empty result.
    m_current = m_order.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_order.empty();
    if (!controlsDisabled()) {
        emit stateChanged(m_state);
        emit dataSetChanged();
    }
}

// Drops rows, order and pending edits without posting them. Fields and the stored labels, formats
// and kinds remain.
void Query::close()
{
    if (!m_active)
        return;
    m_active = false;
    m_state = DataSetState::Inactive;
    // An empty store rather than none keeps m_rows always dereferenceable, for example in
    // storageBytes.
    m_rows = std::make_unique<RowStore>();
    m_order.clear();
    m_pending.clear();
    m_current = -1;
    m_bof = m_eof = true;
    if (!controlsDisabled()) {
        emit stateChanged(m_state);
        emit dataSetChanged();
    }
}

// Creates an identity mapping, so visible row i is physical row i; three rows give {0,1,2}.
void Query::rebuildOrder()
{
    m_order.resize(size_t(m_rows->rowCount()));
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
}

// Counts visible rows in m_order. cancel and remove erase only from the order, so this can be less
// than the store's row count.
int Query::recordCount() const
{
    return m_active ? int(m_order.size()) : 0;
}

// Converts a stored value to the field's kind. When conversion fails, the stored value comes back
// unchanged, so bad text stays visible and validatePending reports it. For example, an Integer
// field holding 2.6 gives 3, and one holding "12x" keeps the text.
QVariant Query::typedValue(int column, const QVariant &stored) const
{
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    const FieldKind kind = m_fields[size_t(column)].kind;
    const bool isText = stored.typeId() == QMetaType::QString;
    bool ok = false;
    switch (kind) {
    case FieldKind::Integer:
        if (!isText)
            return stored.typeId() == QMetaType::Double ? QVariant(qlonglong(std::llround(stored.toDouble()))) : stored;
        {
            const qlonglong n = stored.toString().toLongLong(&ok);
            return ok ? QVariant(n) : stored;
        }
    case FieldKind::Float: {
        const double d = stored.toDouble(&ok);
        return ok ? QVariant(d) : stored;
    }
    case FieldKind::Boolean:
        // Text counts as true only for "true" in any case or "1"; a number counts as true when it
        // is nonzero.
        if (isText)
            return QVariant(stored.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                            || stored.toString() == QLatin1String("1"));
        return QVariant(stored.toLongLong() != 0);
    case FieldKind::Date: {
        const QDate d = storedDate(stored.toString());
        return d.isValid() ? QVariant(d) : stored;
    }
    case FieldKind::DateTime: {
        const QString s = stored.toString();
        // A date-only text of exactly ten characters is accepted as midnight of that day.
        QDateTime dt = QDateTime::fromString(s, IsoDateTime);
        if (!dt.isValid() && s.size() == 10 && QDate::fromString(s, IsoDate).isValid())
            dt = QDateTime(QDate::fromString(s, IsoDate), QTime(0, 0));
        return dt.isValid() ? QVariant(dt) : stored;
    }
    case FieldKind::Text:
        // Fifteen significant digits keep 0.1 as "0.1" rather than its full binary expansion.
        if (stored.typeId() == QMetaType::Double)
            return QString::number(stored.toDouble(), 'g', 15);
        return stored.toString();
    }
    return stored;
}

// Inverse of typedValue: dates become ISO text and booleans 0/1. A string in a boolean field
// passes through unchanged, so invalid input reaches the store as typed.
QVariant Query::storedValue(int column, const QVariant &typed) const
{
    if (!typed.isValid() || typed.isNull())
        return QVariant();
    const FieldKind kind = m_fields[size_t(column)].kind;
    switch (kind) {
    case FieldKind::Boolean:
        return typed.typeId() == QMetaType::QString ? typed : QVariant(qlonglong(typed.toBool() ? 1 : 0));
    case FieldKind::Date:
        if (typed.typeId() == QMetaType::QDate)
            return typed.toDate().toString(IsoDate);
        if (typed.typeId() == QMetaType::QDateTime)
            return typed.toDateTime().date().toString(IsoDate);
        return typed.toString();
    case FieldKind::DateTime:
        if (typed.typeId() == QMetaType::QDateTime)
            return typed.toDateTime().toString(IsoDateTime);
        if (typed.typeId() == QMetaType::QDate)
            return QDateTime(typed.toDate(), QTime(0, 0)).toString(IsoDateTime);
        return typed.toString();
    case FieldKind::Integer:
    case FieldKind::Float:
        // A bool put into a numeric field is stored as 1 or 0.
        if (typed.typeId() == QMetaType::Bool)
            return QVariant(qlonglong(typed.toBool()));
        return typed;
    case FieldKind::Text:
        return typed.typeId() == QMetaType::QString ? typed : QVariant(Field(const_cast<Query *>(this), column).asString());
    }
    return typed;
}

// While editing or inserting, the current row comes from m_pending, so controls show unposted
// values. Other rows are read from the store through m_order. This check comes before the range
// check.
QVariant Query::valueAt(int row, int column) const
{
    if (row == m_current && m_state != DataSetState::Browse && m_state != DataSetState::Inactive)
        return m_pending[size_t(column)];
    if (row < 0 || row >= int(m_order.size()))
        return QVariant();
    return typedValue(column, m_rows->value(physicalRow(row), column));
}

// A negative row means the current value, which inside the calculation callback is the row being
// calculated. Booleans show "True" or "False", and dates without a format show ISO text.
QString Query::displayTextAt(int row, int column) const
{
    const QVariant v = row < 0 ? currentValue(column) : valueAt(row, column);
    if (!v.isValid() || v.isNull())
        return QString();
    const FieldDef &def = m_fields[size_t(column)];
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(def.displayFormat.isEmpty() ? IsoDate : def.displayFormat);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(def.displayFormat.isEmpty() ? IsoDateTime : def.displayFormat);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// During the calculation callback, m_calcBuffer points at the row being calculated, so field reads
// see that row rather than the current record.
QVariant Query::currentValue(int column) const
{
    if (column < 0 || column >= int(m_fields.size()))
        return QVariant();
    if (m_calcBuffer)
        return (*m_calcBuffer)[size_t(column)];
    if (m_current < 0)
        return QVariant();
    return valueAt(m_current, column);
}

// Store bytes plus the order vector's allocated capacity.
size_t Query::storageBytes() const
{
    return m_rows->bytes() + m_order.capacity() * sizeof(int);
}

// ------------------------------------------------------------ moving

void Query::notifyCurrent()
{
    if (!controlsDisabled())
        emit currentChanged(m_current);
}

// Moving off an editing row posts it first, while staying on it keeps editing. The target is
// clamped, so row 10 of 4 records gives 3. currentChanged is emitted only on a real move, and
// callers set bof and eof.
void Query::moveTo(int row)
{
    checkActive();
    if (m_state != DataSetState::Browse) {
        if (row == m_current)
            return;
        post(); // moving away stores the pending row, as a data-aware list expects
    }
    const int count = recordCount();
    if (count == 0) {
        m_current = -1;
        m_bof = m_eof = true;
        return;
    }
    const int target = std::clamp(row, 0, count - 1);
    const bool moved = target != m_current;
    m_current = target;
    if (moved)
        notifyCurrent();
}

// m_bof is set after moveTo; m_eof is true only for an empty set.
void Query::first()
{
    moveTo(0);
    m_bof = true;
    m_eof = recordCount() == 0;
}

void Query::last()
{
    moveTo(recordCount() - 1);
    m_eof = true;
    m_bof = recordCount() == 0;
}

// At the last row this sets m_eof without moving, so a loop that checks eof before calling next
// ends after the last row. With 3 records at index 2, current stays 2. An empty set, where current
// is -1, also sets eof.
void Query::next()
{
    checkActive();
    if (m_current >= recordCount() - 1) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
    m_bof = false;
    m_eof = false;
}

// Mirrors next: at the first row, or with none, only m_bof is set.
void Query::prior()
{
    checkActive();
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
    m_bof = false;
    m_eof = false;
}

// Record numbers are 1-based, so recNo 1 is row 0. Out-of-range numbers are clamped by moveTo.
void Query::setRecNo(int recNo)
{
    moveTo(recNo - 1);
    m_bof = m_eof = false;
}

// Scans visible rows from the first and moves to the first match. A number in a numeric field is
// compared as a double unless PartialKey is set; everything else compares display text, whole or
// by prefix, in the requested case. An empty cell matches a null value or one whose text is empty.
bool Query::locate(const QString &fieldName, const QVariant &value, int options)
{
    checkActive();
    const int column = fieldByName(fieldName).index();
    const FieldKind kind = m_fields[size_t(column)].kind;
    const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    bool wantedIsNumber = false;
    const double wantedNumber = value.toDouble(&wantedIsNumber);
    const QString wantedText = value.toString();
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant v = valueAt(row, column);
        bool match;
        if (!v.isValid() || v.isNull()) {
            match = value.isNull() || (!wantedText.isEmpty() ? false : true);
        } else if (isNumericKind(kind) && kind != FieldKind::Boolean && wantedIsNumber && !(options & PartialKey)) {
            match = v.toDouble() == wantedNumber;
        } else {
            // Comparing display text means dates match in their display format.
            const QString text = displayTextAt(row, column);
            match = (options & PartialKey) ? text.startsWith(wantedText, cs) : text.compare(wantedText, cs) == 0;
        }
        if (match) {
            moveTo(row);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------ editing

void Query::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (!controlsDisabled())
        emit stateChanged(state);
}

// Posts any open edit first, then adds a blank row to the store and its index to the end of the
// order, so the new row shows last whatever the sort. The previous current row is kept so that
// cancel can return to it.
void Query::append()
{
    checkActive();
    if (m_state != DataSetState::Browse)
        post();
    m_currentBeforeAppend = m_current;
    m_pending.assign(m_fields.size(), QVariant());
    m_modified.assign(m_fields.size(), false);
    // An inserted row has no original, and post inserts rather than locating one.
    m_original.clear();
    // A blank row shows what its calculated fields make of empty values.
    calculate(m_pending);
    // The row exists in the store now so that controls can show it; post replaces it with the row
    // read back.
    const int physical = m_rows->appendValues(m_pending);
    m_order.push_back(physical);
    m_current = int(m_order.size()) - 1;
    m_bof = m_eof = false;
    m_state = DataSetState::Insert;
    if (!controlsDisabled()) {
        emit rowInserted(m_current);
        emit currentChanged(m_current);
        emit stateChanged(m_state);
    }
}

// Does nothing while already editing or inserting. The stored row is kept in m_original, because
// locateRowId finds the table row by it, and its typed values become m_pending.
void Query::edit()
{
    checkActive();
    if (m_state != DataSetState::Browse)
        return;
    if (m_current < 0)
        throw DbError(QStringLiteral("数据集中没有记录, 不能修改"));
    const int physical = physicalRow(m_current);
    m_original = m_rows->values(physical, fieldCount());
    m_pending.resize(m_fields.size());
    for (int c = 0; c < fieldCount(); ++c)
        m_pending[size_t(c)] = typedValue(c, m_original[size_t(c)]);
    m_modified.assign(m_fields.size(), false);
    setState(DataSetState::Edit);
}

// Inside the calculation callback, writes go to the row being calculated, with no checks or
// signals. Otherwise, a Browse set enters Edit implicitly. Changing a non-calculated field reruns
// the callback so calculated fields follow.
void Query::setPendingValue(int column, const QVariant &value)
{
    if (m_calcBuffer) {
        (*m_calcBuffer)[size_t(column)] = value;
        return;
    }
    checkActive();
    if (m_state == DataSetState::Browse)
        edit();
    const FieldDef &def = m_fields[size_t(column)];
    if (def.autoNumber)
        throw DbError(QStringLiteral("字段 %1 由系统自动编号, 不能修改").arg(fieldCaption(def)));
    QVariant v = value;
    if (v.typeId() == QMetaType::QString && def.kind == FieldKind::Boolean)
        v = Field(this, column).asBoolean();
    m_pending[size_t(column)] = v;
    m_modified[size_t(column)] = true;
    // Writing a calculated field does not rerun the callback, which would overwrite the written
    // value.
    if (!def.calculated)
        calculate(m_pending);
    if (!controlsDisabled()) {
        emit fieldChanged(column);
        // Controls bound to a calculated field follow the field it is made from.
        if (!def.calculated && m_onCalc)
            for (int c = 0; c < fieldCount(); ++c)
                if (m_fields[size_t(c)].calculated)
                    emit fieldChanged(c);
        emit rowChanged(m_current);
    }
}

// A string left in a non-text field means typedValue could not convert it, so it is reported. Text
// is checked against the declared size: a 12-character text in a size-10 field fails. Calculated
// and null fields are skipped, and the first problem in field order throws.
void Query::validatePending() const
{
    for (int c = 0; c < fieldCount(); ++c) {
        const FieldDef &def = m_fields[size_t(c)];
        const QVariant &v = m_pending[size_t(c)];
        if (def.calculated || !v.isValid() || v.isNull())
            continue;
        if (v.typeId() == QMetaType::QString) {
            const QString text = v.toString();
            switch (def.kind) {
            case FieldKind::Integer:
            case FieldKind::Float:
                throw DbError(QStringLiteral("%1“%2”不是有效的数字!").arg(fieldCaption(def), text));
            case FieldKind::Date:
            case FieldKind::DateTime:
                throw DbError(QStringLiteral("%1“%2”不是有效的日期!").arg(fieldCaption(def), text));
            case FieldKind::Boolean:
                throw DbError(QStringLiteral("%1“%2”不是有效的是/否值!").arg(fieldCaption(def), text));
            case FieldKind::Text:
                if (def.size > 0 && text.size() > def.size)
                    throw DbError(QStringLiteral("%1的内容超过 %2 个字符!").arg(fieldCaption(def)).arg(def.size));
                break;
            }
        }
    }
}

// Converts a stored row to typed values, runs the callback and converts back. open and
// refreshCurrentRow use it on rows that are not current.
void Query::calculateStored(std::vector<QVariant> &storedRow)
{
    if (m_calcDecls.empty() || !m_onCalc)
        return;
    for (size_t c = 0; c < storedRow.size(); ++c)
        storedRow[c] = typedValue(int(c), storedRow[c]);
    calculate(storedRow);
    for (size_t c = 0; c < storedRow.size(); ++c)
        storedRow[c] = storedValue(int(c), storedRow[c]);
}

// Points m_calcBuffer at the row for the duration of the callback. The catch clears it before
// rethrowing; otherwise later reads would keep going to a row that no longer exists.
void Query::calculate(std::vector<QVariant> &typedRow)
{
    if (m_calcDecls.empty() || !m_onCalc)
        return;
    m_calcBuffer = &typedRow;
    try {
        m_onCalc(*this);
    } catch (...) {
        m_calcBuffer = nullptr;
        throw;
    }
    m_calcBuffer = nullptr;
}

// Finds the table row behind the pending row: by its key when the data set holds
// the key, otherwise by every original value of the table's columns.
qlonglong Query::locateRowId(sqlite3 *db, const QString &table, const QueryTableInfo &info) const
{
    QStringList terms;
    QVariantList params;
    // The key is used only when the result set has the key column. Without it, each table column
    // is compared with IS, so an original NULL matches NULL, and LIMIT 1 takes one row among
    // identical ones.
    const int keyColumn = info.primaryKey.isEmpty() ? -1 : fieldIndex(info.primaryKey);
    if (keyColumn >= 0) {
        terms << quoted(info.primaryKey) + QStringLiteral("=?");
        params << m_original[size_t(keyColumn)];
    } else {
        for (int c = 0; c < fieldCount(); ++c) {
            const FieldDef &def = m_fields[size_t(c)];
            if (def.calculated || !info.columns.contains(def.name, Qt::CaseInsensitive))
                continue;
            terms << quoted(def.name) + QStringLiteral(" IS ?");
            params << m_original[size_t(c)];
        }
    }
    sqlitex::Statement st(db, QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 1").arg(quoted(table), terms.join(QStringLiteral(" AND "))));
    st.bind(params);
    if (!st.step())
        throw DbError(QStringLiteral("找不到要更新的记录, 它可能已被删除或修改。"));
    return sqlite3_column_int64(st.get(), 0);
}

// Works in this order: controls push their text, the pending row is validated, modified table
// columns are written by INSERT or UPDATE, the row is read back and recalculated, and the set
// returns to Browse. If any step throws, the state and m_pending stay as they were, so the edit
// can be corrected or cancelled.
void Query::post()
{
    checkActive();
    if (m_state == DataSetState::Browse)
        return;
    // Emitted before validation so that bound controls can write their unsaved text into
    // m_pending.
    if (!controlsDisabled())
        emit updateRecord();
    validatePending();

    sqlite3 *db = m_connection->handle();
    const QString table = updateTable();
    if (table.isEmpty())
        throw DbError(QStringLiteral("不能确定要更新的数据表"));
    const QueryTableInfo info = tableInfoOf(db, table);

    QStringList columns;
    QVariantList params;
    for (int c = 0; c < fieldCount(); ++c) {
        const FieldDef &def = m_fields[size_t(c)];
        // Only changed table columns are written, so an insert leaves the rest to the table's
        // defaults.
        if (def.calculated || def.autoNumber || !m_modified[size_t(c)] || !info.columns.contains(def.name, Qt::CaseInsensitive))
            continue;
        columns << def.name;
        params << storedValue(c, m_pending[size_t(c)]);
    }

    qlonglong rowId;
    if (m_state == DataSetState::Insert) {
        QString sql;
        if (columns.isEmpty()) {
            // With no written column, the row takes every default.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
        } else {
            QStringList names, marks;
            for (const QString &c : std::as_const(columns)) {
                names << quoted(c);
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        m_connection->execute(sql, params);
        // This is the rowid of the INSERT just executed on this connection.
        rowId = sqlite3_last_insert_rowid(db);
    } else {
        // The row is located even when nothing changed, so a row deleted or altered elsewhere
        // raises the error.
        rowId = locateRowId(db, table, info);
        if (!columns.isEmpty()) {
            QStringList sets;
            for (const QString &c : std::as_const(columns))
                sets << quoted(c) + QStringLiteral("=?");
            // The rowid goes last to fill the WHERE clause's placeholder.
            params << rowId;
            m_connection->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoted(table), sets.join(QLatin1Char(','))), params);
        }
    }

    // Read the stored row back so the data set shows what the database holds (its number, its defaults).
    QStringList readBack;
    std::vector<int> readBackColumns;
    for (int c = 0; c < fieldCount(); ++c) {
        const FieldDef &def = m_fields[size_t(c)];
        if (!def.calculated && info.columns.contains(def.name, Qt::CaseInsensitive)) {
            readBack << quoted(def.name);
            readBackColumns.push_back(c);
        }
    }
    if (!readBack.isEmpty()) {
        sqlitex::Statement st(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(readBack.join(QLatin1Char(',')), quoted(table)));
        st.bind({rowId});
        // If the row cannot be read back, the pending values are kept as they are.
        if (st.step()) {
            for (size_t i = 0; i < readBackColumns.size(); ++i) {
                const int c = readBackColumns[i];
                m_pending[size_t(c)] = typedValue(c, storedColumn(st.get(), int(i)));
            }
        }
    }

    // Recalculates because read-back values, such as a new key or defaults, may differ from what
    // was typed.
    calculate(m_pending);
    std::vector<QVariant> stored(m_pending.size());
    for (size_t c = 0; c < m_pending.size(); ++c)
        stored[c] = storedValue(int(c), m_pending[c]);
    m_rows->replaceRow(physicalRow(m_current), stored);
    m_pending.clear();
    m_original.clear();
    setState(DataSetState::Browse);
    if (!controlsDisabled())
        emit rowChanged(m_current);
}

// Rereads the current row through the full query when it has fields from outside the update table,
// which post's read-back cannot refresh. This needs the table's key among the fields, and the row
// is filtered by its stored key value.
void Query::refreshCurrentRow()
{
    checkBrowse("刷新");
    if (m_current < 0)
        return;
    sqlite3 *db = m_connection->handle();
    const QueryTableInfo info = tableInfoOf(db, updateTable());
    const int keyColumn = info.primaryKey.isEmpty() ? -1 : fieldIndex(info.primaryKey);
    const bool joins = std::any_of(m_fields.begin(), m_fields.end(),
                                   [&info](const FieldDef &def) { return !def.calculated && !info.has(def.name); });
    // Without the key there is nothing to filter on. Without outside fields, post's read-back
    // already covered every field.
    if (keyColumn < 0 || !joins)
        return;
    const int physical = physicalRow(m_current);
    std::vector<QVariant> values = m_rows->values(physical, fieldCount());
    const QVariant key = values[size_t(keyColumn)];
    const auto readByKey = [&](const QString &statement, const QVariantList &statementValues) {
        // The query is wrapped as a subquery and filtered on the key field's result name.
        sqlitex::Statement st(db, QStringLiteral("SELECT * FROM (%1) WHERE %2=?").arg(statement, quoted(fieldDef(keyColumn).name)));
        st.bind(statementValues + QVariantList{key});
        if (!st.step())
            return false;
        // Only as many columns as both sides have are copied; calculated slots are recomputed
        // below.
        const int columns = std::min(sqlite3_column_count(st.get()), fieldCount());
        for (int c = 0; c < columns; ++c)
            values[size_t(c)] = storedColumn(st.get(), c);
        return true;
    };
    // A row the search on the later lines does not select is still the
    // list's row: it is read by the first line alone when that takes no values.
    const bool read = readByKey(sqlText(), m_params)
                      || (m_sql.size() > 1 && !m_sql.constFirst().contains(QLatin1Char('?'))
                          && readByKey(m_sql.constFirst(), {}));
    if (!read)
        return;
    calculateStored(values);
    m_rows->replaceRow(physical, values);
    if (!controlsDisabled())
        emit rowChanged(m_current);
}

// Discarding an edit leaves the stored row as it was. Discarding an insert removes the row from
// the visible order and returns to the row current before append, clamped to the rows left.
void Query::cancel()
{
    checkActive();
    if (m_state == DataSetState::Browse)
        return;
    const bool inserting = m_state == DataSetState::Insert;
    const int row = m_current;
    m_pending.clear();
    m_original.clear();
    m_state = DataSetState::Browse;
    if (inserting) {
        m_order.erase(m_order.begin() + row);
        const int before = m_order.empty() ? -1 : std::clamp(m_currentBeforeAppend, 0, int(m_order.size()) - 1);
        m_current = before;
        m_bof = m_eof = m_order.empty();
        if (!controlsDisabled())
            emit rowRemoved(row);
        // A grid that lost its current row with the removed one moves the data
        // set to a neighbour; the row current before the append is meant.
        m_current = before;
    }
    if (!controlsDisabled()) {
        emit stateChanged(m_state);
        if (inserting)
            emit currentChanged(m_current);
        else
            emit rowChanged(m_current);
    }
}

// In Insert, removing is cancelling. An open edit is discarded first. The table row is found by
// the stored values, deleted by rowid and erased from the order. The cursor keeps its index, so
// the next row becomes current; deleting the last of 5 rows leaves index 3.
void Query::remove()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DataSetState::Edit)
        cancel();
    if (m_current < 0)
        throw DbError(QStringLiteral("数据集中没有记录, 不能删除"));
    sqlite3 *db = m_connection->handle();
    const QString table = updateTable();
    const QueryTableInfo info = tableInfoOf(db, table);
    // Set briefly because locateRowId reads the originals.
    m_original = m_rows->values(physicalRow(m_current), fieldCount());
    const qlonglong rowId = locateRowId(db, table, info);
    m_original.clear();
    m_connection->execute(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(table)), {rowId});
    const int row = m_current;
    m_order.erase(m_order.begin() + row);
    m_current = m_order.empty() ? -1 : std::min(row, int(m_order.size()) - 1);
    m_bof = m_eof = m_order.empty();
    if (!controlsDisabled()) {
        emit rowRemoved(row);
        emit currentChanged(m_current);
    }
}

// Records cursor and edit state together with the current row's stored values. The store pointer
// identifies the open data set, so restore can refuse a snapshot taken before a close or reopen.
QuerySnapshot Query::snapshot() const
{
    QuerySnapshot snap;
    snap.rows = m_rows.get();
    snap.state = m_state;
    snap.order = m_order;
    snap.current = m_current;
    snap.bof = m_bof;
    snap.eof = m_eof;
    snap.pending = m_pending;
    snap.modified = m_modified;
    snap.original = m_original;
    snap.currentBeforeAppend = m_currentBeforeAppend;
    if (m_active && m_current >= 0)
        snap.currentRowValues = m_rows->values(physicalRow(m_current), fieldCount());
    return snap;
}

// Puts back the cursor, edit state and the current row's stored values, undoing store changes to
// that row since the snapshot. The database is not touched.
void Query::restore(const QuerySnapshot &snap)
{
    if (!m_active || snap.rows != m_rows.get())
        throw std::logic_error("a data set snapshot was restored after its query was closed or reopened");
    m_order = snap.order;
    m_current = snap.current;
    m_bof = snap.bof;
    m_eof = snap.eof;
    m_pending = snap.pending;
    m_modified = snap.modified;
    m_original = snap.original;
    m_currentBeforeAppend = snap.currentBeforeAppend;
    if (m_current >= 0 && !snap.currentRowValues.empty())
        m_rows->replaceRow(physicalRow(m_current), snap.currentRowValues);
    m_state = snap.state;
    if (!controlsDisabled()) {
        emit stateChanged(m_state);
        emit dataSetChanged();
    }
}

// ------------------------------------------------------------ sorting

void Query::setSort(const QString &sortText)
{
    // Expects items like "name DESC, other", separated by commas. Any word other than DESC sorts
    // ascending. An unknown name throws before the order changes.
    checkBrowse("排序");
    struct Key { int column; bool descending; };
    std::vector<Key> keys;
    for (const QString &part : sortText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        const int column = fieldByName(words.value(0)).index();
        keys.push_back({column, words.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    // The physical row is remembered so the same record is current after sorting.
    const int currentPhysical = m_current >= 0 ? physicalRow(m_current) : -1;
    // Resetting to physical order first means stable_sort leaves rows with equal keys in load
    // order, whatever the previous sort.
    std::sort(m_order.begin(), m_order.end());

    // Sort keys are decoded once per row so comparisons stay cheap.
    const int rowCount = m_rows->rowCount();
    // Values are indexed by physical row. They are read in stored form, so dates compare as ISO
    // text and booleans as 0/1.
    struct Column { bool numeric; std::vector<double> numbers; std::vector<QString> texts; std::vector<char> isNull; };
    std::vector<Column> keyColumns(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        Column &col = keyColumns[k];
        const FieldKind kind = m_fields[size_t(keys[k].column)].kind;
        col.numeric = isNumericKind(kind);
        col.isNull.assign(size_t(rowCount), 0);
        if (col.numeric)
            col.numbers.assign(size_t(rowCount), 0.0);
        else
            col.texts.resize(size_t(rowCount));
        for (int physical : m_order) {
            const QVariant v = m_rows->value(physical, keys[k].column);
            if (!v.isValid() || v.isNull()) {
                col.isNull[size_t(physical)] = 1;
            } else if (col.numeric) {
                col.numbers[size_t(physical)] = v.toDouble();
            } else {
                col.texts[size_t(physical)] = v.toString();
            }
        }
        // Text sorts in the Chinese order; dates, stored as ISO text, by their characters.
        if (kind == FieldKind::Text) {
            // The ranks become numbers, so the comparison below takes its numeric branch for text.
            const std::vector<int> ranks = TextRanks(col.texts);
            col.numbers.assign(ranks.begin(), ranks.end());
            col.texts.clear();
            col.numeric = true;
        }
    }
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const Column &col = keyColumns[k];
            int cmp;
            // Ascending puts nulls first: with a null and b not null, cmp is -1. Two nulls compare
            // equal and move on to the next key. DESC reverses this, placing nulls last.
            if (col.isNull[size_t(a)] || col.isNull[size_t(b)])
                cmp = int(col.isNull[size_t(b)]) - int(col.isNull[size_t(a)]);
            else if (col.numeric)
                cmp = col.numbers[size_t(a)] < col.numbers[size_t(b)] ? -1 : (col.numbers[size_t(a)] > col.numbers[size_t(b)] ? 1 : 0);
            else
                cmp = col.texts[size_t(a)].compare(col.texts[size_t(b)]);
            if (cmp != 0)
                return keys[k].descending ? cmp > 0 : cmp < 0;
        }
        // Rows equal on every key keep their physical order.
        return false;
    });
    m_sortText = sortText;
    if (currentPhysical >= 0)
        m_current = int(std::find(m_order.begin(), m_order.end(), currentPhysical) - m_order.begin());
    if (!controlsDisabled()) {
        emit dataSetChanged();
        emit currentChanged(m_current);
    }
}

// ------------------------------------------------------------ controls

void Query::disableControls()
{
    ++m_disableCount;
}

// Extra calls are ignored. Suppressed signals are not queued, so the last call sends a full
// refresh of data, state and current row.
void Query::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        emit dataSetChanged();
        emit stateChanged(m_state);
        emit currentChanged(m_current);
    }
}
