/*
 * Qt Test suite that drives the Admin login dialog, the login gate in the main window's creation
 * and the Admin password change against a test database. Before each test function and each data
 * row, init leaves right_user holding only Admin with the hash of "admin". ModalAnswerer records
 * every message box instead of blocking, so a test can check which boxes appeared, which dialog is
 * still visible and what password text is stored. Two tests replace the global F_DataModule with a
 * module of their own and then point it back at the shared module, because later tests reach the
 * database through it.
 */
#include "platform/db/Query.h"
#include "platform/security/PasswordHash.h"
#include "platform/widgets/FlatButton.h"
#include "registers/P_rent_client.h"
#include "shell/P_DataModule.h"
#include "shell/P_Main.h"
#include "shell/P_change_password.h"
#include "shell/P_pass_Login.h"
#include "shell/UserPassword.h"
#include "support/AppTestMain.h"
#include "support/DamagedDatabase.h"
#include "support/FormTestKit.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The box text expected whenever a login is refused; tests compare every recorded box against it.
const QString WrongPassword = QStringLiteral("密码不对,请重新输入!");
// Advice expected once the main window is open; unlike the start-up text, it names 恢复数据.
const QString DamagedInTheProgram = QStringLiteral("数据库文件已损坏或不是数据库文件。请用“恢复数据”从备份恢复，或与技术支持联系。");
// The %1 is filled with the database path in native separators before comparing, so the expected
// text follows the folder each test creates.
const QString DamagedAtStartUp = QStringLiteral("数据库文件已损坏或不是数据库文件。本程序将退出。请将备份文件（*.abc）"
                                                "复制为“%1”，覆盖原文件，再重新启动本程序；或与技术支持联系。");

// Hashing is slow by design; the tests store the same few passwords again and again.
QString hashOf(const QString &password)
{
    // The cache lasts for the whole run, so each distinct password is hashed only once. Because
    // the hash is salted, every storeUsers call for "Admin:admin" stores the same text for the
    // rest of the run.
    static QHash<QString, QString> hashes;
    auto found = hashes.find(password);
    if (found == hashes.end())
        found = hashes.insert(password, passwordhash::hash(password));
    return *found;
}

// The users of right_user in the order they are stored: "name:password" puts
// in the password's hash (an empty one as an empty text), "name=text" the text itself.
void storeUsers(formtest::Database &db, const QStringList &users, const QString &appendToFirst = QString())
{
    // Clearing first leaves the table holding exactly the listed rows; an empty list leaves it
    // empty.
    db.execute(QStringLiteral("delete from right_user"));
    bool first = true;
    for (const QString &user : users) {
        // A user without ':' is taken as raw, e.g. "Admin=admin" gives name "Admin" and stores
        // "admin" unhashed. "Admin:" splits on ':' and stores an empty text.
        const bool raw = !user.contains(QLatin1Char(':'));
        const QChar separator = raw ? QLatin1Char('=') : QLatin1Char(':');
        const QString name = user.section(separator, 0, 0);
        // section(separator, 1) keeps everything after the first separator, so a password that
        // contains the separator stays whole.
        const QString password = user.section(separator, 1);
        // The conditional binds looser than ||, so raw or empty passwords are stored as written
        // and every other password is hashed.
        QString stored = raw || password.isEmpty() ? password : hashOf(password);
        // std::exchange returns true only on the first pass. For example, the "blanks after
        // stored" row appends three blanks after the hash of "admin" in the first row only.
        if (std::exchange(first, false))
            stored += appendToFirst;
        db.execute(QStringLiteral("insert into right_user (cuser_name, cuser_password) values (?, ?)"), {name, stored});
    }
}

QString storedAdminPassword(formtest::Database &db)
{
    // When no row is named exactly 'Admin', the scalar is not a string and toString gives an empty
    // text. Tests use the result to compare before and after.
    return db.scalar(QStringLiteral("select cuser_password from right_user where cuser_name='Admin'")).toString();
}

bool focusIsOn(QWidget *widget)
{
    // Compares the application-wide focus widget, so it gives a meaningful result only after the
    // dialog has been made the active window.
    return QApplication::focusWidget() == widget;
}

} // namespace

// One database is shared by every test. Each test function runs on its users as init leaves them,
// plus whatever it stores itself.
class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;

private slots:
    void initTestCase()
    {
        // Built once for the run; per-test state is reset by init, not by rebuilding.
        m_db = std::make_unique<formtest::Database>();
        // The whole run stops here, with the folder's error text, when the database can't be
        // prepared.
        QVERIFY2(m_db->ok(), qPrintable(m_db->folder.errorText()));
    }
    // Runs before every test function and every data row, so a password changed by an earlier test
    // does not leak into the next one.
    void init() { storeUsers(*m_db, {QStringLiteral("Admin:admin")}); }
    void cleanupTestCase() { m_db.reset(); }

    void newDatabaseLetsAdminIn()
    {
        // A separate fresh folder, so the check sees a newly made database rather than the shared
        // one.
        TempDataFolder fresh;
        QVERIFY(fresh.isValid());
        bool admin, otherCase;
        {
            // The module lives in its own scope, so it is destroyed before the checks and before
            // the global is reset.
            TF_DataModule module(fresh.programDir(), nullptr);
            admin = LoginPasswordMatches(module.ADOQryTemp, QStringLiteral("admin"));
            // Checks that the first-run password is case-sensitive: "Admin" is refused where
            // "admin" is let in.
            otherCase = LoginPasswordMatches(module.ADOQryTemp, QStringLiteral("Admin"));
        }
        // Points the global back at the shared module; later tests reach the database through
        // F_DataModule.
        F_DataModule = m_db->module.get();
        QVERIFY(admin);
        QVERIFY(!otherCase);
    }

    void loginCheck_data()
    {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QString>("appendToStored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QStringList admin{QStringLiteral("Admin:admin")};
        // The rows expect the typed text to be trimmed of blanks, tabs and line breaks, and
        // trailing blanks after the stored hash to be ignored. U+3000, blanks inside and case
        // differences are refused.
        QTest::newRow("right") << admin << QString() << "admin" << true;
        QTest::newRow("blanks around typed") << admin << QString() << "  admin   " << true;
        QTest::newRow("tab and line break around typed") << admin << QString() << "\tadmin\r\n" << true;
        QTest::newRow("blanks after stored") << admin << "   " << "admin" << true;
        QTest::newRow("case differs") << admin << QString() << "Admin" << false;
        QTest::newRow("full-width blank stays") << admin << QString() << "admin\u3000" << false;
        QTest::newRow("blank inside") << admin << QString() << "ad min" << false;
        QTest::newRow("empty") << admin << QString() << "" << false;
        // With no rows at all, only an empty or blank entry gets in; any real password is refused.
        QTest::newRow("empty table, empty") << QStringList() << QString() << "" << true;
        QTest::newRow("empty table, blanks") << QStringList() << QString() << "   " << true;
        QTest::newRow("empty table, a password") << QStringList() << QString() << "admin" << false;
        const QStringList two{QStringLiteral("Guest:first"), QStringLiteral("Admin:second")};
        // With two rows, the first row's password is accepted even though it belongs to Guest,
        // while Admin's own row is not.
        QTest::newRow("several rows, first row's") << two << QString() << "first" << true;
        QTest::newRow("several rows, Admin's") << two << QString() << "second" << false;
        // A stored empty text matches a single blank, because the typed text trims to empty.
        QTest::newRow("stored empty") << QStringList{QStringLiteral("Admin:")} << QString() << " " << true;
        // An unhashed stored password is refused even when typed exactly.
        QTest::newRow("stored in the clear") << QStringList{QStringLiteral("Admin=admin")} << QString() << "admin"
                                             << false;
    }

    // The check on a click of "确定": a match closes the dialog with LoginOK;
    // anything else warns, keeps the text and puts the focus back in the box.
    void loginCheck()
    {
        QFETCH(QStringList, users);
        QFETCH(QString, appendToStored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        storeUsers(*m_db, users, appendToStored);

        // The answerer must exist before the dialog, so any box is recorded and dismissed instead
        // of waiting for a user.
        ModalAnswerer answerer;
        TF_pass_login dialog;
        // Making the dialog the active window is what lets clicks, keys and focus checks land on
        // it.
        formtest::showActive(&dialog);
        dialog.EditPass->setText(typed);
        QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);

        QCOMPARE(dialog.loginOK(), accepted);
        // Acceptance and closing go together: the dialog is hidden exactly when loginOK is true.
        QCOMPARE(dialog.isVisible(), !accepted);
        if (accepted) {
            QCOMPARE(answerer.count(), 0);
            return;
        }
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().text, WrongPassword);
        QCOMPARE(answerer.last().icon, QMessageBox::Warning);
        QCOMPARE(dialog.EditPass->text(), typed);
        // The focus coming back with the window starts no second check.
        formtest::expectFocus(dialog.EditPass);
        // The wait lets queued focus events run, so a second check would show up as a second
        // recorded box.
        QTest::qWait(100);
        QCOMPARE(answerer.count(), 1);
    }

    void keysIntoOkRunTheCheck_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Return and keypad Enter, as well as Down and Tab, are expected to move the focus from
        // the password box onto "确定".
        for (const auto &[name, key] : {std::pair{"Enter", Qt::Key_Return}, std::pair{"keypad Enter", Qt::Key_Enter},
                                        std::pair{"Down", Qt::Key_Down}, std::pair{"Tab", Qt::Key_Tab}}) {
            // addRow formats the key name into the row name, e.g. "Tab, right" and "Tab, wrong".
            QTest::addRow("%s, right", name) << int(key) << "admin" << true;
            QTest::addRow("%s, wrong", name) << int(key) << "wrong" << false;
        }
    }

    // Typing the password and pressing Enter moves the focus to "确定", whose
    // arrival runs the check: the user logs in at once.
    void keysIntoOkRunTheCheck()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        ModalAnswerer answerer;
        TF_pass_login dialog;
        formtest::showActive(&dialog);
        QVERIFY(focusIsOn(dialog.EditPass));
        QTest::keyClicks(dialog.EditPass, typed);
        // The data column holds an int, so it is cast back to Qt::Key here.
        QTest::keyClick(dialog.EditPass, Qt::Key(key));
        if (accepted) {
            // QTRY polls, because the check runs only when the focus arrives after the key is
            // handled.
            QTRY_VERIFY(!dialog.isVisible());
            QVERIFY(dialog.loginOK());
            QCOMPARE(answerer.count(), 0);
        } else {
            QTRY_COMPARE(answerer.count(), 1);
            QCOMPARE(answerer.last().text, WrongPassword);
            formtest::expectFocus(dialog.EditPass);
            QTest::qWait(100);
            QCOMPARE(answerer.count(), 1);
            QVERIFY(dialog.isVisible());
            QVERIFY(!dialog.loginOK());
        }
    }

    // The check ran when the focus arrived on "确定", so Enter there moves on
    // to "取消" like anywhere else in the dialog instead of pressing it.
    void enterOnOkMovesToCancel()
    {
        ModalAnswerer answerer;
        TF_pass_login dialog;
        formtest::showActive(&dialog);
        dialog.EditPass->setText(QStringLiteral("admin"));
        // The test expects that focus put on "确定" this way starts no check: the right password is
        // typed, yet the dialog stays open with no box.
        dialog.ButtonOk->setFocus(Qt::ActiveWindowFocusReason);
        QTest::keyClick(dialog.ButtonOk, Qt::Key_Return);
        // Enter on "确定" is expected only to move the focus; nothing closes and nothing is checked.
        QTRY_VERIFY(focusIsOn(dialog.ButtonCancel));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.loginOK());
        QCOMPARE(answerer.count(), 0);
    }

    void tabOrder()
    {
        TF_pass_login dialog;
        formtest::showActive(&dialog);
        // Up from the password box goes backwards, past the start, to the last control.
        QTest::keyClick(dialog.EditPass, Qt::Key_Up);
        QTRY_VERIFY(focusIsOn(dialog.EditUserName));
        QVERIFY(dialog.EditUserName->isReadOnly());
        QCOMPARE(dialog.EditUserName->text(), QStringLiteral("Admin"));
        // Besides the focus order, this pins the password echo mode and the window title.
        QCOMPARE(dialog.EditPass->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("用户登录"));
    }

    void cancelLeavesLoginOff_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("取消") << "cancel";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close box") << "close box";
        // Both Enter rows share one branch below, chosen by endsWith("enter"); the key is then
        // chosen by the "keypad" prefix.
        QTest::newRow("Enter on 取消") << "enter";
        QTest::newRow("keypad Enter on 取消") << "keypad enter";
    }

    void cancelLeavesLoginOff()
    {
        QFETCH(QString, how);
        ModalAnswerer answerer;
        TF_pass_login dialog;
        formtest::showActive(&dialog);
        // The right password typed but not confirmed.
        dialog.EditPass->setText(QStringLiteral("admin"));
        if (how == QLatin1String("cancel")) {
            QTest::mouseClick(dialog.ButtonCancel, Qt::LeftButton);
        } else if (how == QLatin1String("esc")) {
            QTest::keyClick(dialog.EditPass, Qt::Key_Escape);
        } else if (how.endsWith(QLatin1String("enter"))) {
            // Up twice goes backwards, past the user name, onto 取消 without running the check.
            QTest::keyClick(dialog.EditPass, Qt::Key_Up);
            QTRY_VERIFY(focusIsOn(dialog.EditUserName));
            QTest::keyClick(dialog.EditUserName, Qt::Key_Up);
            QTRY_VERIFY(focusIsOn(dialog.ButtonCancel));
            // Return or keypad Enter on 取消 is expected to close the dialog as a click would.
            QTest::keyClick(dialog.ButtonCancel, how.startsWith(QLatin1String("keypad")) ? Qt::Key_Enter : Qt::Key_Return);
        } else {
            // The close event is sent to the window handle, the way a click on the close box
            // arrives.
            QCloseEvent close;
            QApplication::sendEvent(dialog.windowHandle(), &close);
        }
        // QTRY polls, because some of these routes hide the dialog only after queued events have
        // run.
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(!dialog.loginOK());
        QCOMPARE(answerer.count(), 0);
    }

    void mainWindowCreationIsGated_data()
    {
        // play lists attempts separated by '|'; an empty attempt clicks 取消 and ends the script. ""
        // splits into one empty attempt and cancels at once, while "wrong|Admin|" makes two
        // refused tries (two warnings) and then cancels.
        QTest::addColumn<QString>("play");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<int>("warnings");
        QTest::newRow("right password, Enter") << "admin" << true << 0;
        QTest::newRow("wrong, then right") << "wrong|admin" << true << 1;
        QTest::newRow("取消") << "" << false << 0;
        QTest::newRow("wrong twice, then 取消") << "wrong|Admin|" << false << 2;
    }

    // The main window's creation shows the login dialog; given up, the
    // program ends with no window shown and nothing asked.
    void mainWindowCreationIsGated()
    {
        QFETCH(QString, play);
        QFETCH(bool, passed);
        QFETCH(int, warnings);
        ModalAnswerer answerer;
        // The lambda captures play by value, because it runs later, inside TF_Main's construction,
        // when the login dialog is shown.
        playLogin(answerer, [play](TF_pass_login &login) {
            for (const QString &attempt : play.split(QLatin1Char('|'))) {
                if (attempt.isEmpty()) {
                    QTest::mouseClick(login.ButtonCancel, Qt::LeftButton);
                    return;
                }
                login.EditPass->setText(attempt);
                QTest::mouseClick(login.ButtonOk, Qt::LeftButton);
            }
        });
        // Constructing the main window is what shows the login and runs the script; it is never
        // shown here.
        TF_Main main;
        QCOMPARE(main.loginPassed(), passed);
        QCOMPARE(answerer.count(), warnings);
        for (const SeenBox &box : answerer.seen())
            QCOMPARE(box.text, WrongPassword);
        QVERIFY(!main.isVisible());
        // Once the dialog is gone, the global is expected to be cleared and no login child to
        // remain on the main window.
        QCOMPARE(F_pass_login, nullptr);
        QVERIFY(main.findChildren<TF_pass_login *>().isEmpty());
    }

    void damagedDatabase_data()
    {
        // The first two tables are expected to be read before the main window opens. will_client
        // is read only when the client list opens from it.
        QTest::addColumn<QString>("damagedTable"); // its root page garbage
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("found by the login") << "right_user" << true;
        QTest::newRow("found by the reminder check") << "note_day" << true;
        QTest::newRow("found in the main window") << "will_client" << false;
    }

    // The opening reads only the file's header and its list of tables, so
    // damage to a table's pages shows up later. Until the main window is open 恢复数据 is out of reach: the box
    // says to copy a backup over the file, and the program ends without the
    // login coming back. In the main window 恢复数据 stays the advice.
    void damagedDatabase()
    {
        QFETCH(QString, damagedTable);
        QFETCH(bool, atStartUp);
        TempDataFolder folder;
        QVERIFY(folder.isValid());
        // Clients for the list to show, so that it reads their table.
        QVERIFY(dbdamage::execute(folder.databasePath(), "insert into will_client (crentbuy, cclient_name) "
                                                         "values ('求租', '张三'), ('求租', '李四')"));
        // The table's root page is overwritten, while the header and the table list stay readable.
        QVERIFY(dbdamage::damagePages(folder.databasePath(), damagedTable));
        QTemporaryDir layouts;
        const QString before = QDir::currentPath();
        // A temporary current folder is used for the test's layout files, so they don't land in
        // the working directory.
        QVERIFY(formtest::makeCurrent(layouts));
        // The guard restores the current folder and the global module even when a QVERIFY returns
        // early.
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(before);
            F_DataModule = m_db->module.get();
        });

        ModalAnswerer answerer;
        bool loginCameBack = false, listSeen = false;
        // The handler is called for every modal widget the answerer meets, not only for message
        // boxes.
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *list = qobject_cast<TF_rent_client *>(modal)) {
                // 退出 once its load has had time to run.
                if (!std::exchange(listSeen, true))
                    QTimer::singleShot(1000, list, [list] { list->frTBButton2->click(); });
                return;
            }
            auto *login = qobject_cast<TF_pass_login *>(modal);
            // Other modals, and a login already being watched, are left alone.
            if (!login || login->property("watched").toBool())
                return;
            if (!login->property("played").toBool()) {
                login->setProperty("played", true);
                // A zero timer types the password after the dialog's own modal loop has started,
                // so the keys reach a shown, focused box.
                QTimer::singleShot(0, login, [login] {
                    QTest::keyClicks(login->EditPass, QStringLiteral("admin"));
                    QTest::keyClick(login->EditPass, Qt::Key_Return);
                });
            } else if (answerer.count() > 0) {
                // Still there a while after the box: the user would be asked again and again.
                login->setProperty("watched", true);
                // The timer's context is the login itself, so the check is dropped if the dialog
                // is destroyed first. A login still visible 500 ms after a box was shown is
                // recorded and cancelled, so the test can't loop forever.
                QTimer::singleShot(500, login, [&loginCameBack, login] {
                    loginCameBack = login->isVisible();
                    if (loginCameBack)
                        login->ButtonCancel->click();
                });
            }
        });
        // Opening succeeds and asks nothing, because the damaged pages are not read yet.
        TF_DataModule module(folder.programDir(), nullptr);
        QVERIFY(module.connected());
        QCOMPARE(answerer.count(), 0);
        {
            // The main window lives in an inner scope, so it is destroyed before the recorded
            // boxes are checked.
            TF_Main main;
            QVERIFY(!loginCameBack);
            QCOMPARE(main.loginPassed(), !atStartUp);
            if (!atStartUp) {
                main.show();
                QVERIFY(QTest::qWaitForWindowActive(&main));
                // A click at the label's centre opens the client list, which reads will_client and
                // meets the damage.
                QTest::mouseClick(main.Label12, Qt::LeftButton, {}, main.Label12->rect().center()); // 求租客户管理
                QVERIFY(main.isVisible());
            }
            QCOMPARE(F_pass_login, nullptr);
        }
        QVERIFY(answerer.count() >= 1);
        // Damage found at start-up is expected to name the database path in native separators,
        // e.g. backslashes on Windows.
        const QString advice = atStartUp ? DamagedAtStartUp.arg(QDir::toNativeSeparators(folder.databasePath()))
                                         : DamagedInTheProgram;
        for (const SeenBox &box : answerer.seen()) {
            QCOMPARE(box.text, QStringLiteral("数据库操作失败。"));
            // The detail must start with the advice followed by a line break; whatever follows is
            // not checked.
            QVERIFY2(box.detail.startsWith(advice + QLatin1Char('\n')), qPrintable(box.detail));
            QCOMPARE(box.detail.contains(QStringLiteral("恢复数据")), !atStartUp);
        }
        // At start-up the program ends after a single box; in the main window more than one box is
        // accepted.
        if (atStartUp)
            QCOMPARE(answerer.count(), 1);
    }

    // ---- password change ----

    void changeRefusals_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The rows fix the order of the refusals: an empty old password comes first even when the
        // rest is wrong too, then the new one (blanks count as empty), then the confirmation. A
        // case-sensitive mismatch comes next, before the old password is compared, and a wrong or
        // wrong-case old password comes last.
        const QString oldEmpty = QStringLiteral("旧密码不能为空!"), newEmpty = QStringLiteral("新密码不能为空!"),
                      checkEmpty = QStringLiteral("确认密码不能为空!"),
                      mismatch = QStringLiteral("确认密码与新密码不相符,请重新输入确认密码!"),
                      oldWrong = QStringLiteral("旧密码不对,请重新输入旧密码!");
        QTest::newRow("all empty") << "" << "" << "" << oldEmpty << "EditOldPass";
        QTest::newRow("old blanks, rest wrong too") << "   " << "a" << "b" << oldEmpty << "EditOldPass";
        QTest::newRow("new empty") << "admin" << "" << "x" << newEmpty << "EditNewPass";
        QTest::newRow("new blanks only") << "admin" << "    " << "    " << newEmpty << "EditNewPass";
        QTest::newRow("confirmation empty") << "admin" << "pw" << "" << checkEmpty << "EditCheckPass";
        QTest::newRow("confirmation differs") << "admin" << "pw1" << "pw2" << mismatch << "EditCheckPass";
        QTest::newRow("confirmation differs in case") << "admin" << "pw" << "PW" << mismatch << "EditCheckPass";
        QTest::newRow("mismatch before old password") << "wrong" << "pw1" << "pw2" << mismatch << "EditCheckPass";
        QTest::newRow("old wrong") << "wrong" << "pw" << "pw" << oldWrong << "EditOldPass";
        QTest::newRow("old in other case") << "ADMIN" << "pw" << "pw" << oldWrong << "EditOldPass";
    }

    void changeRefusals()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const QString before = storedAdminPassword(*m_db);
        ModalAnswerer answerer;
        // Made with new and without a parent; the refused dialog stays open and is closed at the
        // end.
        QPointer<TF_change_password> dialog = new TF_change_password;
        formtest::showActive(dialog);
        dialog->EditOldPass->setText(oldPassword);
        dialog->EditNewPass->setText(newPassword);
        dialog->EditCheckPass->setText(confirmation);
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);

        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().text, message);
        // The focus column holds an objectName, so each field's objectName must match the data
        // exactly.
        formtest::expectFocus(dialog->findChild<QWidget *>(focus));
        QVERIFY(dialog->isVisible());
        // A refusal writes nothing: the stored Admin text is unchanged.
        QCOMPARE(storedAdminPassword(*m_db), before);
        dialog->close();
    }

    void changeStoresHashOfTrimmedPassword()
    {
        ModalAnswerer answerer;
        F_change_password = new TF_change_password;
        // With the global bound, success is expected to clear F_change_password and to delete the
        // dialog, which the QPointer below sees as null.
        F_change_password->bindFormVariable(F_change_password);
        QPointer<TF_change_password> dialog = F_change_password;
        formtest::showActive(dialog);
        // Every box is trimmed. " admin\t" matches the old password, and " pw12 " and "pw12  "
        // both become "pw12", so new and confirmation agree.
        dialog->EditOldPass->setText(QStringLiteral(" admin\t"));
        dialog->EditNewPass->setText(QStringLiteral(" pw12 "));
        dialog->EditCheckPass->setText(QStringLiteral("pw12  "));
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);

        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统信息"));
        QCOMPARE(answerer.last().text, QStringLiteral("修改密码成功!"));
        QCOMPARE(answerer.last().icon, QMessageBox::Information);
        QCOMPARE(F_change_password, nullptr);
        QTRY_VERIFY(dialog.isNull());

        const QString stored = storedAdminPassword(*m_db);
        // The prefix shows an encoded Argon2id hash; the check on the next line shows the plain
        // text isn't in it.
        QVERIFY2(stored.startsWith(QLatin1String("$argon2id$")), qPrintable(stored));
        QVERIFY(!stored.contains(QLatin1String("pw12")));
        QVERIFY(passwordhash::verify(stored, QStringLiteral("pw12")));
        // The untrimmed text fails, so trimming happens before hashing, not only at comparison.
        QVERIFY(!passwordhash::verify(stored, QStringLiteral(" pw12 ")));
        // The login trims too, so " pw12" typed at the login matches.
        QVERIFY(LoginPasswordMatches(F_DataModule->ADOQryTemp, QStringLiteral(" pw12")));
        QVERIFY(!LoginPasswordMatches(F_DataModule->ADOQryTemp, QStringLiteral("admin")));
        // Each change salts afresh.
        QVERIFY(ChangeAdminPassword(F_DataModule->ADOQryTemp, QStringLiteral("pw12"), QStringLiteral("pw12")));
        QVERIFY(storedAdminPassword(*m_db) != stored);
    }

    void changeWithoutAdminRow_data()
    {
        QTest::addColumn<QStringList>("users");
        QTest::newRow("empty table") << QStringList();
        QTest::newRow("only another user") << QStringList{QStringLiteral("Guest:admin")};
    }

    // With nothing to compare with, no old password is right and nothing is stored.
    void changeWithoutAdminRow()
    {
        QFETCH(QStringList, users);
        storeUsers(*m_db, users);
        // A right old password is refused when Admin has no row, even though Guest's hash is of
        // "admin". A wrong one is refused as well.
        QVERIFY(!ChangeAdminPassword(F_DataModule->ADOQryTemp, QStringLiteral("admin"), QStringLiteral("pw")));
        QVERIFY(!ChangeAdminPassword(F_DataModule->ADOQryTemp, QStringLiteral("x"), QStringLiteral("pw")));
        // The row count is unchanged: no Admin row is added.
        QCOMPARE(m_db->count(QStringLiteral("right_user")), users.size());
        if (!users.isEmpty()) {
            // Guest's row still verifies "admin", so the refused change left it untouched.
            const QString stored = m_db->scalar(QStringLiteral("select cuser_password from right_user")).toString();
            QVERIFY(passwordhash::verify(stored, QStringLiteral("admin")));
        }
    }

    void changeBoxesHoldEightCharacters()
    {
        auto *dialog = new TF_change_password;
        formtest::showActive(dialog);
        for (QLineEdit *box : {dialog->EditOldPass, dialog->EditNewPass, dialog->EditCheckPass}) {
            // Twelve characters are typed and eight kept in each box, while the echo stays masked.
            QTest::keyClicks(box, QStringLiteral("123456789abc"));
            QCOMPARE(box->text(), QStringLiteral("12345678"));
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        }
        QVERIFY(dialog->EditName->isReadOnly());
        QCOMPARE(dialog->EditName->text(), QStringLiteral("Admin"));
        dialog->close();
    }

    // A password typed too long at the change is stored as its first eight
    // characters, and typed alike at the login it is the one the login takes.
    void tooLongPasswordLogsInAsStored()
    {
        ModalAnswerer answerer;
        QPointer<TF_change_password> change = new TF_change_password;
        formtest::showActive(change);
        for (QLineEdit *box : {change->EditOldPass, change->EditNewPass, change->EditCheckPass})
            QCOMPARE(box->toolTip(), QStringLiteral("密码最多8个字符"));
        // Return in each box is expected to move the focus on to the next one, and finally to
        // Button1.
        const std::pair<QLineEdit *, const char *> typing[] = {
            {change->EditOldPass, "admin"}, {change->EditNewPass, "abcdefghi"}, {change->EditCheckPass, "abcdefghi"}};
        for (const auto &[box, typed] : typing) {
            // QTRY waits for the previous Return to move the focus before typing.
            QTRY_VERIFY(focusIsOn(box));
            QTest::keyClicks(box, QString::fromLatin1(typed));
            QTest::keyClick(box, Qt::Key_Return);
        }
        QTRY_VERIFY(focusIsOn(change->Button1));
        QTest::mouseClick(change->Button1, Qt::LeftButton);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("修改密码成功!"));
        QTRY_VERIFY(change.isNull());
        const QString stored = storedAdminPassword(*m_db);
        // The hash verifies only the first eight characters, "abcdefgh", not the nine typed.
        QVERIFY(passwordhash::verify(stored, QStringLiteral("abcdefgh")));
        QVERIFY(!passwordhash::verify(stored, QStringLiteral("abcdefghi")));

        TF_pass_login login;
        formtest::showActive(&login);
        // Nine characters are typed at the login as at the change; the login is expected to accept
        // them against the stored first eight.
        QTest::keyClicks(login.EditPass, QStringLiteral("abcdefghi"));
        QTest::keyClick(login.EditPass, Qt::Key_Return);
        QTRY_VERIFY(!login.isVisible());
        QVERIFY(login.loginOK());
        // The count stays at the success box from the change: the login showed nothing.
        QCOMPARE(answerer.count(), 1);
    }

    // A NUL pasted into the password box takes no place of its eight: the
    // whole password pasted around it logs in.
    void pastedNulTakesNoPlaceOfThePassword()
    {
        // Admin's password is exactly eight characters, so every place in the box is needed.
        storeUsers(*m_db, {QStringLiteral("Admin:abcdefgh")});
        ModalAnswerer answerer;
        TF_pass_login dialog;
        formtest::showActive(&dialog);
        QVERIFY(focusIsOn(dialog.EditPass));
        // Nine characters are pasted, one of them the NUL; the other eight are the stored
        // password, which logs in.
        formtest::pasteText(QStringLiteral("abc") + QChar(0) + QStringLiteral("defgh"));
        QTest::keyClick(dialog.EditPass, Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(dialog.loginOK());
        QCOMPARE(answerer.count(), 0);
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("取消") << "cancel";
        QTest::newRow("Esc") << "esc";
    }

    void cancelChangesNothing()
    {
        QFETCH(QString, how);
        const QString before = storedAdminPassword(*m_db);
        ModalAnswerer answerer;
        QPointer<TF_change_password> dialog = new TF_change_password;
        formtest::showActive(dialog);
        dialog->EditOldPass->setText(QStringLiteral("admin"));
        dialog->EditNewPass->setText(QStringLiteral("pw"));
        dialog->EditCheckPass->setText(QStringLiteral("pw"));
        // Esc goes to whichever control has the focus, just as a user's key press would.
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Both routes are expected to delete the dialog, and to leave no box and no change stored.
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(storedAdminPassword(*m_db), before);
    }

    void screenshots()
    {
        // Pictures are saved only when the variable names a folder; otherwise the test is skipped.
        const QString folder = qEnvironmentVariable("DAIJI_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set DAIJI_SCREENSHOT_DIR to keep pictures of the dialogs");
        TF_pass_login login;
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        login.EditPass->setText(QStringLiteral("admin"));
        // grab renders the shown dialog into a pixmap; the test fails if it can't be saved into
        // the folder.
        QVERIFY(login.grab().save(folder + QStringLiteral("/login.png")));
        auto *change = new TF_change_password;
        change->show();
        QVERIFY(QTest::qWaitForWindowExposed(change));
        QVERIFY(change->grab().save(folder + QStringLiteral("/change_password.png")));
        change->close();
    }
};

// Qt Test runs the private slots in declaration order, calling init before each test function and
// each data row.
DAIJI_TEST_MAIN(TestLogin)
#include "tst_login.moc"
