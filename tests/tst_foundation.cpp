#include "db/datafolder.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/P_DataModule.h"
#include "support/ModalAnswerer.h"
#include "support/TempDataFolder.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

class FoundationTest : public QObject
{
    Q_OBJECT

private:
    static std::unique_ptr<Query> houseQuery(const QString &where = QString())
    {
        auto q = std::make_unique<Query>();
        q->setConnection(F_DataModule->ADOCon);
        q->setSqlLines({QStringLiteral("select * from house_data"), where});
        q->open();
        return q;
    }

private slots:
    void opensFromFolderWithBlanksAndChinese()
    {
        TempDataFolder folder(QStringLiteral("我的 程序 folder"));
        QVERIFY2(folder.isValid(), qPrintable(folder.errorText()));
        ModalAnswerer answerer;
        TF_DataModule module(folder.programDir(), nullptr);
        QVERIFY(module.connected());
        QCOMPARE(answerer.count(), 0);
        const QString text = module.ADOCon->connectionString();
        QVERIFY(text.startsWith(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=")));
        QVERIFY(text.contains(folder.programDir() + QStringLiteral("/Data/lv.abc;User ID=MARLTOFT;Password=K7Wqa9Rt413;")));
        QVERIFY(text.endsWith(QStringLiteral(";Jet OLEDB:System database=") + folder.programDir() + QStringLiteral("/Data/ql.abc")));
    }

    void findsDataBesideTheProgramWhateverTheCurrentDirectory()
    {
        const QString programDir = TF_DataModule::programFolder();
        QVERIFY2(!QFileInfo::exists(programDir + QStringLiteral("Data")), "a Data folder is already beside the test program");
        datafolder::create(programDir);
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        ModalAnswerer answerer;
        bool connected;
        {
            TF_DataModule module(nullptr);
            connected = module.connected();
        }
        QDir::setCurrent(before);
        QDir(programDir + QStringLiteral("Data")).removeRecursively();
        QFile::remove(programDir + QStringLiteral("daiji.ini"));
        QVERIFY(connected);
        QCOMPARE(answerer.count(), 0);
    }

    void refusesBrokenInstallations_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("database missing") << "rm lv";
        QTest::newRow("workgroup file missing") << "rm ql";
        QTest::newRow("wrong account") << "account";
        QTest::newRow("not a database") << "garbage lv";
        QTest::newRow("a database of another program") << "foreign lv";
        QTest::newRow("damaged workgroup file") << "garbage ql";
    }

    void refusesBrokenInstallations()
    {
        QFETCH(QString, damage);
        TempDataFolder folder;
        QVERIFY(folder.isValid());
        const QString target = damage.endsWith(QLatin1String("lv")) ? folder.databasePath() : folder.workgroupPath();
        if (damage.startsWith(QLatin1String("rm"))) {
            QVERIFY(QFile::remove(target));
        } else if (damage.startsWith(QLatin1String("garbage"))) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        } else if (damage.startsWith(QLatin1String("foreign"))) {
            QVERIFY(QFile::remove(target));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(target);
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("create table house_data (x)"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        } else {
            QSettings s(WorkgroupAccount::settingsPath(folder.programDir()), QSettings::IniFormat);
            s.setValue(QStringLiteral("Workgroup/Password"), QStringLiteral("k7wqa9rt413"));
        }
        ModalAnswerer answerer;
        TF_DataModule module(folder.programDir(), nullptr);
        QVERIFY(!module.connected());
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("登录失败"));
        QCOMPARE(answerer.last().text, QStringLiteral("找不到系统数据库!"));
        QCOMPARE(answerer.last().icon, QMessageBox::Warning);
        QVERIFY(!QFileInfo(folder.databasePath()).exists() || damage != "rm lv");
    }

    void otherProvidersAreRefused()
    {
        TempDataFolder folder;
        Connection c;
        c.setConnectionString(TF_DataModule::buildConnectionString(folder.programDir() + "/", "MARLTOFT", "K7Wqa9Rt413")
                                  .replace(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), QStringLiteral("SQLOLEDB")));
        QVERIFY_THROWS_EXCEPTION(DbError, c.open());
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
        QVERIFY(q.fieldByName("cuser_password").asString() != QLatin1String(datafolder::InitialAdminPassword));
        q.setSqlLines({QStringLiteral("select count(distinct cfield_name) as n, count(*) as m from data_dict"), QString()});
        q.open();
        QCOMPARE(q.fieldByName("n").asInteger(), 9);
        q.setSqlLines({QStringLiteral("select * from note_day"), QString()});
        q.open();
        QCOMPARE(q.recordCount(), 1);

        const QByteArray before = [&] { QFile f(folder.databasePath()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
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
            QCOMPARE(q->fieldByName("ihouse_id").asInteger(), i + 1);
        }
        // A cancelled append leaves nothing behind.
        q->append();
        q->fieldByName("chouse_addr").setValue(QStringLiteral("不存"));
        q->cancel();
        QCOMPARE(q->recordCount(), 3);

        auto reread = houseQuery();
        QCOMPARE(reread->recordCount(), 3);
        QCOMPARE(reread->fieldByName("ddesign_date").asDate(), QDate(2026, 12, 1));
        QCOMPARE(reread->fieldByName("bsucces").asBoolean(), false);
        QCOMPARE(reread->fieldByName("farea").asFloat(), 80.5);

        // Sort in memory: the record number follows the sort, no statement is sent.
        reread->setSort(QStringLiteral("farea DESC"));
        reread->first();
        QCOMPARE(reread->fieldByName("farea").asFloat(), 120.0);
        reread->setSort(QStringLiteral("chouse_addr ASC"));
        QStringList order;
        for (reread->first(); !reread->eof(); reread->next())
            order << reread->fieldByName("chouse_addr").asString();
        QStringList expected = addresses;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(order, expected);

        // Locate, edit, delete.
        QVERIFY(reread->locate(QStringLiteral("chouse_addr"), QStringLiteral("城西")));
        QCOMPARE(reread->fieldByName("ihouse_id").asInteger(), 2);
        reread->edit();
        reread->fieldByName("farea").setAsString(QStringLiteral("99.5"));
        reread->post();
        QVERIFY(!reread->locate(QStringLiteral("chouse_addr"), QStringLiteral("无此地")));
        QVERIFY(reread->locate(QStringLiteral("ihouse_id"), 1));
        reread->remove();
        QCOMPARE(reread->recordCount(), 2);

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
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(q.state(), DataSetState::Insert);
        QCOMPARE(q.fieldByName(field).value().toString(), text);
        Query count;
        count.setConnection(module.ADOCon);
        count.setSqlLines({QStringLiteral("select count(*) as n from ") + table, QString()});
        count.open();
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
        module.ADOCom->setCommandText(QStringLiteral("update house_data set bsucces=true where ihouse_id=?"));
        module.ADOCom->setParameters({1});
        QCOMPARE(module.ADOCom->execute(), 1);
        q->append();
        q->post();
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
        const QString nasty = QStringLiteral("O'Brien \"100%\" _x_ 'a'' -- ; drop table house_data");
        auto q = houseQuery();
        q->append();
        q->fieldByName("cowner").setValue(nasty);
        q->post();
        Query byValue;
        byValue.setConnection(module.ADOCon);
        byValue.setSqlLines({QStringLiteral("select * from house_data where cowner=?"), QString()});
        byValue.setParameters({nasty});
        byValue.open();
        QCOMPARE(byValue.recordCount(), 1);
        QCOMPARE(byValue.fieldByName("cowner").asString(), nasty);
    }

    void joinedQueryWritesOnlyItsUniqueTable()
    {
        TempDataFolder folder;
        TF_DataModule module(folder.programDir(), nullptr);
        module.ADOCon->execute(QStringLiteral("insert into house_data (chouse_addr) values ('江滨路')"));
        module.ADOCon->execute(QStringLiteral("insert into will_client (cclient_name) values ('张三')"));
        Query q;
        q.setConnection(module.ADOCon);
        q.setSqlLines({QStringLiteral("select a.*,b.chouse_addr,c.cclient_name from rent_house a,house_data b,will_client c "
                                      "where a.ihouse_id=b.ihouse_id and a.iclient_id=c.iclient_id"), QString()});
        q.open();
        q.setUniqueTable(QStringLiteral("rent_house"));
        q.append();
        q.fieldByName("ihouse_id").setValue(1);
        q.fieldByName("iclient_id").setValue(1);
        q.fieldByName("cstat").setValue(QStringLiteral("正在出租"));
        q.post();
        QCOMPARE(q.fieldByName("irent_id").asInteger(), 1);
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("chouse_addr").asString(), QStringLiteral("江滨路"));
        q.remove();
        q.open();
        QCOMPARE(q.recordCount(), 0);
        auto houses = houseQuery();
        QCOMPARE(houses->recordCount(), 1);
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
            query.fieldByName("cday_week").setValue(QString(days[query.fieldByName("ddate").asDate().dayOfWeek() % 7]));
        });
        q.setSqlLines({QStringLiteral("select * from note_book order by ievent_id"), QString()});
        QSignalSpy spy(&q, &Query::dataSetChanged);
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
        const int none = -1, integer = int(FieldKind::Integer), real = int(FieldKind::Float), text = int(FieldKind::Text);
        QTest::newRow("null first, then integers") << "select column1 as x from (values (null),(3))" << none << integer << "3";
        QTest::newRow("integers, then a real") << "select column1 as x from (values (1),(2.5))" << none << real << "2.5";
        QTest::newRow("numbers and text") << "select column1 as x from (values (1),('甲'))" << none << text << "甲";
        QTest::newRow("no rows, declared") << "select count(*) as x from house_data group by coperator" << integer << integer << "";
        QTest::newRow("no rows, undeclared") << "select count(*) as x from house_data group by coperator" << none << text << "";
        QTest::newRow("only nulls, declared") << "select column1 as x from (values (null))" << real << real << "";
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
        if (declared >= 0)
            q.setExpressionKind(QStringLiteral("X"), FieldKind(declared));
        q.setSqlLines({sql});
        q.open();
        QCOMPARE(int(q.fieldDef(0).kind), kind);
        q.last();
        QCOMPARE(q.field(0).asString(), lastText);
    }
};

QTEST_MAIN(FoundationTest)
#include "tst_foundation.moc"
