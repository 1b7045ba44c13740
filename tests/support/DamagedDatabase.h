#pragma once
// Damage to a database file as a failing disk leaves it: whole pages
// overwritten with garbage.
#include <QFile>
#include <QString>
#include <sqlite3.h>

namespace dbdamage {

inline bool overwrite(const QString &path, qint64 offset, qint64 length)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(QByteArray(length, 'x')) == length;
}

// Runs `sql` on the file through a connection of its own.
inline bool execute(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    const bool done = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
                      && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// Garbage over the root page of `table`, or, for no table, over every page
// after the first: the opening, which reads only the first, still succeeds.
inline bool damagePages(const QString &path, const QString &table = QString())
{
    sqlite3 *reader = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(reader, "select (select rootpage from sqlite_master where name = ?), page_size "
                               "from pragma_page_size", -1, &st, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
    const bool read = sqlite3_step(st) == SQLITE_ROW;
    const qint64 root = sqlite3_column_int64(st, 0), pageSize = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(reader);
    if (!read || pageSize <= 0)
        return false;
    if (table.isEmpty())
        return overwrite(path, pageSize, QFile(path).size() - pageSize);
    return root > 1 && overwrite(path, (root - 1) * pageSize, pageSize);
}

} // namespace dbdamage
