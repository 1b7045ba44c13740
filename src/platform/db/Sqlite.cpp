/*
 * Wraps the SQLite calls used by the database layer. Statement compiles text, binds parameters
 * after toStorage converts them, and steps. Each prepare and step passes through afterWaiting, so
 * a busy cursor that BusyWait::onBusy put up during that call comes down when it returns. BusyWait
 * is the connection's busy handler and shares one deadline among all the waits that happen before
 * the event loop turns. tableColumns and schemaLack compare a database's tables and columns with
 * those a caller requires, and failures throw DbError with SQLite's message and result code.
 */
#include "platform/db/Sqlite.h"
#include "platform/db/DateFormats.h"
#include "platform/db/DbError.h"
#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QTimer>
#include <algorithm>

namespace sqlitex {

namespace {
// The longest single sleep in a busy wait, so the deadline is checked at least every 20 ms.
constexpr int BusyPollMs = 20;

// Up while a call into the database waits for a file another program holds;
// the program's statements all run on the user-interface thread.
bool busyCursorUp = false;

// Only a QGuiApplication has a cursor to change. The flag stops repeated busy callbacks from
// stacking override cursors, since each one would need its own restore.
void putUpBusyCursor()
{
    if (busyCursorUp || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursorUp = true;
}

// Passes the result of one call into the database through; a busy cursor a
// wait inside that call put up comes down with its return.
int afterWaiting(int rc)
{
    if (busyCursorUp) {
        QGuiApplication::restoreOverrideCursor();
        busyCursorUp = false;
    }
    return rc;
}

QString columnText(const Statement &statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), column)));
}
} // namespace

// SQLite's own busy timeout would wait as long, but with no sign to the user
// that the frozen window is waiting, and afresh for every call.
int BusyWait::onBusy(void *self, int)
{
    // Returning 0 makes SQLite give up with SQLITE_BUSY; returning 1 makes it try again. The
    // deadline starts at the first wait of an action, and the zero-delay single shot clears it
    // when the event loop next runs. With a 5000 ms timeout, a statement that waited 4000 ms
    // leaves 1000 ms for the recovery call that follows.
    auto *wait = static_cast<BusyWait *>(self);
    if (!wait->m_actionEnds) {
        wait->m_actionEnds = QDeadlineTimer(wait->m_timeout, Qt::PreciseTimer);
        QTimer::singleShot(0, wait, [wait] { wait->m_actionEnds.reset(); });
    }
    const qint64 left = wait->m_actionEnds->remainingTime();
    if (left <= 0)
        return 0;
    putUpBusyCursor();
    // Never sleeps past the deadline: with 7 ms left it sleeps 7, not 20.
    sqlite3_sleep(int(std::min<qint64>(BusyPollMs, left)));
    return 1;
}

void BusyWait::serve(sqlite3 *db)
{
    // Passes this object as the handler's context, so it must outlive the calls made on db.
    sqlite3_busy_handler(db, &BusyWait::onBusy, this);
}

QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The underscore is escaped because _ is a LIKE wildcard, so only tables whose names start with
// sqlite_ are skipped. Ordering by cid lists each table's columns in the order they were declared.
TableColumns tableColumns(sqlite3 *db)
{
    TableColumns tables;
    Statement columns(db, QStringLiteral("SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                                         "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                         "ORDER BY m.name, c.cid"));
    while (columns.step())
        tables[columnText(columns, 0)] << columnText(columns, 1);
    return tables;
}

// A required table that is missing is listed once, without its columns. Columns are only checked
// for tables that are present, and match regardless of case.
SchemaLack schemaLack(const TableColumns &present, const TableColumns &required)
{
    // SQL finds a table or a column whatever the case of its name.
    QHash<QString, QStringList> byName;
    for (auto table = present.begin(); table != present.end(); ++table)
        byName.insert(table.key().toLower(), table.value());
    SchemaLack lack;
    for (auto table = required.begin(); table != required.end(); ++table) {
        const auto found = byName.constFind(table.key().toLower());
        if (found == byName.cend()) {
            lack.tables << table.key();
            continue;
        }
        for (const QString &column : table.value())
            if (!found->contains(column, Qt::CaseInsensitive))
                lack.columns << table.key() + QLatin1Char('.') + column;
    }
    return lack;
}

// Shows the path with native separators; the tables part and the columns part each appear only
// when non-empty, joined by a full-width semicolon.
QString SchemaLack::describe(const QString &file) const
{
    QStringList lacks;
    if (!tables.isEmpty())
        lacks << QStringLiteral("缺少本系统的数据表: %1").arg(tables.join(QStringLiteral(", ")));
    if (!columns.isEmpty())
        lacks << QStringLiteral("缺少本系统的数据列: %1").arg(columns.join(QStringLiteral(", ")));
    return QDir::toNativeSeparators(file) + QLatin1Char(' ') + lacks.join(QStringLiteral("；"));
}

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    if (!db)
        throw DbError(QStringLiteral("数据库连接没有打开"));
    const QByteArray text = sql.toUtf8();
    // The error message is read before the handle is released and the exception is thrown.
    const int rc = afterWaiting(sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr));
    if (rc != SQLITE_OK) {
        const QString message = lastError(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(message, rc);
    }
    // Text holding only whitespace or comments compiles without error but yields no statement.
    if (!m_stmt)
        throw DbError(QStringLiteral("SQL 语句为空"));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

// Null and invalid values become an invalid QVariant, which bind writes as NULL; types other than
// bool and dates pass through unchanged.
QVariant toStorage(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    case QMetaType::QDate:
        return value.toDate().toString(IsoDate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(IsoDateTime);
    default:
        return value;
    }
}

// The count covers every ? in the text. SQLite numbers parameters from 1, and SQLITE_TRANSIENT
// makes it copy the text before utf8 goes out of scope. Bool values reach the switch already
// turned into integers by toStorage.
void Statement::bind(const QVariantList &values)
{
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != values.size())
        throw DbError(QStringLiteral("参数个数不符: 语句需要 %1 个, 给出 %2 个").arg(expected).arg(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant v = toStorage(values[i]);
        const int index = i + 1;
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, v.toDouble());
                break;
            default: {
                const QByteArray utf8 = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            throw DbError(lastError(m_db), rc);
    }
}

// Any result other than ROW or DONE throws, including SQLITE_BUSY once BusyWait's time has run
// out.
bool Statement::step()
{
    const int rc = afterWaiting(sqlite3_step(m_stmt));
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw DbError(lastError(m_db), rc);
}

} // namespace sqlitex
