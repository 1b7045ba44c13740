// Saving onto a disk that is full: every kind of file the program saves is
// whole or not there, an old file of that name stays as it was, and the
// message names the full disk. The disk is a small tmpfs of the test's own.
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/ReportExport.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/P_house_select.h"
#include "registers/P_rent_house.h"
#include "shell/P_DataModule.h"
#include "shell/P_Main.h"
#include "shell/P_SelCol.h"
#include "shell/RP_ListReport.h"
#include "support/AppTestMain.h"
#include "support/ColumnEdge.h"
#include "support/FormTestKit.h"
#include "support/ListWindowFixtures.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include "support/WindowDriver.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace formtest;

namespace {

// Mounting needs root. The test mounts in a mount namespace of its own, so
// that no mount outlives it even when it crashes; without root, as root of a
// user namespace of its own where the system allows one. A namespace is only
// entered while the process has a single thread: before main.
bool writeProcFile(const char *path, const std::string &text)
{
    std::ofstream file(path);
    return bool(file << text);
}

bool enterOwnMountNamespace()
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return false;
    } else if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
               || !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
               || !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

const bool inOwnMountNamespace = enterOwnMountNamespace();

constexpr qint64 Block = 4096;          // a tmpfs counts its room in whole pages
constexpr qint64 LeftOver = 2 * Block;  // the room a full disk still has

qint64 inBlocks(qint64 bytes) { return (bytes + Block - 1) / Block * Block; }

// A disk of 32 MiB of its own, mounted on a fresh folder and gone with this object.
class SmallDisk
{
public:
    SmallDisk()
    {
        if (!m_mountPoint.isValid())
            m_error = QStringLiteral("no folder to mount on");
        else if (mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=32m") != 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        else
            m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    }
    bool isMounted() const { return m_mounted; }
    // As a write-protected medium: the system refuses every write.
    bool setReadOnly(bool readOnly)
    {
        return mount(nullptr, QFile::encodeName(path()).constData(), nullptr,
                     MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0), "size=32m") == 0;
    }
    QString error() const { return m_error; }
    QString path() const { return m_mountPoint.path(); }

    qint64 freeBytes() const
    {
        struct statvfs disk {};
        return statvfs(QFile::encodeName(path()).constData(), &disk) == 0 ? qint64(disk.f_bavail) * qint64(disk.f_frsize) : -1;
    }
    // Fills the disk until no more than `room` bytes are free.
    bool fillLeaving(qint64 room)
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::Append))
            return false;
        const QByteArray zeros(1 << 20, '\0');
        for (qint64 left = freeBytes() - room; left > 0; left -= zeros.size()) {
            if (filler.write(zeros.constData(), std::min<qint64>(left, zeros.size())) <= 0)
                return false;
        }
        filler.close();
        return freeBytes() == room;
    }
    void empty() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return path() + QStringLiteral("/filler"); }

    QTemporaryDir m_mountPoint;
    QString m_error;
    bool m_mounted = false;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

struct ListKind
{
    std::function<RegisterListBase *()> make;
    std::function<RegisterListBase *&()> variable;
};

const ListKind RentHouses{[] { return new TF_rent_house; }, variableOf(F_rent_house)};

} // namespace

class FullDiskTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SmallDisk> m_disk;
    std::unique_ptr<SmallDisk> m_readOnlyDisk; // writable until a test protects it
    std::unique_ptr<TF_DataModule> m_data;   // the program folder, on the small disk
    QTemporaryDir m_currentDir;              // where the list windows keep their layouts

    QString outFolder() const { return m_disk->path() + QStringLiteral("/out"); }
    QString databasePath() const { return m_data->ADOCon->databasePath(); }

    // The files of `folder`, hidden ones included.
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // A good file under each name, as an earlier save left it.
    static QMap<QString, QByteArray> putGoodFiles(const QStringList &paths)
    {
        QMap<QString, QByteArray> files;
        for (const QString &path : paths) {
            files[path] = "an earlier, good " + QFileInfo(path).fileName().toUtf8();
            if (!writeFile(path, files[path]))
                qWarning("could not put %s", qPrintable(path));
        }
        return files;
    }

    // The folder holds these files exactly as they were, and nothing else.
    static void verifyUntouched(const QString &folder, const QMap<QString, QByteArray> &files)
    {
        QStringList names;
        for (const QString &path : files.keys())
            names << QFileInfo(path).fileName();
        names.sort();
        QCOMPARE(filesIn(folder), names);
        for (auto file = files.begin(); file != files.end(); ++file)
            QVERIFY2(contents(file.key()) == file.value(), qPrintable(file.key()));
    }

    // One box, saying below its text why in Chinese, with the system's own
    // words after that where `systemText` is given.
    static void verifyReasonBox(const ModalAnswerer &answerer, const QString &caption, const QString &text,
                                const QString &reason, const QString &systemText = QString())
    {
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, caption);
        QCOMPARE(answerer.last().text, text);
        const QString detail = answerer.last().detail;
        QVERIFY2(detail.contains(reason), qPrintable(detail));
        if (!systemText.isEmpty())
            QVERIFY2(detail.indexOf(QLatin1Char('\n') + systemText) > detail.indexOf(reason), qPrintable(detail));
    }

    static void verifyDiskFullBox(const ModalAnswerer &answerer, const QString &caption, const QString &text)
    {
        verifyReasonBox(answerer, caption, text, QStringLiteral("磁盘已满"));
    }

    // The room the pages before `failingPage` take when saved as `type`, as a
    // save onto the disk while it had room shows, and LeftOver more; -1 when
    // the failing page would fit into what is left over.
    qint64 roomBefore(const ReportDocument &document, int type, int failingPage)
    {
        const QString folder = m_disk->path() + QStringLiteral("/measure");
        const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        QDir().mkpath(folder);
        const QString saved = saveReportAs(document, type, folder + QStringLiteral("/list"));
        qint64 room = LeftOver;
        for (int page = 0; page + 1 < failingPage; ++page)
            room += inBlocks(QFileInfo(reportPageImagePath(saved, page)).size());
        return QFileInfo(reportPageImagePath(saved, failingPage - 1)).size() > LeftOver ? room : -1;
    }

    // The main window past a good login, on its page 系统管理.
    std::unique_ptr<TF_Main> openMain()
    {
        auto main = openMainLoggedIn();
        if (!main)
            return nullptr;
        click(main->Label7);   // 系统管理
        return main;
    }

private slots:
    void initTestCase()
    {
        m_disk = std::make_unique<SmallDisk>();
        m_readOnlyDisk = std::make_unique<SmallDisk>();
        for (const SmallDisk *disk : {m_disk.get(), m_readOnlyDisk.get()})
            if (!disk->isMounted())
                QSKIP(qPrintable(QStringLiteral("no small disk can be mounted here (%1; own mount namespace: %2)")
                                     .arg(disk->error(), inOwnMountNamespace ? "yes" : "no")));
        const TempDataFolder fresh;
        QVERIFY2(fresh.isValid(), qPrintable(fresh.errorText()));
        const QDir program(m_disk->path() + QStringLiteral("/prog"));
        QVERIFY(program.mkpath(QStringLiteral("Data")));
        for (const QString file : {"Data/lv.abc", "Data/ql.abc", "daiji.ini"})
            QVERIFY(QFile::copy(QDir(fresh.programDir()).filePath(file), program.filePath(file)));
        m_data = std::make_unique<TF_DataModule>(program.path(), nullptr);
        QVERIFY(m_data->connected());
        // Enough houses for three pages of the list report.
        m_data->ADOCon->beginTrans();
        for (int i = 0; i < 130; ++i)
            m_data->ADOCon->execute(QStringLiteral("insert into house_data (crentsell, bsucces, chouse_no, chouse_addr, "
                                                   "chouse_mode, ddesign_date, coperator) values (?, 0, ?, ?, ?, ?, ?)"),
                                    {"出租", QStringLiteral("A-%1").arg(i), "城东新区幸福路", "两室一厅", "2024-01-02", "李华"});
        m_data->ADOCon->commitTrans();
        QVERIFY(makeCurrent(m_currentDir));
    }

    void init() { QVERIFY(QDir().mkpath(outFolder())); }

    void cleanup()
    {
        m_disk->empty();
        QDir(outFolder()).removeRecursively();
        QVERIFY(m_readOnlyDisk->setReadOnly(false));
        for (const QString &name : filesIn(m_readOnlyDisk->path()))
            QFile::remove(QDir(m_readOnlyDisk->path()).filePath(name));
    }

    void cleanupTestCase()
    {
        m_data.reset();
        m_disk.reset();
        m_readOnlyDisk.reset();
    }

    void savedReport_data()
    {
        QTest::addColumn<int>("type");          // in the save dialog's list of file types
        QTest::addColumn<int>("failingPage");   // the first page the disk has no room for
        QTest::newRow("报表文件") << 0 << 1;
        QTest::newRow("PDF 文件") << 1 << 1;
        QTest::newRow("文本文件") << 2 << 1;
        QTest::newRow("BMP 图像") << 6 << 3;
        QTest::newRow("JPEG 图像") << 7 << 3;
    }

    // 预览 → 保存报表 onto a disk that has room for the pages before
    // `failingPage` only: no page is saved, the earlier files of those names
    // stay, and the error box says the disk is full.
    void savedReport()
    {
        QFETCH(int, type);
        QFETCH(int, failingPage);
        RegisterListBase *list = openList(RentHouses);
        QVERIFY(list);
        const QString typed = outFolder() + QStringLiteral("/list");
        const QString target = typed + QLatin1Char('.') + reportFileTypes().at(type).extensions.first();
        QStringList targets;
        for (int page = 0; page < failingPage; ++page)
            targets << reportPageImagePath(target, page);

        qint64 room = -1;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                answerFileDialog(dialog, type, typed);
                return;
            }
            auto *preview = qobject_cast<TRF_ListReport *>(modal);
            if (!preview || preview->property("played").toBool())
                return;
            preview->setProperty("played", true);
            // From the event loop, so that this answerer is free for the dialog and the box.
            QTimer::singleShot(0, preview, [&, preview] {
                const auto closePreview = qScopeGuard([preview] { preview->close(); });
                room = roomBefore(preview->document(), type, failingPage);
                if (room > 0 && m_disk->fillLeaving(room))
                    click(preview->frSpeedButton9);   // 保存报表
            });
        });
        const auto goodFiles = putGoodFiles(targets);
        click(list->frTBButton4);   // 预览
        QVERIFY2(room > 0, "the failing page would fit in the room left");

        verifyUntouched(outFolder(), goodFiles);
        QCOMPARE(m_disk->freeBytes(), room);   // no temporary file is left anywhere
        verifyDiskFullBox(answerer, QStringLiteral("岱霁房屋中介软件"), QStringLiteral("操作没有完成。"));
        closeAndWait(RentHouses, list);
    }

    // 导出 onto a full disk.
    void gridExport()
    {
        RegisterListBase *list = openList(RentHouses);
        QVERIFY(list);
        const auto goodFiles = putGoodFiles({outFolder() + QStringLiteral("/list.xls")});
        QVERIFY(m_disk->fillLeaving(LeftOver));
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                answerFileDialog(dialog, 0, outFolder() + QStringLiteral("/list"));
        });
        click(list->frTBButton5);   // 导出
        verifyDiskFullBox(answerer, QStringLiteral("岱霁房屋中介软件"), QStringLiteral("操作没有完成。"));
        verifyUntouched(outFolder(), goodFiles);
        closeAndWait(RentHouses, list);
    }

    void columnLayout_data()
    {
        QTest::addColumn<QString>("window");   // "list" (出租房屋) or "picker" (选择房屋)
        QTest::addColumn<QString>("disk");     // the current folder's: "full" or "read-only"
        QTest::addColumn<bool>("earlierFile"); // a layout file left by an earlier, changed closing
        QTest::addColumn<bool>("changed");     // a column hidden through 设置列显示
        QTest::newRow("list, nothing changed") << "list" << "full" << true << false;
        QTest::newRow("picker, nothing changed") << "picker" << "full" << true << false;
        QTest::newRow("list, a column hidden") << "list" << "full" << true << true;
        // Without a file the window opens with its design, which is no change.
        QTest::newRow("list, no file yet") << "list" << "full" << false << false;
        QTest::newRow("picker, no file yet") << "picker" << "full" << false << false;
        QTest::newRow("list, no file yet, a column hidden") << "list" << "full" << false << true;
        QTest::newRow("read-only, list, no file yet") << "list" << "read-only" << false << false;
        QTest::newRow("read-only, picker, nothing changed") << "picker" << "read-only" << true << false;
        QTest::newRow("read-only, list, a column hidden") << "list" << "read-only" << true << true;
    }

    // A list window or picker closes (退出) on a full or read-only disk. A
    // layout already in its file, or the design where there is no file,
    // needs no saving and nothing is said; a layout that must be saved keeps
    // the file it had, and the box says in Chinese why it could not be saved.
    void columnLayout()
    {
        QFETCH(QString, window);
        QFETCH(QString, disk);
        QFETCH(bool, earlierFile);
        QFETCH(bool, changed);
        const bool readOnly = disk == QLatin1String("read-only");
        const QString folder = readOnly ? m_readOnlyDisk->path() : outFolder();
        QVERIFY(QDir::setCurrent(folder));
        const auto backToCurrent = qScopeGuard([this] { QDir::setCurrent(m_currentDir.path()); });
        const bool isList = window == QLatin1String("list");
        const QString layoutFile = isList ? QStringLiteral("F_rent_house.txt") : QStringLiteral("F_house_select.txt");
        const auto open = [isList]() -> QWidget * {
            if (isList)
                return openList(RentHouses);
            auto *picker = new TF_house_select(nullptr);
            picker->Tag = PickPurpose::forViewing(1);
            return showSettled(picker, picker->Timer1, Activation::None) ? picker : nullptr;
        };
        const auto gridOf = [isList](QWidget *form) {
            return isList ? static_cast<RegisterListBase *>(form)->DBGridEh1 : static_cast<PickerBase *>(form)->DBGridEh1;
        };
        const auto close = [isList](QWidget *form) {
            if (isList) {
                closeAndWait(RentHouses, static_cast<RegisterListBase *>(form));
            } else {
                click(static_cast<PickerBase *>(form)->Button3);   // 退出
                closeAndWait(form);
            }
        };
        if (earlierFile) {
            // The user widened the first column.
            QWidget *form = open();
            QVERIFY(form);
            DataGrid *grid = gridOf(form);
            QVERIFY(dragColumnEdge(grid, 0, grid->column(0).width + 30));
            close(form);
        }
        QCOMPARE(filesIn(folder), earlierFile ? QStringList{layoutFile} : QStringList{});
        const QByteArray layout = contents(layoutFile);

        QWidget *form = open();
        QVERIFY(form);
        ModalAnswerer answerer;
        if (changed) {
            auto *list = static_cast<RegisterListBase *>(form);
            bool chosen = false;
            answerer.setDialogHandler([&](QWidget *modal) {
                auto *chooser = qobject_cast<TF_SelCol *>(modal);
                if (!chooser || chooser->property("answered").toBool())
                    return;
                chooser->setProperty("answered", true);
                QTimer::singleShot(0, chooser, [&, chooser] {
                    // The second column unchecked from the keyboard, then 确定.
                    expectFocus(chooser->CheckListBox);
                    QTest::keyClick(chooser->CheckListBox, Qt::Key_Down);
                    QTest::keyClick(chooser->CheckListBox, Qt::Key_Space);
                    chosen = chooser->CheckListBox->item(1)->checkState() == Qt::Unchecked;
                    click(chooser->ButtonOK);
                });
            });
            click(list->frTBButton6);   // 设置列显示
            QVERIFY(chosen);
            QVERIFY(!list->DBGridEh1->column(1).visible);
        }
        QVERIFY(readOnly ? m_readOnlyDisk->setReadOnly(true) : m_disk->fillLeaving(0));
        close(form);
        const QString unsaved = QStringLiteral("列设置文件“%1”无法保存,本次对列的改动没有保留。").arg(QDir(folder).filePath(layoutFile));
        if (!changed)
            QCOMPARE(answerer.count(), 0);
        else if (readOnly)
            verifyReasonBox(answerer, QStringLiteral("系统警告"), unsaved, QStringLiteral("磁盘是只读的"));
        else
            verifyDiskFullBox(answerer, QStringLiteral("系统警告"), unsaved);
        QCOMPARE(filesIn(folder), earlierFile ? QStringList{layoutFile} : QStringList{});
        QVERIFY(contents(layoutFile) == layout);
    }

    void reasonsInChinese_data()
    {
        QTest::addColumn<QString>("cause"); // what stands in the way of the file
        QTest::addColumn<QString>("save");  // "导出" from the list or "备份数据"
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("systemError"); // whose words stand below the reason
        QTest::newRow("read-only disk, 导出") << "read-only disk" << "导出" << "磁盘是只读的" << EROFS;
        QTest::newRow("no permission, 备份数据") << "no permission" << "备份数据" << "没有写入这个位置的权限" << EPERM;
        QTest::newRow("no such folder, 导出") << "no such folder" << "导出" << "文件夹不存在" << ENOENT;
        QTest::newRow("file too large, 备份数据") << "file too large" << "备份数据" << "文件太大" << EFBIG;
    }

    // A save that the system refuses for a reason the staff meet says why in
    // Chinese, with the system's own words below.
    void reasonsInChinese()
    {
        QFETCH(QString, cause);
        QFETCH(QString, save);
        QFETCH(QString, reason);
        QFETCH(int, systemError);
        QString folder = outFolder();
        if (cause == QLatin1String("read-only disk")) {
            folder = m_readOnlyDisk->path();
        } else if (cause == QLatin1String("no such folder")) {
            folder += QStringLiteral("/taken away");
        } else if (cause == QLatin1String("no permission")) {
            // Root writes through file permissions; the immutable attribute stops it too.
            if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) != 0)
                QSKIP("no folder can be closed to writing here");
        }
        const auto reopen = qScopeGuard([&] {
            if (cause == QLatin1String("no permission"))
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), outFolder()});
        });
        const auto main = save == QStringLiteral("备份数据") ? openMain() : nullptr;
        RegisterListBase *list = main ? nullptr : openList(RentHouses);
        QVERIFY(main || list);
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                answerFileDialog(dialog, 0, folder + QStringLiteral("/list"));
        });
        if (cause == QLatin1String("read-only disk"))
            QVERIFY(m_readOnlyDisk->setReadOnly(true));
        rlimit fileSize{};
        getrlimit(RLIMIT_FSIZE, &fileSize);
        const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
        if (cause == QLatin1String("file too large")) {
            // A disk whose files cannot grow as large as the database, as FAT's cannot pass 4 GB.
            rlimit small = fileSize;
            small.rlim_cur = 2 * Block;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        }
        QWidget *button = main ? static_cast<QWidget *>(main->Label72) : list->frTBButton5;
        click(button);   // 备份数据 or 导出
        setrlimit(RLIMIT_FSIZE, &fileSize);
        signal(SIGXFSZ, oldSignal);

        if (main)
            verifyReasonBox(answerer, QStringLiteral("系统信息"), QStringLiteral("数据备份失败！"), reason, qt_error_string(systemError));
        else
            verifyReasonBox(answerer, QStringLiteral("岱霁房屋中介软件"), QStringLiteral("操作没有完成。"), reason, qt_error_string(systemError));
        QCOMPARE(filesIn(folder), QStringList{});
        if (list)
            closeAndWait(RentHouses, list);
    }

    // 备份数据 onto a full disk.
    void backup()
    {
        const auto main = openMain();
        QVERIFY(main);
        const auto goodFiles = putGoodFiles({outFolder() + QStringLiteral("/备份.abc")});
        QVERIFY(m_disk->fillLeaving(LeftOver));
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                answerFileDialog(dialog, 0, outFolder() + QStringLiteral("/备份"));
        });
        click(main->Label72);   // 备份数据
        verifyDiskFullBox(answerer, QStringLiteral("系统信息"), QStringLiteral("数据备份失败！"));
        verifyUntouched(outFolder(), goodFiles);
        QVERIFY(m_data->ADOCon->isOpen());
    }

    // 恢复数据 while the database's own disk is full: the database stays as
    // it was, nothing is left beside it, and the box says why.
    void restore()
    {
        const auto main = openMain();
        QVERIFY(main);
        QTemporaryDir elsewhere;
        const QString earlier = elsewhere.filePath(QStringLiteral("earlier.abc"));
        QVERIFY(QFile::copy(databasePath(), earlier));
        m_data->ADOCon->execute(QStringLiteral("insert into will_client (cclient_name) values (?)"), {"张三"});
        const QString dataFolder = QFileInfo(databasePath()).path();
        const QStringList dataFiles = filesIn(dataFolder);
        const QByteArray database = contents(databasePath());
        QVERIFY(m_disk->fillLeaving(LeftOver));
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                answerFileDialog(dialog, 0, earlier);
        });
        click(main->Label73);   // 恢复数据
        verifyDiskFullBox(answerer, QStringLiteral("错误"), QStringLiteral("数据恢复失败！"));
        QVERIFY(contents(databasePath()) == database);
        QCOMPARE(filesIn(dataFolder), dataFiles);
        QVERIFY(m_data->ADOCon->isOpen());
    }
};

DAIJI_TEST_MAIN(FullDiskTest)
#include "tst_full_disk.moc"
