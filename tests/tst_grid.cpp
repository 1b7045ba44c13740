/*
 * Drives a data grid over a rent_house table in a temporary SQLite database, end to end: title
 * clicks that sort, the current row kept in step with the query, count and sum footers, cell
 * colours and narrow-cell fitting, export to files, the printed list, the column chooser and
 * layout files. initTestCase opens one data module for the whole run. init then resets the tables,
 * reinserts the five rentals and builds a fresh Query, DataSource and DataGrid wired in that
 * order, and cleanup tears them down in reverse. Every test runs with its own temporary folder as
 * the current directory, so exported and layout files land there and are removed with it.
 */
#include "platform/db/DataSource.h"
#include "platform/db/DecimalSum.h"
#include "platform/db/Query.h"
#include "platform/export/GridWriters.h"
#include "platform/grid/ColumnLayout.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridTableSource.h"
#include "platform/report/ListReport.h"
#include "platform/report/ReportRenderer.h"
#include "shell/GridServices.h"
#include "shell/P_DataModule.h"
#include "shell/P_SelCol.h"
#include "platform/widgets/FittedText.h"
#include "shell/RP_ListReport.h"
#include "support/AppTestMain.h"
#include "support/ColumnEdge.h"
#include "support/ModalAnswerer.h"
#include "support/PaintedText.h"
#include "support/TempDataFolder.h"
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// QTest::addColumn and QFETCH accept only types known to the meta-type system, so the sort marker
// and draw-state columns of the data tables need these declarations.
Q_DECLARE_METATYPE(SortMarker)
Q_DECLARE_METATYPE(GridDrawStates)

namespace {

// One row of rent_house as init inserts it.
struct Rental
{
    QString no;
    QString date;
    QString stat;
    // A QVariant rather than a number, so that a row can leave the money empty and the database
    // gets NULL.
    QVariant month;
    // Empty for R-01, which is why the sum footer over this field reads 3150 (900+1250+400+600)
    // and not more.
    QVariant agent;
};

// The rows come in a deliberately mixed order: contract numbers, dates and rents are not already
// sorted, two rows share 2024-03-01 and two share a rent of 1200, so stable and descending orders
// can be told apart.
const QList<Rental> Rentals = {
    {QStringLiteral("R-03"), QStringLiteral("2024-03-01"), QStringLiteral("正在出租"), 1800, 900},
    {QStringLiteral("R-01"), QStringLiteral("2023-11-15"), QStringLiteral("历史"), 1200, QVariant()},
    {QStringLiteral("R-05"), QStringLiteral("2024-01-20"), QStringLiteral("正在出租"), 2500, 1250},
    {QStringLiteral("R-02"), QStringLiteral("2024-03-01"), QStringLiteral("历史"), 800, 400},
    {QStringLiteral("R-04"), QStringLiteral("2022-07-09"), QStringLiteral("正在出租"), 1200, 600},
};

// The designed columns as {field, title, width, footer}: a fixed-text footer under column 0, a
// count under the text column 1 and a sum under column 5, while the other columns have no footer.
QList<GridColumn> rentalColumns()
{
    return {{QStringLiteral("irent_id"), QStringLiteral("出租编号"), 70, textFooter(QStringLiteral("出租套数"))},
            {QStringLiteral("crent_no"), QStringLiteral("合同号"), 80, countFooter()},
            {QStringLiteral("ddesign_date"), QStringLiteral("签订日期"), 90},
            {QStringLiteral("cstat"), QStringLiteral("状态"), 80},
            {QStringLiteral("irent_month"), QStringLiteral("月租金"), 70},
            {QStringLiteral("iagent_money"), QStringLiteral("中介费"), 70, sumFooter()}};
}

// Lists the titles in column order, so a test can compare a whole layout in one QCOMPARE.
QStringList titlesOf(const QList<GridColumn> &columns)
{
    QStringList titles;
    for (const GridColumn &column : columns)
        titles << column.title;
    return titles;
}

// Lists each column's visible flag in column order, matching titlesOf.
QList<bool> visibilityOf(const QList<GridColumn> &columns)
{
    QList<bool> visible;
    for (const GridColumn &column : columns)
        visible << column.visible;
    return visible;
}

// Collects one column's texts exactly as the grid shows them, top row first, which is how tests
// check sort order.
QStringList columnTexts(const DataGrid &grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts << grid.cellText(row, column);
    return texts;
}

// RFC 4180 records of a UTF-8 file with a byte-order mark.
QList<QStringList> readCsv(const QString &path)
{
    // A file that cannot be opened yields no records at all, which then fails any comparison with
    // an expected table.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The byte-order mark decodes to U+FEFF at the front of the text; left in place it would
    // become part of the first title.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one literal quote. For instance "a""b"
            // gives a"b: the index skips the second quote, so it does not close the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            // The quote only switches state and is never added to the field, and commas or
            // newlines met while quoted stay part of the text.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            // An unquoted CRLF line end leaves a carriage return on the last field; it is chopped
            // here so that rows compare equal to the grid's texts.
            if (field.endsWith(QLatin1Char('\r')))
                field.chop(1);
            records << (record << field);
            record.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // A final record with no newline after it is still kept, while a file ending in a newline adds
    // no empty record.
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

// Writes raw bytes, truncating any earlier file, so a test can put a chosen layout file, even a
// broken one, in the current directory.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class GridTest : public QObject
{
    Q_OBJECT

private:
    // Holds the database folder for the whole run; the data module opened from it must be released
    // before it, as cleanupTestCase does.
    std::unique_ptr<TempDataFolder> m_folder;
    std::unique_ptr<TF_DataModule> m_module;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<DataGrid> m_grid;
    std::unique_ptr<QTemporaryDir> m_workDir;
    // The directory the run started in, restored after each test before that test's temporary
    // directory is deleted.
    QString m_startDir;

    // Inserts the five rentals in list order. Tests that need more rows call it again, which
    // doubles every count and sum.
    void insertRentals()
    {
        for (const Rental &r : Rentals)
            F_DataModule->ADOCon->execute(
                QStringLiteral("insert into rent_house (crent_no, ddesign_date, cstat, irent_month, iagent_money) values (?, ?, ?, ?, ?)"),
                {r.no, r.date, r.stat, r.month, r.agent});
    }

    // Replaces the statement and reopens the query. The always-true 1=1 lets a filter be added as
    // a second line beginning with " AND"; with no filter that line is empty and every row comes
    // back.
    void openRentals(const QString &filter = QString(), const QVariantList &values = {})
    {
        m_query->close();
        // A statement without ORDER BY, so any order the grid shows after a reopen comes from the
        // rows themselves, not from an earlier sort.
        m_query->setSqlLines({QStringLiteral("select * from rent_house where 1=1"), filter});
        m_query->setParameters(values);
        m_query->open();
    }

    // The rows of the grid as an export shows them, titles first.
    static QList<QStringList> expectedTable(const DataGrid &grid)
    {
        QList<QStringList> table;
        QStringList titles;
        // Only visible columns, taken in the grid's current order, as an export writes them.
        for (int column : grid.visibleColumns())
            titles << grid.column(column).title;
        table << titles;
        for (int row = 0; row < grid.rowCount(); ++row) {
            QStringList cells;
            for (int column : grid.visibleColumns())
                cells << grid.cellText(row, column);
            table << cells;
        }
        return table;
    }

private slots:
    // One data folder for the program (opening one is slow); every test
    // starts from the same rows and a fresh current directory.
    void initTestCase()
    {
        // Saved before anything changes the current directory, because each init moves into a new
        // temporary folder.
        m_startDir = QDir::currentPath();
        m_folder = std::make_unique<TempDataFolder>();
        // Stops the whole run with the folder's own error text, since no test can work without the
        // database.
        QVERIFY2(m_folder->isValid(), qPrintable(m_folder->errorText()));
        m_module = std::make_unique<TF_DataModule>(m_folder->programDir(), nullptr);
        // Every later step reaches the connection through F_DataModule->ADOCon, so a failed
        // connection is reported here rather than as scattered failures.
        QVERIFY(m_module->connected());
    }

    void cleanupTestCase()
    {
        // The module goes before the folder that holds its database files.
        m_module.reset();
        m_folder.reset();
    }

    void init()
    {
        m_workDir = std::make_unique<QTemporaryDir>();
        // Exports and layout files are written to the current directory, so each test gets an
        // empty one of its own.
        QVERIFY(QDir::setCurrent(m_workDir->path()));
        // Tests may have added, deleted or replaced rows. Both tables are emptied and their
        // sqlite_sequence entries removed, so autoincrement ids start again and irent_id values
        // are the same in every test.
        F_DataModule->ADOCon->beginTrans();
        for (const char *sql : {"delete from rent_house", "delete from house_data",
                                "delete from sqlite_sequence where name in ('rent_house', 'house_data')"})
            F_DataModule->ADOCon->execute(QString::fromLatin1(sql));
        insertRentals();
        F_DataModule->ADOCon->commitTrans();
        // A fresh query, source and grid for each test, so sort markers, hidden columns and the
        // current row never carry over.
        m_query = std::make_unique<Query>();
        m_query->setConnection(F_DataModule->ADOCon);
        m_source = std::make_unique<DataSource>();
        m_source->setDataSet(m_query.get());
        m_grid = std::make_unique<DataGrid>();
        m_grid->setDesignColumns(rentalColumns());
        m_grid->setDataSource(m_source.get());
        // Footers are switched on here because most tests read footerText.
        m_grid->setFooterVisible(true);
        // Opening last means the grid already has its design columns and source when the rows
        // arrive.
        openRentals();
    }

    void cleanup()
    {
        // The grid points at the source and the source at the query, so they are destroyed in the
        // reverse of the order they were wired.
        m_grid.reset();
        m_source.reset();
        m_query.reset();
        // The current directory is moved out before the temporary directory is deleted.
        QDir::setCurrent(m_startDir);
        m_workDir.reset();
    }

    // ---------------------------------------------------------------- sorting

    void titleClicksStepTheMarkerAndSort_data()
    {
        // The field to click, and the rows' texts for that field in ascending order.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("number") << "irent_month" << QStringList{"800", "1200", "1200", "1800", "2500"};
        QTest::newRow("text") << "crent_no" << QStringList{"R-01", "R-02", "R-03", "R-04", "R-05"};
        // Both 2024-03-01 rows appear, so the order of equal dates is part of what is compared.
        QTest::newRow("date") << "ddesign_date"
                              << QStringList{"2022-07-09", "2023-11-15", "2024-01-20", "2024-03-01", "2024-03-01"};
    }

    void titleClicksStepTheMarkerAndSort()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, ascending);
        // The descending order is the exact reverse of the ascending one.
        QStringList descending(ascending.rbegin(), ascending.rend());
        const int column = m_grid->columnOfField(field);
        // A fresh grid starts with no marker on any column.
        QCOMPARE(m_grid->column(column).marker, SortMarker::None);

        // The first click shows ascending rows under the Down marker, the second descending rows
        // under Up, and the third returns to ascending.
        const QList<std::pair<SortMarker, QStringList>> steps = {
            {SortMarker::Down, ascending}, {SortMarker::Up, descending}, {SortMarker::Down, ascending}};
        for (const auto &[marker, order] : steps) {
            SortGridByTitle(m_grid.get(), column);
            QCOMPARE(m_grid->column(column).marker, marker);
            QCOMPARE(columnTexts(*m_grid, column), order);
        }
        // After three clicks the query's own sort property holds the field with ASC, which is how
        // the grid's order reaches the data.
        QCOMPARE(m_query->sort(), field + QStringLiteral(" ASC"));
    }

    // The Chinese collation: digits first, Chinese by pinyin, then Latin
    // letters, whose case decides only between otherwise equal texts;
    // descending is the exact reverse.
    void textSortsInChineseOrder_data()
    {
        // The texts as inserted, and the order they must take after one title click.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("surnames") << QStringList{"刘", "张", "李", "王", "赵", "陈"}
                                  << QStringList{"陈", "李", "刘", "王", "张", "赵"};
        // A name sorts before every longer name it begins, such as 王 before 王五 and 张三 before 张三丰.
        QTest::newRow("longer names") << QStringList{"王五", "王", "张三丰", "张三", "李四"}
                                      << QStringList{"李四", "王", "王五", "张三", "张三丰"};
        // 10号 precedes 2号, so digits are compared one character at a time rather than as numbers;
        // b座 and B座 are equal apart from case, and lower case comes first.
        QTest::newRow("Latin and digits") << QStringList{"B座", "王", "b座", "a座", "2号", "10号"}
                                          << QStringList{"10号", "2号", "王", "a座", "b座", "B座"};
    }

    void textSortsInChineseOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, ascending);
        // Only the contract number is filled in the new rows, because it is the only column
        // compared.
        F_DataModule->ADOCon->execute(QStringLiteral("delete from rent_house"));
        for (const QString &text : stored)
            F_DataModule->ADOCon->execute(QStringLiteral("insert into rent_house (crent_no) values (?)"), {text});
        openRentals();
        const int column = m_grid->columnOfField(QStringLiteral("crent_no"));
        SortGridByTitle(m_grid.get(), column);
        QCOMPARE(columnTexts(*m_grid, column), ascending);
        SortGridByTitle(m_grid.get(), column);
        QCOMPARE(columnTexts(*m_grid, column), QStringList(ascending.rbegin(), ascending.rend()));
    }

    // Compares no rows: clicking a title then leaves both the marker and the query's sort empty.
    void clickOnEmptyListChangesNothing()
    {
        openRentals(QStringLiteral(" AND (1=0)"));
        SortGridByTitle(m_grid.get(), 1);
        QCOMPARE(m_grid->column(1).marker, SortMarker::None);
        QCOMPARE(m_query->sort(), QString());
    }

    // Shows that a real mouse click on the header emits titleBtnClick, with the sort routine
    // connected as a window would connect it.
    void titleButtonRunsTheWindowsHandler()
    {
        connect(m_grid.get(), &DataGrid::titleBtnClick, m_grid.get(), [this](int column) { SortGridByTitle(m_grid.get(), column); });
        m_grid->resize(600, 200);
        m_grid->show();
        // Section positions are only meaningful once the widget is laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        QHeaderView *titles = m_grid->horizontalHeader();
        const int column = m_grid->columnOfField(QStringLiteral("crent_no"));
        // A point 10 pixels into the section and halfway down the header, well inside the title of
        // the contract column.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 10, titles->height() / 2));
        QCOMPARE(m_grid->column(column).marker, SortMarker::Down);
        QCOMPARE(m_grid->cellText(0, column), QStringLiteral("R-01"));
    }

    // Each column keeps its own marker: sorting by rent afterwards leaves the status marker at
    // Down, and the rows follow the last sort only.
    void secondColumnSortKeepsFirstMarker()
    {
        const int stat = m_grid->columnOfField(QStringLiteral("cstat"));
        const int month = m_grid->columnOfField(QStringLiteral("irent_month"));
        SortGridByTitle(m_grid.get(), stat);
        SortGridByTitle(m_grid.get(), month);
        SortGridByTitle(m_grid.get(), month);
        QCOMPARE(m_grid->column(stat).marker, SortMarker::Down);
        QCOMPARE(m_grid->column(month).marker, SortMarker::Up);
        // Descending rents, with the two 1200 rows side by side.
        QCOMPARE(columnTexts(*m_grid, month), (QStringList{"2500", "1800", "1200", "1200", "800"}));
    }

    // After a sort the query is reopened with the same unordered statement.
    void reopenKeepsMarkersAndDeliversStatementOrder()
    {
        const int no = m_grid->columnOfField(QStringLiteral("crent_no"));
        SortGridByTitle(m_grid.get(), no);
        openRentals();
        QCOMPARE(m_grid->column(no).marker, SortMarker::Down);
        // The marker survives the reopen, yet the first row is R-03, the first row inserted, so
        // the new rows are not sorted again.
        QCOMPARE(m_grid->cellText(0, no), QStringLiteral("R-03"));
    }

    // ------------------------------------------------------ the current row

    void currentRowFollowsBothWays()
    {
        // recNo counts from 1 and grid rows from 0, so record 4 is grid row 3.
        m_query->setRecNo(4);
        QCOMPARE(m_grid->currentIndex().row(), 3);
        // Going the other way, grid row 1 makes the query's record 2.
        m_grid->setCurrentIndex(m_grid->model()->index(1, 2));
        QCOMPARE(m_query->recNo(), 2);
        // Remembered by its contract number, because its position changes with the sort.
        const QString chosen = m_query->fieldByName(QStringLiteral("crent_no")).asString();

        // A sort keeps the record current; the grid goes where it went.
        SortGridByTitle(m_grid.get(), m_grid->columnOfField(QStringLiteral("crent_no")));
        QCOMPARE(m_query->fieldByName(QStringLiteral("crent_no")).asString(), chosen);
        // currentRow gives the query's row in the grid's zero-based terms after the sort.
        QCOMPARE(m_grid->currentIndex().row(), m_query->currentRow());
    }

    void clicksAndKeysReachTheWindow()
    {
        int doubleClicks = 0;
        QList<int> keys;
        // dblClick and keyDown are the grid's signals for its owner window; the handlers only
        // count and record what arrives.
        connect(m_grid.get(), &DataGrid::dblClick, m_grid.get(), [&] { ++doubleClicks; });
        connect(m_grid.get(), &DataGrid::keyDown, m_grid.get(), [&](QKeyEvent *event) {
            keys << event->key();
            if (event->key() == Qt::Key_Up)
                event->accept(); // the window takes the key; the grid must not act on it
        });
        m_grid->resize(600, 300);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));

        // A click on the centre of row 2 moves the query to record 3.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->cellRect(2, 1).center());
        QCOMPARE(m_query->recNo(), 3);
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->cellRect(2, 1).center());
        // Five rows in a 300-pixel grid leave empty space at the bottom, where this double click
        // lands.
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, QPoint(5, m_grid->viewport()->height() - 5));
        QCOMPARE(doubleClicks, 2); // also below the last row

        // The grid handles Down itself and moves to record 4, and its key is still reported first.
        QTest::keyClick(m_grid.get(), Qt::Key_Down);
        QCOMPARE(m_query->recNo(), 4);
        QTest::keyClick(m_grid.get(), Qt::Key_Up);
        QCOMPARE(keys, (QList<int>{Qt::Key_Down, Qt::Key_Up}));
        // Up was accepted by the handler, so it is reported but the record stays at 4.
        QCOMPARE(m_query->recNo(), 4);
    }

    // -------------------------------------------------------------- footers

    void footersCountAndSumFollowTheData()
    {
        // The column under the count footer and the column under the sum footer.
        const int count = m_grid->columnOfField(QStringLiteral("crent_no"));
        const int sum = m_grid->columnOfField(QStringLiteral("iagent_money"));
        // Column 0 has a fixed-text footer that shows its text whatever the rows hold.
        QCOMPARE(m_grid->footerText(0), QStringLiteral("出租套数"));
        QCOMPARE(m_grid->footerText(count), QStringLiteral("5"));
        QCOMPARE(m_grid->footerText(sum), QStringLiteral("3150")); // the empty fee adds nothing
        // A column with no footer gives an empty string rather than a zero.
        QCOMPARE(m_grid->footerText(m_grid->columnOfField(QStringLiteral("cstat"))), QString());

        // Appends through the query, not the database, so the footers must follow data-set changes
        // without a reopen.
        m_query->append();
        m_query->fieldByName(QStringLiteral("crent_no")).setValue(QStringLiteral("R-06"));
        m_query->fieldByName(QStringLiteral("iagent_money")).setValue(50);
        m_query->post();
        QCOMPARE(m_grid->rowCount(), 6);
        QCOMPARE(m_grid->footerText(count), QStringLiteral("6"));
        // 3150 + 50 = 3200.
        QCOMPARE(m_grid->footerText(sum), QStringLiteral("3200"));

        m_query->locate(QStringLiteral("crent_no"), QStringLiteral("R-05"));
        // Deletes R-05, whose fee is 1250: 3200 - 1250 = 1950, and the count goes back to 5.
        m_query->remove();
        QCOMPARE(m_grid->rowCount(), 5);
        QCOMPARE(m_grid->footerText(count), QStringLiteral("5"));
        QCOMPARE(m_grid->footerText(sum), QStringLiteral("1950"));

        // Only the two 历史 rows remain: R-01 with no fee and R-02 with 400, so count 2 and sum 400.
        openRentals(QStringLiteral(" AND (cstat=?)"), {QStringLiteral("历史")});
        QCOMPARE(m_grid->footerText(count), QStringLiteral("2"));
        QCOMPARE(m_grid->footerText(sum), QStringLiteral("400"));
    }

    void decimalSumOfShownValues_data()
    {
        // The texts as a column shows them, and the total's text.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("sum");
        // 350.5 - 0.01 + 0 + 99999.99 + 12.3 = 100362.78, exact to the hundredth.
        QTest::newRow("hundredths") << QStringList{"350.5", "-0.01", "0", "99999.99", "12.3"} << "100362.78";
        // Binary doubles give 0.30000000000000004 here, and the sum must read 0.3.
        QTest::newRow("tenths") << QStringList{"0.1", "0.2"} << "0.3";
        // Values that cancel, and a negative zero, end as a plain 0 with no sign.
        QTest::newRow("to nothing") << QStringList{"-0.5", "0.5", "-0"} << "0";
        QTest::newRow("negative") << QStringList{"-1.25"} << "-1.25";
        // With nothing added the text is 0, not empty.
        QTest::newRow("no values") << QStringList{} << "0";
        // Only "2" counts; the empty text and "abc" are turned down, as add's return shows.
        QTest::newRow("text left out") << QStringList{"abc", "2", ""} << "2";
        // Exponent forms are read, and the total is written out in full digits.
        QTest::newRow("large exponent") << QStringList{"1e+15", "1"} << "1000000000000001";
        QTest::newRow("small exponent") << QStringList{"1.5e-05", "0.00001"} << "0.000025";
        // 899999999999.99 twice plus 0.02 = 1800000000000.00, written with no decimal places.
        QTest::newRow("many digits") << QStringList{"899999999999.99", "899999999999.99", "0.02"} << "1800000000000";
        // Where digits cannot all be kept, the total falls back to exponent form, and the added 1
        // disappears.
        QTest::newRow("beyond exact") << QStringList{"1e+300", "1"} << "1e+300";
    }

    void decimalSumOfShownValues()
    {
        QFETCH(QStringList, shown);
        QFETCH(QString, sum);
        DecimalSum total;
        // add returns whether the text was taken as a number: false only for the empty and "abc"
        // entries of these rows.
        for (const QString &value : shown)
            QCOMPARE(total.add(value), !value.isEmpty() && value != u"abc");
        QCOMPARE(total.text(), sum);
    }

    void floatSumAndYesNoText()
    {
        // Three houses: success 1, 0 and NULL, and prices 45.5, 30.25 and NULL.
        F_DataModule->ADOCon->execute(QStringLiteral("insert into house_data (chouse_addr, bsucces, ftot_price, crentsell) values "
                                                     "('城东', 1, 45.5, '出售'), ('城西', 0, 30.25, '出售'), ('江滨', NULL, NULL, '出售')"));
        // A separate query, source and grid on house_data, wired as init wires the rental grid.
        Query houses;
        houses.setConnection(F_DataModule->ADOCon);
        DataSource source;
        source.setDataSet(&houses);
        DataGrid grid;
        grid.setDesignColumns({{QStringLiteral("chouse_addr"), QStringLiteral("房屋座落")},
                               {QStringLiteral("bsucces"), QStringLiteral("是否已成交")},
                               {QStringLiteral("ftot_price"), QStringLiteral("总价(万)"), 80, sumFooter()}});
        grid.setDataSource(&source);
        houses.setSqlLines({QStringLiteral("select * from house_data"), QString()});
        houses.open();
        // A 1 in the bsucces column shows as 是, a 0 as 否 and NULL as an empty cell.
        QCOMPARE(columnTexts(grid, 1), (QStringList{"是", "否", ""}));
        // 45.5 + 30.25 = 75.75; the NULL price adds nothing.
        QCOMPARE(grid.footerText(2), QStringLiteral("75.75"));

        // Exports and reports read the grid's yes/no text.
        const GridTableSource table(grid);
        // The yes/no column reaches exports and reports as text, but the price column stays a
        // number, and a NULL price stays a null cell rather than zero.
        QCOMPARE(table.cellKind(1), TableSource::CellKind::Text);
        QCOMPARE(table.cell(0, 1), QVariant(QStringLiteral("是")));
        QCOMPARE(table.cellKind(2), TableSource::CellKind::Number);
        QCOMPARE(table.cell(1, 2).toDouble(), 30.25);
        QVERIFY(table.cell(2, 2).isNull());
    }

    // A count reads as a number under any column, a sum too, a fixed text
    // does not: narrowed, the grid marks the first two "###" and the printed
    // list treats them alike.
    void countAndSumFootersAreFiguresOnScreenAndPaper()
    {
        insertRentals(); // twice the rows: a two-digit count
        openRentals();
        // Indexes into rentalColumns: column 0 has the fixed label, column 1 the count, column 5
        // the sum.
        const int label = 0, count = 1, sum = 5; // 出租套数 | count under the text column 合同号 | sum of 中介费
        // Ten rows after the second insert, and twice 3150 in the sum.
        QCOMPARE(m_grid->footerText(count), QStringLiteral("10"));
        QCOMPARE(m_grid->footerText(sum), QStringLiteral("6300"));
        m_grid->resize(700, 260);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        // All three footer columns are dragged narrow (dragColumnEdge with 18), too narrow for
        // their footers.
        for (const int column : {label, count, sum})
            QVERIFY(dragColumnEdge(m_grid.get(), column, 18));
        for (const int column : {count, sum}) {
            const QString shown = m_grid->shownFooterText(column);
            // Each figure footer is shown entirely as '#' marks, never as a part of its digits.
            QVERIFY2(!shown.isEmpty() && shown.count(u'#') == shown.size(), qPrintable(shown));
        }
        // The label, being text, is shortened and ends with an elision mark.
        QVERIFY(m_grid->shownFooterText(label).endsWith(u'…'));

        // A list report built from the same grid, checking on paper that the figures are styled as
        // figures.
        const ReportDocument document = buildListReport(GridTableSource(*m_grid), {QStringLiteral("出租"), {}});
        QHash<QString, bool> figureOnPaper;
        for (const ReportText &text : document.pages.back().texts())
            figureOnPaper.insert(text.text, isReportFigure(text, document.styles.at(text.style)));
        QCOMPARE(figureOnPaper.value(QStringLiteral("10")), true);
        QCOMPARE(figureOnPaper.value(QStringLiteral("6300")), true);
        // The default of true means a missing label also fails, so this checks both that the label
        // is printed and that it is not a figure.
        QCOMPARE(figureOnPaper.value(QStringLiteral("出租套数"), true), false);
    }

    // A grid with no design takes its columns and titles from the statement's result columns.
    void columnsFollowTheQueryWithoutDesign()
    {
        Query ranking;
        ranking.setConnection(F_DataModule->ADOCon);
        DataSource source;
        source.setDataSet(&ranking);
        DataGrid grid;
        grid.setDataSource(&source);
        // Groups the five rentals by status: 正在出租 has 3 rows and 历史 has 2.
        ranking.setSqlLines({QStringLiteral("select cstat as 状态, count(*) as 套数 from rent_house group by cstat"), QString()});
        ranking.open();
        QCOMPARE(titlesOf(grid.columns()), (QStringList{"状态", "套数"}));
        SortGridByTitle(&grid, 1);
        SortGridByTitle(&grid, 1);
        QCOMPARE(grid.column(1).marker, SortMarker::Up);
        // Two clicks sort descending, so the count of 3 comes first.
        QCOMPARE(columnTexts(grid, 1), (QStringList{"3", "2"}));
    }

    // --------------------------------------------------------------- painting

    void cellColourRule_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<GridDrawStates>("state");
        QTest::addColumn<QColor>("colour");
        // Odd records are white and even ones lavender, and a selected row is cyan.
        const QColor white(255, 255, 255), lavender(244, 241, 255), cyan(0, 224, 224);
        const GridDrawStates none, selected = GridDrawState::Selected, focused = GridDrawState::Focused,
                                   fixed = GridDrawState::Fixed;
        QTest::newRow("first row") << 1 << none << white;
        QTest::newRow("second row") << 2 << none << lavender;
        QTest::newRow("third row") << 3 << none << white;
        // Selection gives cyan on odd and even records alike.
        QTest::newRow("selected odd") << 1 << selected << cyan;
        QTest::newRow("selected even") << 4 << selected << cyan;
        QTest::newRow("selected focused") << 2 << (selected | focused) << cyan;
        // Focus alone changes nothing: record 2 stays lavender.
        QTest::newRow("focused alone") << 2 << focused << lavender;
        // A fixed cell keeps its row colour even when selected, and does so also with focus.
        QTest::newRow("selected fixed") << 3 << (selected | fixed) << white;
        QTest::newRow("all three") << 2 << (selected | focused | fixed) << lavender;
    }

    void cellColourRule()
    {
        QFETCH(int, recNo);
        QFETCH(GridDrawStates, state);
        QFETCH(QColor, colour);
        QCOMPARE(GridCellColor(recNo, state), colour);
    }

    // Paints a shown grid through DrawGridCell and reads the colours back from a grab of its
    // viewport.
    void paintedGridShowsRowColoursAndSelection()
    {
        DataGrid *grid = m_grid.get();
        // The grid calls this hook for each cell, so every cell is painted by DrawGridCell.
        grid->setOnDrawColumnCell([grid](GridCellCanvas &cell) { DrawGridCell(grid, cell); });
        grid->setRowSelect(true);
        grid->setAlwaysShowSelection(true);
        grid->resize(600, 260);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
        // Record 3 is grid row 2, which row selection paints cyan.
        m_query->setRecNo(3);
        const QImage image = grid->viewport()->grab().toImage();
        const auto colourAt = [&](int row) {
            const QRect cell = grid->cellRect(row, 3);
            // Sampled 2 pixels in from the top right of the status cell, clear of the left-aligned
            // text.
            return image.pixelColor(cell.right() - 2, cell.top() + 2);
        };
        QCOMPARE(colourAt(0), QColor(255, 255, 255));
        QCOMPARE(colourAt(1), QColor(244, 241, 255));
        QCOMPARE(colourAt(2), QColor(0, 224, 224));
        // Row 3 is record 4, an even record, so it is lavender again.
        QCOMPARE(colourAt(3), QColor(244, 241, 255));

        // The status text is drawn in black over the row colour.
        const QRect text = grid->cellRect(0, 3);
        int dark = 0;
        for (int x = text.left(); x < text.right(); ++x)
            for (int y = text.top(); y < text.bottom(); ++y)
                dark += image.pixelColor(x, y).lightness() < 60;
        QVERIFY(dark > 10);
    }

    // What a cell too narrow for its text shows: a figure is marked whole,
    // never shortened to another figure; a text ends with an elision mark,
    // whatever it looks like. The grid's measuring once per text shows the same.
    void narrowCellShowsNoPartOfAFigure_data()
    {
        // A text, and whether it is a figure, meaning it is marked whole with '#' rather than
        // shortened.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("figure");
        QTest::newRow("integer") << "4500000000" << true;
        QTest::newRow("decimals") << "108875506.48" << true;
        QTest::newRow("signed with separators") << "-1,234.5" << true;
        QTest::newRow("exponent") << "2.99715385119303e+15" << true;
        QTest::newRow("per cent") << "12.5%" << true;
        QTest::newRow("fraction without integer part") << ".75" << true;
        // All digits but not a figure: a leading zero here makes it a text, so it ends in an
        // elision mark.
        QTest::newRow("telephone of digits") << "00861013912345678" << false;
        QTest::newRow("date") << "2024-03-01" << false;
        QTest::newRow("phone with hyphen") << "0571-8888888" << false;
        QTest::newRow("address") << "幸福路12号3单元" << false;
        // The line break makes it text, and fitting shows it on one line with a space.
        QTest::newRow("digits with a line break") << "123\n456" << false;
    }
    void narrowCellShowsNoPartOfAFigure()
    {
        QFETCH(QString, text);
        QFETCH(bool, figure);
        // A fixed font so the widths, and the point at which a text stops fitting, do not depend
        // on the widget's font.
        const QFont font(QStringLiteral("WenQuanYi Zen Hei"), 9);
        const QFontMetricsF metrics(font);
        const TextFitter fitter(font);
        const QString line = QString(text).replace(u'\n', u' ');
        // The exact width of the one-line text, so whole - 1 is the first width at which it no
        // longer fits.
        const qreal whole = metrics.horizontalAdvance(line);
        // At full width both ways of fitting give the whole line back.
        QCOMPARE(fittedText(text, metrics, whole, figure), line);
        QCOMPARE(fitter.fitted(text, whole, figure), line);
        const QString narrow = fittedText(text, metrics, whole - 1, figure);
        // The TextFitter object must agree with the free function at every width.
        QCOMPARE(fitter.fitted(text, whole - 1, figure), narrow);
        // The fitted result always fits the narrower width.
        QVERIFY2(metrics.horizontalAdvance(narrow) <= whole - 1, qPrintable(narrow));
        if (figure) {
            QVERIFY2(!narrow.isEmpty() && narrow.count(u'#') == narrow.size(), qPrintable(narrow));
        } else {
            // A text keeps its own start, with the elision mark in place of the characters that no
            // longer fit.
            QVERIFY2(narrow.endsWith(u'…') && line.startsWith(narrow.chopped(1)), qPrintable(narrow));
        }
    }

    // A layout file may hold columns narrower than their values: the grid
    // paints no part of a figure, in a cell or the footer, and ends a text
    // with an elision mark; the tooltip gives each whole.
    void narrowColumnsFromALayoutFileShowNoCutText()
    {
        // Only the contract column and the fee column are narrowed, both well under their values'
        // widths.
        QList<GridColumn> stored = rentalColumns();
        stored[1].width = 30; // 合同号
        stored[5].width = 22; // 中介费, summed in the footer
        const QString file = QStringLiteral("F_rentHouse.txt");
        // Written as a layout file in the current directory, then loaded as a window would load
        // it.
        writeFile(file, ColumnLayout::toText(stored).toUtf8());
        DataGrid *grid = m_grid.get();
        QCOMPARE(restoreColumnLayout(grid, file), LayoutLoad::Loaded);
        grid->resize(700, 260);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));

        QStringList painted;
        // paintedTexts reports what the grid actually drew; no drawn text may run past its cell.
        for (const PaintedText &text : paintedTexts(grid)) {
            QVERIFY2(!text.isCut(), qPrintable(text.text));
            painted << text.text;
        }
        // The rent column keeps its width of 70, so its figures are painted whole.
        QVERIFY(painted.contains(QStringLiteral("1800"))); // a column wide enough shows its figures
        for (int row = 0; row < grid->rowCount(); ++row) {
            // No contract number is painted whole in its 30-pixel column; the empty fee of R-01 is
            // skipped, since an empty text proves nothing.
            QVERIFY(!painted.contains(grid->cellText(row, 1)));
            QVERIFY(grid->cellText(row, 5).isEmpty() || !painted.contains(grid->cellText(row, 5)));
        }
        QCOMPARE(grid->footerText(5), QStringLiteral("3150"));
        QVERIFY(!painted.contains(QStringLiteral("3150")));
        // At least one painted text is only '#' marks, a cut figure, and at least one ends in an
        // elision mark, a cut text.
        QVERIFY(painted.indexOf(QRegularExpression(QStringLiteral("^#+$"))) >= 0);
        QVERIFY(painted.indexOf(QRegularExpression(QStringLiteral("…$"))) >= 0);

        // The tooltip of a cut cell gives its whole value, 900 for R-03's fee and R-03 for its
        // contract number.
        QCOMPARE(toolTipAt(grid->viewport(), grid->cellRect(0, 5).center()), QStringLiteral("900"));
        QCOMPARE(toolTipAt(grid->viewport(), grid->cellRect(0, 1).center()), QStringLiteral("R-03"));
        QCOMPARE(toolTipAt(grid->viewport(), grid->cellRect(0, 4).center()), QString()); // shown whole: no tooltip
        // The footer lies below the viewport: the x is the fee cell's centre in grid terms, and
        // the y is 4 pixels past the viewport's bottom edge.
        const QPoint inFooter(grid->viewport()->x() + grid->cellRect(0, 5).center().x(), grid->viewport()->geometry().bottom() + 4);
        QWidget *footer = grid->childAt(inFooter);
        QVERIFY(footer);
        // The footer's tooltip gives the whole sum in the footer widget's own coordinates.
        QCOMPARE(toolTipAt(footer, footer->mapFrom(grid, inFooter)), QStringLiteral("3150"));
    }

    // A window sets its own font once its grid is built and painted: the
    // cells and the footer are then fitted in the font they are painted in.
    void textsAreFittedInTheFontTheyArePaintedIn()
    {
        DataGrid *grid = m_grid.get();
        grid->resize(700, 260);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
        // Painting once in the first font, so that any fitting done then is in place before the
        // font changes.
        QVERIFY(!paintedTexts(grid).isEmpty()); // every text fitted in the first font
        QFont larger = grid->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        // Doubling the font makes every text wider; fitting kept from the old font would paint cut
        // texts.
        grid->setFont(larger);

        QStringList cut;
        for (const PaintedText &text : paintedTexts(grid)) {
            if (text.isCut())
                cut << text.text;
        }
        QCOMPARE(cut, QStringList());
    }

    // ---------------------------------------------------------------- export

    void extensionRule_data()
    {
        // The name typed into the dialog, the chosen filter counting from 1, and the name written.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("written");
        // The filters are, in order, xls, txt, csv, htm and rtf. A name that does not end in the
        // filter's extension gets a dot and the extension, even if it has another one.
        QTest::newRow("other extension") << "list.html" << 4 << "list.html.htm";
        QTest::newRow("no extension") << "list" << 4 << "list.htm";
        // The case of the ending does not matter.
        QTest::newRow("upper case") << "list.HTM" << 4 << "list.HTM";
        // The name keeps the extension letters even without a dot before them, so nothing is
        // added.
        QTest::newRow("no dot") << "listtxt" << 2 << "listtxt";
        QTest::newRow("xls") << "房屋.xls" << 1 << "房屋.xls";
        QTest::newRow("csv for txt") << "list.csv" << 2 << "list.csv.txt";
        QTest::newRow("csv") << "list.Csv" << 3 << "list.Csv";
        QTest::newRow("rtf") << "report" << 5 << "report.rtf";
        // A name shorter than the extension gets it added.
        QTest::newRow("short") << "tf" << 5 << "tf.rtf";
    }

    void extensionRule()
    {
        QFETCH(QString, chosen);
        QFETCH(int, filterIndex);
        QFETCH(QString, written);
        // Filter indexes start at 1 and ExportFormat at 0, hence the minus one.
        QCOMPARE(ExportFileName(chosen, exportExtension(ExportFormat(filterIndex - 1))), written);
    }

    void filteredSortedListExportsExactlyItsRows()
    {
        // Three rows are let: R-03 at 1800, R-05 at 2500 and R-04 at 1200.
        openRentals(QStringLiteral(" AND (cstat=?)"), {QStringLiteral("正在出租")});
        SortGridByTitle(m_grid.get(), m_grid->columnOfField(QStringLiteral("irent_month")));
        // The second click sorts descending, so R-05 comes first.
        SortGridByTitle(m_grid.get(), m_grid->columnOfField(QStringLiteral("irent_month")));
        m_grid->setColumnVisible(m_grid->columnOfField(QStringLiteral("irent_id")), false);
        m_query->setRecNo(2); // the selection does not narrow the export

        const QString path = QDir(m_workDir->path()).filePath(QStringLiteral("在租.csv"));
        // Format 3 is CSV, written straight to the path with no dialog.
        ExportGridToFile(m_grid.get(), {path, 3});
        const QList<QStringList> written = readCsv(path);
        // The file must hold exactly the visible columns and rows in the grid's order, titles
        // first.
        QCOMPARE(written, expectedTable(*m_grid));
        // One title record and three data rows; without irent_id the first data row begins with
        // the contract number.
        QCOMPARE(written.size(), 4);
        QCOMPARE(written[1], (QStringList{"R-05", "2024-01-20", "正在出租", "2500", "1250"}));
    }

    void exportDialogOffersTheFiveTypesAndFollowsTheChoice()
    {
        const QString target = QDir(m_workDir->path()).filePath(QStringLiteral("导出"));
        QVERIFY(QDir().mkpath(target));
        QStringList offered;
        ModalAnswerer answerer;
        // ModalAnswerer calls this for each modal window that opens. Any window other than the
        // file dialog is closed so the export cannot hang.
        answerer.setDialogHandler([&](QWidget *window) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (!dialog) {
                window->close();
                return;
            }
            // The dialog's folder view loads in a thread; the name is typed into
            // its name box as a user would, so accepting never waits on that view.
            offered = dialog->nameFilters();
            // Index 3 of the offered filters is HTML.
            dialog->selectNameFilter(offered.value(3));
            auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!nameBox)
                return;
            nameBox->setText(QDir(target).filePath(QStringLiteral("list.html")));
            // Queued so the dialog accepts from its own event loop, after the handler has
            // returned.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        // ExportGrid opens the file dialog and writes with the chosen filter.
        ExportGrid(m_grid.get(), nullptr);
        QCOMPARE(offered, (QStringList{"Excel 文档 (*.xls)", "Text files (*.txt)", "Comma separated values (*.csv)",
                                       "HTML file (*.htm)", "Word 文档 (*.rtf)"}));
        // The typed name list.html does not end in htm, so the extension is added.
        QVERIFY(QFileInfo::exists(QDir(target).filePath(QStringLiteral("list.html.htm"))));
        // As the system's dialogs do, the chosen folder becomes current: layout files follow it.
        QCOMPARE(QDir::currentPath(), QFileInfo(target).canonicalFilePath());
    }

    void cancelledOrBlankExportWritesNothing()
    {
        ModalAnswerer answerer;
        // Every dialog is rejected, so the export is cancelled at the first question.
        answerer.setDialogHandler([](QWidget *window) { qobject_cast<QDialog *>(window)->reject(); });
        const QStringList before = QDir(m_workDir->path()).entryList(QDir::Files);
        ExportGrid(m_grid.get(), nullptr);
        // A name of only spaces counts as no name.
        ExportGridToFile(m_grid.get(), {QStringLiteral("   "), 3});
        QCOMPARE(QDir(m_workDir->path()).entryList(QDir::Files), before);
        // A cancelled export leaves the current directory where it was.
        QCOMPARE(QDir::currentPath(), QFileInfo(m_workDir->path()).canonicalFilePath());
    }

    void exportIntoMissingFolderThrows()
    {
        const QString path = QDir(m_workDir->path()).filePath(QStringLiteral("no/such/folder/list"));
        // Writing into a folder that does not exist throws std::runtime_error to the caller.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ExportGridToFile(m_grid.get(), {path, 3}));
    }

    void tableSourceFollowsGridOrderAndFooters()
    {
        TF_SelCol chooser(nullptr);
        LoadColumnList(&chooser, m_grid.get());
        // Row 5, 中介费, is moved up five times, which carries it to row 0.
        chooser.CheckListBox->setCurrentRow(5); // 中介费 to the front
        for (int i = 0; i < 5; ++i)
            chooser.SpBtnUpClick();
        // After the move, row 3 holds 签订日期.
        chooser.CheckListBox->item(3)->setCheckState(Qt::Unchecked); // 签订日期
        chooser.ButtonOKClick();

        const GridTableSource table(*m_grid);
        QStringList titles, footers;
        for (int c = 0; c < table.columnCount(); ++c) {
            titles << table.columnTitle(c);
            footers << table.columnFooter(c);
        }
        // GridTableSource follows the chosen order and leaves out the hidden date column.
        QCOMPARE(titles, (QStringList{"中介费", "出租编号", "合同号", "状态", "月租金"}));
        // Each footer moves with its column, and columns with no footer give empty strings.
        QCOMPARE(footers, (QStringList{"3150", "出租套数", "5", "", ""}));
        QCOMPARE(table.rowCount(), 5);
        QCOMPARE(table.cellText(0, 2), QStringLiteral("R-03"));
        // The fee column keeps its designed width of 70 after moving.
        QCOMPARE(table.columnWidth(0), 70);
    }

    void listReportShowsTheGridAsItStands()
    {
        // Sorted by contract number, so R-01 comes before R-05 in the list.
        SortGridByTitle(m_grid.get(), m_grid->columnOfField(QStringLiteral("crent_no")));
        m_grid->setColumnVisible(m_grid->columnOfField(QStringLiteral("cstat")), false);
        m_query->setRecNo(4);
        QStringList texts;
        bool detachedMeanwhile = false;
        ModalAnswerer answerer;
        // Reads the preview's first page while it is open. While the preview shows, the query's
        // controls must be disabled.
        answerer.setDialogHandler([&](QWidget *window) {
            if (auto *preview = qobject_cast<TRF_ListReport *>(window)) {
                detachedMeanwhile = m_query->controlsDisabled();
                for (const ReportText &text : preview->document().pages.at(0).texts())
                    texts << text.text;
            }
            window->close();
        });
        // Blocks until the preview window closes.
        PrintGridList(m_grid.get(), QStringLiteral("出租列表"), 0, QString());

        QVERIFY(detachedMeanwhile);
        // The controls are enabled again once the list has been printed.
        QVERIFY(!m_query->controlsDisabled());
        QVERIFY(texts.contains(QStringLiteral("出租列表")));
        // A hidden column leaves out both its title and its values.
        QVERIFY(!texts.contains(QStringLiteral("状态")));
        QVERIFY(!texts.contains(QStringLiteral("正在出租")));
        const qsizetype first = texts.indexOf(QStringLiteral("R-01")), last = texts.indexOf(QStringLiteral("R-05"));
        QVERIFY(first >= 0 && last > first);
        QVERIFY(texts.contains(QStringLiteral("出租套数")) && texts.contains(QStringLiteral("3150")));
        // Printing leaves the current record and the grid's current row where they were.
        QCOMPARE(m_query->recNo(), 4);
        QCOMPARE(m_grid->currentIndex().row(), 3);
    }

    // ------------------------------------------------------- column chooser

    void chooserMovesItemsWithTheirChecks()
    {
        // Hides the date column before loading the chooser, so its item starts unchecked.
        m_grid->setColumnVisible(2, false);
        TF_SelCol chooser(nullptr);
        LoadColumnList(&chooser, m_grid.get());
        chooser.show();
        QListWidget *list = chooser.CheckListBox;
        // The chooser opens with its first item current.
        QCOMPARE(list->currentRow(), 0);
        const auto items = [list] {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "+" : "-");
            return texts;
        };
        const QStringList designed = {"出租编号+", "合同号+", "签订日期-", "状态+", "月租金+", "中介费+"};
        QCOMPARE(items(), designed);

        // The first item cannot go up, so the order is unchanged.
        chooser.SpBtnUp->click(); // the first item cannot go up
        QCOMPARE(items(), designed);
        list->setCurrentRow(list->count() - 1);
        chooser.SpBtnDown->click(); // nor the last one down
        QCOMPARE(items(), designed);
        // The last item cannot go down, and it stays current.
        QCOMPARE(list->currentRow(), list->count() - 1);

        list->setCurrentRow(2);
        chooser.SpBtnUp->click();
        chooser.SpBtnUp->click();
        QCOMPARE(list->currentRow(), 0);
        chooser.SpBtnDown->click();
        // Row 2 went to the top and back down one place, taking its unchecked state with it, and
        // the current row follows the moved item.
        QCOMPARE(items(), (QStringList{"出租编号+", "签订日期-", "合同号+", "状态+", "月租金+", "中介费+"}));
        QCOMPARE(list->currentRow(), 1);
    }

    void uncheckingEveryItemHidesEveryColumn()
    {
        TF_SelCol chooser(nullptr);
        LoadColumnList(&chooser, m_grid.get());
        for (int i = 0; i < chooser.CheckListBox->count(); ++i)
            chooser.CheckListBox->item(i)->setCheckState(Qt::Unchecked);
        // OK applies the checks: all unchecked leaves no visible column.
        chooser.ButtonOK->click();
        QVERIFY(m_grid->visibleColumns().isEmpty());
        for (int i = 0; i < m_grid->columnCount(); ++i)
            QVERIFY(m_grid->horizontalHeader()->isSectionHidden(i));
        // An export built from this grid has no columns.
        QCOMPARE(GridTableSource(*m_grid).columnCount(), 0);
    }

    void okPersistsThroughTheLayoutFileCancelChangesNothing()
    {
        const QString file = QStringLiteral("F_rentHouse.txt");
        // Opens the chooser through ChooseGridColumns and closes it with the button given as a
        // member pointer.
        const auto choose = [this](QPushButton *TF_SelCol::*button) {
            ModalAnswerer answerer;
            answerer.setDialogHandler([button](QWidget *window) {
                auto *chooser = qobject_cast<TF_SelCol *>(window);
                // The property marks a chooser already handled, so a second call for the same
                // window does nothing.
                if (!chooser || chooser->property("done").toBool())
                    return;
                chooser->setProperty("done", true);
                // Row 3, 状态, goes up twice to row 1 and is then unchecked.
                chooser->CheckListBox->setCurrentRow(3); // 状态 to the second place, hidden
                chooser->SpBtnUpClick();
                chooser->SpBtnUpClick();
                chooser->CheckListBox->item(1)->setCheckState(Qt::Unchecked);
                (chooser->*button)->click();
            });
            ChooseGridColumns(nullptr, m_grid.get());
            // The global chooser form is cleared again once ChooseGridColumns returns.
            QCOMPARE(F_SelCol, nullptr);
        };

        choose(&TF_SelCol::ButtonCancel);
        // Cancel leaves the grid's columns equal to the design.
        QCOMPARE(m_grid->columns(), rentalColumns());

        // A width set by dragging the header must be kept by OK and written to the file.
        m_grid->horizontalHeader()->resizeSection(4, 133); // the user widens 月租金
        choose(&TF_SelCol::ButtonOK);
        const QStringList chosenTitles = {"出租编号", "状态", "合同号", "签订日期", "月租金", "中介费"};
        QCOMPARE(titlesOf(m_grid->columns()), chosenTitles);
        QCOMPARE(visibilityOf(m_grid->columns()), (QList<bool>{true, false, true, true, true, true}));
        // Stores the chosen layout in the current directory.
        QVERIFY(storeColumnLayout(m_grid.get(), file));

        // The window opens again from its design and loads the file.
        DataGrid reopened;
        // A new grid starts from the design, as a reopened window does, and the file must turn it
        // into the chosen layout.
        reopened.setDesignColumns(rentalColumns());
        reopened.setDataSource(m_source.get());
        QCOMPARE(restoreColumnLayout(&reopened, file), LayoutLoad::Loaded);
        QCOMPARE(reopened.columns(), m_grid->columns());
        QCOMPARE(reopened.column(4).width, 133);
        QVERIFY(reopened.horizontalHeader()->isSectionHidden(1));
        // The count footer moved with its column to position 2 and still counts the five rows.
        QCOMPARE(reopened.footerText(2), QStringLiteral("5"));
    }

    void deletedLayoutFileGivesTheDesignBack()
    {
        const QString file = QStringLiteral("F_rent_house.txt");
        m_grid->setColumnVisible(0, false);
        QVERIFY(storeColumnLayout(m_grid.get(), file));
        // Stored and then deleted, so the file does not exist when loading.
        QVERIFY(QFile::remove(file));
        DataGrid reopened;
        reopened.setDesignColumns(rentalColumns());
        // A missing file is reported as Missing, and the design stays as it is.
        QCOMPARE(restoreColumnLayout(&reopened, file), LayoutLoad::Missing);
        QCOMPARE(reopened.columns(), rentalColumns());
    }

    void damagedLayoutFileGivesTheDesignAndIsRewritten_data()
    {
        // The bytes of a layout file that must fail to load.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("\x54\x50\x46\x30\x0b\x54\x44\x42\x47\x72\x69\x64\xff\x00\x01", 15);
        QTest::newRow("foreign text") << QByteArray("[Columns]\nCount=3\n");
        QTest::newRow("key before column") << QByteArray("daiji-grid-columns 1\nfield=cstat\n");
        // Each row below breaks the file in one way: a missing title, a width that is not a
        // number, an unknown footer kind, an unknown escape, or a file that ends in the middle of
        // a key.
        QTest::newRow("no title") << QByteArray("daiji-grid-columns 1\n[column]\nfield=cstat\nwidth=80\nvisible=yes\n");
        QTest::newRow("bad width") << QByteArray("daiji-grid-columns 1\n[column]\nfield=cstat\ntitle=状态\nwidth=wide\nvisible=yes\n");
        QTest::newRow("bad footer") << QByteArray("daiji-grid-columns 1\n[column]\nfield=cstat\ntitle=状态\nwidth=80\nvisible=yes\nfooter=avg\n");
        QTest::newRow("bad escape") << QByteArray("daiji-grid-columns 1\n[column]\nfield=cstat\ntitle=状\\q态\nwidth=80\nvisible=yes\n");
        QTest::newRow("cut short") << QByteArray("daiji-grid-columns 1\n[column]\nfield=cstat\ntitle=状态\nwid");
    }

    void damagedLayoutFileGivesTheDesignAndIsRewritten()
    {
        QFETCH(QByteArray, content);
        const QString file = QStringLiteral("F_see_house.txt");
        writeFile(file, content);
        DataGrid grid;
        grid.setDesignColumns(rentalColumns());
        grid.setDataSource(m_source.get());
        // A damaged file is reported as Damaged, the design columns are kept, and the data is
        // still shown.
        QCOMPARE(restoreColumnLayout(&grid, file), LayoutLoad::Damaged);
        QCOMPARE(grid.columns(), rentalColumns());
        QCOMPARE(grid.rowCount(), 5);

        // Storing over the damaged file writes a good layout, which then loads as Loaded.
        QVERIFY(storeColumnLayout(&grid, file));
        DataGrid again;
        again.setDesignColumns(rentalColumns());
        QCOMPARE(restoreColumnLayout(&again, file), LayoutLoad::Loaded);
        QCOMPARE(again.columns(), rentalColumns());
    }

    void layoutFileFieldsAreCheckedAgainstTheDesign()
    {
        const QString file = QStringLiteral("F_sellHouse.txt");
        // The file tests how fields are matched: CSTAT in another case, a field the design lacks,
        // an escape in a title, an unknown key, and a second entry for cstat.
        writeFile(file, QStringLiteral("daiji-grid-columns 1\n"
                                       "[column]\nfield=CSTAT\ntitle=状态 \nwidth=50\nvisible=no\n"
                                       "[column]\nfield=gone_field\ntitle=旧列\nwidth=60\nvisible=yes\n"
                                       "[column]\nfield=crent_no\ntitle=合同\\t号\nwidth=90\nvisible=yes\nalign=right\n"
                                       "footer=text\nfooter-text=合计\nfooter-color=#008080\nlater-key=anything\n"
                                       "[column]\nfield=cstat\ntitle=状态again\nwidth=50\nvisible=yes\n")
                            .toUtf8());
        DataGrid grid;
        grid.setDesignColumns(rentalColumns());
        grid.setDataSource(m_source.get());
        QCOMPARE(restoreColumnLayout(&grid, file), LayoutLoad::Loaded);
        // Columns named in the file come first in file order; the missing field is dropped; the
        // duplicate cstat entry is dropped; the design's other columns follow in design order.
        // Titles keep trailing spaces, and \t becomes a tab.
        QCOMPARE(titlesOf(grid.columns()), (QStringList{"状态 ", "合同\t号", "出租编号", "签订日期", "月租金", "中介费"}));
        // The field name comes from the design, not from the file's spelling.
        QCOMPARE(grid.column(0).fieldName, QStringLiteral("cstat"));
        QVERIFY(!grid.column(0).visible);
        // The footer colour #008080 is read as QColor(0, 128, 128).
        QCOMPARE(grid.column(1).footer, textFooter(QStringLiteral("合计"), QColor(0, 128, 128)));
        QCOMPARE(grid.cellAlignment(1) & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
        // The column still shows its data after being moved.
        QCOMPARE(grid.cellText(0, 1), QStringLiteral("R-03"));

        // What is written reads back the same.
        const auto text = ColumnLayout::toText(grid.columns());
        // Writing the columns and reading them back gives the same columns.
        QCOMPARE(ColumnLayout::fromText(text), std::optional(grid.columns()));
    }
};

// A QObject class declared in a .cpp file needs the moc output included below it for its slots to
// be found.
DAIJI_TEST_MAIN(GridTest)
#include "tst_grid.moc"
