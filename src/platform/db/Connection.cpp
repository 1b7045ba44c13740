/*
 * Opens one SQLite database through Qt's SQL layer and keeps its raw sqlite3 handle for statements
 * and transactions. Before opening, it checks the connection string's provider, both files and the
 * workgroup account. open() registers a Qt connection named after this object's address and takes
 * the driver's handle. It then attaches the busy wait and refuses files whose application id or
 * tables differ, closing again on any such failure. close() announces itself through aboutToClose,
 * rolls back an open transaction and unregisters the Qt connection; execute() and the transaction
 * calls all go through handle(), which throws while closed.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/Sqlite.h"
#include "platform/db/Workgroup.h"
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

namespace {
QString sqlConnectionName(const Connection *c)
{
    // The address in hex gives each live Connection its own name in Qt's connection registry, so
    // two instances do not collide.
    return QStringLiteral("daiji-%1").arg(quintptr(c), 0, 16);
}
} // namespace

Connection::Connection(QObject *parent)
    : QObject(parent), m_busyWait(std::make_unique<sqlitex::BusyWait>(DefaultBusyTimeout))
{
}

Connection::~Connection()
{
    close();
}

void Connection::setConnectionString(const QString &text)
{
    m_connectionString = text;
}

QMap<QString, QString> Connection::parseConnectionString(const QString &text)
{
    QMap<QString, QString> pairs;
    // A part without '=' or with nothing before it (eq of -1 or 0) is skipped; "Provider=X; Data
    // Source=a.db" gives the keys "provider" and "data source", with the values kept as written. A
    // repeated key keeps its last value.
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        pairs.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1));
    }
    return pairs;
}

void Connection::open()
{
    // Opening an open connection does nothing, so the checks are not run again.
    if (isOpen())
        return;
    const auto pairs = parseConnectionString(m_connectionString);
    const QString provider = pairs.value(QStringLiteral("provider"));
    // A missing provider key reads as an empty string, which fails the comparison.
    if (provider.compare(QLatin1String(RequiredProvider), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("不支持的数据提供程序: %1").arg(provider));
    const QString dbPath = pairs.value(QStringLiteral("data source"));
    const QString workgroupPath = pairs.value(QStringLiteral("jet oledb:system database"));
    // A missing key gives an empty path, which also fails isFile(), so the message names an empty
    // file.
    if (!QFileInfo(dbPath).isFile())
        throw DbError(QStringLiteral("找不到数据库文件 %1").arg(dbPath));
    if (!QFileInfo(workgroupPath).isFile())
        throw DbError(QStringLiteral("找不到工作组文件 %1").arg(workgroupPath));
    if (!workgroup::accountMatches(workgroupPath, pairs.value(QStringLiteral("user id")),
                                   pairs.value(QStringLiteral("password"))))
        throw DbError(QStringLiteral("工作组帐户或密码不正确"));

    const QString name = sqlConnectionName(this);
    {
        // The inner scope ends the local QSqlDatabase copy before removeDatabase can run, since Qt
        // warns when a connection is removed while a copy of it is still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        if (!db.open()) {
            const QSqlError error = db.lastError();
            // The copy is emptied before removal for the same reason.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(error.text(), error.nativeErrorCode().toInt());
        }
        // The QSQLITE driver's handle is a QVariant holding the sqlite3 pointer. It stays usable
        // while the Qt connection is open, and close() clears m_db before closing that connection.
        m_db = *static_cast<sqlite3 **>(db.driver()->handle().data());
    }
    // Attached before the checks below run their statements.
    m_busyWait->serve(m_db);
    m_databasePath = dbPath;
    try {
        sqlitex::Statement check(m_db, QStringLiteral("PRAGMA application_id"));
        if (!check.step() || sqlite3_column_int(check.get(), 0) != schema::ApplicationId)
            // Another program's file, or an empty one (which opens as an empty
            // database): a backup mends it as it mends a damaged one.
            throw DbError(QStringLiteral("%1 不是本系统的数据库").arg(dbPath), SQLITE_NOTADB);
        // A file of ours that lost a table or a column would fail only where
        // it is first read, the login among them; a backup mends it as it
        // mends another program's file.
        if (!m_requiredSchema.isEmpty()) {
            // Compares the file's actual tables and columns with m_requiredSchema; describe()
            // names what is missing, for the message.
            const sqlitex::SchemaLack lack = sqlitex::schemaLack(sqlitex::tableColumns(m_db), m_requiredSchema);
            if (!lack.isEmpty())
                throw DbError(lack.describe(dbPath), DbError::LacksSchema);
        }
    } catch (...) {
        // A failed check leaves nothing open: close() drops the handle and the Qt connection
        // before the error goes on to the caller.
        close();
        throw;
    }
}

void Connection::close()
{
    // Closing twice, or without opening, does nothing.
    if (!m_db)
        return;
    // Emitted while the handle is still set, so listeners can still reach handle() during it.
    emit aboutToClose();
    if (m_inTransaction) {
        // The rollback's result is not checked; closing goes on whatever it returns.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_inTransaction = false;
    }
    // isOpen() is false from here on, before Qt closes the underlying database.
    m_db = nullptr;
    const QString name = sqlConnectionName(this);
    {
        // The false argument looks the connection up without opening it again.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_busyWait->setTimeout(milliseconds);
}

sqlite3 *Connection::handle() const
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库连接没有打开"));
    return m_db;
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    // handle() throws while closed. The statement is stepped until it yields no more rows, and any
    // rows are discarded. sqlite3_changes then gives the rows changed by the most recent finished
    // INSERT, UPDATE or DELETE.
    sqlitex::Statement statement(handle(), sql);
    statement.bind(params);
    while (statement.step()) {
    }
    return sqlite3_changes(m_db);
}

void Connection::beginTrans()
{
    execute(QStringLiteral("BEGIN"));
    // The flag is set only after BEGIN succeeds, so a failed BEGIN leaves it false and close()
    // does not roll back.
    m_inTransaction = true;
}

void Connection::commitTrans()
{
    execute(QStringLiteral("COMMIT"));
    // If COMMIT throws, the flag stays true, so a later rollbackTrans or close still ends the
    // transaction.
    m_inTransaction = false;
}

void Connection::rollbackTrans()
{
    // Cleared first, so the flag is false even when handle() or the ROLLBACK throws.
    m_inTransaction = false;
    // Some failures (a full disk, an interrupted statement) end the
    // transaction inside the database already; there is nothing left to undo.
    if (sqlite3_get_autocommit(handle()))
        return;
    execute(QStringLiteral("ROLLBACK"));
}
