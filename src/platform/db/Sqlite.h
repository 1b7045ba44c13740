#pragma once
#include <QDeadlineTimer>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <sqlite3.h>

// Small RAII and binding helpers over the SQLite C interface, shared by the
// connection, the command and the query.
namespace sqlitex {

class Statement
{
public:
    // Throws DbError with the database's message when the text does not compile.
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }
    void bind(const QVariantList &values);
    // Steps once; true when a row is ready. Throws DbError on failure.
    bool step();

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

QString lastError(sqlite3 *db);

// Tables by name, each with the names of its columns in their order.
using TableColumns = QMap<QString, QStringList>;

// The database's own tables with their columns, in one read of its schema.
TableColumns tableColumns(sqlite3 *db);

// What a database lacks of the tables and columns a program reads.
struct SchemaLack
{
    QStringList tables;  // not there at all
    QStringList columns; // "table.column", of the tables that are there

    bool isEmpty() const { return tables.isEmpty() && columns.isEmpty(); }
    // For an error box: what the database `file` lacks, named.
    QString describe(const QString &file) const;
};

// What `present` (see tableColumns) lacks of `required`.
SchemaLack schemaLack(const TableColumns &present, const TableColumns &required);

// Waits, with the busy cursor up, for a database file another program holds;
// when the time is out the waiting call fails with SQLITE_BUSY. The calls of
// one action of the user share the time: it runs from the action's first wait
// and comes back when the event loop next turns, so a failed statement and
// what is done to recover from it wait once, not once each.
class BusyWait : public QObject
{
public:
    explicit BusyWait(int milliseconds) : m_timeout(milliseconds) {}
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    // Makes the calls on `db` wait through this.
    void serve(sqlite3 *db);

private:
    static int onBusy(void *self, int attempt);
    int m_timeout;
    std::optional<QDeadlineTimer> m_actionEnds; // set while an action has waited
};

// How a typed value is kept in the file: yes/no as 0/1, dates as ISO text.
QVariant toStorage(const QVariant &value);

} // namespace sqlitex
