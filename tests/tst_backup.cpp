#include "platform/db/Connection.h"
#include "shell/DatabaseBackup.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the file dialog of a handler showed while it was up.
struct SeenDialog
{
    bool shown = false;
    QStringList nameFilters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool connectionOpen = true;
};

// Answers the next file dialog: chooses `file`, or cancels when it is empty.
void playFileDialog(ModalAnswerer &answerer, SeenDialog &seen, const QString &file)
{
    answerer.setDialogHandler([&seen, file](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog || dialog->property("played").toBool())
            return;
        dialog->setProperty("played", true);
        seen = {true, dialog->nameFilters(), dialog->acceptMode(), F_DataModule->ADOCon->isOpen()};
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(file).absolutePath());
        dialog->selectFile(file);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}
} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;
    QString m_startDir;
    // The file dialogs remember the last folder they showed; it lives for the whole run.
    QTemporaryDir m_dialogFolders;
    int m_folderCount = 0;
    QString newDialogFolder()
    {
        const QString name = QString::number(++m_folderCount);
        QDir(m_dialogFolders.path()).mkdir(name);
        return QDir(m_dialogFolders.path()).filePath(name);
    }

    QString databasePath() const { return m_db->folder.databasePath(); }
    qlonglong clientCount() { return m_db->count(QStringLiteral("will_client")); }
    void addClient(const QString &name)
    {
        m_db->execute(QStringLiteral("insert into will_client (cclient_name) values (?)"), {name});
    }

private slots:
    void initTestCase() { m_startDir = QDir::currentPath(); }

    void init()
    {
        m_db = std::make_unique<formtest::Database>();
        QVERIFY2(m_db->ok(), qPrintable(m_db->folder.errorText()));
    }

    void cleanup()
    {
        m_db.reset();
        QDir::setCurrent(m_startDir);
    }

    void backupFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        QTest::newRow("no extension") << "/tmp/x/backup" << "backup.abc";
        QTest::newRow("lower case") << "/tmp/x/backup.abc" << "backup.abc";
        QTest::newRow("upper case") << "/tmp/x/BACKUP.ABC" << "BACKUP.ABC";
        QTest::newRow("mixed case") << "b.aBc" << "b.aBc";
        QTest::newRow("other extension") << "/tmp/x/data.txt" << "data.txt.abc";
        QTest::newRow(".abc not last") << "archive.abc.old" << "archive.abc.old.abc";
        QTest::newRow("Chinese with blanks") << "/tmp/某 目录/备份 一" << "备份 一.abc";
    }
    void backupFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        QCOMPARE(BackupFileName(chosen), name);
    }

    // A copy that cannot be made leaves the file it was to replace as it was
    // and no stray file beside it.
    void failedCopyKeepsTarget()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("keep.abc"));
        QVERIFY(writeFile(target, "precious"));
        QVERIFY(!ReplaceFileWithCopy(dir.filePath(QStringLiteral("gone.abc")), target));
        QCOMPARE(contents(target), QByteArray("precious"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.abc"});

        QVERIFY(ReplaceFileWithCopy(databasePath(), target));
        QCOMPARE(contents(target), contents(databasePath()));
    }

    void backupWithoutName()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        QCOMPARE(BackupDatabase(databasePath(), QStringLiteral("  ")), CopyResult::NothingChosen);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // A backup over a file of the same name replaces it without a question.
    void backupOverExistingCopy()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("old.ABC")), "an older copy"));
        QCOMPARE(BackupDatabase(databasePath(), dir.filePath(QStringLiteral("old.ABC"))), CopyResult::Succeeded);
        QCOMPARE(contents(dir.filePath(QStringLiteral("old.ABC"))), contents(databasePath()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.ABC"});
    }

    void backupIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        QCOMPARE(BackupDatabase(databasePath(), dir.filePath(QStringLiteral("no/such/copy"))), CopyResult::Failed);
    }

    // Restoring an earlier backup brings the tables back as they were then,
    // and the reopened connection already reads them.
    void restoreBringsBackTheBackup()
    {
        addClient(QStringLiteral("张三"));
        QTemporaryDir dir;
        Connection *connection = F_DataModule->ADOCon;
        connection->close();
        QCOMPARE(BackupDatabase(databasePath(), dir.filePath(QStringLiteral("day1"))), CopyResult::Succeeded);
        connection->open();
        addClient(QStringLiteral("李四"));
        QCOMPARE(clientCount(), 2);

        connection->close();
        QCOMPARE(RestoreDatabase(connection, dir.filePath(QStringLiteral("day1.abc"))), CopyResult::Succeeded);
        QVERIFY(connection->isOpen());
        QCOMPARE(clientCount(), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select cclient_name from will_client")).toString(), QStringLiteral("张三"));
    }

    // A file the connection refuses is taken out again: the database stays
    // as it was and can be opened.
    void restoreOfForeignFileKeepsDatabase_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a database") << QByteArray("just some text, not a database");
        QTest::newRow("empty file") << QByteArray();
    }
    void restoreOfForeignFileKeepsDatabase()
    {
        QFETCH(QByteArray, bytes);
        addClient(QStringLiteral("王五"));
        QTemporaryDir dir;
        const QString foreign = dir.filePath(QStringLiteral("foreign.abc"));
        QVERIFY(writeFile(foreign, bytes));
        Connection *connection = F_DataModule->ADOCon;
        connection->close();
        const QByteArray before = contents(databasePath());

        QCOMPARE(RestoreDatabase(connection, foreign), CopyResult::Failed);
        QCOMPARE(contents(databasePath()), before);
        QCOMPARE(QFileInfo(databasePath()).dir().entryList(QDir::Files),
                 (QStringList{"lv.abc", "ql.abc"}));
        connection->open();
        QCOMPARE(clientCount(), 1);
    }

    void restoreOfMissingFileFails()
    {
        Connection *connection = F_DataModule->ADOCon;
        connection->close();
        const QByteArray before = contents(databasePath());
        QCOMPARE(RestoreDatabase(connection, QStringLiteral("/no/such/file.abc")), CopyResult::Failed);
        QCOMPARE(contents(databasePath()), before);
    }

    // The handlers: the dialog is up while the connection is closed, the
    // result is reported, the connection is open again afterwards and the
    // chosen folder becomes the current directory.
    void backupHandler_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to a fresh folder; empty cancels
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("message");
        QTest::newRow("chosen") << "备份" << "备份.abc" << "数据备份成功！";
    }
    void backupHandler()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QString, message);
        const QDir dir(newDialogFolder());
        ModalAnswerer answerer;
        SeenDialog seen;
        playFileDialog(answerer, seen, chosen.isEmpty() ? QString() : dir.filePath(chosen));

        Label72Click(nullptr);

        QVERIFY(seen.shown);
        QCOMPARE(seen.mode, QFileDialog::AcceptSave);
        QCOMPARE(seen.nameFilters, QStringList{"数据文件 (*.abc)"});
        QVERIFY(!seen.connectionOpen);
        QVERIFY(F_DataModule->ADOCon->isOpen());
        QCOMPARE(clientCount(), 0);
        if (message.isEmpty()) {
            QCOMPARE(answerer.count(), 0);
        } else {
            QCOMPARE(answerer.count(), 1);
            QCOMPARE(answerer.last().caption, QStringLiteral("系统信息"));
            QCOMPARE(answerer.last().text, message);
        }
        QStringList expectedFiles;
        if (!written.isEmpty()) {
            QCOMPARE(contents(dir.filePath(written)), contents(databasePath()));
            QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
            expectedFiles << written;
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expectedFiles);
    }
};

DAIJI_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
