#pragma once
#include <QString>
#include <QVariant>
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
// How long a call waits for a database file another program holds before it
// fails with SQLITE_BUSY; the busy cursor is shown while it waits.
void setBusyTimeout(sqlite3 *db, int milliseconds);
// How a typed value is kept in the file: yes/no as 0/1, dates as ISO text.
QVariant toStorage(const QVariant &value);

} // namespace sqlitex
