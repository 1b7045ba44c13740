/*
 * Tests the program's data layer: how the data module connects at start-up, the Chinese
 * explanations shown for broken installations and failing statements, and how the Query dataset
 * edits, joins, sorts, calculates and infers column kinds. Each slot makes its own TempDataFolder
 * and usually a TF_DataModule on it, so no two tests share a database file. ModalAnswerer is built
 * before anything that can show a box, and the tests check its count, caption, text, icon and
 * detail. Failure tests first damage the files with the dbdamage helpers, file permissions or an
 * OtherProgram holding the database. Each data-driven slot pairs with a _data slot whose rows
 * QtTest feeds in one at a time.
 */
#include "db/datafolder.h"
#include "platform/app/Application.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/P_DataModule.h"
#include "support/DamagedDatabase.h"
#include "support/ModalAnswerer.h"
#include "support/OtherProgram.h"
#include "support/TempDataFolder.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace {
// Cause texts open the detail of an error box. For statement failures the database's own words
// follow after a newline, as the _data rows build them with sqliteText.
const QString HeldCause = QStringLiteral("数据库正被另一个程序占用。请关闭正在使用数据库的其他程序，或稍后再试。");
const QString ReadOnlyCause = QStringLiteral("数据库文件是只读的，修改不能保存。请检查数据库文件的访问权限。");
const QString DamagedCause = QStringLiteral("数据库文件已损坏或不是数据库文件。请用“恢复数据”从备份恢复，或与技术支持联系。");
// At start-up the program ends with the box: the backup is copied by hand.
const QString DamagedCauseAtStartUp = QStringLiteral("数据库文件已损坏或不是数据库文件。本程序将退出。请将备份文件（*.abc）"
                                                     "复制为“%1”，覆盖原文件，再重新启动本程序；或与技术支持联系。");
// The file is a database of this system, but not all of it.
const QString LacksCauseAtStartUp = QStringLiteral("数据库文件缺少本系统的数据表或数据列。本程序将退出。请将备份文件（*.abc）"
                                                   "复制为“%1”，覆盖原文件，再重新启动本程序；或与技术支持联系。");
const QString FullCause = QStringLiteral("磁盘已满，数据不能写入。请清理磁盘空间后再试。");
const QString IoErrorCause = QStringLiteral("读写数据库文件时出错。请检查磁盘或网络连接，然后再试。");

// The database's own words for a result code, as SQLite states them.
QString sqliteText(int resultCode)
{
    // sqlite3_errstr gives SQLite's fixed English text for a result code, so the expected detail
    // matches what the program appends below the Chinese cause.
    return QString::fromUtf8(sqlite3_errstr(resultCode));
}

// Returns an empty array when the file cannot be opened. For a removed database this makes the
// before and after snapshots both empty, so they still compare equal.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Root writes through file permissions; the immutable attribute stops it too.
bool makeReadOnly(const QString &path)
{
    // Fails if the permissions cannot be set, or if running as root and chattr does not succeed.
    // The caller then skips the test rather than testing a file that is still writable.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther)
           && (geteuid() != 0 || QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0);
}

// The immutable attribute is cleared first because a file marked +i refuses a permission change
// even for root. Results are ignored so that this can run from a scope guard on every exit.
void makeWritable(const QString &path)
{
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Binds one value, the address; every house stored through it is marked with the same fixed
// rent/sell text.
const QString InsertHouse = QStringLiteral("insert into house_data (crentsell, chouse_addr) values ('出租', ?)");
} // namespace

// Every slot builds its own temporary folder and module, so the order in which QtTest runs the
// slots does not matter.
class FoundationTest : public QObject
{
    Q_OBJECT

private:
    // The where text becomes the statement's second line, and an empty default selects all houses.
    // The returned query is already open and belongs to the caller.
    static std::unique_ptr<Query> houseQuery(const QString &where = QString())
    {
        auto q = std::make_unique<Query>();
        // Reads the connection through F_DataModule; every caller here first builds a
        // TF_DataModule in the same scope.
        q->setConnection(F_DataModule->ADOCon);
        q->setSqlLines({QStringLiteral("select * from house_data"), where});
        q->open();
        return q;
    }

    // A house, a client and a rental of the one to the other, stored through
    // the rentals list's statement, which joins them to rent_house, the table
    // it writes; `search` is the statement's later line, binding `values`.
    static std::unique_ptr<Query> storeRentalThroughJoin(const QString &contract, const QString &search = QString(),
                                                         const QVariantList &values = {})
    {
        Connection *db = F_DataModule->ADOCon;
        // In a fresh folder these are the first rows of their tables, so the house and the client
        // both get id 1, which the rental below refers to.
        db->execute(QStringLiteral("insert into house_data (chouse_addr) values ('江滨路')"));
        db->execute(QStringLiteral("insert into will_client (cclient_name) values ('张三')"));
        auto q = std::make_unique<Query>();
        q->setConnection(db);
        q->setSqlLines({QStringLiteral("select a.*,b.chouse_addr,c.cclient_name from rent_house a,house_data b,will_client c "
                                       "where a.ihouse_id=b.ihouse_id and a.iclient_id=c.iclient_id"), search});
        q->setParameters(values);
        q->open();
        // Named only after open, so the dataset's columns come from the joined statement while
        // posts write to rent_house alone.
        q->setUniqueTable(QStringLiteral("rent_house"));
        q->append();
        q->fieldByName("ihouse_id").setValue(1);
        q->fieldByName("iclient_id").setValue(1);
        q->fieldByName("crent_no").setValue(contract);
        q->fieldByName("cstat").setValue(QStringLiteral("正在出租"));
        // After the post, the joined columns chouse_addr and cclient_name stay null until the row
        // is read again; storedRowReadsItsJoinedColumnsAgain relies on that.
        q->post();
        return q;
    }

private slots:
    void opensFromFolderWithBlanksAndChinese()
    {
        // The folder name holds blanks and Chinese characters, so the connection string must carry
        // the path unquoted and unmangled.
        TempDataFolder folder(QStringLiteral("我的 程序 folder"));
        QVERIFY2(folder.isValid(), qPrintable(folder.errorText()));
        ModalAnswerer answerer;
        TF_DataModule module(folder.programDir(), nullptr);
        QVERIFY(module.connected());
        // No box at all: a successful start-up is silent.
        QCOMPARE(answerer.count(), 0);
        const QString text = module.ADOCon->connectionString();
        // The string is checked in three pieces: the fixed provider prefix, the database path with
        // the account after it, and the workgroup file as the last setting.
        QVERIFY(text.startsWith(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=")));
        QVERIFY(text.contains(folder.programDir() + QStringLiteral("/Data/lv.abc;User ID=MARLTOFT;Password=K7Wqa9Rt413;")));
        QVERIFY(text.endsWith(QStringLiteral(";Jet OLEDB:System database=") + folder.programDir() + QStringLiteral("/Data/ql.abc")));
    }

    void findsDataBesideTheProgramWhateverTheCurrentDirectory()
    {
        // The result is joined directly to "Data", so it is expected to end with a separator.
        const QString programDir = TF_DataModule::programFolder();
        // Refuses to run when a Data folder is already there, because the cleanup below removes
        // that folder recursively.
        QVERIFY2(!QFileInfo::exists(programDir + QStringLiteral("Data")), "a Data folder is already beside the test program");
        datafolder::create(programDir);
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        // The current directory is moved to an unrelated temporary folder, so a module that looked
        // for Data relative to it would fail to connect.
        QDir::setCurrent(elsewhere.path());
        ModalAnswerer answerer;
        bool connected;
        {
            // The inner block destroys the module before the directory is restored and its files
            // are deleted.
            TF_DataModule module(nullptr);
            connected = module.connected();
        }
        QDir::setCurrent(before);
        QDir(programDir + QStringLiteral("Data")).removeRecursively();
        QFile::remove(programDir + QStringLiteral("daiji.ini"));
        // Checked only after the cleanup, because a failing QVERIFY returns at once and would
        // otherwise leave Data and daiji.ini beside the test program.
        QVERIFY(connected);
        QCOMPARE(answerer.count(), 0);
    }

    void refusesBrokenInstallations_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("detail"); // what the box says below its text; %1: the database file
        // A damage text is a small command: its first word picks the action, and an "lv" ending
        // picks the database rather than the workgroup file.
        QTest::newRow("database missing") << "rm lv" << "找不到数据库文件";
        QTest::newRow("workgroup file missing") << "rm ql" << "找不到工作组文件";
        QTest::newRow("wrong account") << "account" << "工作组帐户或密码不正确";
        QTest::newRow("not a database") << "garbage lv" << DamagedCauseAtStartUp + "\n" + sqliteText(SQLITE_NOTADB);
        // Neither is a database of this system: the backup is what mends them.
        QTest::newRow("a database of another program") << "foreign lv" << DamagedCauseAtStartUp + "\n%1 不是本系统的数据库";
        QTest::newRow("empty database file") << "empty lv" << DamagedCauseAtStartUp + "\n%1 不是本系统的数据库";
        // Ours, but without tables or columns the program reads from its login on.
        QTest::newRow("a table of the program missing")
            << "drop table right_user; drop table sell_house" << LacksCauseAtStartUp + "\n%1 缺少本系统的数据表: right_user, sell_house";
        QTest::newRow("the password column missing")
            << "alter table right_user drop column cuser_password" << LacksCauseAtStartUp + "\n%1 缺少本系统的数据列: right_user.cuser_password";
        QTest::newRow("a table and a column missing")
            << "drop table note_day; alter table will_client drop column ctel"
            << LacksCauseAtStartUp + "\n%1 缺少本系统的数据表: note_day；缺少本系统的数据列: will_client.ctel";
        // The opening reads the list of tables, which lies behind the first page.
        QTest::newRow("damaged list of tables") << "damage lv" << DamagedCauseAtStartUp + "\n" + sqliteText(SQLITE_CORRUPT);
        // Garbage in the workgroup file is reported as an account failure, not as damage.
        QTest::newRow("damaged workgroup file") << "garbage ql" << "工作组帐户或密码不正确";
    }

    void refusesBrokenInstallations()
    {
        QFETCH(QString, damage);
        QFETCH(QString, detail);
        TempDataFolder folder;
        QVERIFY(folder.isValid());
        // Only names ending in "lv" target the database. "account" and the drop/alter rows resolve
        // to the workgroup file here, but their branches do not use target.
        const QString target = damage.endsWith(QLatin1String("lv")) ? folder.databasePath() : folder.workgroupPath();
        if (damage.startsWith(QLatin1String("rm"))) {
            QVERIFY(QFile::remove(target));
        } else if (damage.startsWith(QLatin1String("garbage"))) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        } else if (damage.startsWith(QLatin1String("empty"))) {
            // A zero-length file is a valid empty SQLite database, so it must be refused as not
            // belonging to this system rather than as damaged.
            QVERIFY(QFile(target).resize(0));
        } else if (damage.startsWith(QLatin1String("foreign"))) {
            QVERIFY(QFile::remove(target));
            // A real SQLite file with a house_data table of one unrelated column, so a check that
            // only asked whether the file opens, or whether one table name exists, would pass it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(target);
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("create table house_data (x)"));
            db.close();
            // The handle is dropped before removeDatabase, because Qt warns about removing a
            // connection that is still in use while a QSqlDatabase copy is alive.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        } else if (damage.startsWith(QLatin1String("damage"))) {
            QVERIFY(dbdamage::damagePages(target));
        } else if (damage.startsWith(QLatin1String("drop")) || damage.startsWith(QLatin1String("alter"))) {
            // Uses databasePath directly: for example, "drop table right_user; drop table
            // sell_house" ends in "house", so target would be the workgroup file.
            QVERIFY(dbdamage::execute(folder.databasePath(), damage.toUtf8().constData()));
        } else {
            // Writes a different workgroup password into the settings file that
            // WorkgroupAccount::settingsPath names for this program folder.
            QSettings s(WorkgroupAccount::settingsPath(folder.programDir()), QSettings::IniFormat);
            s.setValue(QStringLiteral("Workgroup/Password"), QStringLiteral("k7wqa9rt413"));
        }
        // The snapshot is taken after the damage and before the module starts, so the comparison
        // below proves the failed start-up wrote nothing to the database.
        const QByteArray database = contents(folder.databasePath());
        ModalAnswerer answerer;
        TF_DataModule module(folder.programDir(), nullptr);
        QVERIFY(!module.connected());
        QVERIFY(contents(folder.databasePath()) == database);
        // Exactly one box: the refused start-up reports once and shows no second message.
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("登录失败"));
        QCOMPARE(answerer.last().text, QStringLiteral("找不到系统数据库!"));
        QCOMPARE(answerer.last().icon, QMessageBox::Warning);
        // arg fills %1 with the database path. The rows without a placeholder are meant to be
        // compared as written.
        QVERIFY2(answerer.last().detail.contains(detail.arg(folder.databasePath())), qPrintable(answerer.last().detail));
        // 恢复数据 is a page of the main window, which never opens.
        QVERIFY(!answerer.last().detail.contains(QStringLiteral("恢复数据")));
        // When the database was removed, the failed start-up must not create a new one in its
        // place.
        QVERIFY(!QFileInfo(folder.databasePath()).exists() || damage != "rm lv");
    }

    void databaseFailuresAreExplained_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("detail");
        // Builds each row's expected detail: the Chinese cause, a newline, then SQLite's text for
        // the result code the fault should raise.
        const auto row = [](const char *name, const char *fault, const QString &cause, int resultCode) {
            QTest::newRow(name) << fault << cause + "\n" + sqliteText(resultCode);
        };
        row("held by another program", "held", HeldCause, SQLITE_BUSY);
        row("file read-only", "read-only", ReadOnlyCause, SQLITE_READONLY);
        row("file of garbage", "garbage", DamagedCause, SQLITE_NOTADB);
        row("table's pages damaged", "damaged", DamagedCause, SQLITE_CORRUPT);
        row("no room to grow", "full", FullCause, SQLITE_FULL);
        // Its journal's name taken by a folder: the write fails on the disk.
        row("journal cannot be written", "no journal", IoErrorCause, SQLITE_IOERR);
        // A refusal the staff cannot mend keeps the database's words alone.
        QTest::newRow("refused by a rule of the file") << "rule" << "不许登记";
    }

    // Failures the staff can meet say in Chinese what happened and what to
    // do, with the database's own words below for whoever supports them.
    void databaseFailuresAreExplained()
    {
        QFETCH(QString, fault);
        QFETCH(QString, detail);
        TempDataFolder folder;
        QVERIFY(folder.isValid());
        const QString file = folder.databasePath();
        // Makes the file writable again on every way out of the slot, QSKIP and failed checks
        // included.
        const auto writableAgain = qScopeGuard([&] { makeWritable(file); });
        // When makeReadOnly succeeds the condition is false and control falls through the else
        // branches. They are harmless, because each compares fault with another name.
        if (fault == "read-only" && !makeReadOnly(file))
            QSKIP("this file system lets the administrator write to a read-only file");
        else if (fault == "garbage")
            QVERIFY(dbdamage::overwrite(file, 0, QFileInfo(file).size()));
        else if (fault == "no journal")
            QVERIFY(QDir().mkdir(file + "-journal"));
        // A separate if, because the chain above only prepares the read-only, garbage and journal
        // faults.
        if (fault == "damaged")
            QVERIFY(dbdamage::damagePages(file, QStringLiteral("house_data")));
        std::unique_ptr<OtherProgram> other;
        // The other program holds the file for as long as other lives, which is until the slot
        // returns.
        if (fault == "held")
            other = std::make_unique<OtherProgram>(file);

        Connection db;
        // The program folder needs a trailing separator here, as in the other tests that call
        // buildConnectionString.
        db.setConnectionString(TF_DataModule::buildConnectionString(folder.programDir() + "/", "MARLTOFT", "K7Wqa9Rt413"));
        // Short busy wait, so the held case ends with SQLITE_BUSY after about 200 ms instead of
        // the connection's usual wait.
        db.setBusyTimeout(200);
        ModalAnswerer answerer;
        // Judging by the checks below, the wrapper catches the failure, shows one box and returns
        // false instead of passing the exception on.
        const bool done = Application::runReportingErrors([&] {
            db.open();
            if (fault == "full")
                db.execute(QStringLiteral("pragma max_page_count = 1"));
            else if (fault == "rule")
                db.execute(QStringLiteral("create trigger refuse before insert on house_data "
                                          "begin select raise(abort, '不许登记'); end"));
            // The same oversized insert ends every case. Only the prepared fault decides which
            // result code it meets first.
            db.execute(InsertHouse, {QString(100000, QLatin1Char('x'))});
        });
        QVERIFY(!done);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("数据库操作失败。"));
        QCOMPARE(answerer.last().detail, detail);
    }

    void busyCursorWhileAnotherProgramHoldsTheFile_data()
    {
        QTest::addColumn<bool>("releasedInTime");
        QTest::newRow("released during the wait") << true;
        QTest::newRow("held past the wait") << false;
    }

    // While a statement waits for the file another program holds, the window
    // cannot answer: the busy cursor shows it, and goes when the wait ends,
    // whichever way it ends.
    void busyCursorWhileAnotherProgramHoldsTheFile()
    {
        QFETCH(bool, releasedInTime);
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        Connection *db = module.ADOCon;
        // Held past the wait, the timeout is 1000 ms, so the statement is still waiting when the
        // other thread looks at 400 ms. In the released case the connection's own wait must
        // outlast those 400 ms.
        if (!releasedInTime)
            db->setBusyTimeout(1000);
        OtherProgram other(folder.databasePath());
        // Atomic because the helper thread polls it while this thread writes it. cursorSeen is
        // read only after join, which orders the two accesses.
        std::atomic<bool> statementEnded = false;
        int cursorSeen = -1;
        // The waiting user-interface thread runs no timers; the other program
        // looks at the cursor well inside the wait.
        std::thread otherProgram([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (const QCursor *cursor = QGuiApplication::overrideCursor())
                cursorSeen = cursor->shape();
            // In the held case the file is kept until the statement has failed with SQLITE_BUSY;
            // otherwise it is released right after the look, while the statement still waits.
            while (!releasedInTime && !statementEnded)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            other.release();
        });
        int failure = 0;
        try {
            db->execute(InsertHouse, {QStringLiteral("城东新区")});
        } catch (const DbError &error) {
            failure = error.resultCode();
        }
        // Lets the helper thread release the file once the statement is over in either case, so
        // join cannot block forever.
        statementEnded = true;
        otherProgram.join();
        QCOMPARE(cursorSeen, int(Qt::WaitCursor));
        // The override cursor must be gone whether the statement succeeded or threw.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(failure, releasedInTime ? 0 : SQLITE_BUSY);
        Query stored;
        stored.setConnection(db);
        stored.setSqlLines({QStringLiteral("select count(*) as n from house_data"), QString()});
        stored.open();
        // Released in time, the waiting insert went through and stored one row. Held past the
        // wait, it stored none.
        QCOMPARE(stored.fieldByName("n").asInteger(), releasedInTime ? 1 : 0);
    }

    void otherProvidersAreRefused()
    {
        TempDataFolder folder;
        Connection c;
        // Only the provider name is replaced; path and account stay valid, so the refusal comes
        // from the provider alone.
        c.setConnectionString(TF_DataModule::buildConnectionString(folder.programDir() + "/", "MARLTOFT", "K7Wqa9Rt413")
                                  .replace(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), QStringLiteral("SQLOLEDB")));
        QVERIFY_THROWS_EXCEPTION(DbError, c.open());
        // A refused open leaves the connection closed instead of half open.
        QVERIFY(!c.isOpen());
    }

    void newDataFolderIsUsableAndNeverOverwritten()
    {
        TempDataFolder folder;
        QVERIFY(folder.isValid());
        TF_DataModule module(folder.programDir(), nullptr);
        QVERIFY(module.connected());
        Query q;
        q.setConnection(module.ADOCon);
        q.setSqlLines({QStringLiteral("select cuser_name, cuser_password from right_user"), QString()});
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("cuser_name").asString(), QStringLiteral("Admin"));
        // The stored password must not equal the initial password text, so that text is not kept
        // as it stands.
        QVERIFY(q.fieldByName("cuser_password").asString() != QLatin1String(datafolder::InitialAdminPassword));
        q.setSqlLines({QStringLiteral("select count(distinct cfield_name) as n, count(*) as m from data_dict"), QString()});
        q.open();
        // The data dictionary of a new folder covers nine distinct field names.
        QCOMPARE(q.fieldByName("n").asInteger(), 9);
        q.setSqlLines({QStringLiteral("select * from note_day"), QString()});
        q.open();
        QCOMPARE(q.recordCount(), 1);

        const QByteArray before = [&] { QFile f(folder.databasePath()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // Creating a data folder where one already exists throws, and the byte comparison below
        // proves the database was left untouched.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, datafolder::create(folder.programDir()));
        QFile f(folder.databasePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void queryEditingCycle()
    {
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        auto q = houseQuery();
        QCOMPARE(q->recordCount(), 0);
        // An empty dataset is at both ends at once.
        QVERIFY(q->eof() && q->bof());

        const QStringList addresses{QStringLiteral("城东"), QStringLiteral("城西"), QStringLiteral("市中心")};
        const double areas[] = {80.5, 120, 60};
        for (int i = 0; i < 3; ++i) {
            q->append();
            QCOMPARE(q->state(), DataSetState::Insert);
            q->fieldByName("chouse_addr").setValue(addresses[i]);
            q->fieldByName("farea").setValue(areas[i]);
            q->fieldByName("bsucces").setValue(false);
            q->fieldByName("ddesign_date").setValue(QDate(2026, 12, i + 1));
            q->post();
            QCOMPARE(q->state(), DataSetState::Browse);
            // Ids are assigned by the database on post and read back into the current row: 1, 2, 3
            // in insert order.
            QCOMPARE(q->fieldByName("ihouse_id").asInteger(), i + 1);
        }
        // A cancelled append leaves nothing behind.
        q->append();
        q->fieldByName("chouse_addr").setValue(QStringLiteral("不存"));
        q->cancel();
        // Still three: the cancelled insert was never sent.
        QCOMPARE(q->recordCount(), 3);

        auto reread = houseQuery();
        QCOMPARE(reread->recordCount(), 3);
        // The first row of the new query is the first house stored: date 2026-12-01, area 80.5.
        QCOMPARE(reread->fieldByName("ddesign_date").asDate(), QDate(2026, 12, 1));
        QCOMPARE(reread->fieldByName("bsucces").asBoolean(), false);
        QCOMPARE(reread->fieldByName("farea").asFloat(), 80.5);

        // Sort in memory: the record number follows the sort, no statement is sent.
        reread->setSort(QStringLiteral("farea DESC"));
        reread->first();
        // Sorted by area descending, the first row is the 120 one.
        QCOMPARE(reread->fieldByName("farea").asFloat(), 120.0);
        reread->setSort(QStringLiteral("chouse_addr ASC"));
        QStringList order;
        for (reread->first(); !reread->eof(); reread->next())
            order << reread->fieldByName("chouse_addr").asString();
        QStringList expected = addresses;
        // The expected order comes from std::sort, which compares UTF-16 code units. The in-memory
        // sort must agree: 城东, 城西, 市中心.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(order, expected);

        // Locate, edit, delete.
        QVERIFY(reread->locate(QStringLiteral("chouse_addr"), QStringLiteral("城西")));
        // 城西 was the second house appended, so its id is 2.
        QCOMPARE(reread->fieldByName("ihouse_id").asInteger(), 2);
        reread->edit();
        // The text "99.5" is converted into the float field before the post.
        reread->fieldByName("farea").setAsString(QStringLiteral("99.5"));
        reread->post();
        QVERIFY(!reread->locate(QStringLiteral("chouse_addr"), QStringLiteral("无此地")));
        // Id 1 is the first house stored; removing it leaves two.
        QVERIFY(reread->locate(QStringLiteral("ihouse_id"), 1));
        reread->remove();
        QCOMPARE(reread->recordCount(), 2);

        // A fresh query proves that the edit and the delete reached the database, not just the
        // dataset in memory.
        auto check = houseQuery();
        QCOMPARE(check->recordCount(), 2);
        QVERIFY(check->locate(QStringLiteral("ihouse_id"), 2));
        QCOMPARE(check->fieldByName("farea").asFloat(), 99.5);
    }

    void refusedPostKeepsTheRowPending_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("word in a number") << "house_data" << "farea" << "很大" << "很大";
        // Thirteen copies of one character; the refusal's message must contain 12.
        QTest::newRow("text too long") << "will_client" << "cclient_name" << QString(13, QChar(0x5F20)) << "12";
        QTest::newRow("impossible date") << "house_data" << "ddesign_date" << "2026-13-01" << "2026-13-01";
    }

    void refusedPostKeepsTheRowPending()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        Query q;
        q.setConnection(module.ADOCon);
        q.setSqlLines({QStringLiteral("select * from ") + table, QString()});
        q.open();
        q.append();
        q.fieldByName(field).setAsString(text);
        try {
            q.post();
            QFAIL("post accepted a bad value");
        } catch (const DbError &e) {
            // The message must name the offending value, or for the over-long text the number 12,
            // so the user sees what was refused.
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // A refused post leaves the row in Insert with the typed text kept, so the user can
        // correct it instead of typing it again.
        QCOMPARE(q.state(), DataSetState::Insert);
        QCOMPARE(q.fieldByName(field).value().toString(), text);
        Query count;
        count.setConnection(module.ADOCon);
        count.setSqlLines({QStringLiteral("select count(*) as n from ") + table, QString()});
        count.open();
        // Nothing reached the table.
        QCOMPARE(count.fieldByName("n").asInteger(), 0);
    }

    void rolledBackTransactionChangesNothing()
    {
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        auto q = houseQuery();
        q->append();
        q->fieldByName("bsucces").setValue(false);
        q->post();
        module.ADOCon->beginTrans();
        // Goes through the module's command object rather than a Query, so both paths must take
        // part in the same transaction.
        module.ADOCom->setCommandText(QStringLiteral("update house_data set bsucces=true where ihouse_id=?"));
        module.ADOCom->setParameters({1});
        // One row affected: the single house stored before the transaction began.
        QCOMPARE(module.ADOCom->execute(), 1);
        q->append();
        q->post();
        // The rollback undoes both the update and the second append.
        module.ADOCon->rollbackTrans();
        auto after = houseQuery();
        QCOMPARE(after->recordCount(), 1);
        QCOMPARE(after->fieldByName("bsucces").asBoolean(), false);
        auto sold = houseQuery(QStringLiteral("where bsucces=false"));
        QCOMPARE(sold->recordCount(), 1);
    }

    void userTextRoundTripsUnchanged()
    {
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        // Quotes, a percent sign, underscores, a comment marker and a statement terminator: any of
        // these would break text pasted into SQL instead of being bound.
        const QString nasty = QStringLiteral("O'Brien \"100%\" _x_ 'a'' -- ; drop table house_data");
        auto q = houseQuery();
        q->append();
        q->fieldByName("cowner").setValue(nasty);
        q->post();
        Query byValue;
        byValue.setConnection(module.ADOCon);
        byValue.setSqlLines({QStringLiteral("select * from house_data where cowner=?"), QString()});
        // The lookup binds the value, so only an exact match returns the row.
        byValue.setParameters({nasty});
        byValue.open();
        QCOMPARE(byValue.recordCount(), 1);
        QCOMPARE(byValue.fieldByName("cowner").asString(), nasty);
    }

    void joinedQueryWritesOnlyItsUniqueTable()
    {
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        const auto stored = storeRentalThroughJoin(QStringLiteral("C-1"));
        Query &q = *stored;
        // The post reads back the id the database gave the rental row.
        QCOMPARE(q.fieldByName("irent_id").asInteger(), 1);
        q.open();
        QCOMPARE(q.recordCount(), 1);
        // Reopened, the join fills the address the post left empty.
        QCOMPARE(q.fieldByName("chouse_addr").asString(), QStringLiteral("江滨路"));
        // Removing through the joined dataset deletes the rent_house row only, as the count of
        // houses after it shows.
        q.remove();
        q.open();
        QCOMPARE(q.recordCount(), 0);
        auto houses = houseQuery();
        QCOMPARE(houses->recordCount(), 1);
    }

    void storedRowReadsItsJoinedColumnsAgain_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("contract");
        QTest::newRow("no search") << QString() << "C-1";
        // The search binds "C-%", so contract C-1 matches it and D-9 does not.
        QTest::newRow("a search the row matches") << " and (a.crent_no like ?)" << "C-1";
        QTest::newRow("a search the row does not match") << " and (a.crent_no like ?)" << "D-9";
    }

    // After a row is stored, the columns it joins from other tables are read
    // again by its key, also when the list's search would not select it.
    void storedRowReadsItsJoinedColumnsAgain()
    {
        QFETCH(QString, search);
        QFETCH(QString, contract);
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        const auto stored = storeRentalThroughJoin(contract, search, search.isEmpty() ? QVariantList() : QVariantList{"C-%"});
        Query &q = *stored;
        // Right after the post, the joined columns are still empty.
        QVERIFY(q.fieldByName("chouse_addr").isNull());
        q.refreshCurrentRow();
        // Still one row even for D-9: the refresh reads the row by its key, not through the list's
        // search.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("crent_no").asString(), contract);
        QCOMPARE(q.fieldByName("chouse_addr").asString(), QStringLiteral("江滨路"));
        QCOMPARE(q.fieldByName("cclient_name").asString(), QStringLiteral("张三"));
    }

    void calculatedFieldsAndDetachedControls()
    {
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        module.ADOCon->execute(QStringLiteral("insert into note_book (cabstrcat, ddate, bis) values ('a','2026-12-13 09:00:00',1),('b',null,1)"));
        Query q;
        q.setConnection(module.ADOCon);
        q.addCalculatedField(QStringLiteral("cday_week"), FieldKind::Text, 4);
        const QString days = QStringLiteral("日一二三四五六");
        q.setOnCalcFields([&](Query &query) {
            // dayOfWeek gives 1 for Monday to 7 for Sunday, and % 7 turns Sunday into 0. So
            // 2026-12-13 gives 7 % 7 = 0, the first character, and 2026-12-14 gives 1.
            query.fieldByName("cday_week").setValue(QString(days[query.fieldByName("ddate").asDate().dayOfWeek() % 7]));
        });
        q.setSqlLines({QStringLiteral("select * from note_book order by ievent_id"), QString()});
        QSignalSpy spy(&q, &Query::dataSetChanged);
        // While controls are disabled, opening emits no dataSetChanged; enabling them again emits
        // exactly one.
        q.disableControls();
        q.open();
        QCOMPARE(spy.count(), 0);
        q.enableControls();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(q.fieldByName("cday_week").asString(), QStringLiteral("日")); // 2026-12-13 is a Sunday
        q.next();
        QCOMPARE(q.fieldByName("cday_week").asString(), QStringLiteral("六")); // no date reads as 1899-12-30
        q.edit();
        q.fieldByName("ddate").setValue(QDateTime(QDate(2026, 12, 14), QTime(8, 30)));
        q.post();
        // The calculated field is worked out again after the post, from the new date.
        QCOMPARE(q.fieldByName("cday_week").asString(), QStringLiteral("一"));
    }

    // A column the database declares no type for (an expression) takes its
    // kind from every value the rows hold, not the first row's alone; with
    // no value at all, the kind the window declares for it.
    void expressionKindsFollowWhatTheRowsHold_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("declared"); // -1: none
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lastText");
        // Kinds travel as ints so that -1 can mean no declaration.
        const int none = -1, integer = int(FieldKind::Integer), real = int(FieldKind::Float), text = int(FieldKind::Text);
        QTest::newRow("null first, then integers") << "select column1 as x from (values (null),(3))" << none << integer << "3";
        QTest::newRow("integers, then a real") << "select column1 as x from (values (1),(2.5))" << none << real << "2.5";
        QTest::newRow("numbers and text") << "select column1 as x from (values (1),('甲'))" << none << text << "甲";
        // Grouping an empty table returns no rows, so the kind can only come from the declaration
        // or the default.
        QTest::newRow("no rows, declared") << "select count(*) as x from house_data group by coperator" << integer << integer << "";
        QTest::newRow("no rows, undeclared") << "select count(*) as x from house_data group by coperator" << none << text << "";
        QTest::newRow("only nulls, declared") << "select column1 as x from (values (null))" << real << real << "";
        // A held value decides the kind, here integer from 4, even against a declared real.
        QTest::newRow("held values beat the declaration") << "select column1 as x from (values (4))" << real << integer << "4";
    }
    void expressionKindsFollowWhatTheRowsHold()
    {
        QFETCH(QString, sql);
        QFETCH(int, declared);
        QFETCH(int, kind);
        QFETCH(QString, lastText);
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        Query q;
        q.setConnection(module.ADOCon);
        // The name is given as "X" while the statements say x; the declared rows pass only if the
        // match ignores letter case.
        if (declared >= 0)
            q.setExpressionKind(QStringLiteral("X"), FieldKind(declared));
        q.setSqlLines({sql});
        q.open();
        QCOMPARE(int(q.fieldDef(0).kind), kind);
        q.last();
        // The last row's text; empty when there are no rows or only a null.
        QCOMPARE(q.field(0).asString(), lastText);
    }

    // A date column's stored text reads as Qt's own date parser reads it, odd
    // forms included: a date when it is one, else the text as it stands.
    void storedDatesReadAsTheDateParserReads()
    {
        // Valid dates, impossible dates, other separators, unpadded and run-together forms,
        // full-width digits, trailing junk, a format pattern and an empty string.
        const QStringList stored{"2024-03-05", "2024-03-05 10:11:12", "2024-02-29", "1900-01-01", "9999-12-31",
                                 "2023-02-29", "2024-13-01", "2024-00-10", "0000-01-01", "2024-3-5", "2024/03/05",
                                 "20240305", "2024-03-0", "２０２４-03-05", "2024-03-05x", "yyyy-MM-dd", ""};
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        for (const QString &text : stored)
            module.ADOCon->execute(QStringLiteral("insert into house_data (ddesign_date) values (?)"), {text});
        auto q = houseQuery(QStringLiteral("order by ihouse_id"));
        const int field = q->fieldIndex(QStringLiteral("ddesign_date"));
        QCOMPARE(q->fieldDef(field).kind, FieldKind::Date);
        QCOMPARE(q->recordCount(), int(stored.size()));
        for (int row = 0; row < q->recordCount(); ++row) {
            const QString &text = stored.at(row);
            // Only the first ten characters are parsed. "2024-03-05x" and "2024-03-05 10:11:12"
            // both give 2024-03-05, while "2023-02-29" gives an invalid date and stays text.
            const QDate parsed = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
            QVERIFY2(q->valueAt(row, field) == (parsed.isValid() ? QVariant(parsed) : QVariant(text)), qPrintable(text));
            // Valid dates are shown as yyyy-MM-dd, so "2024-03-05 10:11:12" displays as
            // 2024-03-05. Anything else is shown as the stored text.
            QCOMPARE(q->displayTextAt(row, field), parsed.isValid() ? parsed.toString(QStringLiteral("yyyy-MM-dd")) : text);
        }
    }
};

// Runs each private slot as a test case inside an application object, which the boxes and the
// override cursor need.
QTEST_MAIN(FoundationTest)
#include "tst_foundation.moc"
