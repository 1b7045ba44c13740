#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/widgets/FlatButton.h"
#include "registers/RegisterListBase.h"
#include "shell/DatabaseBackup.h"
#include "shell/P_Main.h"
#include "shell/RP_ListReport.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSettings>
#include <QSqlQuery>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {
// The first line of why a file cannot be restored.
const QString DamagedReason = QStringLiteral("数据库文件已损坏或不是数据库文件。\n");
const QString LacksReason = QStringLiteral("数据库文件缺少本系统的数据表或数据列。\n");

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

// Runs statements on a database file of its own, beside the program's connection.
bool runOnFile(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("tst_backup_file");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements)
            ok = ok && QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Picks `item` in a drop-down as a user does: opens its list with a click,
// goes down to the item with the arrow keys and takes it with Enter.
void choose(QComboBox *dropDown, const QString &item)
{
    const int row = dropDown->findText(item);
    QVERIFY2(row >= 0, qPrintable(item));
    click(dropDown);
    QAbstractItemView *list = dropDown->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int down = 0; down < row; ++down)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(dropDown->currentText(), item);
}

// The page size from a database file's header, bytes 16 and 17 big-endian.
int pageSize(const QByteArray &file)
{
    return (quint8(file.at(16)) << 8) | quint8(file.at(17));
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
        // The dialog's folder view loads in a thread; the name is typed into
        // its name box as a user would, so accepting never waits on that view.
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!nameBox) {
            dialog->reject();
            return;
        }
        nameBox->setText(file);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}
// The file list of a shown file dialog once it has turned to `folder`, one
// "name|size|kind|date modified" per entry, as its columns read.
QStringList listedEntries(QFileDialog *dialog, const QString &folder)
{
    // The user types the folder into the name box and presses Enter.
    auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!nameBox)
        return {QStringLiteral("no name box")};
    nameBox->setFocus(Qt::OtherFocusReason);
    formtest::typeText(nameBox, QDir::toNativeSeparators(folder));
    QTest::keyClick(nameBox, Qt::Key_Return);
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        return {QStringLiteral("no file list")};
    const QModelIndex root = model->index(folder);
    const auto entries = [&] {
        QStringList rows;
        for (int row = 0; row < model->rowCount(root); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << model->index(row, column, root).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        return rows;
    };
    // The list fills in a thread of its own, the kinds last.
    const bool filled = QTest::qWaitFor([&] {
        const QStringList rows = entries();
        return rows.size() == 2 && std::all_of(rows.begin(), rows.end(), [](const QString &row) {
                   const QStringList cells = row.split(QLatin1Char('|'));
                   return !cells[2].isEmpty() && !cells[3].isEmpty();
               });
    });
    if (!filled)
        qWarning("the file list did not fill in time");
    return entries();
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
        QCOMPARE(RestoreDatabase(connection, dir.filePath(QStringLiteral("day1.abc"))).result, CopyResult::Succeeded);
        QVERIFY(connection->isOpen());
        QCOMPARE(clientCount(), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select cclient_name from will_client")).toString(), QStringLiteral("张三"));
    }

    // The file is made from a copy of the live database where it is one of
    // ours; the copy is made with the connection closed, so it is complete.
    QByteArray unfitFile(const QString &kind, const QString &path)
    {
        if (kind == "text")
            return "just some text, not a database";
        if (kind == "empty")
            return {};
        if (kind == "another program's database" || kind == "our mark on other tables") {
            QStringList statements{"create table orders (id integer primary key, item text)",
                                   "insert into orders (item) values ('tea')"};
            if (kind == "our mark on other tables")
                statements << QStringLiteral("PRAGMA application_id = %1").arg(schema::ApplicationId);
            if (!runOnFile(path, statements))
                return "not written";
            return contents(path);
        }
        const QByteArray ours = contents(databasePath());
        if (kind == "truncated copy")
            return ours.left(ours.size() / 2);
        if (kind == "copy with zeroed pages") {
            // From the third page on, past the header the application id sits in.
            QByteArray damaged = ours;
            const int page = pageSize(ours);
            for (qsizetype at = 2 * page; at < 6 * page && at < damaged.size(); ++at)
                damaged[at] = 0;
            return damaged;
        }
        if (kind == "copy without a table" || kind == "copy without a column") {
            const QString lack = kind == "copy without a table" ? "drop table note_day" : "alter table will_client drop column ctel";
            if (!writeFile(path, ours) || !runOnFile(path, {lack}))
                return "not written";
            return contents(path);
        }
        qFatal("no such kind of file: %s", qPrintable(kind));
    }

    // A file that is not an intact database of this system is refused before
    // anything is replaced: the database stays byte for byte as it was and
    // nothing is left beside it. The reason says what the file is lacking.
    void restoreOfUnfitFileKeepsDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // how the reason begins; %1: the chosen file
        for (const char *kind : {"text", "empty", "truncated copy", "copy with zeroed pages", "another program's database"})
            QTest::newRow(kind) << kind << DamagedReason;
        QTest::newRow("our mark on other tables")
            << "our mark on other tables"
            << LacksReason + "%1 缺少本系统的数据表: data_dict, house_data, note_book, note_day, rent_house, "
                             "right_user, see_house, sell_house, will_client";
        QTest::newRow("copy without a table") << "copy without a table" << LacksReason + "%1 缺少本系统的数据表: note_day";
        QTest::newRow("copy without a column") << "copy without a column" << LacksReason + "%1 缺少本系统的数据列: will_client.ctel";
    }
    void restoreOfUnfitFileKeepsDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Enough rows for the file to span many pages.
        F_DataModule->ADOCon->beginTrans();
        for (int i = 0; i < 400; ++i)
            addClient(QStringLiteral("客户%1").arg(i));
        F_DataModule->ADOCon->commitTrans();
        QTemporaryDir dir;
        const QString unfit = dir.filePath(QStringLiteral("unfit.abc"));
        Connection *connection = F_DataModule->ADOCon;
        connection->close();
        const QByteArray before = contents(databasePath());
        QVERIFY(writeFile(unfit, unfitFile(kind, unfit)));
        QVERIFY(contents(unfit) != "not written");

        const RestoreResult result = RestoreDatabase(connection, unfit);
        QCOMPARE(result.result, CopyResult::Failed);
        QCOMPARE(result.keptCopy, QString());
        QCOMPARE(RestoreMessage(result), QStringLiteral("数据恢复失败！"));
        QVERIFY2(result.reason.startsWith(QString(reason).replace("%1", unfit)), qPrintable(result.reason));
        QVERIFY(!connection->isOpen());
        QVERIFY(contents(databasePath()) == before);
        QCOMPARE(QFileInfo(databasePath()).dir().entryList(QDir::Files), (QStringList{"lv.abc", "ql.abc"}));
        connection->open();
        QCOMPARE(clientCount(), 400);
    }

    // A file that passes the checks but that the connection still refuses
    // (here: the workgroup file has gone) is taken out again. When the
    // previous database cannot be put back, its safety copy is the only good
    // copy: it stays, and the message says where.
    void refusedRestorePutsPreviousBack_data()
    {
        QTest::addColumn<bool>("putBackWorks");
        QTest::newRow("put back") << true;
        QTest::newRow("put back fails") << false;
    }
    void refusedRestorePutsPreviousBack()
    {
        QFETCH(bool, putBackWorks);
        QTemporaryDir dir;
        Connection *connection = F_DataModule->ADOCon;
        connection->close();
        QCOMPARE(BackupDatabase(databasePath(), dir.filePath(QStringLiteral("day1"))), CopyResult::Succeeded);
        connection->open();
        addClient(QStringLiteral("李四"));
        connection->close();
        const QByteArray before = contents(databasePath());
        const QString workgroup = m_db->folder.workgroupPath();
        QVERIFY(QFile::rename(workgroup, dir.filePath(QStringLiteral("ql.abc"))));

        int replaced = 0;
        const RestoreResult result =
            RestoreDatabase(connection, dir.filePath(QStringLiteral("day1.abc")),
                            [&](const QString &source, const QString &target, QString *reason) {
                                return ++replaced == 1 || putBackWorks ? ReplaceFileWithCopy(source, target, reason) : false;
                            });
        QCOMPARE(replaced, 2);
        QCOMPARE(result.result, CopyResult::Failed);
        QVERIFY(!connection->isOpen());
        const QDir dataFolder = QFileInfo(databasePath()).dir();
        if (putBackWorks) {
            QCOMPARE(result.keptCopy, QString());
            QVERIFY(contents(databasePath()) == before);
            QCOMPARE(dataFolder.entryList(QDir::Files), QStringList{"lv.abc"});
        } else {
            QCOMPARE(QFileInfo(result.keptCopy).dir(), dataFolder);
            QVERIFY(result.keptCopy.endsWith(QStringLiteral(".abc")));
            QVERIFY(contents(result.keptCopy) == before);
            QCOMPARE(RestoreMessage(result).section(QLatin1Char('\n'), 0, 0), QStringLiteral("数据恢复失败！"));
            QVERIFY(RestoreMessage(result).contains(QDir::toNativeSeparators(result.keptCopy)));
        }
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("ql.abc")), workgroup));
        connection->open();
    }

    void restoreOfMissingFileFails()
    {
        Connection *connection = F_DataModule->ADOCon;
        connection->close();
        const QByteArray before = contents(databasePath());
        QCOMPARE(RestoreDatabase(connection, QStringLiteral("/no/such/file.abc")).result, CopyResult::Failed);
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

    // The file lists of the backup, restore and export dialogs and of the
    // report preview's 保存报表 and 打开报表 speak Chinese: a folder's kind,
    // the size and the date of a file in Chinese forms, none of them cut.
    void fileDialogsListInChinese_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("file"); // a file the dialog's filter shows
        QTest::addColumn<QString>("filter"); // the file type the user picks; empty: the first
        QTest::newRow("备份数据") << "backup" << "旧备份.abc" << "";
        QTest::newRow("恢复数据") << "restore" << "旧备份.abc" << "";
        QTest::newRow("导出") << "export" << "旧表.xls" << "";
        QTest::newRow("保存报表") << "save report" << "旧报表.djr" << "";
        // A kind wider than the kind column opens with.
        QTest::newRow("保存报表, BMP") << "save report" << "旧报表.bmp" << "BMP 图像 (*.bmp)";
        QTest::newRow("打开报表") << "open report" << "旧报表.djr" << "";
    }
    void fileDialogsListInChinese()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, file);
        QFETCH(QString, filter);
        const QDir dir(newDialogFolder());
        QVERIFY(dir.mkdir(QStringLiteral("子文件夹")));
        QFile written(dir.filePath(file));
        QVERIFY(written.open(QIODevice::ReadWrite) && written.write(QByteArray(64 * 1024, 'x')) == 64 * 1024
                && written.flush());
        QVERIFY(written.setFileTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QFileDevice::FileModificationTime));
        written.close();
        // As a new user sees it: not with the column widths an earlier dialog left.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog/treeViewHeader"));

        ModalAnswerer answerer;
        QStringList entries, cutColumns;
        answerer.setDialogHandler([&](QWidget *modal) {
            // The list of renting clients: 导出, or 预览 for the preview.
            if (auto *list = qobject_cast<RegisterListBase *>(modal)) {
                if (list->property("clicked").toBool())
                    return;
                list->setProperty("clicked", true);
                QTimer::singleShot(0, list, [list, dialog] {
                    click(dialog == "export" ? list->frTBButton5 : list->frTBButton4);
                    click(list->frTBButton2); // 退出
                });
                return;
            }
            // The preview: its toolbar button opens the file dialog.
            if (auto *preview = qobject_cast<TRF_ListReport *>(modal)) {
                if (preview->property("clicked").toBool())
                    return;
                preview->setProperty("clicked", true);
                QTimer::singleShot(0, preview, [preview, dialog] {
                    click(dialog == "save report" ? preview->frSpeedButton9 : preview->frSpeedButton8);
                    preview->close();
                });
                return;
            }
            auto *fileDialog = qobject_cast<QFileDialog *>(modal);
            if (!fileDialog || fileDialog->property("read").toBool())
                return;
            fileDialog->setProperty("read", true);
            QTimer::singleShot(0, fileDialog, [&, fileDialog] {
                if (!filter.isEmpty())
                    choose(fileDialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")), filter);
                entries = listedEntries(fileDialog, dir.path());
                // The size, type and date columns show their texts whole.
                const auto *list = fileDialog->findChild<QTreeView *>(QStringLiteral("treeView"));
                const QFontMetrics metrics(list->font());
                for (const QString &entry : std::as_const(entries))
                    for (const int column : {1, 2, 3})
                        if (metrics.horizontalAdvance(entry.section(QLatin1Char('|'), column, column)) + 8
                            > list->header()->sectionSize(column))
                            cutColumns << entry.section(QLatin1Char('|'), column, column);
                const QString pictures = qEnvironmentVariable("DAIJI_SCREENSHOT_DIR");
                if (!pictures.isEmpty())
                    fileDialog->grab().save(pictures + QStringLiteral("/file_dialog_%1.png").arg(QTest::currentDataTag()));
                fileDialog->reject();
            });
        });
        // 系统管理 → 备份数据 or 恢复数据; the others from 客户管理 → 求租客户列表.
        const auto main = openMainLoggedIn();
        QVERIFY(main);
        const bool systemPage = dialog == "backup" || dialog == "restore";
        click(systemPage ? main->Label7 : main->Label1);
        click(dialog == "backup" ? main->Label72 : dialog == "restore" ? main->Label73 : main->Label12);

        QCOMPARE(entries.size(), 2);
        QVERIFY2(entries.first().startsWith(QStringLiteral("子文件夹||文件夹|")), qPrintable(entries.first()));
        QVERIFY2(entries.last().startsWith(file + QStringLiteral("|64.00 KiB|")), qPrintable(entries.last()));
        QVERIFY2(entries.last().endsWith(QStringLiteral("|2026/12/31 23:59")), qPrintable(entries.last()));
        QCOMPARE(cutColumns, QStringList());
        QCOMPARE(answerer.count(), 0);
    }

    // "恢复数据" reports its result; afterwards the connection is open on
    // the restored database, or on the unchanged one.
    void restoreHandler_data()
    {
        QTest::addColumn<QString>("kind"); // an earlier backup, or an unfit file
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail"); // how the text below the message begins; %1: the chosen file
        QTest::addColumn<int>("clients");
        QTest::newRow("earlier backup") << "backup" << "系统信息" << "数据恢复成功！" << "" << 1;
        QTest::newRow("damaged copy") << "copy with zeroed pages" << "错误" << "数据恢复失败！" << DamagedReason << 2;
        QTest::newRow("copy without a table")
            << "copy without a table" << "错误" << "数据恢复失败！" << LacksReason + "%1 缺少本系统的数据表: note_day" << 2;
    }
    void restoreHandler()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(int, clients);
        const QDir dir(newDialogFolder());
        const QString chosen = dir.filePath(QStringLiteral("chosen.abc"));
        addClient(QStringLiteral("张三"));
        Connection *connection = F_DataModule->ADOCon;
        connection->close();
        QVERIFY(writeFile(chosen, kind == "backup" ? contents(databasePath()) : unfitFile(kind, chosen)));
        connection->open();
        addClient(QStringLiteral("李四"));
        connection->close();
        const QByteArray before = contents(databasePath());
        connection->open();

        ModalAnswerer answerer;
        SeenDialog seen;
        playFileDialog(answerer, seen, chosen);
        Label73Click(nullptr);

        QVERIFY(seen.shown);
        QCOMPARE(seen.mode, QFileDialog::AcceptOpen);
        QVERIFY(!seen.connectionOpen);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, caption);
        QCOMPARE(answerer.last().text, message);
        if (detail.isEmpty())
            QCOMPARE(answerer.last().detail, QString());
        else
            QVERIFY2(answerer.last().detail.startsWith(detail.replace("%1", chosen)), qPrintable(answerer.last().detail));
        QVERIFY(connection->isOpen());
        QCOMPARE(clientCount(), clients);
        if (kind != "backup") {
            connection->close();
            QVERIFY(contents(databasePath()) == before);
            connection->open();
        }
    }
};

DAIJI_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
