/*
 * Tests the search dialogs of the rent-house, sale-house and client lists, from the pure
 * filter-line builder up to whole dialogs opened on a live list query. Before each test function
 * and data row, init() reseeds house_data and will_client from the two constant tables. Most tests
 * then build a ListQuery on a list's base line and open a dialog on it through openDialog. They
 * fill boxes with setBox, click Button1, and check the query's SQL lines, its parameters and the
 * tags of the rows it now holds. listKinds() maps each list name to its dialog factory, base line,
 * Tag and tag column. ModalAnswerer catches the message boxes the dialogs raise so their captions
 * and texts can be checked.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/FilterLine.h"
#include "registers/P_query_client.h"
#include "registers/P_query_rent_house.h"
#include "registers/P_query_sell_house.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/P_data_dict.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include "support/OtherProgram.h"
#include "support/SearchDialogFixtures.h"
#include "support/WindowDriver.h"
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

using namespace formtest;

namespace {

// The four lists the dialogs narrow, by the name the test tables use.
struct ListKind
{
    // Returns a new dialog on the heap. openDialog passes it to formtest::openSearchDialog
    // together with the list query it narrows.
    std::function<SearchDialogBase *()> make;
    QString baseLine;  // the list window's first line
    // Houses use 0. Clients use a ClientKind value, and clientDialogActsOnlyWithAKnownTag shows
    // that other values leave the client list unfiltered.
    int tag;           // what its 查询 stores in the dialog's Tag
    QString tagColumn; // names a row of the test data
};

// Built on first call as a function-local static and returned by reference. A name outside these
// four gives a default ListKind whose empty make cannot be called, so every test row must use one
// of these keys.
const QMap<QString, ListKind> &listKinds()
{
    // Rent and sale share house_data and are split by crentsell in the base line. The two client
    // kinds share TF_query_client and differ only in base line and Tag.
    static const QMap<QString, ListKind> kinds{
        {QStringLiteral("rent house"),
         {[] { return new TF_query_rent_house; }, QStringLiteral("select * from house_data where crentsell='出租'"), 0,
          QStringLiteral("chouse_no")}},
        {QStringLiteral("sale house"),
         {[] { return new TF_query_sell_house; }, QStringLiteral("select * from house_data where crentsell='出售'"), 0,
          QStringLiteral("chouse_no")}},
        {QStringLiteral("renting client"),
         {[] { return new TF_query_client; }, QStringLiteral("select * from will_client where crentbuy='求租'"),
          ClientKind::Renting, QStringLiteral("cclient_name")}},
        {QStringLiteral("buying client"),
         {[] { return new TF_query_client; }, QStringLiteral("select * from will_client where crentbuy='求购'"),
          ClientKind::Buying, QStringLiteral("cclient_name")}},
    };
    return kinds;
}

// One house_data row, in the column order of seed's insert. dealt fills bsucces and right fills
// bhas_right. Rent rows carry only a monthly rent, and sale rows carry only unit price, total
// price and area.
struct HouseRow
{
    const char *kind, *tag, *expose, *floor;
    int dealt, right;
    double rent, unitPrice, totalPrice, area;
    // registered is stored as text. R4's also holds a time of day, so the date tests can show that
    // an upper day bound still takes that day's later hours.
    const char *registered, *oper, *addr, *equip;
};

// Rows whose texts share substrings and hold the characters LIKE treats specially.
constexpr HouseRow Houses[] = {
    {"出租", "R1", "南", "1", 0, 0, 1500, 0, 0, 0, "2024-05-01", "张明", "城东新区", "空调_冰箱"},
    {"出租", "R2", "东南", "10", 0, 0, 2500, 0, 0, 0, "2024-05-03", "李华", "城西花园", "100%新"},
    {"出租", "R3", "北", "21", 1, 0, 800, 0, 0, 0, "2024-04-20", "张明", "城东新区", "O'Neil空调"},
    {"出租", "R4", "南", "2", 0, 0, 3000, 0, 0, 0, "2024-05-10 15:30:00", "王强", "城南", "冰箱"},
    {"出售", "S1", "南", "1", 0, 0, 0, 8000, 80, 100, "2024-05-01", "张明", "城东新区", "空调"},
    {"出售", "S2", "北", "5", 0, 1, 0, 12000, 120, 100, "2024-05-02", "李华", "城西花园", "空调"},
    {"出售", "S3", "南", "3", 1, 1, 0, 10000, 150, 150, "2024-05-02", "张明", "城东新区", "空调"},
};

// One will_client row, in the column order of seed's client insert. 王_五 holds an underscore so a
// search can tell a literal "_" from LIKE's one-character wildcard.
struct ClientRow
{
    const char *kind, *name, *tel, *oper, *addr;
    int dealt;
    const char *registered;
};

// 赵总 is the only dealt client, so the buying list with nothing filled shows 王老板 alone. 王_五
// registered in April, before every other client.
constexpr ClientRow Clients[] = {
    {"求租", "王先生", "13800001111", "张明", "城东新区", 0, "2024-05-01"},
    {"求租", "李女士", "13900002222", "李华", "城西花园", 0, "2024-05-05"},
    {"求租", "王_五", "13700003333", "李华", "城南", 0, "2024-04-01"},
    {"求购", "王老板", "13800004444", "张明", "城东新区", 0, "2024-05-01"},
    {"求购", "赵总", "13600005555", "张明", "城东新区", 1, "2024-05-01"},
};

// Empties both tables, then inserts every row with bound parameters, so quotes and LIKE marks in
// the data reach the database as typed. Runs before each test function and data row through
// init(), so changes such as longSearchTextSearchesOrIsRefused's cequip update do not carry over.
// ihouse_id is not inserted; the database assigns it, which is why recordNumberOf looks it up.
void seed()
{
    // The shared connection every query in these tests goes through, including the dialogs' list
    // queries.
    Connection *db = F_DataModule->ADOCon;
    // Clearing first leaves exactly seven houses and five clients, whatever earlier tests added.
    db->execute(QStringLiteral("delete from house_data"));
    db->execute(QStringLiteral("delete from will_client"));
    for (const HouseRow &h : Houses)
        db->execute(QStringLiteral("insert into house_data (crentsell, chouse_no, cexpose, cfloor, bsucces, bhas_right, "
                                   "frent_month, fprice_m, ftot_price, farea, ddesign_date, coperator, chouse_addr, cequip) "
                                   "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {QString::fromUtf8(h.kind), QString::fromUtf8(h.tag), QString::fromUtf8(h.expose),
                     QString::fromUtf8(h.floor), h.dealt, h.right, h.rent, h.unitPrice, h.totalPrice, h.area,
                     QString::fromUtf8(h.registered), QString::fromUtf8(h.oper), QString::fromUtf8(h.addr),
                     QString::fromUtf8(h.equip)});
    for (const ClientRow &c : Clients)
        db->execute(QStringLiteral("insert into will_client (crentbuy, cclient_name, ctel, coperator, chouse_addr, bsucces, "
                                   "ddesign_date) values (?,?,?,?,?,?,?)"),
                    {QString::fromUtf8(c.kind), QString::fromUtf8(c.name), QString::fromUtf8(c.tel),
                     QString::fromUtf8(c.oper), QString::fromUtf8(c.addr), c.dealt, QString::fromUtf8(c.registered)});
}

// Reads the record number the database gave the house with this chouse_no. The tag is bound as a
// parameter, and the number comes back as a string so setBox can type it into a record number box.
QString recordNumberOf(const QString &houseTag)
{
    Query q;
    q.setConnection(F_DataModule->ADOCon);
    q.setSqlLines({QStringLiteral("select ihouse_id from house_data where chouse_no=?")});
    q.setParameters({houseTag});
    q.open();
    return q.field(0).asString();
}

// Puts a value into a box as the user leaves it: text, a date ("yyyy-MM-dd") or a tick.
// "@R4" in a record number box stands for the number the database gave house R4.
void setBox(SearchDialogBase *dialog, const QString &name, const QVariant &value)
{
    // control() finds a box by its object name. A missing name fails the current test, with that
    // name as the message, before any box is touched.
    QWidget *box = dialog->control(name);
    QVERIFY2(box, qPrintable(name));
    // For ticks the text is not used, since a checkbox takes value.toBool() instead.
    QString text = value.toString();
    // "@R4" becomes mid(1) = "R4", then whatever record number recordNumberOf finds for it.
    if (text.startsWith(u'@'))
        text = recordNumberOf(text.mid(1));
    // The casts are tried in this order, so every box that is not a date edit, checkbox or combo
    // must be a QLineEdit for the static_cast.
    if (auto *date = qobject_cast<DBDateTimeEdit *>(box)) {
        QTest::mouseClick(date, Qt::LeftButton); // a fresh dialog's date boxes are empty
        // The date is typed key by key, so the box handles it as it would a user's typing rather
        // than through a setter.
        QTest::keyClicks(date, text);
    } else if (auto *check = qobject_cast<QCheckBox *>(box))
        check->setChecked(value.toBool());
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
    else
        static_cast<QLineEdit *>(box)->setText(text);
}

} // namespace

// QTest::addColumn needs these types registered as metatypes before data rows can carry them.
Q_DECLARE_METATYPE(FilterInput)
Q_DECLARE_METATYPE(TermShape)

class RegisterSearchTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;

    // A dialog shown as its list's 查询 shows it, after its set-up.
    static SearchDialogBase *openDialog(const QString &kind, Query *list)
    {
        // Each call makes a fresh dialog, so no box keeps a value from an earlier test.
        SearchDialogBase *dialog = listKinds()[kind].make();
        // Tag is set before opening, because the client dialog's 查询 uses it to choose between the
        // renting and buying kinds.
        dialog->Tag = listKinds()[kind].tag;
        // Callers check the result with QVERIFY, so a null pointer ends the test before any box is
        // used.
        return formtest::openSearchDialog(dialog, list);
    }

private slots:
    void initTestCase()
    {
        // The database is opened once for the whole class. Every test after this relies on
        // F_DataModule->ADOCon reaching it.
        m_db = openDatabase();
        QVERIFY(m_db);
    }

    // QtTest calls init before every test function and before each data row, so all rows start
    // from the same seeded tables.
    void init() { seed(); }

    // Releasing the database after the last function lets the test program end with the file
    // closed.
    void cleanupTestCase() { m_db.reset(); }

    // --- the filter line as values in, text and values out ------------------

    void buildFilterLine_data()
    {
        // inputs are given in table order. The builder keeps that order, and the text must match
        // character for character.
        QTest::addColumn<QList<FilterInput>>("inputs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        using S = TermShape;
        // The tail every text term ends with, including the term's closing parenthesis. In C++ the
        // "\\" is a single backslash, so backslash is named as the LIKE escape character.
        const QString like = QStringLiteral(" LIKE ? ESCAPE '\\')");

        // Empty number and text boxes add nothing. A flag still adds a term, even when cleared.
        QTest::newRow("nothing filled, flag clear") << QList<FilterInput>{{"ihouse_id", S::Number, ""}, {"cexpose", S::Text, ""},
                                                                             {"bsucces", S::Flag, false}}
                                                    << QStringLiteral(" AND (bsucces=false)") << QVariantList{};
        // The record number is bound as qlonglong and the text as "%南%". The flag stays inline as
        // true or false and takes no parameter.
        QTest::newRow("number, text and ticked flag in table order")
            << QList<FilterInput>{{"ihouse_id", S::Number, "12"}, {"cexpose", S::Text, "南"}, {"bsucces", S::Flag, true}}
            << QStringLiteral(" AND (ihouse_id=?) AND (cexpose") + like + QStringLiteral(" AND (bsucces=true)")
            << QVariantList{qlonglong(12), "%南%"};
        // Spaces and the tab around 张明 are dropped before wrapping. A box holding only blanks adds
        // no term at all.
        QTest::newRow("blanks trimmed, blank box adds nothing")
            << QList<FilterInput>{{"coperator", S::Text, "  张明 \t"}, {"cequip", S::Text, "   "}}
            << QStringLiteral(" AND (coperator") + like << QVariantList{"%张明%"};
        QTest::newRow("full-width blank is kept")
            << QList<FilterInput>{{"cequip", S::Text, QStringLiteral("\u3000")}}
            << QStringLiteral(" AND (cequip") + like << QVariantList{QStringLiteral("%\u3000%")};
        // The quote stays in the bound value and never enters the SQL text, so it needs no
        // doubling.
        QTest::newRow("quote bound as typed") << QList<FilterInput>{{"cequip", S::Text, "O'Neil"}}
                                              << QStringLiteral(" AND (cequip") + like << QVariantList{"%O'Neil%"};
        // Each %, _ and backslash gets a backslash before it, then the value is wrapped in %. For
        // example, 50% becomes %50\%%, a_b becomes %a\_b%, and a\b becomes %a\\b%.
        QTest::newRow("percent, underscore and backslash literal")
            << QList<FilterInput>{{"cequip", S::Text, "50%"}, {"cfloor", S::Text, "a_b"}, {"ctel", S::Text, "a\\b"}}
            << QStringLiteral(" AND (cequip") + like + QStringLiteral(" AND (cfloor") + like + QStringLiteral(" AND (ctel") + like
            << QVariantList{"%50\\%%", "%a\\_b%", "%a\\\\b%"};
        // Range bounds are bound as doubles: "1500" gives 1500.0 and "2500.5" gives 2500.5.
        QTest::newRow("number range as numbers")
            << QList<FilterInput>{{"frent_month", S::AtLeast, "1500"}, {"frent_month", S::AtMost, "2500.5"}}
            << QStringLiteral(" AND (frent_month>=?) AND (frent_month<=?)") << QVariantList{1500.0, 2500.5};
        // The empty lower bound is skipped, and ".5" is read as 0.5, so only the upper term
        // remains.
        QTest::newRow("one bound only") << QList<FilterInput>{{"farea", S::AtLeast, ""}, {"farea", S::AtMost, ".5"}}
                                        << QStringLiteral(" AND (farea<=?)") << QVariantList{0.5};
        // date() cuts a stored value to its day, so "2024-05-10 15:30:00" compares as
        // "2024-05-10". The bounds are bound as ISO day text.
        QTest::newRow("date range compares days as ISO text")
            << QList<FilterInput>{{"ddesign_date", S::DateFrom, QDate(2024, 5, 1)}, {"ddesign_date", S::DateTo, QDate(2024, 12, 31)}}
            << QStringLiteral(" AND (date(ddesign_date)>=?) AND (date(ddesign_date)<=?)")
            << QVariantList{"2024-05-01", "2024-12-31"};
        // An invalid QDate stands for an empty date box and adds nothing.
        QTest::newRow("empty date box adds nothing")
            << QList<FilterInput>{{"ddesign_date", S::DateFrom, QDate()}, {"ddesign_date", S::DateTo, QDate(2024, 1, 2)}}
            << QStringLiteral(" AND (date(ddesign_date)<=?)") << QVariantList{"2024-01-02"};
        // Both flags appear, in input order, while the empty text between them drops out.
        QTest::newRow("both flags always added")
            << QList<FilterInput>{{"bhas_right", S::Flag, false}, {"cequip", S::Text, ""}, {"bsucces", S::Flag, false}}
            << QStringLiteral(" AND (bhas_right=false) AND (bsucces=false)") << QVariantList{};
    }

    // Runs each buildFilterLine_data row through BuildFilterLine and compares text and values.
    void buildFilterLine()
    {
        QFETCH(QList<FilterInput>, inputs);
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        const FilterLine line = BuildFilterLine(inputs);
        QCOMPARE(line.text, text);
        // Each "?" in the text must line up with one bound value.
        QCOMPARE(line.text.count(u'?'), values.size());
        QCOMPARE(line.values.size(), values.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            // The type id is compared first, because a plain QVariant comparison can convert
            // between types. That would let a string "12" pass for qlonglong 12, or 1500 for
            // 1500.0.
            QCOMPARE(line.values[i].typeId(), values[i].typeId());
            QCOMPARE(line.values[i], values[i]);
        }
    }

    // Rows for NumberValue, which reads a box's text as a number according to the shape of its
    // term.
    void numberValue_data()
    {
        QTest::addColumn<TermShape>("shape");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        using S = TermShape;
        // A record number takes digits only: leading zeros are allowed, so "007" gives 7.
        QTest::newRow("record number") << S::Number << QString("007") << QVariant(qlonglong(7));
        // A point or a value past qlonglong's range gives a null QVariant rather than a number.
        // The twenty nines here overflow.
        QTest::newRow("record number with a point") << S::Number << QString("1.5") << QVariant();
        QTest::newRow("record number too long") << S::Number << QString("99999999999999999999") << QVariant();
        // Range bounds accept one point at either end: "12." gives 12.0 and ".25" gives 0.25.
        QTest::newRow("bound with trailing point") << S::AtLeast << QString("12.") << QVariant(12.0);
        QTest::newRow("bound with leading point") << S::AtMost << QString(".25") << QVariant(0.25);
        // Two points, a lone point, an exponent and empty text all give null.
        QTest::newRow("two points") << S::AtLeast << QString("1.2.3") << QVariant();
        QTest::newRow("point alone") << S::AtMost << QString(".") << QVariant();
        QTest::newRow("exponent") << S::AtLeast << QString("1e5") << QVariant();
        QTest::newRow("empty") << S::AtLeast << QString("") << QVariant();
    }

    // Checks NumberValue for each row, and that BuildFilterLine refuses the same non-empty text.
    void numberValue()
    {
        QFETCH(TermShape, shape);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QCOMPARE(NumberValue(shape, text), value);
        // Empty text is excluded here: it also gives null, but as an empty box it adds no term
        // instead of being refused. The column is always farea, whatever the shape.
        if (value.isNull() && !text.isEmpty())
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BuildFilterLine({{"farea", shape, text}}));
    }

    // --- searching the lists --------------------------------------------------

    void search_data()
    {
        // Rows naming a list, the boxes to fill in it, and the tags of the rows the search should
        // leave.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("boxes");
        QTest::addColumn<QStringList>("expected");
        // Converts the kind from UTF-8. expected is given in the order ListQuery::tags returns the
        // tag column.
        auto row = [](const char *name, const char *kind, const QVariantMap &boxes, const QStringList &expected) {
            QTest::newRow(name) << QString::fromUtf8(kind) << boxes << expected;
        };
        // With nothing filled, the flag term bsucces=false still applies, so dealt R3 is left out.
        row("rent: nothing filled shows open houses only", "rent house", {}, {"R1", "R2", "R4"});
        row("rent: ticked shows dealt houses only", "rent house", {{"CheckBox1", true}}, {"R3"});
        // 南 is matched as a substring, so R2's 东南 is found with R1 and R4.
        row("rent: drop-down text is a substring", "rent house", {{"ComboBox3", "南"}}, {"R1", "R2", "R4"});
        // The floor is text, so "1" also matches "10". R3's "21" would match too, but R3 is dealt.
        row("rent: floor 1 also finds 10", "rent house", {{"ComboBox6", "1"}}, {"R1", "R2"});
        // Both bounds are inclusive: R1 at 1500 and R2 at 2500 are found, while R4 at 3000 is not.
        row("rent: rent range includes its bounds", "rent house", {{"Edit3", "1500"}, {"Edit4", "2500"}}, {"R1", "R2"});
        // From 2000 up: R2 at 2500 and R4 at 3000 are found; R1 at 1500 is below.
        row("rent: lower bound alone", "rent house", {{"Edit3", "2000"}}, {"R2", "R4"});
        // 05-01 to 05-03 takes R1 and R2. R4 is on 05-10, and R3 is April and dealt.
        row("rent: date range includes both days", "rent house",
            {{"DBDateTimeEditEh1", "2024-05-01"}, {"DBDateTimeEditEh2", "2024-05-03"}}, {"R1", "R2"});
        row("rent: upper date includes the day's later hours", "rent house",
            {{"DBDateTimeEditEh1", "2024-05-10"}, {"DBDateTimeEditEh2", "2024-05-10"}}, {"R4"});
        // Crossed bounds give an empty list, not a warning.
        row("rent: lower date after upper date", "rent house",
            {{"DBDateTimeEditEh1", "2024-05-05"}, {"DBDateTimeEditEh2", "2024-05-01"}}, {});
        // Edit1 searches the equipment text. The % is escaped, so only R2's "100%新" holds it.
        row("rent: typed percent matches itself", "rent house", {{"Edit1", "%"}}, {"R2"});
        // An escaped "_" matches only R1's "空调_冰箱", not any single character.
        row("rent: typed underscore matches itself", "rent house", {{"Edit1", "_"}}, {"R1"});
        // Only dealt R3 holds the quote, so the tick is needed to reach it.
        row("rent: typed quote matches itself", "rent house", {{"Edit1", "'"}, {"CheckBox1", true}}, {"R3"});
        row("rent: record number", "rent house", {{"EditID", "@R4"}}, {"R4"});
        // S1's number exists, but the rent base line keeps only 出租 rows.
        row("rent: record number of a house for sale", "rent house", {{"EditID", "@S1"}}, {});
        // Trimmed to 张明, this matches R1 and R3. R3 is dealt, so only R1 remains.
        row("rent: blanks around a staff name", "rent house", {{"ComboBoxOper", "  张明  "}}, {"R1"});
        // All terms combine with AND: only R1 is 张明's, in 城东, facing 南 and renting from 1000 up.
        row("rent: several boxes together", "rent house",
            {{"ComboBoxOper", "张明"}, {"ComboBoxadd", "城东"}, {"ComboBox3", "南"}, {"Edit3", "1000"}}, {"R1"});
        // The sale list always adds bhas_right and bsucces. With both false, only S1 qualifies.
        row("sale: nothing filled hides houses with property right", "sale house", {}, {"S1"});
        row("sale: property right ticked", "sale house", {{"CheckBox2", true}}, {"S2"});
        row("sale: both flags ticked", "sale house", {{"CheckBox2", true}, {"CheckBox1", true}}, {"S3"});
        // The total price range is 100 to 120 with right ticked. S2 is at 120; S3 has right too
        // but is dealt.
        row("sale: total price range", "sale house", {{"CheckBox2", true}, {"Edit2", "100"}, {"Edit5", "120"}}, {"S2"});
        // Area 90 to 100.5 and unit price exactly 8000 leave S1. S2's area fits, but it has right.
        row("sale: area and unit price ranges", "sale house",
            {{"Edit6", "90"}, {"Edit7", "100.5"}, {"Edit3", "8000"}, {"Edit4", "8000"}}, {"S1"});
        // S1's 8000 is just under the lower bound. S2 and S3 are excluded by their flags.
        row("sale: unit price above every house", "sale house", {{"Edit3", "8000.01"}, {"Edit4", "9000"}}, {});
        row("renting: nothing filled", "renting client", {}, {"李女士", "王_五", "王先生"});
        // Both names beginning with 王 contain the substring.
        row("renting: name substring", "renting client", {{"EditClientName", "王"}}, {"王_五", "王先生"});
        // Escaped, "_" finds only the name that holds it.
        row("renting: underscore in a name", "renting client", {{"EditClientName", "_"}}, {"王_五"});
        row("renting: telephone substring", "renting client", {{"EditTEL", "1111"}}, {"王先生"});
        row("renting: wanted address", "renting client", {{"ComboBoxadd", "城西"}}, {"李女士"});
        // Only 李女士, registered on 05-05, is on or after 05-02.
        row("renting: registered from a day on", "renting client", {{"DBDateTimeEditEh1", "2024-05-02"}}, {"李女士"});
        row("buying: nothing filled", "buying client", {}, {"王老板"});
        // Ticking CheckBox1 switches the flag to true, leaving only 赵总.
        row("buying: dealt clients", "buying client", {{"CheckBox1", true}}, {"赵总"});
    }

    // Fills the named boxes, runs 查询, and checks that the list query was narrowed in place and
    // holds the expected rows.
    void search()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, boxes);
        QFETCH(QStringList, expected);
        const ListKind &list = listKinds()[kind];
        ListQuery query(list.baseLine);
        SearchDialogBase *dialog = openDialog(kind, &query.query);
        QVERIFY(dialog);
        // QVariantMap iterates by key, so boxes are filled in alphabetical order of their names,
        // not in the order the row lists them.
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            setBox(dialog, it.key(), it.value());
        // After the click the dialog closes, and the list must be active again with its controls
        // enabled.
        clickAndWaitClosed(dialog, dialog->Button1);
        QVERIFY(query.query.isActive());
        QVERIFY(!query.query.controlsDisabled());
        // Exactly two lines: the untouched base line and one filter line. A second search replaces
        // the filter line rather than appending.
        QCOMPARE(query.query.sqlLines().size(), 2);
        QCOMPARE(query.query.sqlLines().first(), list.baseLine);
        QCOMPARE(query.tags(list.tagColumn), expected);
    }

    // Rows pairing filled boxes with the exact filter line each dialog should build.
    void filterLineOfTheDialogs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("boxes");
        QTest::addColumn<QString>("line");
        // The terms follow the dialog's table (record number, aspect, flag), not the order the
        // boxes were filled.
        QTest::newRow("rent: number, aspect, ticked")
            << QString("rent house") << QVariantMap{{"CheckBox1", true}, {"ComboBox3", "南"}, {"EditID", "12"}}
            << QString(" AND (ihouse_id=?) AND (cexpose LIKE ? ESCAPE '\\') AND (bsucces=true)");
        QTest::newRow("sale: nothing filled") << QString("sale house") << QVariantMap{}
                                              << QString(" AND (bhas_right=false) AND (bsucces=false)");
        // The order of the table, not of the filling: 设备 stands after 是否已办产权, 户型 before 业务员.
        QTest::newRow("sale: terms in table order")
            << QString("sale house") << QVariantMap{{"Edit1", "x"}, {"ComboBoxOper", "y"}, {"ComboBox1", "z"}}
            << QString(" AND (chouse_mode LIKE ? ESCAPE '\\') AND (coperator LIKE ? ESCAPE '\\') AND (bhas_right=false)"
               " AND (cequip LIKE ? ESCAPE '\\') AND (bsucces=false)");
        // Each client box maps to one term, with the flag last. The two date boxes become
        // inclusive day bounds.
        QTest::newRow("client: every box")
            << QString("renting client")
            << QVariantMap{{"EditID", "3"}, {"EditClientName", "a"}, {"DBDateTimeEditEh1", "2024-01-01"},
                           {"DBDateTimeEditEh2", "2024-02-01"}, {"EditTEL", "b"}, {"ComboBoxOper", "c"},
                           {"ComboBoxadd", "d"}, {"CheckBox1", true}}
            << QString(" AND (iclient_id=?) AND (cclient_name LIKE ? ESCAPE '\\') AND (date(ddesign_date)>=?)"
               " AND (date(ddesign_date)<=?) AND (ctel LIKE ? ESCAPE '\\') AND (coperator LIKE ? ESCAPE '\\')"
               " AND (chouse_addr LIKE ? ESCAPE '\\') AND (bsucces=true)");
    }

    // Checks the filter line text the dialog built, and that its parameters match the number of
    // "?" marks.
    void filterLineOfTheDialogs()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, boxes);
        QFETCH(QString, line);
        ListQuery query(listKinds()[kind].baseLine);
        SearchDialogBase *dialog = openDialog(kind, &query.query);
        QVERIFY(dialog);
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            setBox(dialog, it.key(), it.value());
        clickAndWaitClosed(dialog, dialog->Button1);
        QCOMPARE(query.query.sqlLines().value(1), line);
        // One parameter per "?", or the statement could not bind.
        QCOMPARE(query.query.parameters().size(), line.count(u'?'));
    }

    // --- the dialog's life ---------------------------------------------------

    // Through the opener helper, as a list's 查询 does: a second search replaces
    // the first, a reopened dialog is empty, and 取消 and Esc leave the list alone.
    void searchesReplaceEachOtherAndDialogsStartEmpty()
    {
        // Parent window passed to OpenSearchDialog, as a list window would pass itself.
        QWidget listWindow;
        ListQuery list(listKinds()[QStringLiteral("rent house")].baseLine);
        ModalAnswerer answerer;
        std::function<void(SearchDialogBase *)> step;
        // The handler acts once per dialog, and only after its set-up has filled the drop-downs.
        // std::exchange clears step first, so a later call before the next search does nothing.
        answerer.setDialogHandler([&step](QWidget *modal) {
            auto *dialog = qobject_cast<SearchDialogBase *>(modal);
            if (dialog && setUpDone(dialog) && step)
                std::exchange(step, nullptr)(dialog);
        });
        // OpenSearchDialog returns after the dialog has closed. The global F_query_rent_house must
        // then be null again, so each search opens a fresh dialog.
        auto search = [&](std::function<void(SearchDialogBase *)> action) {
            step = std::move(action);
            OpenSearchDialog(F_query_rent_house, &listWindow, &list.query);
            QVERIFY(!F_query_rent_house);
        };

        search([](SearchDialogBase *d) {
            setBox(d, "ComboBox3", "南");
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        // The first search's filter: aspect 南 plus the flag that is always added.
        QCOMPARE(list.query.sqlLines().value(1), QString(" AND (cexpose LIKE ? ESCAPE '\\') AND (bsucces=false)"));

        bool emptyOnReopen = false;
        search([&emptyOnReopen](SearchDialogBase *d) {
            // Read before anything is typed, to show the reopened dialog kept nothing from the
            // first search.
            emptyOnReopen = d->control<QComboBox>("ComboBox3")->currentText().isEmpty() &&
                            !d->control<QCheckBox>("CheckBox1")->isChecked();
            setBox(d, "EditID", "@R1");
            setBox(d, "CheckBox1", false);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QVERIFY(emptyOnReopen);
        // The filter line is replaced, not extended: 南 is gone and only the record number and flag
        // remain.
        QCOMPARE(list.query.sqlLines().value(1), QString(" AND (ihouse_id=?) AND (bsucces=false)"));
        QCOMPARE(list.tags("chouse_no"), QStringList{"R1"});

        // Saved so the cancelled and escaped searches can be shown to change nothing.
        const QStringList before = list.query.sqlLines();
        search([](SearchDialogBase *d) {
            setBox(d, "ComboBox3", "北");
            // Button2 is 取消. Typing 北 first shows that the filled box is discarded.
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        search([](SearchDialogBase *d) {
            setBox(d, "ComboBox3", "北");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(list.query.sqlLines(), before);
        QCOMPARE(list.tags("chouse_no"), QStringList{"R1"});
        // No warning box came up in any of the four searches.
        QCOMPARE(answerer.count(), 0);
    }

    // Rows pairing a client Tag with whether 查询 should narrow the list.
    void clientDialogActsOnlyWithAKnownTag_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("renting") << int(ClientKind::Renting) << true;
        QTest::newRow("buying") << int(ClientKind::Buying) << true;
        QTest::newRow("no kind") << 0 << false;
        QTest::newRow("unknown kind") << 3 << false;
    }

    // Overwrites Tag after opening but before 查询, so only the value at click time decides the
    // kind.
    void clientDialogActsOnlyWithAKnownTag()
    {
        QFETCH(int, tag);
        QFETCH(bool, filtered);
        ListQuery list(listKinds()[QStringLiteral("renting client")].baseLine);
        auto *dialog = openDialog(QStringLiteral("renting client"), &list.query);
        QVERIFY(dialog);
        dialog->Tag = tag;
        setBox(dialog, "EditClientName", "王");
        clickAndWaitClosed(dialog, dialog->Button1);
        QCOMPARE(list.query.sqlLines().value(1).isEmpty(), !filtered);
        // Known kinds find the two renting clients named with 王. Other tags leave the base line,
        // which holds all three renting clients.
        QCOMPARE(list.query.recordCount(), filtered ? 2 : 3);
    }

    // Fills data_dict with two 业务员 values and one 朝向 value, then shows a rent dialog directly to
    // watch its drop-downs fill after showing.
    void dropDownsFilledAfterShowing()
    {
        // Emptied first so the drop-down counts depend only on the rows inserted here.
        F_DataModule->ADOCon->execute(QStringLiteral("delete from data_dict"));
        for (const char *value : {"张明", "李华"})
            F_DataModule->ADOCon->execute(QStringLiteral("insert into data_dict (cfield_name, cfield_value) values ('业务员', ?)"),
                                          {QString::fromUtf8(value)});
        F_DataModule->ADOCon->execute(QStringLiteral("insert into data_dict (cfield_name, cfield_value) values ('朝向', '南')"));
        ListQuery list(listKinds()[QStringLiteral("rent house")].baseLine);
        auto *dialog = new TF_query_rent_house;
        dialog->setListQuery(&list.query);
        dialog->show();
        auto *oper = dialog->control<QComboBox>("ComboBoxOper");
        QCOMPARE(oper->count(), 0); // painted first, filled 100 ms later
        // Waits up to 3 s for the deferred set-up.
        QVERIFY(QTest::qWaitFor([dialog] { return setUpDone(dialog); }, 3000));
        QStringList items;
        for (int i = 0; i < oper->count(); ++i)
            items << oper->itemText(i);
        // Dictionary values come first, in insert order, followed by the EditListItem entry.
        QCOMPARE(items, (QStringList{"张明", "李华", QString::fromUtf8(EditListItem)}));
        QVERIFY(oper->currentText().isEmpty());
        // Two entries: 南 plus the editor entry.
        QCOMPARE(dialog->control<QComboBox>("ComboBox3")->count(), 2);
        QCOMPARE(dialog->control<QComboBox>("ComboBox1")->count(), 1); // an empty list offers only its editor
        // DictListOf names the data_dict field a combo draws from. The floor list uses 楼层, which
        // has no rows here.
        QCOMPARE(DictListOf(dialog->control<QComboBox>("ComboBox6")), QStringLiteral("楼层"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("查询房屋"));
        dialog->close();
    }

    // Enter walks the controls in the keyboard order of each dialog.
    void enterFollowsTheKeyboardOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("rent house") << QString("rent house")
                                    << QStringList{"EditID", "ComboBox5", "DBDateTimeEditEh1", "DBDateTimeEditEh2", "Edit3",
                                                   "ComboBox4", "ComboBox6", "ComboBox1", "ComboBoxadd", "Edit4", "Edit1",
                                                   "ComboBox3", "CheckBox1", "ComboBoxOper", "Button1"};
        QTest::newRow("sale house") << QString("sale house")
                                    << QStringList{"EditID", "ComboBox5", "DBDateTimeEditEh1", "Edit3", "Edit2", "Edit6",
                                                   "ComboBox2", "ComboBox4", "ComboBox6", "ComboBox1", "ComboBoxOper",
                                                   "ComboBoxadd", "DBDateTimeEditEh2", "Edit4", "Edit5", "Edit7",
                                                   "CheckBox2", "Edit1", "ComboBox3", "CheckBox1", "Button1"};
        QTest::newRow("client") << QString("renting client")
                                << QStringList{"EditID", "EditClientName", "DBDateTimeEditEh1", "EditTEL", "ComboBoxOper",
                                               "ComboBoxadd", "DBDateTimeEditEh2", "CheckBox1", "Button1"};
    }

    // Presses Return from the first focused control and records each control focus moves to, until
    // the list is as long as the expected order.
    void enterFollowsTheKeyboardOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, order);
        ListQuery list(listKinds()[kind].baseLine);
        SearchDialogBase *dialog = openDialog(kind, &list.query);
        QVERIFY(dialog);
        // Focus is only real once the window is active; without this, focusedControl could read a
        // stale widget.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QStringList visited{focusedControl(dialog)};
        while (visited.size() < order.size()) {
            const QString before = visited.last();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Return leaves focus where it was, this times out and the test fails there instead
            // of looping.
            QTRY_VERIFY(focusedControl(dialog) != before);
            visited << focusedControl(dialog);
        }
        QCOMPARE(visited, order);
        // The sale dialog previews keys like its twins: Esc closes it too.
        QPointer<SearchDialogBase> guard(dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
        // Esc runs no search: the filter line stays empty.
        QVERIFY(list.query.sqlLines().value(1).isEmpty());
    }

    // Rows pairing a box, the keys typed into it, and the text the box keeps.
    void numberBoxesTakeOnlyNumbers_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // "1a2.3 4" keeps digits only, giving "1234".
        QTest::newRow("record number: digits only") << QString("EditID") << QString("1a2.3 4") << QString("1234");
        // The first point is accepted and the second refused: "1a2.3.4" becomes "12.34".
        QTest::newRow("range: one point") << QString("Edit3") << QString("1a2.3.4") << QString("12.34");
        QTest::newRow("range: letters and blanks") << QString("Edit4") << QString(" x9 ") << QString("9");
        QTest::newRow("free text: anything") << QString("Edit1") << QString("a'%_ b") << QString("a'%_ b");
    }

    // Types each row's keys into a rent dialog box, then inserts the same text whole.
    void numberBoxesTakeOnlyNumbers()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ListQuery list(listKinds()[QStringLiteral("rent house")].baseLine);
        SearchDialogBase *dialog = openDialog(QStringLiteral("rent house"), &list.query);
        QVERIFY(dialog);
        auto *edit = dialog->control<QLineEdit>(box);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
        // Pasted text passes the same filter.
        edit->clear();
        // Inserted whole, a number box refuses the entire string rather than filtering it, so it
        // stays empty. Only the free-text Edit1 keeps it.
        edit->insert(typed);
        QCOMPARE(edit->text(), box == "Edit1" ? typed : QString());
        dialog->close();
    }

    // A box holding what cannot be a number or a date is named in a warning;
    // the list is left as it was and the dialog stays open on that box.
    void refusedBoxesKeepTheDialogOpen_data()
    {
        // Rows pairing a box, text it cannot accept as a number or date, and the warning it should
        // raise.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("point alone") << QString("Edit3") << QString(".") << QString("请输入正确的数字!");
        // "2024" leaves the date unfinished, and "20240231" names a day February does not have.
        QTest::newRow("half-typed date") << QString("DBDateTimeEditEh2") << QString("2024") << QString("请输入正确的日期!");
        QTest::newRow("impossible date") << QString("DBDateTimeEditEh1") << QString("20240231") << QString("请输入正确的日期!");
    }

    // Types the refused text, clicks 查询, and checks the warning, the focus and the unchanged list.
    void refusedBoxesKeepTheDialogOpen()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ListQuery list(listKinds()[QStringLiteral("rent house")].baseLine);
        SearchDialogBase *dialog = openDialog(QStringLiteral("rent house"), &list.query);
        QVERIFY(dialog);
        QWidget *control = dialog->control(box);
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::keyClicks(control, typed);
        // Created just before the click, so the count covers only this warning.
        ModalAnswerer answerer;
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().text, message);
        QVERIFY(dialog->isVisible());
        // The warning returns focus to the refused box once it is answered.
        QTRY_COMPARE(dialog->focusWidget(), control);
        QVERIFY(list.query.sqlLines().value(1).isEmpty());
        // The base line alone: all four rent houses, dealt R3 included.
        QCOMPARE(list.query.recordCount(), 4);
        dialog->close();
    }

    // Rows giving a box and the text on each side of a pasted NUL.
    void pastedNulIsDropped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("客户名称, an edit") << "EditClientName" << "王" << "先生" << QStringList{"王先生"};
        QTest::newRow("意向房屋座落, a drop-down") << "ComboBoxadd" << "城西" << "花园" << QStringList{"李女士"};
    }

    // A NUL pasted into a search box is dropped: the box searches for what it shows.
    void pastedNulIsDropped()
    {
        // Pastes the text with a NUL in the middle, checks the box shows it without the NUL, then
        // searches.
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, found);
        ListQuery list(listKinds()[QStringLiteral("renting client")].baseLine);
        SearchDialogBase *dialog = openDialog(QStringLiteral("renting client"), &list.query);
        QVERIFY(dialog);
        // typingLine gives the QLineEdit the user types into, which is a combo's own editor for
        // drop-downs.
        QLineEdit *line = formtest::typingLine(dialog->control(box));
        QTest::mouseClick(line, Qt::LeftButton);
        QTRY_VERIFY(line->hasFocus());
        // The paste goes through the clipboard, as a user's Ctrl+V would.
        formtest::pasteText(before + QChar(0) + after);
        QCOMPARE(line->text(), before + after);
        clickAndWaitClosed(dialog, dialog->Button1);
        QCOMPARE(list.tags(QStringLiteral("cclient_name")), found);
    }

    void pastedCellSearchesWithoutItsLineBreak_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");     // "#" and a name: that client's number
        QTest::addColumn<QString>("condition"); // the same search in SQL, on the value
        QTest::newRow("客户编号, a number box") << "EditID" << "#李女士" << "iclient_id=?";
        QTest::newRow("客户名称, an edit") << "EditClientName" << "王先生" << "cclient_name like '%'||?||'%'";
    }

    // A cell copied from a spreadsheet ends in a line break; pasted into a
    // search box it is the value alone, and 查询 finds what the value finds.
    void pastedCellSearchesWithoutItsLineBreak()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, condition);
        // "#李女士" becomes that client's iclient_id as text.
        if (value.startsWith(u'#'))
            value = scalar(QStringLiteral("select iclient_id from will_client where cclient_name=?"), {value.mid(1)}).toString();
        QVERIFY(!value.isEmpty());
        ListQuery list(listKinds()[QStringLiteral("renting client")].baseLine);
        // The unfiltered row count, used below to show the search narrowed the list.
        const int everyRow = list.query.recordCount();
        SearchDialogBase *dialog = openDialog(QStringLiteral("renting client"), &list.query);
        QVERIFY(dialog);
        QLineEdit *line = formtest::typingLine(dialog->control(box));
        QTest::mouseClick(line, Qt::LeftButton);
        QTRY_VERIFY(line->hasFocus());
        ModalAnswerer answerer;
        // CR LF is what a copied spreadsheet cell ends with. The box must drop both characters.
        formtest::pasteText(value + QStringLiteral("\r\n"));
        QCOMPARE(line->text(), value);
        clickAndWaitClosed(dialog, dialog->Button1);
        // A number box holding the line break would be refused with a warning; none came.
        QCOMPARE(answerer.count(), 0);

        // The same condition written directly in SQL on the renting clients, giving the names the
        // dialog should find.
        Query expected;
        expected.setConnection(F_DataModule->ADOCon);
        expected.setSqlLines({QStringLiteral("select cclient_name from will_client where crentbuy='求租' and ") + condition});
        expected.setParameters({value});
        expected.open();
        QStringList names;
        for (; !expected.eof(); expected.next())
            names << expected.field(0).asString();
        names.sort();
        // One name found while the unfiltered list had more, so the comparison proves narrowing
        // and not an unfiltered list.
        QVERIFY(names.size() == 1 && everyRow > 1);
        QCOMPARE(list.tags(QStringLiteral("cclient_name")), names);
    }

    // The database refuses LIKE patterns past 50,000 bytes; the marks and
    // escapes count, and a Chinese character takes three bytes.
    void longSearchTextSearchesOrIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("searched");
        // Each character takes three bytes: 16666 × 3 = 49998, and the two wrapping % marks make
        // 50000.
        const QString chinese(16666, QChar(0x623F));
        QTest::newRow("Chinese at the limit") << chinese << true;
        // One more byte gives 50001.
        QTest::newRow("one byte past") << chinese + QLatin1Char('a') << false;
        // Each % is escaped to two bytes: 24999 × 2 + 2 = 50000, while 25000 gives 50002.
        QTest::newRow("escaped marks at the limit") << QString(24999, QLatin1Char('%')) << true;
        QTest::newRow("escaped marks past") << QString(25000, QLatin1Char('%')) << false;
        // 32767 is QLineEdit's default maximum length; at three bytes each this is far past the
        // limit.
        QTest::newRow("the most a box takes") << QString(32767, QChar(0x623F)) << false;
    }

    // Pastes each row's text into Edit1, then checks that 查询 either finds R4 or is refused.
    void longSearchTextSearchesOrIsRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, searched);
        // R4's equipment is set to the very text, so a search that runs must find R4 and only R4.
        F_DataModule->ADOCon->execute(QStringLiteral("update house_data set cequip=? where chouse_no='R4'"), {text});
        ListQuery list(listKinds()[QStringLiteral("rent house")].baseLine);
        SearchDialogBase *dialog = openDialog(QStringLiteral("rent house"), &list.query);
        QVERIFY(dialog);
        auto *box = dialog->control<QLineEdit>(QStringLiteral("Edit1"));
        formtest::focusOn(box);
        formtest::pasteText(text);
        QCOMPARE(box->text(), text);
        ModalAnswerer answerer;
        if (searched) {
            clickAndWaitClosed(dialog, dialog->Button1);
            QCOMPARE(answerer.count(), 0);
            QCOMPARE(list.tags(QStringLiteral("chouse_no")), QStringList{QStringLiteral("R4")});
            return;
        }
        // expectRefusedAsTooLong checks the refusal for this box. If it already failed, the
        // remaining checks are skipped.
        expectRefusedAsTooLong(dialog, answerer, box->objectName(), list.query);
        if (QTest::currentTestFailed())
            return;
        // The refused search left the list unfiltered with all four rent houses.
        QCOMPARE(list.query.recordCount(), 4);
        dialog->close();
    }

    // A statement the database refuses: the list keeps its previous filter
    // line, open and attached; the error reaches the caller and the dialog stays.
    void refusedStatementLeavesTheListAsItWas()
    {
        // data_dict has no client columns, so the client dialog's filter makes the statement fail.
        ListQuery list(QStringLiteral("select * from data_dict where 1=1"));
        const int rows = list.query.recordCount();
        auto *dialog = openDialog(QStringLiteral("renting client"), &list.query);
        QVERIFY(dialog);
        setBox(dialog, "EditClientName", "王");
        // Button1Click is called directly, so the DbError reaches the test instead of a message
        // box.
        QVERIFY_THROWS_EXCEPTION(DbError, dialog->Button1Click());
        QVERIFY(dialog->isVisible());
        QVERIFY(list.query.isActive());
        QVERIFY(!list.query.controlsDisabled());
        // The filter line is still empty and no parameters remain.
        QCOMPARE(list.query.sqlLines(), (QStringList{"select * from data_dict where 1=1", ""}));
        QVERIFY(list.query.parameters().isEmpty());
        QCOMPARE(list.query.recordCount(), rows);
        dialog->close();
    }

    // Applies a working filter, then one the database refuses, and checks the list keeps the
    // working one.
    void refusedStatementRestoresTheEarlierSearch()
    {
        ListQuery list(QStringLiteral("select * from house_data where 1=1"));
        // The first filter narrows the list to R2 alone.
        ApplyFilterLine(&list.query, {QStringLiteral(" AND (chouse_no=?)"), {QStringLiteral("R2")}});
        QCOMPARE(list.query.recordCount(), 1);
        // no_such_column makes the statement fail. ApplyFilterLine throws after putting the
        // earlier line and parameters back.
        QVERIFY_THROWS_EXCEPTION(DbError, ApplyFilterLine(&list.query, {QStringLiteral(" AND (no_such_column=?)"), {1}}));
        QVERIFY(list.query.isActive());
        QVERIFY(!list.query.controlsDisabled());
        QCOMPARE(list.query.sqlLines().value(1), QStringLiteral(" AND (chouse_no=?)"));
        QCOMPARE(list.query.parameters(), QVariantList{QStringLiteral("R2")});
        // The restored search was run again and still holds R2 alone.
        QCOMPARE(list.query.recordCount(), 1);
    }

    // While another program holds the database file, each click on 查询 waits
    // for it once: putting the list's earlier search back shares that wait.
    // Then the box says the file is held; once it is free the search runs.
    void searchOnAHeldFileWaitsOnce()
    {
        constexpr qint64 wait = 1000; // long enough that a loaded machine stays inside half a wait more
        ListQuery list(listKinds()[QStringLiteral("rent house")].baseLine);
        auto *dialog = openDialog(QStringLiteral("rent house"), &list.query);
        QVERIFY(dialog);
        QTest::keyClicks(dialog->control(QStringLiteral("Edit3")), QStringLiteral("2000")); // rent from 2000
        Connection *db = F_DataModule->ADOCon;
        // The busy timeout sets how long the connection waits for a held file. The elapsed-time
        // check below is measured against it.
        db->setBusyTimeout(int(wait));
        // The guard restores the default timeout on every exit, including a failed check's early
        // return.
        const auto waitAsBefore = qScopeGuard([db] { db->setBusyTimeout(Connection::DefaultBusyTimeout); });
        // Holds the database file until release() is called.
        OtherProgram other(db->databasePath());
        ModalAnswerer answerer;
        for (int click = 1; click <= 2; ++click) {
            QElapsedTimer clicked;
            clicked.start();
            // The click returns only after the warning has been answered, so the elapsed time
            // covers the whole attempt.
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            const qint64 waited = clicked.elapsed();
            QCOMPARE(answerer.count(), click);
            QCOMPARE(answerer.last().text, QStringLiteral("数据库操作失败。"));
            QVERIFY2(answerer.last().detail.startsWith(
                         QStringLiteral("数据库正被另一个程序占用。请关闭正在使用数据库的其他程序，或稍后再试。")),
                     qPrintable(answerer.last().detail));
            // Between one and one and a half waits: restoring the earlier search must not add a
            // second full wait.
            QVERIFY2(waited >= wait && waited < wait * 3 / 2, qPrintable(QStringLiteral("waited %1 ms").arg(waited)));
        }
        other.release();
        clickAndWaitClosed(dialog, dialog->Button1);
        QCOMPARE(answerer.count(), 2);
        // Rent from 2000 finds R2 at 2500 and R4 at 3000.
        QCOMPARE(list.tags(QStringLiteral("chouse_no")), (QStringList{QStringLiteral("R2"), QStringLiteral("R4")}));
    }

    // Saves an image of each dialog, with a date filled in, only when DAIJI_SNAPSHOT_DIR names a
    // directory.
    void snapshots()
    {
        const QString dir = qEnvironmentVariable("DAIJI_SNAPSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("DAIJI_SNAPSHOT_DIR not set");
        for (const QString &kind : {QStringLiteral("rent house"), QStringLiteral("sale house"), QStringLiteral("renting client")}) {
            ListQuery list(listKinds()[kind].baseLine);
            SearchDialogBase *dialog = openDialog(kind, &list.query);
            QVERIFY(dialog);
            setBox(dialog, "DBDateTimeEditEh1", "2024-05-01");
            // Each file is named after the dialog's objectName.
            QVERIFY(dialog->grab().save(dir + u'/' + dialog->objectName() + QStringLiteral(".png")));
            dialog->close();
        }
    }
};

// The moc include that follows supplies the meta-object code Q_OBJECT needs for a class defined in
// a .cpp file.
DAIJI_TEST_MAIN(RegisterSearchTest)
#include "tst_register_search.moc"
