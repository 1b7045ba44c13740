/*
 * Drives the four property entry forms, two house kinds and two client kinds, the way a user would
 * against the database, and checks what each form stores, refuses and shows. Helpers at the top
 * map a kind name to its form factory, table and kind column, type text through key clicks or
 * input-method commits, and read rows back with queries sorted by the first column. Every test
 * function starts from empty house_data and will_client tables because init deletes them, so row
 * counts and row indices 0 and 1 are exact. A ModalAnswerer in each test records message boxes,
 * and some tests give it a dialog handler that inspects a form while it runs modally. Forms are
 * opened directly, through an Opener that supplies a query and data source as a list window or
 * picker does, or through the global form variables.
 */
#include "platform/app/Application.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/P_new_buy_client.h"
#include "registers/P_new_rent_client.h"
#include "registers/P_new_rent_house.h"
#include "registers/P_new_sell_house.h"
#include "registers/P_rent_client.h"
#include "shell/MainLaunchTable.h"
#include "shell/P_DataModule.h"
#include "shell/P_Main.h"
#include "shell/P_data_dict.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ListWindowFixtures.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include "support/WindowDriver.h"
#include <QAbstractItemView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

using formtest::click;
using formtest::closeAndWait;
using formtest::focusedIn;
using formtest::openDatabase;

namespace {

// The four forms by the name the test tables use.
struct FormKind
{
    // Builds a fresh form of this kind with no parent; each call gives a new object.
    std::function<EntryFormBase *()> make;
    // The two house kinds share house_data and the two client kinds share will_client, so
    // kindColumn with kindValue is what picks out one kind's rows.
    QString table;
    QString kindColumn; // crentsell / crentbuy
    QString kindValue;
    // Chooses HouseChecks over ClientChecks, and the house columns (ihouse_id, chouse_no) over the
    // client ones (iclient_id, ctel) in the tests below.
    bool house;
};

// Built once on the first call. Being a QMap, its keys come back sorted, so data rows made from
// keys() appear in the order "buying client", "rent house", "renting client", "sale house".
const QMap<QString, FormKind> &formKinds()
{
    static const QMap<QString, FormKind> kinds{
        {QStringLiteral("rent house"),
         {[] { return new TF_new_rent_house; }, QStringLiteral("house_data"), QStringLiteral("crentsell"), QStringLiteral("出租"), true}},
        {QStringLiteral("sale house"),
         {[] { return new TF_new_sell_house; }, QStringLiteral("house_data"), QStringLiteral("crentsell"), QStringLiteral("出售"), true}},
        {QStringLiteral("renting client"),
         {[] { return new TF_new_rent_client; }, QStringLiteral("will_client"), QStringLiteral("crentbuy"), QStringLiteral("求租"), false}},
        {QStringLiteral("buying client"),
         {[] { return new TF_new_buy_client; }, QStringLiteral("will_client"), QStringLiteral("crentbuy"), QStringLiteral("求购"), false}},
    };
    return kinds;
}

// The required controls in the order "登记" checks them, each with its warning
// and a value that passes.
struct CheckStep
{
    // The object name looked up with control(), the exact warning text expected, and a value that
    // passes; all three are UTF-8 and go through QString::fromUtf8.
    const char *component;
    const char *message;
    const char *value;
};

// checksInOrder clicks "登记" once per entry, so the eight entries here mean eight warnings before a
// house row stores.
const QList<CheckStep> HouseChecks{
    {"DBDateTimeEditEh1", "日期不能为空!", "20240105"},
    {"DBComboBox2", "接待业务员不能为空", "张明"},
    {"DBComboBox9", "房屋落不能为空", "城东新区"},
    {"DBComboBox1", "竣工年限不能为空", "2000年以前"},
    {"DBComboBox10", "房屋用途不能为空", "住宅"},
    {"DBComboBox11", "房屋户型不能为空", "两室一厅"},
    {"DBComboBox13", "房屋楼层不能为空", "中层"},
    {"DBEdit5", "房号不能为空!", "101"},
};

// Six client steps; the DBEdit5 value is also what saveStoresEditAndCloses expects to find
// untouched in the first client row.
const QList<CheckStep> ClientChecks{
    {"DBDateTimeEditEh1", "日期不能为空!", "20240105"},
    {"DBComboBox2", "接待业务员不能为空", "张明"},
    {"DBEdit4", "客户名称不能为空!", "王先生"},
    {"DBComboBox1", "性别不能为空", "男"},
    {"DBEdit5", "联系电话不能为空!", "13800000000"},
    {"DBComboBox8", "意向房屋落不能为空", "城西花园"},
};

// Only the kind's house flag decides, so both house kinds share one list and both client kinds the
// other.
const QList<CheckStep> &checksOf(const QString &kind)
{
    return formKinds()[kind].house ? HouseChecks : ClientChecks;
}

// Types as a user does: the text arrives through the input method (Chinese
// text is typed that way), the date box takes its digits as keys.
void typeText(QWidget *control, const QString &text)
{
    // The date box gets its digits as key clicks; every other control gets the text as one
    // input-method commit.
    if (auto *date = qobject_cast<DBDateTimeEdit *>(control)) {
        // Where the window has not put the focus the user clicks into the box,
        // and selects a date it holds so that the typing replaces it.
        if (QApplication::focusWidget() != date)
            QTest::mouseClick(date, Qt::LeftButton);
        // Ctrl+A runs only when a date is held, so the typed digits replace that date instead of
        // being added to it.
        if (!date->isEmptyDate())
            QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        // Empty text clears the selected date with Delete; on an empty box that Delete has nothing
        // to remove.
        if (text.isEmpty())
            QTest::keyClick(date, Qt::Key_Delete);
        else
            QTest::keyClicks(date, text);
        return;
    }
    // For a combo box the typing goes to its line edit; a widget that is neither an edit nor a
    // memo stays its own target and gets no selection.
    QWidget *target = control;
    if (auto *combo = qobject_cast<QComboBox *>(control))
        target = combo->lineEdit();
    // Selecting everything first makes both the Delete and the commit replace the old text rather
    // than insert beside it.
    if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(target))
        memo->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(target, Qt::Key_Delete);
        return;
    }
    // Read-only controls take no input method, as on a desktop.
    if (!target->testAttribute(Qt::WA_InputMethodEnabled))
        return;
    // One QInputMethodEvent carries the whole string, so a text such as "王先生" arrives at once, as
    // a finished composition does.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
}

// The text a box shows.
QString shownText(QWidget *box)
{
    // Memos give their text through toPlainText; every other box through the line
    // formtest::typingLine finds for it, such as a combo's edit line.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        return memo->toPlainText();
    return formtest::typingLine(box)->text();
}

// A click into a box, as a user puts the caret there.
void clickInto(QWidget *box)
{
    // A QPlainTextEdit takes mouse presses on its viewport, so the click goes there; QTRY_VERIFY
    // then waits for the focus to arrive before anything is pasted.
    auto *memo = qobject_cast<QPlainTextEdit *>(box);
    QTest::mouseClick(memo ? memo->viewport() : formtest::typingLine(box), Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
}

// The rows of one kind, oldest first.
std::unique_ptr<Query> storedRows(const QString &kind)
{
    // The kind value is bound as the one parameter and rows sort by the first column;
    // registerTwiceThenClose reads that column as a number that grows with each stored row.
    const FormKind &k = formKinds()[kind];
    auto query = std::make_unique<Query>();
    query->setConnection(F_DataModule->ADOCon);
    query->setSqlLines({QStringLiteral("select * from %1 where %2=?").arg(k.table, k.kindColumn),
                        QStringLiteral("order by 1")});
    query->setParameters({k.kindValue});
    query->open();
    return query;
}

QVariant storedValue(const QString &kind, int row, const QString &column)
{
    // Opens a new query on each call, so the value reflects what is stored at that moment; row
    // indexes the sorted order and the column is found by name.
    auto rows = storedRows(kind);
    return rows->valueAt(row, rows->fieldIndex(column));
}

// What a list window or picker offers its entry form: a query over the table
// of one kind and a data source on it.
struct Opener
{
    // Declared before source, so the query is built first and destroyed last, outliving the source
    // that points at it through setDataSet.
    Query query;
    DataSource source;

    // Without select it lists every row of the kind, with kindValue written into the SQL text; a
    // given select replaces that, as viewModes, viewOfMissingNumberShowsEmptyControls and
    // layoutKeepsCaptionsWhole do for lists holding only an id column.
    explicit Opener(const QString &kind, const QString &select = QString())
    {
        const FormKind &k = formKinds()[kind];
        query.setConnection(F_DataModule->ADOCon);
        query.setSqlLines({select.isEmpty() ? QStringLiteral("select * from %1 where %2='%3'").arg(k.table, k.kindColumn, k.kindValue)
                                            : select,
                           QString()});
        query.open();
        // The query is opened before it is handed to the source, so a form prepared on the source
        // sees the rows and the current row at once.
        source.setDataSet(&query);
    }
};

// Adds one row of the kind with the given columns plus the kind value and bsucces false, then
// returns how many rows of that kind exist afterwards.
int insertRow(const QString &kind, const QVariantMap &values)
{
    const FormKind &k = formKinds()[kind];
    QVariantMap row = values;
    // The kind column is set after copying, so it overrides anything the caller passed and the row
    // always belongs to this kind.
    row[k.kindColumn] = k.kindValue;
    row.insert(QStringLiteral("bsucces"), false);
    // One placeholder per column. QMap gives keys() and values() in the same key order, so names
    // and values line up: {ddesign_date, chouse_no} for "rent house" becomes columns bsucces,
    // chouse_no, crentsell, ddesign_date with "?,?,?,?".
    QStringList marks(row.size(), QStringLiteral("?"));
    F_DataModule->ADOCon->execute(QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(k.table, row.keys().join(u','), marks.join(u',')),
                                  row.values());
    // Counted with a new query, so the row just inserted is included.
    return int(storedRows(kind)->recordCount());
}

} // namespace

// Each private slot is a test function; each slot ending in _data feeds the function of the same
// name one row per case.
class EntryFormsTest : public QObject
{
    Q_OBJECT

private:
    // Opened in initTestCase and released in cleanupTestCase, so one connection spans every test
    // function.
    std::unique_ptr<formtest::Database> m_db;

    // A form shown (not modally) as its opener prepares it, after its set-up.
    static EntryFormBase *openForm(const QString &kind, int mode, DataSource *opener = nullptr)
    {
        // The mode is an int so tests can pass a value outside the EntryMode rows, as
        // unknownModeStoresNothing does.
        return formtest::openForm(formKinds()[kind].make(), mode, opener, formtest::Activation::Awaited);
    }

    static void fillRequired(EntryFormBase *form, const QString &kind)
    {
        for (const CheckStep &step : checksOf(kind))
            typeText(form->control(QString::fromUtf8(step.component)), QString::fromUtf8(step.value));
    }

    static void pressKey(Qt::Key key)
    {
        // Sends the key to whichever widget holds the focus, as a keyboard does; QVERIFY fails the
        // test and returns when none has it.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, key);
    }

    static EntryFormBase *formVariable(const QString &kind)
    {
        // Any name other than the first three ends at F_new_buy_client.
        if (kind == "rent house")
            return F_new_rent_house;
        if (kind == "sale house")
            return F_new_sell_house;
        if (kind == "renting client")
            return F_new_rent_client;
        return F_new_buy_client;
    }

    static void openThroughVariable(const QString &kind, QWidget *owner, int mode, DataSource *source)
    {
        // Hands OpenEntryForm the kind's global variable itself; viewModes expects that variable
        // to hold the form while it is open and to be null once it closes.
        if (kind == "rent house")
            OpenEntryForm(F_new_rent_house, owner, mode, source);
        else if (kind == "sale house")
            OpenEntryForm(F_new_sell_house, owner, mode, source);
        else if (kind == "renting client")
            OpenEntryForm(F_new_rent_client, owner, mode, source);
        else
            OpenEntryForm(F_new_buy_client, owner, mode, source);
    }

    // One data row per kind name, in a single "kind" column.
    static void addKinds() { formtest::addRowPerName("kind", formKinds().keys()); }

private slots:
    void initTestCase()
    {
        // QVERIFY here fails the whole test case when no database could be opened.
        m_db = openDatabase();
        QVERIFY(m_db);
    }

    void init()
    {
        // init runs before every test function and again before each of its data rows, so every
        // case starts with no houses and no clients.
        F_DataModule->ADOCon->execute(QStringLiteral("delete from house_data"));
        F_DataModule->ADOCon->execute(QStringLiteral("delete from will_client"));
    }

    void cleanupTestCase()
    {
        m_db.reset();
    }

    // --- registering -------------------------------------------------------

    void registerTwiceThenClose_data()
    {
        // Three new-entry modes for each of the four kinds give twelve rows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        for (const QString &kind : formKinds().keys()) {
            QTest::newRow(qPrintable(kind + " stand-alone")) << kind << int(EntryMode::NewStandAlone);
            QTest::newRow(qPrintable(kind + " into list")) << kind << int(EntryMode::NewIntoList);
            QTest::newRow(qPrintable(kind + " into picker")) << kind << int(EntryMode::NewIntoPicker);
        }
    }

    void registerTwiceThenClose()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        ModalAnswerer answerer;
        // List and picker modes get an Opener whose source the form is prepared on; stand-alone
        // gets none.
        std::unique_ptr<Opener> opener;
        if (mode != EntryMode::NewStandAlone)
            opener = std::make_unique<Opener>(kind);
        EntryFormBase *form = openForm(kind, mode, opener ? &opener->source : nullptr);
        QVERIFY(form);
        // Registering shows "登记" (Button1), hides "保存" (Button3) and labels Button2 "取消".
        QVERIFY(form->Button1->isVisible());
        QVERIFY(!form->Button3->isVisible());
        QCOMPARE(form->Button2->text(), QStringLiteral("取消"));
        // The pending insert lives in the opener's query when there is one, otherwise in the
        // form's own ADOQry1.
        Query *pending = opener ? &opener->query : form->ADOQry1;
        QCOMPARE(pending->state(), DataSetState::Insert);

        // Two rounds show that after a store the form starts a fresh blank insert instead of
        // staying on the stored row.
        for (int n = 1; n <= 2; ++n) {
            // The date is typed straight into the box the form focused.
            QTRY_COMPARE(focusedIn(form), QStringLiteral("DBDateTimeEditEh1"));
            QVERIFY(form->DBDateTimeEditEh1->isEmptyDate());
            QVERIFY(form->DBEdit1->text().isEmpty());
            fillRequired(form, kind);
            click(form->Button1);
            // No message box at all means every check passed and the post raised no error.
            QCOMPARE(answerer.count(), 0);
            QCOMPARE(storedRows(kind)->recordCount(), n);
            // The form waits on a new blank row with the focus on the date.
            QCOMPARE(pending->state(), DataSetState::Insert);
            QVERIFY(form->DBDateTimeEditEh1->isEmptyDate());
            QVERIFY(form->DBEdit1->text().isEmpty());
            QTRY_COMPARE(focusedIn(form), QStringLiteral("DBDateTimeEditEh1"));
            if (opener) // the opener's grid shows the stored rows and the pending one
                QCOMPARE(opener->query.recordCount(), n + 1);
        }
        // Closing drops the blank pending row: the opener's query is back in Browse with only the
        // two stored rows.
        closeAndWait(form);
        QCOMPARE(storedRows(kind)->recordCount(), 2);
        if (opener) {
            QCOMPARE(opener->query.state(), DataSetState::Browse);
            QCOMPARE(opener->query.recordCount(), 2);
        }
        auto rows = storedRows(kind);
        // Rows sort by the first column, so the first stored row must hold the lower number there.
        QVERIFY(rows->valueAt(0, 0).toLongLong() < rows->valueAt(1, 0).toLongLong());
    }

    // Every control of a form filled: its row holds exactly what was typed,
    // the new-row values of its kind, and nothing in the other kind's columns.
    void storesEveryControlAndOnlyItsKind_data()
    {
        // presets are the values a new row gets without typing; otherKind are the sibling kind's
        // columns of the same table, which this form must not offer.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariantMap>("presets");
        QTest::addColumn<QStringList>("otherKind");
        // Sale houses also preset bhas_right true; rent houses do not offer it, so it sits in
        // notRent.
        const QVariantMap rentHouse{{"bsucces", false}, {"bhas_key", true}, {"crentsell", "出租"}};
        QVariantMap saleHouse{{"bsucces", false}, {"bhas_key", true}, {"bhas_right", true}, {"crentsell", "出售"}};
        const QStringList notRent{"cheight", "fprice_m", "ftot_price", "bhas_right"};
        // Each kind in each of the three new modes, twelve rows; the mode number is appended to
        // keep row names distinct.
        for (int mode : {int(EntryMode::NewStandAlone), int(EntryMode::NewIntoList), int(EntryMode::NewIntoPicker)}) {
            const QString m = QStringLiteral(" mode %1").arg(mode);
            QTest::newRow(qPrintable("rent house" + m)) << "rent house" << mode << rentHouse << notRent;
            QTest::newRow(qPrintable("sale house" + m)) << "sale house" << mode << saleHouse << QStringList{"frent_month"};
            QTest::newRow(qPrintable("renting client" + m))
                << "renting client" << mode << QVariantMap{{"bsucces", false}, {"crentbuy", "求租"}}
                << QStringList{"cprice_m", "ctot_price"};
            QTest::newRow(qPrintable("buying client" + m))
                << "buying client" << mode << QVariantMap{{"bsucces", false}, {"crentbuy", "求购"}}
                << QStringList{"crent_month"};
        }
    }

    void storesEveryControlAndOnlyItsKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(QVariantMap, presets);
        QFETCH(QStringList, otherKind);
        ModalAnswerer answerer;
        std::unique_ptr<Opener> opener;
        if (mode != EntryMode::NewStandAlone)
            opener = std::make_unique<Opener>(kind);
        EntryFormBase *form = openForm(kind, mode, opener ? &opener->source : nullptr);
        QVERIFY(form);

        // The check boxes start as the new-row values set them.
        for (auto *box : form->findChildren<DBCheckBox *>())
            QVERIFY2(box->isChecked(), qPrintable(box->dataField()));

        // Maps each column to the value the test expects stored after typing.
        QMap<QString, QVariant> typed;
        // These columns take numbers; every other text control gets a "值n" string.
        const QStringList numbers{"farea", "frent_month", "fprice_m", "ftot_price"};
        // Required controls are filled first, and the loop later gives each of them another
        // non-blank value, so the checks still pass.
        fillRequired(form, kind);
        // One counter shared by all branches keeps every typed value distinct: the box reached
        // with the counter at 3 gets "值3" or "3.5".
        int n = 0;
        for (QWidget *widget : form->findChildren<QWidget *>()) {
            // Only data-aware controls that accept input are typed into; read-only ones stay out
            // of typed and so must store null.
            auto *data = dynamic_cast<DataAware *>(widget);
            if (!data || data->isReadOnly())
                continue;
            const QString column = data->dataField();
            if (auto *box = qobject_cast<DBCheckBox *>(widget)) {
                // The click toggles the box, and whatever state results is what the row must hold.
                QTest::mouseClick(box, Qt::LeftButton);
                typed[column] = box->isChecked();
            } else if (qobject_cast<DBDateTimeEdit *>(widget)) {
                // The date is not typed again; the "20240105" from fillRequired must be stored as
                // 2024-01-05.
                typed[column] = QDate(2024, 1, 5);
            } else if (qobject_cast<DBComboBox *>(widget) && column != "csex") {
                const QString value = QStringLiteral("值%1").arg(++n);
                typeText(widget, value);
                typed[column] = value;
            } else if (numbers.contains(column)) {
                // With the counter reaching 4 this types "4.5" and expects the double 4.5 stored.
                typeText(widget, QStringLiteral("%1.5").arg(++n));
                typed[column] = n + 0.5;
            } else if (column == "csex") {
                typed[column] = QStringLiteral("男");
                typeText(widget, QStringLiteral("男"));
            } else {
                const QString value = QStringLiteral("值%1").arg(++n);
                typeText(widget, value);
                typed[column] = value;
            }
        }
        click(form->Button1);
        QCOMPARE(answerer.count(), 0);
        closeAndWait(form);

        auto rows = storedRows(kind);
        QCOMPARE(rows->recordCount(), 1);
        // Each column must be an auto number above zero, what was typed, its preset, or null, so
        // the form writes nothing beyond those.
        for (int c = 0; c < rows->fieldCount(); ++c) {
            const QString column = rows->fieldDef(c).name;
            const QVariant value = rows->valueAt(0, c);
            if (rows->fieldDef(c).autoNumber)
                QVERIFY(value.toLongLong() > 0);
            else if (typed.contains(column))
                QVERIFY2(value == typed[column], qPrintable(column + ": " + value.toString()));
            else if (presets.contains(column))
                QVERIFY2(value == presets[column], qPrintable(column + ": " + value.toString()));
            else
                QVERIFY2(value.isNull(), qPrintable(column + " was written: " + value.toString()));
        }
        // None of the sibling kind's columns may have had a control to type into.
        for (const QString &column : otherKind)
            QVERIFY2(!typed.contains(column), qPrintable(column + " is offered on this form"));
        // Every column of the table but the other kind's is offered on the form.
        for (int c = 0; c < rows->fieldCount(); ++c) {
            const QString column = rows->fieldDef(c).name;
            // A column that is neither auto-numbered, preset nor the sibling kind's must have been
            // typed, so it has an editable control on the form.
            if (!rows->fieldDef(c).autoNumber && !presets.contains(column) && !otherKind.contains(column))
                QVERIFY2(typed.contains(column), qPrintable(column + " has no control"));
        }
    }

    void checksInOrder_data()
    {
        // One row per kind.
        addKinds();
    }

    // Each "登记" reports only the first failing control, in the fixed order,
    // puts the focus on it and stores nothing; the last fill stores the row.
    void checksInOrder()
    {
        QFETCH(QString, kind);
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(kind, EntryMode::NewStandAlone);
        QVERIFY(form);
        // Before each click only the steps ahead of this one are filled, so this step's control is
        // the first empty one.
        for (const CheckStep &step : checksOf(kind)) {
            // Cleared so that count and last refer only to this click.
            answerer.clear();
            click(form->Button1);
            QTRY_COMPARE(answerer.count(), 1);
            QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
            QCOMPARE(answerer.last().text, QString::fromUtf8(step.message));
            QCOMPARE(answerer.last().icon, QMessageBox::Warning);
            // QTRY because the focus moves once the warning has been answered.
            QTRY_COMPARE(focusedIn(form), QString::fromUtf8(step.component));
            // A refused registration leaves the insert pending on the form's own query.
            QCOMPARE(form->ADOQry1->state(), DataSetState::Insert);
            QCOMPARE(storedRows(kind)->recordCount(), 0);
            typeText(form->control(QString::fromUtf8(step.component)), QString::fromUtf8(step.value));
        }
        answerer.clear();
        // With every step filled the click stores the one row without any message.
        click(form->Button1);
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(storedRows(kind)->recordCount(), 1);
        closeAndWait(form);
    }

    void blankTextCountsAsEmpty_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        // refused says whether the check must treat the text as empty and stop the store.
        QTest::newRow("house location of blanks") << "rent house" << "DBComboBox9" << "   " << true;
        QTest::newRow("house number of a tab and blanks") << "sale house" << "DBEdit5" << "\t  " << true;
        // The ideographic space U+3000 is not counted as blank, so this row stores.
        QTest::newRow("house number of a full-width blank") << "sale house" << "DBEdit5" << "\u3000" << false;
        QTest::newRow("staff of blanks") << "renting client" << "DBComboBox2" << "  " << true;
        QTest::newRow("sex of blanks") << "buying client" << "DBComboBox1" << " " << true;
        QTest::newRow("wanted location of blanks") << "buying client" << "DBComboBox8" << "  " << true;
    }

    void blankTextCountsAsEmpty()
    {
        QFETCH(QString, kind);
        QFETCH(QString, component);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(kind, EntryMode::NewStandAlone);
        QVERIFY(form);
        // Everything is filled first, then one control overwritten, so only that control can fail.
        fillRequired(form, kind);
        typeText(form->control(component), text);
        click(form->Button1);
        // Refused gives no row and one warning with the focus on the control; accepted gives one
        // row and no message.
        QCOMPARE(storedRows(kind)->recordCount(), refused ? 0 : 1);
        QCOMPARE(answerer.count(), refused ? 1 : 0);
        if (refused)
            QTRY_COMPARE(focusedIn(form), component);
        closeAndWait(form);
    }

    void storesTextAsTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        // Text outside a drop-down's list and words in the text columns for wanted prices and
        // areas must all store unchanged.
        QTest::newRow("house location not in its list") << "rent house" << "DBComboBox9" << "chouse_addr" << "江北新村";
        QTest::newRow("house staff not in its list") << "sale house" << "DBComboBox2" << "coperator" << "新来的";
        QTest::newRow("wanted location not in its list") << "renting client" << "DBComboBox8" << "chouse_addr" << "江北新村";
        QTest::newRow("wanted rent as a range") << "renting client" << "DBEdit16" << "crent_month" << "1500-2000元";
        QTest::newRow("wanted price as a word") << "buying client" << "DBEdit16" << "cprice_m" << "面议";
        QTest::newRow("wanted total as words") << "buying client" << "DBEdit2" << "ctot_price" << "五十万左右";
        QTest::newRow("wanted area as words") << "buying client" << "DBEdit3" << "carea" << "八十平左右";
    }

    void storesTextAsTyped()
    {
        QFETCH(QString, kind);
        QFETCH(QString, component);
        QFETCH(QString, column);
        QFETCH(QString, text);
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(kind, EntryMode::NewStandAlone);
        QVERIFY(form);
        fillRequired(form, kind);
        typeText(form->control(component), text);
        click(form->Button1);
        QCOMPARE(answerer.count(), 0);
        closeAndWait(form);
        // The stored value, read as a string, must equal the typed text exactly.
        QCOMPARE(storedValue(kind, 0, column).toString(), text);
    }

    void pastedTextIsStoredAsShown_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // The letters a and b with a NUL between them; every box must keep "ab".
        const QString nulBetween = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        // U+2028 and U+2029, which a one-line box must turn into blanks like any other break.
        const QChar lineSeparator(QChar::LineSeparator), paragraphSeparator(QChar::ParagraphSeparator);
        // how picks the paste route: Ctrl+V, a middle-click paste of the selection, or an
        // input-method commit.
        QTest::newRow("NUL into 客户名称, an edit") << "DBEdit4" << "cclient_name" << "Ctrl+V" << nulBetween << "ab";
        QTest::newRow("NUL into 意向房屋座落, a drop-down's edit line")
            << "DBComboBox8" << "chouse_addr" << "Ctrl+V" << nulBetween << "ab";
        QTest::newRow("NUL into 备注, a memo") << "DBMemo1" << "cmemo" << "Ctrl+V" << nulBetween << "ab";
        QTest::newRow("CR LF into 客户名称") << "DBEdit4" << "cclient_name" << "Ctrl+V" << "王\r\n先生" << "王 先生";
        QTest::newRow("address over lines into 意向房屋座落")
            << "DBComboBox8" << "chouse_addr" << "Ctrl+V" << "城东\n5栋\r2\t301" << "城东 5栋 2 301";
        QTest::newRow("line break and tab kept by 备注")
            << "DBMemo1" << "cmemo" << "Ctrl+V" << "南向\n带车位\t有钥匙" << "南向\n带车位\t有钥匙";
        QTest::newRow("U+2028 and U+2029 into 客户名称") << "DBEdit4" << "cclient_name" << "Ctrl+V"
                                                      << QStringLiteral("王") + lineSeparator + "先" + paragraphSeparator + "生"
                                                      << "王 先 生";
        QTest::newRow("spreadsheet cell into 客户名称") << "DBEdit4" << "cclient_name" << "Ctrl+V" << "王芳\r\n" << "王芳";
        QTest::newRow("spreadsheet cell into 意向房屋座落")
            << "DBComboBox8" << "chouse_addr" << "Ctrl+V" << "城西花园\r\n" << "城西花园";
        QTest::newRow("address over lines into 住址 by the middle button")
            << "DBEdit6" << "caddr" << "middle click" << "城东\r\n5栋\t301" << "城东 5栋 301";
        QTest::newRow("lines ending in a break into 籍贯 by the middle button")
            << "DBEdit8" << "cnation" << "middle click" << "湖南\n长沙\n" << "湖南 长沙";
        QTest::newRow("input method into 客户名称") << "DBEdit4" << "cclient_name" << "input method" << "王\r\n先生\r\n" << "王 先生";
        QTest::newRow("input method into 意向房屋座落")
            << "DBComboBox8" << "chouse_addr" << "input method" << QStringLiteral("城东") + lineSeparator + "新区" << "城东 新区";
    }

    // A NUL, which no box can show, pasted between two letters is dropped; a
    // line break or tab pasted into a one-line box (by any paste, or an input
    // method) is one blank, and the breaks that end it are dropped; a memo
    // keeps them: the box, the row stored, the list and 修改 all hold the same text.
    void pastedTextIsStoredAsShown()
    {
        QFETCH(QString, component);
        QFETCH(QString, column);
        QFETCH(QString, how);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        // A middle click pastes the selection only where the clipboard supports one, so those rows
        // are skipped elsewhere.
        if (how == "middle click" && !QApplication::clipboard()->supportsSelection())
            QSKIP("No selection to paste on this platform; the selection is pasted as Ctrl+V pastes.");
        // Only the renting client form is used; its required DBEdit4 and DBComboBox8 are among the
        // boxes pasted into.
        const QString kind = QStringLiteral("renting client");
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(kind, EntryMode::NewStandAlone);
        QVERIFY(form);
        // Every required control but the one under test is filled, so the pasted text alone
        // decides that control's content.
        for (const CheckStep &step : checksOf(kind)) {
            if (QString::fromUtf8(step.component) != component)
                typeText(form->control(QString::fromUtf8(step.component)), QString::fromUtf8(step.value));
        }
        QWidget *box = form->control(component);
        // The focus is put into the box first so the paste lands there.
        clickInto(box);
        if (how == "middle click")
            formtest::middleClickPaste(formtest::typingLine(box), pasted);
        else if (how == "input method")
            formtest::commitText(pasted);
        else
            formtest::pasteText(pasted);
        // The box must already show the kept text before anything is stored.
        QCOMPARE(shownText(box), kept);
        click(form->Button1);
        QCOMPARE(answerer.count(), 0);
        closeAndWait(form);
        QCOMPARE(storedValue(kind, 0, column).toString(), kept);

        // A rent client list checks that its grid and the edit form it opens show the same text as
        // the row.
        auto *list = new TF_rent_client;
        // bindFormVariable gets the current F_rent_client before the global is pointed at this
        // list.
        list->bindFormVariable(F_rent_client);
        F_rent_client = list;
        QVERIFY(formtest::showLoaded(list));
        QCOMPARE(list->DBGridEh1->rowCount(), 1);
        // A column the grid does not show has a negative index, and its grid check is skipped.
        if (const int listed = list->DBGridEh1->columnOfField(column); listed >= 0)
            QCOMPARE(list->DBGridEh1->shownCellText(0, listed), kept);
        QString shownByEdit;
        // Acts only on an entry form whose Timer1 has stopped and only once, while shownByEdit is
        // still null: it reads the box and closes the form so the click returns.
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *edit = qobject_cast<EntryFormBase *>(modal);
            if (!edit || edit->Timer1->isActive() || !shownByEdit.isNull())
                return;
            shownByEdit = shownText(edit->control(component));
            edit->close();
        });
        click(list->frTBButton1); // 修改
        // Compared after the click returns, since the handler ran while the edit form was modal.
        QCOMPARE(shownByEdit, kept);
        QCOMPARE(answerer.count(), 0);
        closeAndWait(list);
    }

    void pastedNulLeavesNoMarkInTheDateBox_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QDate>("date");
        // "2024", NUL, "0105" must give 2024-01-05; "2024-05", NUL, "-02" must give 2024-05-02.
        QTest::newRow("digits only") << QStringLiteral("2024") + QChar(0) + QStringLiteral("0105") << QDate(2024, 1, 5);
        QTest::newRow("with separators") << QStringLiteral("2024-05") + QChar(0) + QStringLiteral("-02") << QDate(2024, 5, 2);
    }

    // The date box takes pasted text into its places as well: it holds no NUL,
    // only the digits it shows, and a NUL takes none of its places.
    void pastedNulLeavesNoMarkInTheDateBox()
    {
        QFETCH(QString, pasted);
        QFETCH(QDate, date);
        const QString kind = QStringLiteral("renting client");
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(kind, EntryMode::NewStandAlone);
        QVERIFY(form);
        // The form focuses the date on opening, so the paste lands in the date box.
        QTRY_COMPARE(focusedIn(form), QStringLiteral("DBDateTimeEditEh1"));
        formtest::pasteText(pasted);
        const QString held = form->DBDateTimeEditEh1->text();
        QVERIFY(!held.contains(QChar(0)));
        // The shown text may hold blanks; without them it must equal the held text.
        QCOMPARE(form->DBDateTimeEditEh1->displayText().remove(u' '), held);
        QCOMPARE(form->DBDateTimeEditEh1->displayText(), date.toString(QStringLiteral("yyyy-MM-dd")));
        // Every other required control is filled and the date is left as pasted.
        for (const CheckStep &step : checksOf(kind)) {
            if (QString::fromUtf8(step.component) != QStringLiteral("DBDateTimeEditEh1"))
                typeText(form->control(QString::fromUtf8(step.component)), QString::fromUtf8(step.value));
        }
        click(form->Button1);
        QCOMPARE(answerer.count(), 0);
        closeAndWait(form);
        // The date box's value is stored in ddesign_date.
        QCOMPARE(storedValue(kind, 0, QStringLiteral("ddesign_date")).toDate(), date);
    }

    // A number field that cannot read what was typed refuses it with a
    // warning that says what it takes, the focus on it; the data layer
    // refuses a text longer than its column. The row stays pending with the
    // user's text, and a corrected row stores.
    void refusedPostKeepsRowPending_data()
    {
        // An empty warning means the data layer's error box is expected, carrying detail.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("warning"); // empty: the error box with `detail`
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QVariant>("stored");
        const int alone = EntryMode::NewStandAlone;
        // 欧阳 plus eleven 明 makes 13 characters; the good text is its first 12.
        const QString longName = QStringLiteral("欧阳") + QString(11, QChar(u'明'));
        QTest::newRow("area as a word") << "rent house" << alone << "DBEdit7" << "八十" << "建筑面积只能是数字" << "" << "80.5" << QVariant(80.5);
        QTest::newRow("monthly rent as a word") << "rent house" << alone << "DBEdit12" << "面议" << "月租金只能是数字" << "" << "1500" << QVariant(1500.0);
        QTest::newRow("price per m2 as a word") << "sale house" << alone << "DBEdit12" << "abc" << "单价(/m2)只能是数字" << "" << "8000" << QVariant(8000.0);
        QTest::newRow("total price as a word into the list")
            << "sale house" << int(EntryMode::NewIntoList) << "DBEdit8" << "五十" << "总价(万)只能是数字" << "" << "50" << QVariant(50.0);
        QTest::newRow("client name of 13") << "renting client" << alone << "DBEdit4" << longName << "" << "客户名称的内容超过 12 个字符!"
                                            << longName.left(12) << QVariant(longName.left(12));
        QTest::newRow("native place of 25 into the picker")
            << "buying client" << int(EntryMode::NewIntoPicker) << "DBEdit8" << QString(25, QChar(u'籍')) << "" << "籍贯的内容超过 24 个字符!"
            << QString(24, QChar(u'籍')) << QVariant(QString(24, QChar(u'籍')));
    }

    void refusedPostKeepsRowPending()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(QString, component);
        QFETCH(QString, bad);
        QFETCH(QString, warning);
        QFETCH(QString, detail);
        QFETCH(QString, good);
        QFETCH(QVariant, stored);
        ModalAnswerer answerer;
        std::unique_ptr<Opener> opener;
        if (mode != EntryMode::NewStandAlone)
            opener = std::make_unique<Opener>(kind);
        EntryFormBase *form = openForm(kind, mode, opener ? &opener->source : nullptr);
        QVERIFY(form);
        // The pending insert is in the opener's query in list and picker modes, otherwise in the
        // form's own query.
        Query *pending = opener ? &opener->query : form->ADOQry1;
        fillRequired(form, kind);
        // Fetched as a QLineEdit so its text can be read back after the refusal.
        auto *edit = form->control<QLineEdit>(component);
        typeText(edit, bad);
        click(form->Button1);
        QTRY_COMPARE(answerer.count(), 1);
        // A data-layer refusal shows the critical "数据库操作失败。" box with the detail; the focus is not
        // checked then.
        if (warning.isEmpty()) {
            QCOMPARE(answerer.last().text, QStringLiteral("数据库操作失败。"));
            QCOMPARE(answerer.last().detail, detail);
            QCOMPARE(answerer.last().icon, QMessageBox::Critical);
        } else {
            QCOMPARE(answerer.last().text, warning);
            QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
            QCOMPARE(answerer.last().icon, QMessageBox::Warning);
            QTRY_COMPARE(focusedIn(form), component);
        }
        // After the refusal the row is still an insert, the bad text is kept, the date typed
        // earlier is not cleared and nothing is stored.
        QCOMPARE(pending->state(), DataSetState::Insert);
        QCOMPARE(edit->text(), bad);
        QVERIFY(!form->DBDateTimeEditEh1->isEmptyDate());
        QCOMPARE(storedRows(kind)->recordCount(), 0);

        // The good text replaces the bad one in the same pending row.
        typeText(edit, good);
        click(form->Button1);
        // The count stays at 1, so the corrected store raised no further message.
        QCOMPARE(answerer.count(), 1);
        // The column is read from the control's data field rather than named in the data.
        const QString column = dynamic_cast<DataAware *>(edit)->dataField();
        closeAndWait(form);
        // Compared as QVariant, so the type counts: "1500" must come back as the double 1500.0.
        QCOMPARE(storedValue(kind, 0, column), stored);
    }

    // --- editing ----------------------------------------------------------

    void editLeftWithoutSaving_data()
    {
        // Each kind left in three ways gives twelve rows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        for (const QString &kind : formKinds().keys()) {
            for (const char *how : {"取消", "Esc", "close box"})
                QTest::newRow(qPrintable(kind + " " + how)) << kind << QString::fromUtf8(how);
        }
    }

    void editLeftWithoutSaving()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        ModalAnswerer answerer;
        // DBEdit5 edits chouse_no on house forms and ctel on client forms.
        const QString column = formKinds()[kind].house ? "chouse_no" : "ctel";
        const QString component = "DBEdit5";
        insertRow(kind, {{"ddesign_date", "2024-01-05"}, {column, "原值"}});
        Opener list(kind);
        // The form edits the list's current row, which is the only row.
        EntryFormBase *form = openForm(kind, EntryMode::EditListRow, &list.source);
        QVERIFY(form);
        // Editing hides "登记" and shows "保存".
        QVERIFY(!form->Button1->isVisible());
        QVERIFY(form->Button3->isVisible());
        // "保存" stands where "登记" stands in the new modes.
        QVERIFY(form->Button3->x() < form->Button2->x());
        // Opening for edit puts the list's query into Edit.
        QCOMPARE(list.query.state(), DataSetState::Edit);
        QCOMPARE(form->DBDateTimeEditEh1->date(), QDate(2024, 1, 5));
        QCOMPARE(form->control<QLineEdit>(component)->text(), QStringLiteral("原值"));
        typeText(form->control(component), QStringLiteral("改过"));

        // A QPointer becomes null once the form is destroyed, so the test waits for the form to be
        // gone, not only hidden.
        QPointer<EntryFormBase> guard(form);
        if (how == "取消")
            click(form->Button2);
        else if (how == "Esc")
            pressKey(Qt::Key_Escape);
        else
            form->close();
        QTRY_VERIFY(guard.isNull());
        // Leaving without saving cancels the edit: Browse, the original value in both the list and
        // the table, and no prompt.
        QCOMPARE(list.query.state(), DataSetState::Browse);
        QCOMPARE(list.query.fieldByName(column).asString(), QStringLiteral("原值"));
        QCOMPARE(storedValue(kind, 0, column).toString(), QStringLiteral("原值"));
        QCOMPARE(answerer.count(), 0);
    }

    void saveStoresEditAndCloses_data()
    {
        addKinds();
    }

    void saveStoresEditAndCloses()
    {
        QFETCH(QString, kind);
        ModalAnswerer answerer;
        const bool house = formKinds()[kind].house;
        const QString column = house ? "chouse_no" : "ctel";
        // Every required column gets its passing value, so a save can only fail on what the test
        // clears.
        QVariantMap row{{"ddesign_date", "2024-01-05"}};
        for (const CheckStep &step : checksOf(kind)) {
            if (QString::fromUtf8(step.component) != "DBDateTimeEditEh1")
                row[ColumnOfRequired(kind, step.component)] = QString::fromUtf8(step.value);
        }
        // Two identical rows let the test show that only the current one changes.
        insertRow(kind, row);
        insertRow(kind, row);
        Opener list(kind);
        // last() makes the second row current, so the edit acts on row 1.
        list.query.last();
        EntryFormBase *form = openForm(kind, EntryMode::EditListRow, &list.source);
        QVERIFY(form);
        typeText(form->control("DBEdit5"), QStringLiteral("改过"));
        // Save runs the checks first.
        typeText(form->control("DBComboBox2"), QString());
        click(form->Button3);
        // Save runs the checks first: the warning shows, the form stays and the edit is still
        // pending.
        QCOMPARE(answerer.last().text, QStringLiteral("接待业务员不能为空"));
        QVERIFY(form->isVisible());
        QCOMPARE(list.query.state(), DataSetState::Edit);

        typeText(form->control("DBComboBox2"), QStringLiteral("李华"));
        QPointer<EntryFormBase> guard(form);
        click(form->Button3);
        // A successful save closes the form and destroys it.
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(list.query.state(), DataSetState::Browse);
        QCOMPARE(list.query.recordCount(), 2);
        QCOMPARE(storedValue(kind, 1, column).toString(), QStringLiteral("改过"));
        QCOMPARE(storedValue(kind, 1, "coperator").toString(), QStringLiteral("李华"));
        // Row 0 keeps the DBEdit5 value from the check list, untouched by the edit.
        QCOMPARE(storedValue(kind, 0, column).toString(), QString::fromUtf8(house ? "101" : "13800000000"));
    }

    // --- viewing ------------------------------------------------------------

    void viewModes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        for (const QString &kind : formKinds().keys()) {
            // Three view modes for each kind give twelve rows.
            QTest::newRow(qPrintable(kind + " viewing's")) << kind << int(EntryMode::ViewViewingRow);
            QTest::newRow(qPrintable(kind + " picker's")) << kind << int(EntryMode::ViewPickerRow);
            QTest::newRow(qPrintable(kind + " deal's")) << kind << int(EntryMode::ViewDealRow);
        }
    }

    // Opened as every opener opens it: the variable is filled while it is
    // open and cleared when it closes, and nothing behind it changes.
    void viewModes()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        const FormKind &k = formKinds()[kind];
        const QString key = k.house ? "ihouse_id" : "iclient_id";
        const QString shown = k.house ? "chouse_no" : "ctel";
        const QString component = "DBEdit5";
        insertRow(kind, {{shown, "第一"}});
        // The second row must get the next number, so the list's last row refers to the second
        // stored row.
        const int second = storedValue(kind, 0, key).toInt() + 1;
        insertRow(kind, {{shown, "第二"}, {"coperator", "张明"}, {"ddesign_date", "2024-02-03"}});
        QCOMPARE(storedValue(kind, 1, key).toInt(), second);

        // The viewing and deal lists hold the number among their own columns;
        // the picker shows the rows themselves.
        std::unique_ptr<Opener> opener;
        // The picker lists the kind's rows; the other lists hold the id and an extra column cother
        // over the whole table, ordered by id.
        if (mode == EntryMode::ViewPickerRow)
            opener = std::make_unique<Opener>(kind);
        else
            opener = std::make_unique<Opener>(kind, QStringLiteral("select %1, 'x' as cother from %2 order by %1").arg(key, k.table));
        // last() makes the second row current, so the form must show "第二".
        opener->query.last();

        struct Seen
        {
            // Filled by the handler while the form is open and compared after OpenEntryForm
            // returns; the defaults are the opposite of the expected results, so a handler that
            // never runs fails.
            QString caption, button2, shownText, staff, date;
            bool button1 = true, button3 = true, allReadOnlyGrey = false, heldByVariable = false;
            int dictItems = -1, sexItems = -1;
        } seen;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *form = qobject_cast<EntryFormBase *>(modal);
            // Skips anything other than an entry form, and waits until Timer1 has stopped before
            // reading.
            if (!form || form->Timer1->isActive())
                return;
            seen.caption = form->windowTitle();
            seen.button1 = form->Button1->isVisible();
            seen.button3 = form->Button3->isVisible();
            seen.button2 = form->Button2->text();
            seen.shownText = form->control<QLineEdit>(component)->text();
            seen.staff = form->control<QComboBox>("DBComboBox2")->currentText();
            seen.date = form->DBDateTimeEditEh1->text();
            // Each data control must be read-only and use the application's Button colour as its
            // Base colour.
            const QColor grey = QApplication::palette().color(QPalette::Button);
            seen.allReadOnlyGrey = true;
            int data = 0;
            for (QWidget *w : form->findChildren<QWidget *>()) {
                if (auto *d = dynamic_cast<DataAware *>(w)) {
                    ++data;
                    seen.allReadOnlyGrey &= d->isReadOnly() && w->palette().color(QPalette::Base) == grey;
                }
            }
            // More than 15 data controls are required, so a form with few controls cannot pass
            // this check.
            seen.allReadOnlyGrey &= data > 15;
            // Adds up the items of the combos that have a dictionary list; viewing expects them
            // all empty.
            seen.dictItems = 0;
            for (auto *combo : form->findChildren<QComboBox *>()) {
                if (!DictListOf(combo).isEmpty())
                    seen.dictItems += combo->count();
            }
            // DBComboBox3 on house forms and DBComboBox1 on client forms must hold two items.
            seen.sexItems = form->control<QComboBox>(k.house ? "DBComboBox3" : "DBComboBox1")->count();
            // Typing into a read-only control changes nothing.
            QTest::keyClicks(form->control(component), QStringLiteral("abc"));
            // The stored value is later checked to be still "第二", so neither the typing nor the
            // Delete reached the row.
            QTest::keyClick(form->control(component), Qt::Key_Delete);
            // Recorded while open, since the variable must be null again once the form has closed.
            seen.heldByVariable = formVariable(kind) == form;
            // Esc closes the modal form, letting OpenEntryForm return.
            pressKey(Qt::Key_Escape);
        });

        // A plain widget to pass as owner, living only for this test.
        QWidget owner;
        openThroughVariable(kind, &owner, mode, &opener->source);
        QVERIFY(seen.heldByVariable);
        QCOMPARE(formVariable(kind), nullptr);
        QCOMPARE(seen.caption, QString(k.house ? "房屋信息" : "客户信息"));
        QCOMPARE(seen.button2, QStringLiteral("退出"));
        QVERIFY(!seen.button1);
        QVERIFY(!seen.button3);
        QVERIFY(seen.allReadOnlyGrey);
        QCOMPARE(seen.dictItems, 0);
        QCOMPARE(seen.sexItems, 2);
        QCOMPARE(seen.shownText, QStringLiteral("第二"));
        QCOMPARE(seen.staff, QStringLiteral("张明"));
        QCOMPARE(seen.date, QStringLiteral("2024-02-03"));
        // The opener's query is untouched, and the row still holds "第二".
        QCOMPARE(opener->query.state(), DataSetState::Browse);
        QCOMPARE(storedValue(kind, 1, shown).toString(), QStringLiteral("第二"));
        QCOMPARE(answerer.count(), 0);
    }

    void viewOfMissingNumberShowsEmptyControls()
    {
        ModalAnswerer answerer;
        // init emptied the tables, so 4711 matches no house.
        Opener deals("rent house", QStringLiteral("select 4711 as ihouse_id"));
        EntryFormBase *form = openForm("rent house", EntryMode::ViewDealRow, &deals.source);
        QVERIFY(form);
        // The form's query opens but finds no row; the controls stay empty and no message is
        // shown.
        QVERIFY(form->ADOQry1->isActive());
        QCOMPARE(form->ADOQry1->recordCount(), 0);
        QVERIFY(form->control<QLineEdit>("DBEdit5")->text().isEmpty());
        QCOMPARE(answerer.count(), 0);
        closeAndWait(form);
    }

    // --- drop-downs -----------------------------------------------------------

    void dictionaryListsOfTheDropDowns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("list");
        // Each drop-down with the data_dict list name (cfield_name) it must show.
        const QList<std::pair<const char *, const char *>> house{
            {"DBComboBox2", "业务员"},   {"DBComboBox9", "房屋座落"},  {"DBComboBox1", "竣工年限"},
            {"DBComboBox10", "房屋用途"}, {"DBComboBox11", "户型"},     {"DBComboBox12", "房屋结构"},
            {"DBComboBox13", "楼层"},     {"DBComboBox14", "朝向"},     {"DBComboBox8", "装修程度"}};
        const QList<std::pair<const char *, const char *>> client{
            {"DBComboBox2", "业务员"}, {"DBComboBox3", "竣工年限"}, {"DBComboBox4", "楼层"},
            {"DBComboBox5", "户型"},   {"DBComboBox6", "朝向"},     {"DBComboBox7", "装修程度"},
            {"DBComboBox8", "房屋座落"}};
        // Nine rows for each house kind and seven for each client kind.
        for (const char *kind : {"rent house", "sale house"}) {
            for (const auto &[combo, list] : house)
                QTest::newRow(qPrintable(QString("%1 %2").arg(kind, combo))) << kind << combo << list;
        }
        for (const char *kind : {"renting client", "buying client"}) {
            for (const auto &[combo, list] : client)
                QTest::newRow(qPrintable(QString("%1 %2").arg(kind, combo))) << kind << combo << list;
        }
    }

    // Each drop-down holds its list and "编辑列表..." with nothing chosen, and
    // its last item opens the dictionary editor on that same list.
    void dictionaryListsOfTheDropDowns()
    {
        QFETCH(QString, kind);
        QFETCH(QString, component);
        QFETCH(QString, list);
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(kind, EntryMode::NewStandAlone);
        QVERIFY(form);
        auto *combo = form->control<QComboBox>(component);

        Query values;
        values.setConnection(F_DataModule->ADOCon);
        // The values of the list, trimmed as the drop-down is expected to show them.
        values.setSqlLines({"select cfield_value from data_dict where cfield_name=?", QString()});
        values.setParameters({list});
        values.open();
        QStringList expected;
        for (int row = 0; row < values.recordCount(); ++row)
            expected << values.valueAt(row, 0).toString().trimmed();
        expected << QStringLiteral("编辑列表...");
        // At least one dictionary value is required, or the compare could pass on the trailing
        // item alone.
        QVERIFY(expected.size() > 1);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, expected);
        // Nothing chosen: index -1 and empty text.
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(combo->currentText().isEmpty());

        QString editedList;
        // Records the list the editor opened on and closes it.
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *editor = qobject_cast<TF_data_dict *>(modal)) {
                editedList = editor->listName();
                editor->close();
            }
        });
        // Picks the last item from the popup with Return, as a user would.
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        view->setCurrentIndex(view->model()->index(combo->count() - 1, 0));
        QTest::keyClick(view->viewport(), Qt::Key_Return);
        // QTRY waits until the editor has been shown and answered.
        QTRY_COMPARE(editedList, list);
        closeAndWait(form);
    }

    // --- keyboard -----------------------------------------------------------

    void keyboardOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("order");
        // The first ten stops are the same on both house forms.
        const QStringList houseHead{"DBEdit1", "DBDateTimeEditEh1", "DBComboBox2", "DBComboBox9", "DBComboBox1",
                                    "DBComboBox10", "DBComboBox11", "DBEdit7", "DBComboBox12", "DBComboBox13"};
        QTest::newRow("rent house") << "rent house"
                                    << houseHead + QStringList{"DBEdit9", "DBComboBox14", "DBComboBox8", "DBEdit2", "DBEdit4",
                                                               "DBEdit5", "DBEdit3", "DBCheckBox1", "DBEdit12", "DBEdit13",
                                                               "DBComboBox3", "DBEdit6", "DBEdit15", "DBEdit16", "DBMemo1",
                                                               "Button1", "Button2"};
        QTest::newRow("sale house") << "sale house"
                                    << houseHead + QStringList{"DBComboBox14", "DBEdit10", "DBComboBox8", "DBEdit2", "DBEdit4",
                                                               "DBEdit5", "DBEdit3", "DBCheckBox1", "DBCheckBox2", "DBEdit12",
                                                               "DBEdit8", "DBEdit13", "DBComboBox3", "DBEdit6", "DBEdit15",
                                                               "DBEdit16", "DBMemo1", "Button1", "Button2", "DBEdit9"};
        // The first eighteen stops are the same on both client forms.
        const QStringList clientHead{"DBEdit1", "DBDateTimeEditEh1", "DBComboBox2", "DBEdit4", "DBComboBox1", "DBEdit5",
                                     "DBEdit6", "DBEdit7", "DBEdit8", "DBComboBox8", "DBComboBox3", "DBComboBox4",
                                     "DBComboBox5", "DBEdit3", "DBComboBox6", "DBComboBox7", "DBEdit15", "DBEdit16"};
        QTest::newRow("renting client") << "renting client" << clientHead + QStringList{"DBMemo1", "Button1", "Button2"};
        QTest::newRow("buying client") << "buying client" << clientHead + QStringList{"DBEdit2", "DBMemo1", "Button1", "Button2"};
    }

    // Tab walks the controls in the designed order, wrapping at the end;
    // "保存" is hidden while registering.
    void keyboardOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, order);
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(kind, EntryMode::NewStandAlone);
        QVERIFY(form);
        // The walk starts at DBEdit1, the first name of every order.
        form->DBEdit1->setFocus();
        QStringList walked;
        // Reads the focus order.size() + 1 times, the last after wrapping: the renting client's 21
        // names give 22 entries, ending with DBEdit1 again.
        for (int i = 0; i <= order.size(); ++i) {
            walked << focusedIn(form);
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(walked, order + QStringList{order.first()});

        // Enter moves on like Tab, Up goes back.
        form->DBDateTimeEditEh1->setFocus();
        // Return on the date, the second stop, must land on the third, DBComboBox2 on every form.
        QTest::keyClick(form->DBDateTimeEditEh1, Qt::Key_Return);
        QTRY_COMPARE(focusedIn(form), order.at(2));
        QTest::keyClick(form->focusWidget(), Qt::Key_Up);
        QTRY_COMPARE(focusedIn(form), QStringLiteral("DBDateTimeEditEh1"));
        QCOMPARE(answerer.count(), 0);
        closeAndWait(form);
    }

    // --- the main window's entries ----------------------------------------------

    void mainWindowEntriesRegister_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        // Label object name, the kind it opens, and the caption the form must carry.
        QTest::newRow("求租客户登记") << "Label11" << "renting client" << "求租客户登记";
        QTest::newRow("求购客户登记") << "Label13" << "buying client" << "求购客户登记";
        QTest::newRow("出租房屋登记") << "Label21" << "rent house" << "出租房屋登记";
        QTest::newRow("出售房屋登记") << "Label23" << "sale house" << "出售房屋登记";
    }

    // Each entry opens its form stand-alone, and a house or client registered
    // there is stored with its kind.
    void mainWindowEntriesRegister()
    {
        QFETCH(QString, label);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        std::unique_ptr<TF_Main> main;
        {
            ModalAnswerer login;
            playLoginWith(login, QStringLiteral("admin"));
            main = std::make_unique<TF_Main>();
        }
        QVERIFY(main->loginPassed());
        // The launch entry is found by its label and must exist with an open function.
        const auto entry = std::find_if(MainLaunchTable().begin(), MainLaunchTable().end(),
                                        [&](const LaunchEntry &e) { return label == QLatin1String(e.label); });
        QVERIFY(entry != MainLaunchTable().end() && entry->open);

        ModalAnswerer answerer;
        struct Seen
        {
            QString caption;
            int tag = 0;
            bool buttons = false, ownedByMain = false, registered = false;
        } seen;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *form = qobject_cast<EntryFormBase *>(modal);
            // The "played" property makes the handler act once per form, after Timer1 has stopped.
            if (!form || form->Timer1->isActive() || form->property("played").toBool())
                return;
            form->setProperty("played", true);
            seen.caption = form->windowTitle();
            seen.tag = form->Tag;
            seen.buttons = form->Button1->isVisible() && !form->Button3->isVisible() && form->Button2->text() == "取消";
            // The form must be a child of the main window and held by the kind's global variable.
            seen.ownedByMain = form->parentWidget() == main.get() && formVariable(kind) == form;
            // Deferred with singleShot(0) so registering runs from the form's modal loop after the
            // handler returns; with the form as context the call is dropped if the form is gone.
            QTimer::singleShot(0, form, [&seen, form, kind] {
                fillRequired(form, kind);
                click(form->Button1);
                seen.registered = storedRows(kind)->recordCount() == 1;
                form->close();
            });
        });
        // Runs the form modally and returns once it has closed.
        entry->open(*main);
        QCOMPARE(seen.caption, caption);
        // Tag holds the mode the form was opened in.
        QCOMPARE(seen.tag, int(EntryMode::NewStandAlone));
        QVERIFY(seen.buttons);
        QVERIFY(seen.ownedByMain);
        QVERIFY(seen.registered);
        QCOMPARE(formVariable(kind), nullptr);
        QCOMPARE(storedRows(kind)->recordCount(), 1);
        QCOMPARE(answerer.count(), 0);
    }

    // --- modes nobody sets, failing set-up -------------------------------------

    void unknownModeStoresNothing()
    {
        ModalAnswerer answerer;
        // 8 is a mode value no data row uses; the form's query is not opened and DBComboBox9 has
        // no items.
        EntryFormBase *form = openForm("sale house", 8);
        QVERIFY(form);
        QVERIFY(!form->ADOQry1->isActive());
        QCOMPARE(form->control<QComboBox>("DBComboBox9")->count(), 0);
        fillRequired(form, "sale house");
        // The click gives no message, the focus goes back to the date, and nothing is stored.
        click(form->Button1);
        QCOMPARE(answerer.count(), 0);
        QTRY_COMPARE(focusedIn(form), QStringLiteral("DBDateTimeEditEh1"));
        closeAndWait(form);
        QCOMPARE(storedRows("sale house")->recordCount(), 0);
    }

    void failedSetUpReportsOnceAndCloses()
    {
        ModalAnswerer answerer;
        // The query holds only inothing, without the iclient_id column this view needs.
        Opener wrong("renting client", QStringLiteral("select 1 as inothing"));
        EntryFormBase *form = formKinds()["renting client"].make();
        // The form is built, prepared and shown by hand and watched through this guard.
        QPointer<EntryFormBase> guard(form);
        form->prepareForMode(EntryMode::ViewDealRow, &wrong.source);
        form->show();
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().icon, QMessageBox::Critical);
        QVERIFY(answerer.last().detail.contains("iclient_id"));
        // After the one critical message the form destroys itself.
        QTRY_VERIFY(guard.isNull());
        // Waits 250 ms, then checks the count is still 1, so the failure is reported only once.
        QTest::qWait(250);
        QCOMPARE(answerer.count(), 1);
    }

    // --- look ---------------------------------------------------------------

    void layoutKeepsCaptionsWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        for (const QString &kind : formKinds().keys()) {
            QTest::newRow(qPrintable(kind + " new")) << kind << int(EntryMode::NewStandAlone);
            QTest::newRow(qPrintable(kind + " view")) << kind << int(EntryMode::ViewDealRow);
        }
    }

    // Every caption has the room it needs, no two controls overlap, and each
    // control has its caption beside it. DAIJI_SCREENSHOTS names a folder to
    // keep a picture of each form in.
    void layoutKeepsCaptionsWhole()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        const FormKind &k = formKinds()[kind];
        const QString key = k.house ? "ihouse_id" : "iclient_id";
        // The row gives every form content, so captions and controls are laid out with text in
        // them.
        QVariantMap row{{"ddesign_date", "2024-03-08"}, {"coperator", "王芳"}, {"cmemo", "南北通透\n近地铁"}};
        if (k.house)
            row.insert({{"chouse_addr", "城西花园"}, {"chouse_no", "3栋502"}, {"farea", 89.5}, {"bhas_key", true}, {"cowner", "赵先生"}});
        else
            row.insert({{"cclient_name", "王先生"}, {"csex", "男"}, {"ctel", "13800000000"}, {"chouse_addr", "城西花园"}});
        insertRow(kind, row);
        // A list holding only the id, as the deal list does.
        Opener deals(kind, QStringLiteral("select %1 from %2").arg(key, k.table));
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(kind, mode, &deals.source);
        QVERIFY(form);

        QList<QWidget *> placed;
        // Only visible direct children are compared, which leaves out nested parts such as a
        // combo's line edit.
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (w->isVisible() && w->parentWidget() == form)
                placed << w;
        }
        for (QWidget *w : placed) {
            if (auto *label = qobject_cast<QLabel *>(w)) {
                // The label's contents width must be at least the width of its text.
                QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                         qPrintable(label->text() + " is clipped"));
                QVERIFY2(label->buddy(), qPrintable(label->text() + " labels nothing"));
                // Each label must end to the left of the control it names.
                QVERIFY(label->geometry().right() < label->buddy()->geometry().left());
            } else if (auto *button = qobject_cast<QPushButton *>(w)) {
                QVERIFY(button->width() >= button->sizeHint().width());
            }
            // Every pair of placed widgets is checked for overlap.
            for (QWidget *other : placed) {
                if (other != w)
                    QVERIFY2(!w->geometry().intersects(other->geometry()),
                             qPrintable(w->objectName() + " overlaps " + other->objectName()));
            }
        }
        const int labels = int(std::count_if(placed.begin(), placed.end(), [](QWidget *w) { return qobject_cast<QLabel *>(w); }));
        const int controls = int(std::count_if(placed.begin(), placed.end(), [](QWidget *w) { return dynamic_cast<DataAware *>(w); }));
        // One label for each data control.
        QCOMPARE(labels, controls);

        const QString folder = qEnvironmentVariable("DAIJI_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            // "rent house" in the new mode gives rent_house_new.png.
            const QString name = QString(kind).replace(' ', '_') + (mode == EntryMode::NewStandAlone ? "_new" : "_view");
            QVERIFY(form->grab().save(folder + "/" + name + ".png"));
        }
        closeAndWait(form);
    }

private:
    // Maps a required control to its column for the kind; the date is not listed, and an unknown
    // name gives an empty string.
    static QString ColumnOfRequired(const QString &kind, const char *component)
    {
        static const QMap<QString, QString> house{{"DBComboBox2", "coperator"}, {"DBComboBox9", "chouse_addr"},
                                                  {"DBComboBox1", "cend_year"}, {"DBComboBox10", "cuse"},
                                                  {"DBComboBox11", "chouse_mode"}, {"DBComboBox13", "cfloor"},
                                                  {"DBEdit5", "chouse_no"}};
        static const QMap<QString, QString> client{{"DBComboBox2", "coperator"}, {"DBEdit4", "cclient_name"},
                                                   {"DBComboBox1", "csex"}, {"DBEdit5", "ctel"},
                                                   {"DBComboBox8", "chouse_addr"}};
        return (formKinds()[kind].house ? house : client).value(QString::fromUtf8(component));
    }
};

// Runs EntryFormsTest through the test main macro from AppTestMain.h.
DAIJI_TEST_MAIN(EntryFormsTest)

#include "tst_entry_forms.moc"
