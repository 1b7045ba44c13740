/*
 * Drives the data-dictionary drop-downs end to end against a real data_dict table. Each test binds
 * a combo to a named list with BindDictCombo and LoadDictCombo, then picks the combo's last item
 * to open the TF_data_dict editor. A DictScript plays clicks and typing on the editor, and on the
 * TF_add_data_dict entry dialog it opens, as each window appears. ModalAnswerer, built with the
 * button it should answer with, records the message boxes it meets so tests can check count() and
 * last(). Once chooseEditList returns, the test reads data_dict directly through Query and
 * compares it with what the drop-down now lists.
 */
#include "platform/app/Application.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DataControls.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/P_add_data_dict.h"
#include "shell/P_data_dict.h"
#include "support/ModalAnswerer.h"
#include "support/TempDataFolder.h"
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {
// Text of the item the drop-downs append last. Every expected item list ends with it, and
// chooseEditList picks it by position.
const QString EditList = QString::fromUtf8(EditListItem);

// Plays a script on the dictionary editor and its entry dialog as each opens
// modally. The answerer finds the window; the script runs from a zero timer of
// its own, so it may open further modal windows and wait for them. A script
// must close its window; one left open is recorded and closed.
class DictScript
{
public:
    // Either script may be left empty. A window with no script is then just closed by run.
    std::function<void(TF_data_dict &)> onEditor;
    std::function<void(TF_add_data_dict &)> onEntry;
    // Object names of windows a script left visible. Tests that close their windows themselves
    // require this to stay empty.
    QStringList leftOpen;

    explicit DictScript(ModalAnswerer &answerer)
    {
        // If the handler meets the same window again, the "scripted" property stops a second run
        // from being scheduled on it.
        answerer.setDialogHandler([this](QWidget *window) {
            if (window->property("scripted").toBool())
                return;
            window->setProperty("scripted", true);
            // The timer takes the window as its context, so the call is dropped if the window is
            // destroyed first. Deferring it out of the handler lets the script open further modal
            // windows and wait on them.
            QTimer::singleShot(0, window, [this, window] { run(window); });
        });
    }

private:
    void run(QWidget *window)
    {
        // The cast picks the script for the window's type. A window of another type, or one whose
        // script is unset, goes straight to the visibility check.
        if (auto *editor = qobject_cast<TF_data_dict *>(window); editor && onEditor)
            onEditor(*editor);
        else if (auto *entry = qobject_cast<TF_add_data_dict *>(window); entry && onEntry)
            onEntry(*entry);
        // A window still shown after its script is recorded and then closed, so the test can go on
        // and fail on leftOpen rather than hang.
        if (window->isVisible()) {
            leftOpen << window->objectName();
            window->close();
        }
    }
};

// What QComboBox does when the user picks an item from its list.
void chooseItem(QComboBox *combo, int index)
{
    // The text is read before the index changes. setCurrentIndex only emits currentIndexChanged,
    // so both activated signals are emitted here by hand, as a user's pick would.
    const QString text = combo->itemText(index);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(text);
}

void chooseEditList(QComboBox *combo)
{
    // The edit item is always the last one, hence count() - 1.
    chooseItem(combo, combo->count() - 1);
}

// A click of the user's: it reaches the handler through the application's
// event dispatch, which swallows the silent abort of a failed check.
void press(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// What a line edit does when the user types over its text.
void typeText(QLineEdit *edit, const QString &text)
{
    // setText does not emit textEdited, so that signal is emitted by hand, as typing would emit
    // it.
    edit->setText(text);
    emit edit->textEdited(text);
}

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    // Items in list order, including the trailing edit item.
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList gridValues(const DataGrid *grid)
{
    QStringList values;
    // Column 0 of each grid row, in the grid's order, so it compares directly with storedValues.
    for (int row = 0; row < grid->rowCount(); ++row)
        values << grid->cellText(row, 0);
    return values;
}

// Drop-down items are the stored values trimmed. The full-width-blank row expects Trim to leave
// U+3000 in place.
QStringList trimmed(const QStringList &values)
{
    QStringList result;
    for (const QString &v : values)
        result << Trim(v);
    return result;
}
} // namespace

class DataDictTest : public QObject
{
    Q_OBJECT

private:
    // A fresh data folder per test, created in init.
    std::unique_ptr<TempDataFolder> m_folder;
    // Data module opened on m_folder. cleanup resets it before the folder, so the module goes away
    // while its files still exist.
    std::unique_ptr<TF_DataModule> m_module;

    // The list's stored values, as stored, in the database's order.
    static QStringList storedValues(const QString &listName)
    {
        Query query;
        query.setConnection(F_DataModule->ADOCon);
        // The second SQL line is an empty slot for an extra clause. The list name is bound through
        // ?, so quotes in it pass as data.
        query.setSqlLines({QStringLiteral("select cfield_value from data_dict where cfield_name=?"), QString()});
        query.setParameters({listName});
        query.open();
        QStringList values;
        // No order by is given; values come back in the database's order, and the editor and
        // drop-down are expected to match it.
        for (int row = 0; row < query.recordCount(); ++row)
            values << query.valueAt(row, 0).toString();
        return values;
    }

    // The where text is appended as the second SQL line, and its placeholders take extra after the
    // list name. For example, " and cfield_value=? and cmemo=?" with {a, b} binds {listName, a,
    // b}.
    static int rowsOfList(const QString &listName, const QString &where = QString(), const QVariantList &extra = {})
    {
        Query query;
        query.setConnection(F_DataModule->ADOCon);
        query.setSqlLines({QStringLiteral("select * from data_dict where cfield_name=?"), where});
        query.setParameters(QVariantList{listName} + extra);
        query.open();
        return query.recordCount();
    }

    static void store(const QString &listName, const QString &value, const QString &memo = QString())
    {
        // An empty memo becomes a null QVariant, so cmemo is stored as NULL rather than as empty
        // text.
        F_DataModule->ADOCon->execute(QStringLiteral("insert into data_dict (cfield_name, cfield_value, cmemo) values (?, ?, ?)"),
                                      {listName, value, memo.isEmpty() ? QVariant() : QVariant(memo)});
    }

    // A drop-down of one list as the windows set it up.
    static std::unique_ptr<QComboBox> dictCombo(const QString &listName)
    {
        // Binding comes before loading, the same order bindingByTable uses with BindDictCombos and
        // LoadDictCombos.
        auto combo = std::make_unique<QComboBox>();
        BindDictCombo(combo.get(), listName);
        LoadDictCombo(F_DataModule->ADOQryTemp, listName, combo.get());
        return combo;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempDataFolder>();
        // A folder that fails to set up aborts the test with the folder's own error text.
        QVERIFY2(m_folder->isValid(), qPrintable(m_folder->errorText()));
        m_module = std::make_unique<TF_DataModule>(m_folder->programDir(), nullptr);
        QVERIFY(m_module->connected());
    }

    void cleanup()
    {
        // Both dialog globals must be null again after every test. F_data_dict is read directly
        // while the entry dialog is open in entryDialogChecks.
        QCOMPARE(F_data_dict, nullptr);
        QCOMPARE(F_add_data_dict, nullptr);
        m_module.reset();
        m_folder.reset();
    }

    void editListOpensTheEditorOnThatListOnly_data()
    {
        QTest::addColumn<QString>("listName");
        // Each row names a list that must already hold entries, as the first check of the test
        // requires.
        QTest::newRow("业务员") << "业务员";
        QTest::newRow("楼层") << "楼层";
        QTest::newRow("装修程度") << "装修程度";
    }

    void editListOpensTheEditorOnThatListOnly()
    {
        QFETCH(QString, listName);
        const QStringList stored = storedValues(listName);
        QVERIFY(!stored.isEmpty());
        auto combo = dictCombo(listName);

        ModalAnswerer answerer;
        DictScript script(answerer);
        int opened = 0;
        QString caption;
        QStringList shown, listNames;
        script.onEditor = [&](TF_data_dict &editor) {
            ++opened;
            caption = editor.windowTitle();
            shown = gridValues(editor.DBGridEh1);
            // cfield_name is collected for every row, so the check below proves the editor shows
            // this list's rows and no others.
            for (int row = 0; row < editor.ADOQry1->recordCount(); ++row)
                listNames << editor.ADOQry1->valueAt(row, editor.ADOQry1->fieldIndex(QStringLiteral("cfield_name"))).toString();
            press(editor.ButtonExit);
        };

        // Picking an ordinary entry must neither open the editor nor move away from that entry.
        chooseItem(combo.get(), 0);
        QCOMPARE(opened, 0);
        QCOMPARE(combo->currentIndex(), 0);

        chooseEditList(combo.get());
        QCOMPARE(opened, 1);
        QCOMPARE(caption, QStringLiteral("编辑列表"));
        QCOMPARE(shown, stored);
        // One copy of listName per stored row.
        QCOMPARE(listNames, QStringList(stored.size(), listName));
        QVERIFY(script.leftOpen.isEmpty());
    }

    void addThenDeleteReachTheDropDown()
    {
        const QString listName = QStringLiteral("房屋座落");
        const QString removed = QStringLiteral("市中心");
        QVERIFY(storedValues(listName).contains(removed));
        auto combo = dictCombo(listName);

        // Ok answers the delete confirmation.
        ModalAnswerer answerer(QMessageBox::Ok);
        DictScript script(answerer);
        QString currentAtExit;
        script.onEntry = [](TF_add_data_dict &entry) {
            typeText(entry.DBEditFieldValue, QStringLiteral("新区花苑"));
            typeText(entry.DBEditMemo, QStringLiteral("今年新盘"));
            // New stores the typed entry; Cancel then closes the entry dialog and returns control
            // to the editor script.
            press(entry.ButtonNew);
            press(entry.ButtonCancel);
        };
        script.onEditor = [&](TF_data_dict &editor) {
            // The entry script is expected to run inside this press, so the new row exists when
            // the locate below runs.
            press(editor.ButtonOK);
            QVERIFY(editor.ADOQry1->locate(QStringLiteral("cfield_value"), removed));
            press(editor.ButtonDelete);
            // Records the row the editor lands on after the delete. The drop-down must show that
            // entry after Exit.
            currentAtExit = editor.ADOQry1->fieldByName(QStringLiteral("cfield_value")).asString();
            press(editor.ButtonExit);
        };
        chooseEditList(combo.get());
        QVERIFY(script.leftOpen.isEmpty());

        // Only the delete asked a question; adding the entry raised no box.
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统信息"));
        QCOMPARE(answerer.last().text, QStringLiteral("是否真的要删除?"));

        const QStringList stored = storedValues(listName);
        QVERIFY(stored.contains(QStringLiteral("新区花苑")));
        QVERIFY(!stored.contains(removed));
        QCOMPARE(rowsOfList(listName, QStringLiteral(" and cfield_value=? and cmemo=?"),
                            {QStringLiteral("新区花苑"), QStringLiteral("今年新盘")}),
                 1);
        // Items follow stored order, trimmed, with the edit item last.
        QCOMPARE(itemsOf(combo.get()), trimmed(stored) << EditList);
        QVERIFY(!currentAtExit.isEmpty());
        QCOMPARE(combo->currentText(), currentAtExit);
        // Because items mirror stored order, the chosen entry's index equals its position in
        // stored.
        QCOMPARE(combo->currentIndex(), stored.indexOf(currentAtExit));
    }

    void deleteAsks_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("OK") << QMessageBox::Ok << true;
        QTest::newRow("取消") << QMessageBox::Cancel << false;
        QTest::newRow("Esc") << QMessageBox::Escape << false;
        // NoButton stands for shutting the box. Like Cancel and Escape, it must leave the row in
        // place.
        QTest::newRow("close box") << QMessageBox::NoButton << false;
    }

    void deleteAsks()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, deleted);
        const QString listName = QStringLiteral("朝向");
        const QStringList before = storedValues(listName);
        auto combo = dictCombo(listName);

        ModalAnswerer answerer(answer);
        DictScript script(answerer);
        script.onEditor = [](TF_data_dict &editor) {
            // Record 2 is the second row, so a confirmed delete removes before[1].
            editor.ADOQry1->setRecNo(2);
            press(editor.ButtonDelete);
            press(editor.ButtonExit);
        };
        chooseEditList(combo.get());

        QCOMPARE(answerer.count(), 1);
        QStringList expected = before;
        if (deleted)
            expected.removeAt(1);
        QCOMPARE(storedValues(listName), expected);
        QCOMPARE(itemsOf(combo.get()), trimmed(expected) << EditList);
    }

    void emptyListAsksNothingAndLeavesOnlyEditList()
    {
        const QString listName = QStringLiteral("竣工年限");
        auto combo = dictCombo(listName);
        // The combo is loaded before the rows are deleted, so it held entries before opening.
        // After Exit it must be reloaded down to the edit item alone.
        F_DataModule->ADOCon->execute(QStringLiteral("delete from data_dict where cfield_name=?"), {listName});

        ModalAnswerer answerer(QMessageBox::Ok);
        DictScript script(answerer);
        int shownRows = -1;
        script.onEditor = [&](TF_data_dict &editor) {
            shownRows = editor.DBGridEh1->rowCount();
            press(editor.ButtonDelete);
            press(editor.ButtonExit);
        };
        chooseEditList(combo.get());

        QCOMPARE(shownRows, 0);
        // Delete on an empty list raises no question at all.
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(itemsOf(combo.get()), QStringList{EditList});
        // Nothing remains to choose, so no item is current and the text is empty.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
    }

    void deletingEveryEntryLeavesOnlyEditList()
    {
        const QString listName = QStringLiteral("房屋结构");
        auto combo = dictCombo(listName);
        ModalAnswerer answerer(QMessageBox::Ok);
        DictScript script(answerer);
        script.onEditor = [](TF_data_dict &editor) {
            // With Ok as the answer, each press removes one row until the query is empty.
            while (!editor.ADOQry1->isEmpty())
                press(editor.ButtonDelete);
            press(editor.ButtonExit);
        };
        chooseEditList(combo.get());

        QCOMPARE(storedValues(listName), QStringList());
        QCOMPARE(itemsOf(combo.get()), QStringList{EditList});
        QCOMPARE(combo->currentIndex(), -1);
    }

    void doubleClickClosesWithThatEntryChosen()
    {
        const QString listName = QStringLiteral("户型");
        const QStringList stored = storedValues(listName);
        QVERIFY(stored.size() >= 3);
        auto combo = dictCombo(listName);

        ModalAnswerer answerer;
        DictScript script(answerer);
        bool closedByDoubleClick = false;
        script.onEditor = [&](TF_data_dict &editor) {
            DataGrid *grid = editor.DBGridEh1;
            // Double-clicks the centre of the cell at row 2, column 1. The editor should close by
            // itself within 2000 ms, leaving that row's entry current.
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
            QTRY_VERIFY_WITH_TIMEOUT(!editor.isVisible(), 2000);
            closedByDoubleClick = true;
        };
        chooseEditList(combo.get());

        QVERIFY(closedByDoubleClick);
        // Grid row 2 and combo index 2 both refer to stored[2], because the items keep stored
        // order.
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(combo->currentText(), Trim(stored.at(2)));
    }

    void escapeInTheEditorDoesNothing()
    {
        auto combo = dictCombo(QStringLiteral("楼层"));
        ModalAnswerer answerer;
        DictScript script(answerer);
        bool openAfterEscape = false;
        script.onEditor = [&](TF_data_dict &editor) {
            // Escape goes to the grid, to a button and to the window itself. processEvents
            // delivers them before visibility is read.
            QTest::keyClick(editor.DBGridEh1, Qt::Key_Escape);
            QTest::keyClick(editor.ButtonOK, Qt::Key_Escape);
            QTest::keyClick(&editor, Qt::Key_Escape);
            QCoreApplication::processEvents();
            openAfterEscape = editor.isVisible();
            press(editor.ButtonExit);
        };
        chooseEditList(combo.get());
        QVERIFY(openAfterEscape);
    }

    void threeAddsThenClosingLeaveExactlyThree_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::newRow("取消") << "button";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    void threeAddsThenClosingLeaveExactlyThree()
    {
        QFETCH(QString, closing);
        const QString listName = QStringLiteral("房屋用途");
        const QStringList before = storedValues(listName);
        // Stored after the existing rows in this order, so the table must end as before + added.
        const QStringList added{QStringLiteral("仓库"), QStringLiteral("车位"), QStringLiteral("别墅")};
        auto combo = dictCombo(listName);

        ModalAnswerer answerer;
        DictScript script(answerer);
        QStringList editsAfterAdd;
        script.onEntry = [&](TF_add_data_dict &entry) {
            for (const QString &value : added) {
                typeText(entry.DBEditFieldValue, value);
                typeText(entry.DBEditMemo, value + QStringLiteral("备注"));
                press(entry.ButtonNew);
                // After each successful New both edits must be cleared, so each concatenation here
                // should be empty.
                editsAfterAdd << entry.DBEditFieldValue->text() + entry.DBEditMemo->text();
            }
            // Typed but never saved; every way of closing must discard it, leaving no extra or
            // blank row.
            typeText(entry.DBEditFieldValue, QStringLiteral("未登记"));
            if (closing == QLatin1String("button")) {
                press(entry.ButtonCancel);
            } else if (closing == QLatin1String("escape")) {
                // Escape must reach the value edit, so the window is activated and the test waits
                // up to 2000 ms for focus to land there.
                entry.activateWindow();
                entry.DBEditFieldValue->setFocus();
                QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), entry.DBEditFieldValue, 2000);
                QTest::keyClick(entry.DBEditFieldValue, Qt::Key_Escape);
            } else {
                entry.close();
            }
        };
        // Starts as Inactive so an unset value fails the Browse check.
        DataSetState stateAfter = DataSetState::Inactive;
        int rowsAfter = 0;
        script.onEditor = [&](TF_data_dict &editor) {
            press(editor.ButtonOK);
            stateAfter = editor.ADOQry1->state();
            rowsAfter = editor.ADOQry1->recordCount();
            press(editor.ButtonExit);
        };
        chooseEditList(combo.get());
        QVERIFY(script.leftOpen.isEmpty());

        QCOMPARE(editsAfterAdd, QStringList(3, QString()));
        // Browse means no pending insert survived the dialog's closing.
        QCOMPARE(stateAfter, DataSetState::Browse);
        QCOMPARE(rowsAfter, before.size() + 3);
        QCOMPARE(storedValues(listName), before + added);
        // Rules out a row stored from the discarded or cleared input.
        QCOMPARE(rowsOfList(listName, QStringLiteral(" and (cfield_value is null or cfield_value='')")), 0);
        QCOMPARE(itemsOf(combo.get()), before + added << EditList);
    }

    // The entry dialog's checks, on a list holding "底层".
    void entryDialogChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("item"); // the drop-down's item when stored
        QTest::newRow("empty") << "" << "请输入列表内容!" << "";
        QTest::newRow("blanks only") << "   " << "请输入列表内容!" << "";
        // The check trims before comparing, so "  底层 " counts as the existing entry.
        QTest::newRow("blanks around an existing entry") << "  底层 " << "已存在该列表内容,请重新输入!" << "";
        QTest::newRow("existing entry") << "底层" << "已存在该列表内容,请重新输入!" << "";
        // Accepted input is stored as typed, blanks included, while the drop-down shows "夹层".
        QTest::newRow("new entry with blanks") << "  夹层 " << "" << "夹层";
        QTest::newRow("full-width blanks are text") << "\u3000底层" << "" << "\u3000底层";
        QTest::newRow("quotes and percent") << "5'6\"%_层" << "" << "5'6\"%_层";
    }

    void entryDialogChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        QFETCH(QString, item);
        const QString listName = QStringLiteral("楼层");
        const QStringList before = storedValues(listName);
        QVERIFY(before.contains(QStringLiteral("底层")));
        auto combo = dictCombo(listName);

        ModalAnswerer answerer;
        DictScript script(answerer);
        QString textAfter;
        DataSetState stateAfter = DataSetState::Inactive;
        bool focusOnValue = false;
        script.onEntry = [&](TF_add_data_dict &entry) {
            typeText(entry.DBEditFieldValue, typed);
            press(entry.ButtonNew);
            textAfter = entry.DBEditFieldValue->text();
            // The editor is still open under the entry dialog, so its query can be read through
            // the global.
            stateAfter = F_data_dict->ADOQry1->state();
            // Focus must return to the value edit whether New succeeded or warned.
            focusOnValue = entry.focusWidget() == entry.DBEditFieldValue;
            press(entry.ButtonCancel);
        };
        script.onEditor = [](TF_data_dict &editor) {
            press(editor.ButtonOK);
            press(editor.ButtonExit);
        };
        chooseEditList(combo.get());
        QVERIFY(focusOnValue);

        if (warning.isEmpty()) {
            QCOMPARE(answerer.count(), 0);
            QCOMPARE(textAfter, QString());
            // Stored untrimmed, in typed form, after the existing rows.
            QCOMPARE(storedValues(listName), QStringList(before) << typed);
            QCOMPARE(itemsOf(combo.get()), trimmed(before) << item << EditList);
        } else {
            QCOMPARE(answerer.count(), 1);
            QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
            QCOMPARE(answerer.last().icon, QMessageBox::Warning);
            QCOMPARE(answerer.last().text, warning);
            QCOMPARE(textAfter, typed);
            // After a warning the rejected text stays in an open insert, ready to be corrected.
            QCOMPARE(stateAfter, DataSetState::Insert);
            QCOMPARE(storedValues(listName), before);
        }
    }

    // The duplicate test compares values exactly: no pattern characters, no
    // trimming of what is stored, and only within its own list.
    void duplicateTest_data()
    {
        QTest::addColumn<QString>("storedList");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("tested");
        QTest::addColumn<bool>("exists");
        const QString staff = QStringLiteral("业务员");
        QTest::newRow("same text") << staff << "赵强" << "赵强" << true;
        QTest::newRow("percent is no wildcard") << staff << "赵强" << "赵%" << false;
        QTest::newRow("underscore is no wildcard") << staff << "赵强" << "_强" << false;
        QTest::newRow("stored percent") << staff << "100%" << "100%" << true;
        QTest::newRow("quote") << staff << "O'Neil" << "O'Neil" << true;
        QTest::newRow("stored with blanks") << staff << " 赵强 " << "赵强" << false;
        QTest::newRow("in another list") << QStringLiteral("朝向") << "赵强" << "赵强" << false;
        // Latin letters compare without case, so "abc" against "ABC" exists while "abc" against
        // "abd" does not.
        QTest::newRow("Latin letters in another case") << staff << "abc" << "ABC" << true;
        QTest::newRow("mixed with Chinese") << staff << "A座Zhang" << "a座zHANG" << true;
        QTest::newRow("other letters stay different") << staff << "abc" << "abd" << false;
    }

    void duplicateTest()
    {
        QFETCH(QString, storedList);
        QFETCH(QString, stored);
        QFETCH(QString, tested);
        QFETCH(bool, exists);
        // The row goes into storedList, but the check below always asks about 业务员. That is what
        // makes the "in another list" row report no match.
        store(storedList, stored);
        // A separate query for the check, so no window's query is moved.
        Query scratch;
        scratch.setConnection(F_DataModule->ADOCon);
        QCOMPARE(DictEntryExists(&scratch, QStringLiteral("业务员"), tested), exists);
    }

    void entryWithQuotesIsStoredAndFoundAsTyped()
    {
        const QString listName = QStringLiteral("装修程度");
        const QString typed = QStringLiteral("it's 100%_好");
        auto combo = dictCombo(listName);
        ModalAnswerer answerer;
        DictScript script(answerer);
        int attempt = 0;
        script.onEntry = [&](TF_add_data_dict &entry) {
            typeText(entry.DBEditFieldValue, typed);
            // The first New stores the value. The second, with the same text, must raise the
            // duplicate warning instead of storing it again.
            press(entry.ButtonNew);
            typeText(entry.DBEditFieldValue, typed);
            press(entry.ButtonNew);
            ++attempt;
            press(entry.ButtonCancel);
        };
        script.onEditor = [](TF_data_dict &editor) {
            press(editor.ButtonOK);
            press(editor.ButtonExit);
        };
        chooseEditList(combo.get());

        // The script runs once, and the only box raised is the duplicate warning.
        QCOMPARE(attempt, 1);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("已存在该列表内容,请重新输入!"));
        // Exactly one stored copy: quotes, percent and underscore neither broke the insert nor hid
        // the duplicate.
        QCOMPARE(storedValues(listName).count(typed), 1);
        // The new entry is current in the drop-down after Exit.
        QCOMPARE(combo->currentText(), typed);
    }

    // A data-aware drop-down's field ends up holding the entry chosen on close,
    // never the "编辑列表..." item.
    void boundDropDownStoresTheChosenEntry()
    {
        Query houses;
        houses.setConnection(F_DataModule->ADOCon);
        houses.setSqlLines({QStringLiteral("select * from house_data"), QString()});
        houses.open();
        // Appending puts the data set into insert mode, so the combo's field can take a value
        // before post.
        houses.append();
        DataSource source;
        source.setDataSet(&houses);
        DBComboBox combo;
        combo.setDataField(QStringLiteral("coperator"));
        combo.setDataSource(&source);
        BindDictCombo(&combo, QStringLiteral("业务员"));
        LoadDictCombo(F_DataModule->ADOQryTemp, QStringLiteral("业务员"), &combo);

        ModalAnswerer answerer;
        DictScript script(answerer);
        script.onEntry = [](TF_add_data_dict &entry) {
            typeText(entry.DBEditFieldValue, QStringLiteral("陈新"));
            press(entry.ButtonNew);
            press(entry.ButtonCancel);
        };
        script.onEditor = [](TF_data_dict &editor) {
            press(editor.ButtonOK);
            QVERIFY(editor.ADOQry1->locate(QStringLiteral("cfield_value"), QStringLiteral("陈新")));
            press(editor.ButtonExit);
        };
        chooseEditList(&combo);

        QCOMPARE(combo.currentText(), QStringLiteral("陈新"));
        // The field holds the entry before post and keeps it afterwards, never the edit item's
        // text.
        QCOMPARE(houses.fieldByName(QStringLiteral("coperator")).asString(), QStringLiteral("陈新"));
        houses.post();
        QCOMPARE(houses.fieldByName(QStringLiteral("coperator")).asString(), QStringLiteral("陈新"));
    }

    void bindingByTable()
    {
        QWidget form;
        auto *staff = new QComboBox(&form);
        staff->setObjectName(QStringLiteral("DBComboBox1"));
        auto *floor = new QComboBox(&form);
        floor->setObjectName(QStringLiteral("DBComboBox2"));
        auto *plain = new QComboBox(&form);
        plain->setObjectName(QStringLiteral("ComboBox3"));
        plain->addItems({QStringLiteral("出租"), QStringLiteral("出售")});

        // Maps object names to list names. The plain combo is not listed, so it stays unbound and
        // DictListOf gives an empty string.
        BindDictCombos(&form, {{"DBComboBox1", "业务员"}, {"DBComboBox2", "楼层"}});
        QCOMPARE(DictListOf(staff), QStringLiteral("业务员"));
        QCOMPARE(DictListOf(plain), QString());
        // Naming a combo the form does not hold throws std::logic_error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, BindDictCombos(&form, {{"DBComboBox9", "朝向"}}));

        // Only bound combos are refilled. The plain one keeps its own two items and gets no edit
        // item.
        LoadDictCombos(F_DataModule->ADOQryTemp, &form);
        QCOMPARE(itemsOf(staff), trimmed(storedValues(QStringLiteral("业务员"))) << EditList);
        QCOMPARE(itemsOf(floor), trimmed(storedValues(QStringLiteral("楼层"))) << EditList);
        QCOMPARE(itemsOf(plain), (QStringList{QStringLiteral("出租"), QStringLiteral("出售")}));

        // A plain drop-down's last item is an ordinary choice.
        ModalAnswerer answerer;
        DictScript script(answerer);
        int opened = 0;
        script.onEditor = [&](TF_data_dict &editor) {
            ++opened;
            QCOMPARE(editor.listName(), QStringLiteral("楼层"));
            press(editor.ButtonExit);
        };
        // The plain combo's last item is an ordinary choice and opens nothing.
        chooseEditList(plain);
        QCOMPARE(opened, 0);
        chooseEditList(floor);
        QCOMPARE(opened, 1);
    }
};

int main(int argc, char **argv)
{
    // The platform's Application is created before the test object so the widgets have their
    // application. QTEST_SET_MAIN_SOURCE_PATH records the source path before qExec runs the slots.
    Application app(argc, argv);
    DataDictTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_data_dict.moc"
