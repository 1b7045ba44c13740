/*
 * Creates a new program data folder: an SQLite database built from a schema stored as a Qt
 * resource, with one Admin user row, followed by the workgroup file. create makes the Data folder,
 * writes the database under a ".new" name inside a single transaction, renames it into place, and
 * only then writes the workgroup file. Every failure is thrown as std::runtime_error through fail,
 * and a partial database is deleted before the exception is rethrown. tables loads the same schema
 * into an in-memory database and reads back its tables and columns.
 */
#include "db/datafolder.h"
#include "platform/db/Sqlite.h"
#include "platform/db/Workgroup.h"
#include "platform/security/PasswordHash.h"
#include "shell/P_DataModule.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>
#include <stdexcept>

// The schema is a resource of a static library, which the linker would otherwise drop.
static void initSchemaResource()
{
    // This call sits in a function outside namespace datafolder because the macro cannot be used
    // inside a namespace.
    Q_INIT_RESOURCE(db);
}

namespace datafolder {

namespace {

void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QString readSchema()
{
    // The resource is registered before each read, so callers need no setup of their own.
    initSchemaResource();
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the schema resource is missing"));
    return QString::fromUtf8(file.readAll());
}

void execOrFail(sqlite3 *db, const QByteArray &sql, const QString &what)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite may leave error null, in which case "?" is reported. A message it did set was
        // allocated by SQLite and is released with sqlite3_free.
        const QString message = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(error ? error : "?"));
        sqlite3_free(error);
        fail(message);
    }
}

void writeDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed before
    // throwing.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        fail(QStringLiteral("cannot create %1").arg(path));
    }
    try {
        // The schema and the user row share one transaction. If anything throws before COMMIT, the
        // connection is closed without committing and none of it is kept.
        execOrFail(db, "BEGIN", QStringLiteral("begin"));
        execOrFail(db, readSchema().toUtf8(), QStringLiteral("schema"));
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO right_user (cuser_name, cuser_password) VALUES ('Admin', ?)", -1, &st, nullptr);
        // The initial password is stored as the passwordhash result, not as its text.
        const QByteArray hash = passwordhash::hash(QString::fromLatin1(InitialAdminPassword)).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on hash
        // staying alive.
        sqlite3_bind_text(st, 1, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            fail(QStringLiteral("cannot store the user row"));
        execOrFail(db, "COMMIT", QStringLiteral("commit"));
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace

QMap<QString, QStringList> tables()
{
    // Read from the schema itself, built in memory, so the list cannot drift from it.
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        fail(QStringLiteral("cannot open a database in memory"));
    }
    // The guard closes the in-memory database on every exit, including a throw from execOrFail.
    const auto closeAfterwards = qScopeGuard([db] { sqlite3_close(db); });
    execOrFail(db, readSchema().toUtf8(), QStringLiteral("schema"));
    return sqlitex::tableColumns(db);
}

void create(const QString &programDir)
{
    QDir dir(programDir);
    if (!dir.mkpath(QStringLiteral("Data")))
        fail(QStringLiteral("cannot create the folder %1/Data").arg(programDir));
    const QString database = dir.filePath(QStringLiteral("Data/lv.abc"));
    // An existing database is never replaced; create stops before touching anything.
    if (QFileInfo::exists(database))
        fail(QStringLiteral("%1 already exists; it is left as it is").arg(database));

    // Built under a temporary name so that a failure never leaves half a database behind.
    const QString partial = database + QStringLiteral(".new");
    // A .new file left by an earlier failed run is deleted first, so it cannot block the build.
    QFile::remove(partial);
    try {
        writeDatabase(partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // The rename moves the finished database into place. If it fails, the .new file is deleted and
    // the failure is thrown.
    if (!QFile::rename(partial, database)) {
        QFile::remove(partial);
        fail(QStringLiteral("cannot create %1").arg(database));
    }

    // The workgroup account is loaded, saved to settings only when none is stored, and then
    // written to Data/ql.abc.
    const WorkgroupAccount account = WorkgroupAccount::load(programDir);
    account.saveIfMissing(programDir);
    workgroup::writeFile(dir.filePath(QStringLiteral("Data/ql.abc")), account.user, account.password);
}

} // namespace datafolder
