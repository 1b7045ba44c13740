/*
 * Drives the shell's main window through a scripted login and checks what a user meets there: the
 * side menu marks one entry and turns notebook pages, function labels light up under the mouse,
 * the background drags the window, leaving asks first, and function labels launch their windows. A
 * shared test database is made once in initTestCase and dropped in cleanupTestCase. Each test
 * builds its own window through openMain, which needs the login to pass before the window is
 * built. Message boxes and modal dialogs go to a ModalAnswerer, whose recorded boxes and dialog
 * handler the tests read and set.
 */
#include "assets/MainWindowLayout.h"
#include "platform/db/Query.h"
#include "shell/MainLaunchTable.h"
#include "shell/P_DataModule.h"
#include "shell/P_Main.h"
#include "shell/P_SystemModal.h"
#include "shell/P_change_password.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include "support/WindowWalk.h"
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QtTest>

namespace {
// The exit question is compared character for character, so any change to the wording in the
// window must be made here too.
const QString ExitQuestion = QStringLiteral("是否真的要退出【岱霁房屋中介软件】 ?");
// Label text colours the tests compare against: yellow for the marked menu entry, black for plain
// text, blue for a hovered function label.
const QColor Yellow(255, 255, 0), Black(0, 0, 0), Blue(0, 0, 255);

// Reads the WindowText role of the label's palette, the role these tests expect the window to
// change when it recolours a label.
QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Stops the whole run with qFatal, not a failed check, because callers dereference the result at
// once; the message names the missing object instead of crashing on a null pointer.
QLabel *label(TF_Main &main, const QString &name)
{
    auto *found = main.findChild<QLabel *>(name);
    if (!found)
        qFatal("no label %s", qPrintable(name));
    return found;
}

// Side-menu rows are numbered from 1: row n has its text label "Label<n>" and its highlight
// picture "Image<n>".
QLabel *menuLabel(TF_Main &main, int n) { return label(main, QStringLiteral("Label%1").arg(n)); }
QLabel *highlight(TF_Main &main, int n) { return label(main, QStringLiteral("Image%1").arg(n)); }

// Exactly one side-menu entry is marked: yellow text over its shown highlight picture.
bool onlyMarked(TF_Main &main, int marked)
{
    // Checks every row up to menuRowCount. The marked row needs yellow text and a visible
    // highlight; each other row needs black text and a hidden one. For marked 3, row 3 must be
    // yellow with Image3 shown, and rows 1, 2, 4 and on must be black with their pictures hidden.
    // The warning names the first row that fails.
    for (int n = 1; n <= MainLayout::menuRowCount; ++n) {
        const bool isMarked = n == marked;
        if ((textColour(menuLabel(main, n)) == Yellow) != isMarked
            || (!isMarked && textColour(menuLabel(main, n)) != Black)
            || highlight(main, n)->isVisible() != isMarked) {
            qWarning("side-menu entry %d is not as expected (marked: %d)", n, marked);
            return false;
        }
    }
    return true;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A box a user types into, ticks or picks from, a button, a grid, or a
// label or picture the user clicks (the hand cursor says so): what an
// assistive tool has to name. The parts inside a drop-down or spin box are
// named through it.
bool takesInput(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    // A child of a combo box or spin box, such as its inner line edit, is skipped, so the outer
    // control is the one that must carry the name.
    if (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent))
        return false;
    // WA_SetCursor is set only when setCursor was called on this widget itself, so a hand cursor
    // inherited from a parent does not make a child clickable.
    const bool clickable = w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
    // Header views are item views too, but are left out; the grid they head is the control that
    // must be named.
    return clickable || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QCheckBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractButton *>(w)
        || (qobject_cast<const QAbstractItemView *>(w) && !qobject_cast<const QHeaderView *>(w));
}

// A name says something: "..." or an arrow alone is no name.
bool isName(const QString &name)
{
    // Any letter or digit, in any script, is enough; a label made only of dots, arrows or spaces
    // does not count as a name.
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The controls of `window` whose accessible name is missing, as "window: control".
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Widgets whose top-level window is another one, such as a dialog parented here, are
        // skipped so each is checked only when that window is walked; hidden controls are skipped
        // as well.
        if (w->window() != window || !w->isVisible() || !takesInput(w))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        // A widget with no accessible interface counts as unnamed too. Each entry reads "window:
        // objectName/ClassName", so two controls without object names are still told apart by
        // their class.
        if (!face || !isName(face->text(QAccessible::Name)))
            unnamed << window->objectName() + QStringLiteral(": ") + w->objectName() + QLatin1Char('/')
                           + QString::fromLatin1(w->metaObject()->className());
    }
    return unnamed;
}

} // namespace

// Each test builds its own main window, so marks, hover looks and window positions never carry
// over from one test to the next; the database is the only state they share.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;

    // A main window past a good login, shown.
    std::unique_ptr<TF_Main> openMain()
    {
        // The answerer is made before the login is played, so any box shown during the login is
        // answered rather than left blocking.
        ModalAnswerer answerer;
        playLoginWith(answerer, QStringLiteral("admin"));
        auto main = std::make_unique<TF_Main>();
        // A failed login ends the run here, before any check is made on a window that never got
        // past it.
        if (!main->loginPassed())
            qFatal("the login did not pass");
        main->show();
        // Hover, click and drag tests need the window active; an inactive window would make them
        // fail for the wrong reason.
        if (!QTest::qWaitForWindowActive(main.get()))
            qFatal("the main window did not come up");
        return main;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<formtest::Database>();
        // On failure the database folder's own error text is the message.
        QVERIFY2(m_db->ok(), qPrintable(m_db->folder.errorText()));
    }
    void cleanupTestCase() { m_db.reset(); }

    void firstShowingMarksTheClientEntry()
    {
        auto main = openMain();
        QCOMPARE(main->windowTitle(), QStringLiteral("岱霁房屋中介软件"));
        // Equal minimum and maximum sizes pin the window to the designed size.
        QCOMPARE(main->minimumSize(), MainLayout::windowSize);
        QCOMPARE(main->maximumSize(), MainLayout::windowSize);
        QVERIFY(onlyMarked(*main, 1));
        QCOMPARE(main->Notebook->activePage(), QStringLiteral("1"));
        QCOMPARE(menuLabel(*main, 1)->text(), QStringLiteral("客户管理"));
        // Label11 sits on page 1 and Label71 on page 7, so only the first may be visible when page
        // 1 shows.
        QVERIFY(main->Label11->isVisible());
        QVERIFY(!main->Label71->isVisible());
        // The pictures of the design are decoded and in place.
        QStringList pictures{QStringLiteral("Imagem"), QStringLiteral("Imagelog")};
        // Collects every picture the design holds: the background and logo, one highlight per menu
        // row, one picture for each of the seven pages and one icon per function entry; each must
        // hold a non-null pixmap.
        for (int n = 1; n <= MainLayout::menuRowCount; ++n)
            pictures << QStringLiteral("Image%1").arg(n);
        for (int page = 1; page <= 7; ++page)
            pictures << QStringLiteral("PagePicture%1").arg(page);
        for (const MainLayout::FunctionEntry &entry : MainLayout::functionEntries)
            pictures << QStringLiteral("Icon%1").arg(entry.label);
        for (const QString &name : pictures)
            QVERIFY2(!label(*main, name)->pixmap().isNull(), qPrintable(name));
    }

    // Reminders that the database cannot give at start-up (here: their table
    // is gone) are reported in the error box, and the main window opens
    // without them.
    void startUpReminderErrorLetsTheWindowOpen()
    {
        // Renaming the reminder table makes the start-up reminder query fail.
        m_db->execute(QStringLiteral("alter table note_day rename to note_day_gone"));
        // The guard renames the table back when the test returns, even when a check fails and
        // returns early, so later tests still find it.
        const auto putBack = qScopeGuard([this] { m_db->execute(QStringLiteral("alter table note_day_gone rename to note_day")); });
        ModalAnswerer answerer;
        playLoginWith(answerer, QStringLiteral("admin"));
        auto main = std::make_unique<TF_Main>();
        QVERIFY(main->loginPassed());
        // The only box shown is the database error; the login's own boxes add none.
        QCOMPARE(answerer.count(), 1);
        const SeenBox box = answerer.last();
        QCOMPARE(box.caption, QStringLiteral("岱霁房屋中介软件"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, QStringLiteral("数据库操作失败。"));
        QVERIFY2(box.detail.contains(QStringLiteral("note_day")), qPrintable(box.detail));
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QVERIFY(onlyMarked(*main, 1));
        // After the failed reminder query the temporary query must be left inactive.
        QVERIFY(!F_DataModule->ADOQryTemp->isActive());
    }

    void sideMenuClicks_data()
    {
        // Each row lists the side-menu entries clicked in order, the entry that must end up
        // marked, and the notebook page that must show.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("marked");
        QTest::addColumn<QString>("page");
        QTest::newRow("the marked entry again") << QList<int>{1} << 1 << "1";
        QTest::newRow("the marked entry twice") << QList<int>{1, 1} << 1 << "1";
        QTest::newRow("another entry") << QList<int>{3} << 3 << "3";
        QTest::newRow("last paged entry") << QList<int>{7} << 7 << "7";
        // Entries 8 to 10 have no page: clicking one marks it. After 4 then 9, entry 9 is marked
        // while page 4 stays in view.
        QTest::newRow("a blank entry keeps the page") << QList<int>{4, 9} << 9 << "4";
        QTest::newRow("blank after blank") << QList<int>{8, 10} << 10 << "1";
        QTest::newRow("a blank entry twice") << QList<int>{8, 8} << 8 << "1";
        QTest::newRow("back from a blank entry") << QList<int>{5, 8, 2} << 2 << "2";
        QTest::newRow("back to the first") << QList<int>{6, 1} << 1 << "1";
    }

    void sideMenuClicks()
    {
        // Each row opens a fresh window, so entry 1 is marked and page 1 shows before the row's
        // clicks.
        QFETCH(QList<int>, clicks);
        QFETCH(int, marked);
        QFETCH(QString, page);
        auto main = openMain();
        for (int n : clicks)
            click(menuLabel(*main, n));
        QVERIFY(onlyMarked(*main, marked));
        QCOMPARE(main->Notebook->activePage(), page);
    }

    // A function label under the mouse turns blue and bold; the mouse on the
    // notebook beside the labels gives the page's labels their plain look back.
    void hoverLook()
    {
        auto main = openMain();
        QTest::mouseMove(main->Label12, main->Label12->rect().center());
        // QTRY waits for the hover change, which arrives through events after the move rather than
        // at once.
        QTRY_COMPARE(textColour(main->Label12), Blue);
        QVERIFY(main->Label12->font().bold());
        QTest::mouseMove(main->Label11, main->Label11->rect().center());
        QTRY_COMPARE(textColour(main->Label11), Blue);
        // Moving from Label12 onto Label11 leaves Label12 blue: leaving one label alone does not
        // reset it.
        QCOMPARE(textColour(main->Label12), Blue);

        QWidget *page = main->Notebook->currentWidget();
        // A point near the bottom-left corner of the current page lies beside the labels, so all
        // four labels of page 1 must go back to black and not bold.
        QTest::mouseMove(page, QPoint(10, page->height() - 10));
        QTRY_COMPARE(textColour(main->Label11), Black);
        for (QLabel *l : {main->Label11, main->Label12, main->Label13, main->Label14}) {
            QCOMPARE(textColour(l), Black);
            QVERIFY(!l->font().bold());
        }
    }

    // Pressing a button on the background drags the window. The offscreen
    // platform has no window system move, so this exercises the move by hand.
    void backgroundDragsTheWindow()
    {
        auto main = openMain();
        const QPoint before = main->pos();
        const QPoint grip(400, 50);
        // The grip must land on the background picture; a press on any other child would not start
        // a drag.
        QCOMPARE(main->childAt(grip), main->Imagem);
        QTest::mousePress(main->Imagem, Qt::LeftButton, {}, grip);
        QTest::mouseMove(main->Imagem, grip + QPoint(30, 20));
        // A move of (30, 20) while pressed must shift the window by exactly the same amount.
        QTRY_COMPARE(main->pos(), before + QPoint(30, 20));
        QTest::mouseRelease(main->Imagem, Qt::LeftButton, {}, grip + QPoint(30, 20));
        // Released, the mouse moves alone.
        QTest::mouseMove(main->Imagem, grip);
        // Waiting 50 ms gives any pending move a chance to happen before the position is compared.
        QTest::qWait(50);
        QCOMPARE(main->pos(), before + QPoint(30, 20));
    }

    void exitQuestion_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        // Six rows in all: the close box and the exit area, each answered with Cancel, Escape and
        // OK. Answers are stored as ints.
        for (const char *how : {"close box", "exit area"}) {
            QTest::addRow("%s, 取消", how) << how << int(QMessageBox::Cancel);
            QTest::addRow("%s, Esc", how) << how << int(QMessageBox::Escape);
            QTest::addRow("%s, 确定", how) << how << int(QMessageBox::Ok);
        }
    }

    void exitQuestion()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        auto main = openMain();
        // Entry 6 is marked first, so a window that stays can be checked to still have entry 6
        // marked and page 6 showing.
        click(menuLabel(*main, 6));
        ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
        if (how == QLatin1String("close box")) {
            QCloseEvent close;
            // The close event goes to the QWindow, the way a window-system close box delivers it.
            QApplication::sendEvent(main->windowHandle(), &close);
        } else {
            // The designed exit rectangle must be covered by Labelexit, so a click there reaches
            // it.
            QCOMPARE(main->childAt(MainLayout::exitButton.center()), main->Labelexit);
            click(main->Labelexit);
        }
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统信息"));
        QCOMPARE(answerer.last().text, ExitQuestion);
        // Only OK closes the window; Cancel and Escape keep it visible with its mark and page
        // unchanged.
        const bool stays = answer != QMessageBox::Ok;
        QCOMPARE(main->isVisible(), stays);
        if (stays) {
            QVERIFY(onlyMarked(*main, 6));
            QCOMPARE(main->Notebook->activePage(), QStringLiteral("6"));
        }
    }

    // Every function label has one row of the launch table, so none is left without a click.
    void launchTableCoversEveryFunctionLabel()
    {
        QStringList inTable;
        // Launch-table labels are full object names such as "Label12", while function entries give
        // only what follows "Label", so the page names are built with that prefix.
        for (const LaunchEntry &entry : MainLaunchTable())
            inTable << QString::fromLatin1(entry.label);
        QSet<QString> onPages;
        for (const MainLayout::FunctionEntry &entry : MainLayout::functionEntries)
            onPages.insert(QStringLiteral("Label%1").arg(entry.label));
        // Equal set and list sizes mean no label appears twice in the launch table.
        QCOMPARE(QSet<QString>(inTable.begin(), inTable.end()).size(), inTable.size());
        QCOMPARE(QSet<QString>(inTable.begin(), inTable.end()), onPages);
    }

    // Each wired entry opens its window modally, owned by the main window, and
    // a second opening gets a new window; the others do nothing yet.
    void launchEntriesOpenFreshWindows()
    {
        auto main = openMain();
        ModalAnswerer answerer;
        for (const LaunchEntry &entry : MainLaunchTable()) {
            const QString name = QString::fromLatin1(entry.label);
            QLabel *functionLabel = label(*main, name);
            // The first digit after "Label" is the side-menu row whose page holds the label:
            // "Label71" is on row 7. Clicking that row shows the page, so the label can be
            // clicked.
            click(menuLabel(*main, name.mid(5, 1).toInt()));
            QVERIFY(functionLabel->isVisible());

            QList<QPointer<QWidget>> opened;
            bool wasFresh = true, ownedByMain = true;
            answerer.setDialogHandler([&](QWidget *modal) {
                // The "seen" property keeps a second call for the same window from counting it
                // twice.
                if (modal->property("seen").toBool())
                    return;
                // "used" is set on every window handled below, so a window shown before, for this
                // or an earlier click, still carries it and fails the fresh check.
                wasFresh = wasFresh && modal->property("used").isNull();
                ownedByMain = ownedByMain && modal->parentWidget() == main.get();
                modal->setProperty("seen", true);
                modal->setProperty("used", true);
                opened << modal;
                // Closing is queued with the window as context, so it runs inside the dialog's own
                // loop and is dropped if the window is deleted first.
                QTimer::singleShot(0, modal, &QWidget::close);
            });
            click(functionLabel);
            // The second click tests that a second opening builds a new window rather than showing
            // the first again.
            click(functionLabel);
            // Cleared because the handler captures this iteration's locals by reference; the next
            // iteration sets its own.
            answerer.setDialogHandler({});

            // Entries with no open function must show no window at all.
            if (!entry.open) {
                QVERIFY2(opened.isEmpty(), entry.label);
                continue;
            }
            QCOMPARE(opened.size(), 2);
            QVERIFY2(wasFresh, entry.label);
            QVERIFY2(ownedByMain, entry.label);
            // The first window is deleted after it closes; QTRY gives the deferred deletion time
            // to happen, and the QPointer then reads null.
            QTRY_VERIFY2(opened.first().isNull(), entry.label);
        }
        // No message box may appear across all of the launches.
        QCOMPARE(answerer.count(), 0);
    }

    // The change-password entry: the designed state each time, whatever the last opening left.
    void changePasswordOpensEmpty()
    {
        auto main = openMain();
        // Shows page 7, where Label71 is, so it can be clicked.
        click(main->Label7);
        QStringList seenTexts;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *dialog = qobject_cast<TF_change_password *>(modal);
            if (!dialog || dialog->property("seen").toBool())
                return;
            dialog->setProperty("seen", true);
            // While the dialog is open, the global F_change_password must point at it.
            QCOMPARE(F_change_password, dialog);
            seenTexts << dialog->EditOldPass->text() + QLatin1Char('|') + dialog->EditNewPass->text();
            // Typing into both boxes means a second opening that kept this state would show
            // "typed" and fail the check.
            dialog->EditOldPass->setText(QStringLiteral("typed"));
            dialog->EditNewPass->setText(QStringLiteral("typed"));
            QTimer::singleShot(0, dialog, &QWidget::close);
        });
        click(main->Label71);
        // Once the first dialog has closed, the global pointer must be back to null.
        QCOMPARE(F_change_password, nullptr);
        click(main->Label71);
        // Both openings must have seen both boxes empty, which gives the entry "|".
        QCOMPARE(seenTexts, (QStringList{QStringLiteral("|"), QStringLiteral("|")}));
    }

    // Every control of every window the user can open has a name an assistive
    // tool reads out: its label's text through the label's buddy, or its own.
    void everyControlHasAName()
    {
        auto main = openMain();
        ModalAnswerer answerer;
        QStringList unnamed;
        // The walk hands every window it reaches to the lambda, which adds that window's unnamed
        // controls to the list.
        formtest::WindowWalk walk(answerer, [&unnamed](QWidget *window) { unnamed << unnamedControls(window); });
        walk.walkFrom(*main);
        // Each window in WalkedWindows must have been reached, so a window the walk missed fails
        // the test instead of passing unchecked.
        for (const QString &window : formtest::WalkedWindows)
            QVERIFY2(walk.seen().contains(window), qPrintable(window + QStringLiteral(" was not opened")));
        // A window reached more than once would list its unnamed controls again, so duplicates are
        // dropped before reporting.
        unnamed.removeDuplicates();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("DAIJI_SCREENSHOT_DIR");
        // Skipped unless the folder variable is set, so ordinary runs write no files.
        if (folder.isEmpty())
            QSKIP("set DAIJI_SCREENSHOT_DIR to keep pictures of the main window");
        auto main = openMain();
        // The first picture shows page 1 with Label12 hovered; the others show page 7 and the
        // blank entry 9.
        QTest::mouseMove(main->Label12, main->Label12->rect().center());
        QVERIFY(main->grab().save(folder + QStringLiteral("/main_page1.png")));
        click(main->Label7);
        QVERIFY(main->grab().save(folder + QStringLiteral("/main_page7.png")));
        click(main->Label9);
        QVERIFY(main->grab().save(folder + QStringLiteral("/main_blank_entry.png")));
    }
};

DAIJI_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
