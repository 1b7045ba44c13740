/*
 * Drives the list report preview, that is ShowListReport and its TRF_ListReport window, over fake
 * table sources. It checks the window's layout and toolbar, and the detach and reattach callbacks
 * around a run, including a run whose build throws. It also covers paging, zoom, page setup, the
 * designer opened by a double-click, saving and reopening .djr reports, and the data files written
 * through the save dialog. Most tests go through showPreview, which queues an inspection on a zero
 * timer before the modal call, so the inspection runs inside the window's event loop.
 * RF_ListReport points at the open window and must be null once the call returns.
 */
#include "support/FakeTableSource.h"
#include "support/ModalAnswerer.h"
#include "support/SpreadsheetReader.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "shell/RP_ListReport.h"
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

// Counts the calls of the detach and reattach callbacks. Each ShowListReport call is expected to
// add exactly one to each count.
struct DataSetLinks
{
    int detached = 0;
    int reattached = 0;
};

// Runs ShowListReport over `source`; once its window is up, `inspect` runs
// with it, and the window is closed whatever `inspect` found.
void showPreview(const FakeTableSource &source, DataSetLinks &links, const std::function<void(TRF_ListReport *)> &inspect)
{
    // Queued with zero delay before the call, so it fires from inside ShowListReport's event loop
    // once the window exists. Closing the window ends that loop, and ShowListReport returns.
    QTimer::singleShot(0, [&] {
        TRF_ListReport *window = RF_ListReport;
        QVERIFY(window);
        inspect(window);
        window->close();
    });
    // The two trailing lambdas are the detach and reattach callbacks. They capture `links` by
    // reference, so the caller sees the counts after the call.
    ShowListReport(source, QStringLiteral("出租房源列表"), QString(), [&] { ++links.detached; },
                   [&] { ++links.reattached; });
}

// Lists the text of every object in page order, so an index into this list is also the object's
// index on the page.
QStringList texts(const ReportPage &page)
{
    QStringList result;
    for (const ReportText &text : page.texts())
        result << text.text;
    return result;
}

int indexOfText(const ReportPage &page, const QString &text)
{
    // Gives -1 when no object has that text. When texts repeat, it gives the first one.
    return int(texts(page).indexOf(text));
}

void saveShot(const QImage &image, const QString &name)
{
    // Writes only when the variable is set, so ordinary runs leave no pictures behind.
    if (!qEnvironmentVariableIsEmpty("DAIJI_SHOT_DIR"))
        image.save(qEnvironmentVariable("DAIJI_SHOT_DIR") + QLatin1Char('/') + name);
}


// A list with values a spreadsheet or a word processor could take for
// something else: texts that start like formulas, a telephone number and a
// floor made of digits, line breaks (LF and CR LF) and a tab; beside them a
// number column, one cell empty, its sum in the footer.
const QString RentSum = QStringLiteral("1238159.25");
// RentSum is the sum of the number column, with the empty cell left out. 1500 + 85.5 - 3.25 + 0 +
// 1234567 + 2000 + 1 + 2 + 3 + 4 = 1238159.25.
FakeTableSource misreadableList()
{
    FakeTableSource source;
    source.columns = {{QStringLiteral("备注"), 160, {}}, {QStringLiteral("月租金"), 80, RentSum, TableSource::CellKind::Number}};
    source.rows = {{"=1+1", "1500"}, {"=SUM(A1:A3)", "85.5"}, {"+1", "-3.25"}, {"-2", "0"}, {"@x", "1234567"},
                   {"06536861564", ""}, {"3/6", "2000"}, {"幸福路\n2号", "1"}, {"第一行\r\n第二行", "2"},
                   {"甲\t乙", "3"}, {"普通文字", "4"}};
    return source;
}

// A leading =, +, - or @ marks a formula-looking text. For example, "-2" counts, while
// "06536861564" and "3/6" do not.
bool readsAsFormula(const QString &text) { return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front()); }

// Texts only a file with cell types can keep from being read as numbers or dates.
bool needsTypes(const QString &text) { return text == u"06536861564" || text == u"3/6"; }

// Clicks 保存报表 and answers the save dialog: the file type at `type`, the name `path`.
void saveThroughDialog(TRF_ListReport *window, int type, const QString &path)
{
    // Set only when a file dialog actually appeared, so a click that opens no dialog fails the
    // QVERIFY below.
    bool answered = false;
    ModalAnswerer answerer;
    answerer.setDialogHandler([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            answered = true;
            answerFileDialog(dialog, type, path);
        }
    });
    // The handler answers the dialog while the click's modal loop runs. It picks the file type at
    // index `type` and enters `path`.
    QTest::mouseClick(window->frSpeedButton9, Qt::LeftButton);
    QVERIFY(answered);
}

// Reads a saved file as other programs do. "xls": the rows of the first sheet
// through xlrd, each cell [type, value] (1 text, 2 number), without empty
// cells at the end. "html": every text object (a div or td with a class) as
// [marked as text, value]: its title where it has one (a box that shows
// less than its value), else its text, line breaks from <br> (CR LF as one).
// "rtf": the text unrtf finds, its layout line breaks dropped, <br> a line
// break and a tab (a run of non-breaking spaces) a tab again.
const char *const FileReader = R"(
import json, re, subprocess, sys
from html.parser import HTMLParser
mode, path = sys.argv[1:3]
class Cells(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.cells, self.open, self.depth = [], None, 0
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if self.open is not None:
            if tag == "br":
                self.open[1] += "\n"
            elif tag == "div":
                self.depth += 1
        elif tag in ("td", "div") and "class" in a and a["class"] != "page":
            self.open = ["sdnum" in a, ""]
            self.title = a.get("title")
            self.depth = 0
    def handle_endtag(self, tag):
        if self.open is not None and tag in ("td", "div"):
            if tag == "div" and self.depth > 0:
                self.depth -= 1
                return
            if self.title is not None:
                self.open[1] = self.title.replace("\r\n", "\n")
            self.cells.append(self.open)
            self.open = None
    def handle_data(self, data):
        if self.open is not None:
            self.open[1] += data
if mode == "xls":
    import xlrd
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    rows = []
    for r in range(sheet.nrows):
        row = [[c.ctype, c.value] for c in sheet.row(r)]
        while row and row[-1][0] == xlrd.XL_CELL_EMPTY:
            row.pop()
        rows.append(row)
    print(json.dumps(rows, ensure_ascii=False))
elif mode == "html":
    parser = Cells()
    parser.feed(open(path, encoding="utf-8").read())
    print(json.dumps(parser.cells, ensure_ascii=False))
else:
    html = subprocess.run(["unrtf", "--html", path], capture_output=True, check=True).stdout.decode("utf-8")
    body = html[html.index("<body>"):]
    body = re.sub("(&nbsp;)+\n", "\t", body).replace("\n", "").replace("<br>", "\n")
    text = re.sub("<[^>]*>", "", body)
    print(json.dumps([re.sub("&#(\\d+);", lambda m: chr(int(m[1])), text).replace("&amp;", "&")], ensure_ascii=False))
)";

// Runs the script with python3 -c, passing mode and path as argv[1] and argv[2], and waits up to
// 120000 ms. A timeout, a crash or a non-zero exit puts the script's stderr into *error and gives
// an empty array. Output that is not a JSON array also gives an empty array, but with no error
// set.
QJsonArray readFile(const QString &mode, const QString &path, QString *error)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(FileReader), mode, path});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 could not be read: %2").arg(path, QString::fromUtf8(process.readAllStandardError()));
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

QString compact(const QJsonValue &value)
{
    // QJsonDocument holds only an array or an object, so the value is wrapped first. For example,
    // [1,"x"] prints on one line as [[1,"x"]].
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

} // namespace

// Every slot is a test. The _data slots supply rows for the slot of the same name.
class TestListReport : public QObject
{
    Q_OBJECT

private slots:
    void previewWindowAsDesigned();
    void dataSetIsDetachedWhileTheReportRuns();
    void failedBuildStillReattaches();
    void twoCallsGiveIdenticalReports();
    void toolbarAndKeysPageThrough();
    void rightClickOffersZoomRatios();
    void savedReportReopensInThePreview();
    void pageSetupLaysTheReportOutAgain();
    void doubleClickOpensThePageInTheDesigner();
    void designerChangesThePageOnlyOnOK_data();
    void designerChangesThePageOnlyOnOK();
    void previewShowsFirstAndLastPage();
    void savedDataFilesHoldEachValueAsStored_data();
    void savedDataFilesHoldEachValueAsStored();
};

void TestListReport::previewWindowAsDesigned()
{
    DataSetLinks links;
    // Ten houses fit on one page. The inspection checks the title, modality, the maximised state
    // and the toolbar.
    showPreview(FakeTableSource::houses(10), links, [](TRF_ListReport *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("报表预览"));
        QVERIFY(window->isModal());
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);

        const QList<QPair<QString, QString>> expected{
            {"frSpeedButtonFirst", "第一页"}, {"frSpeedButtonPre", "上一页"}, {"frSpeedButtonNext", "下一页"},
            {"frSpeedButtonLast", "最后一页"}, {"frSpeedButton8", "打开"}, {"frSpeedButton9", "保存报表"},
            {"frSpeedButtonPageSetup", "打印设置"}, {"frSpeedButton10", "打印"}, {"frSpeedButtonExit", "退出"}};
        QList<QToolButton *> buttons = window->Panel1->findChildren<QToolButton *>();
        // Sorting by x gives the left-to-right order on screen, whatever order the children were
        // created in.
        std::sort(buttons.begin(), buttons.end(), [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
        QCOMPARE(buttons.size(), expected.size());
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->objectName(), expected[i].first);
            QCOMPARE(buttons[i]->toolTip(), expected[i].second);
            // A button may hold text only if its style shows the icon alone.
            QVERIFY(buttons[i]->text().isEmpty() || buttons[i]->toolButtonStyle() == Qt::ToolButtonIconOnly);
            QVERIFY(!buttons[i]->icon().isNull());
            QVERIFY(buttons[i]->autoRaise());
        }
        QCOMPARE(window->frPreview1->toolTip(), QStringLiteral("双击报表可修改，右键可按比例显示"));
        QVERIFY(window->frPreview1->horizontalScrollBar()->isVisible());
        QVERIFY(window->frPreview1->verticalScrollBar()->isVisible());
        // Compares pointers: the preview must show the window's own document, not a copy of it.
        QCOMPARE(window->frPreview1->document(), &window->document());
    });
}

void TestListReport::dataSetIsDetachedWhileTheReportRuns()
{
    DataSetLinks links;
    showPreview(FakeTableSource::houses(10), links, [&](TRF_ListReport *window) {
        // While the window is open, the data set has been detached once and not yet reattached.
        QCOMPARE(links.detached, 1);
        QCOMPARE(links.reattached, 0);
        QCOMPARE(window->document().pageCount(), 1);
    });
    QCOMPARE(links.detached, 1);
    QCOMPARE(links.reattached, 1);
    // After the call returns, reattach has run once and the global window pointer has been
    // cleared.
    QVERIFY2(!RF_ListReport, "the window is freed when the call returns");
}

void TestListReport::failedBuildStillReattaches()
{
    FakeTableSource source = FakeTableSource::houses(50);
    // The source fails at row 30 of 50, partway through the build.
    source.failAtRow = 30;
    DataSetLinks links;
    bool shown = false;
    // Queued in case a window appears. If the build throws before any event loop runs, this fires
    // only at processEvents below and must find no visible window.
    QTimer::singleShot(0, [&] {
        shown = RF_ListReport && RF_ListReport->isVisible();
        if (RF_ListReport)
            RF_ListReport->close();
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             ShowListReport(source, QStringLiteral("列表"), QString(), [&] { ++links.detached; },
                                            [&] { ++links.reattached; }));
    // Delivers the queued timer, so `shown` holds its final value.
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(links.detached, 1);
    // Even though the build threw, the data set must be reattached exactly once.
    QCOMPARE(links.reattached, 1);
    QVERIFY(!RF_ListReport);
}

void TestListReport::twoCallsGiveIdenticalReports()
{
    const FakeTableSource source = FakeTableSource::houses(120);
    DataSetLinks links;
    QList<ReportDocument> reports;
    for (int call = 0; call < 2; ++call)
        showPreview(source, links, [&](TRF_ListReport *window) { reports << window->document(); });
    QCOMPARE(reports.size(), 2);
    // The print date is the day of the call; both calls ran today.
    QVERIFY(reports[0] == reports[1]);
    const ReportPage &first = reports[1].pages[0];
    // The column header appears once on the first page, not once per row or per run.
    QCOMPARE(int(texts(first).count(QStringLiteral("地址"))), 1);
    QCOMPARE(links.reattached, 2);
}

void TestListReport::toolbarAndKeysPageThrough()
{
    DataSetLinks links;
    // 300 houses give at least six pages. Each step is an action and the page expected after it.
    showPreview(FakeTableSource::houses(300), links, [](TRF_ListReport *window) {
        ReportPreview *preview = window->frPreview1;
        const int last = window->document().pageCount() - 1;
        QVERIFY(last >= 5);
        QCOMPARE(preview->currentPage(), 0);
        struct Step
        {
            std::function<void()> act;
            int page;
        };
        // Next on the last page and Pre on the first page must leave the page unchanged. The keys
        // mirror the buttons.
        const QList<Step> steps{
            {[&] { QTest::mouseClick(window->frSpeedButtonNext, Qt::LeftButton); }, 1},
            {[&] { QTest::mouseClick(window->frSpeedButtonLast, Qt::LeftButton); }, last},
            {[&] { QTest::mouseClick(window->frSpeedButtonNext, Qt::LeftButton); }, last},
            {[&] { QTest::mouseClick(window->frSpeedButtonPre, Qt::LeftButton); }, last - 1},
            {[&] { QTest::mouseClick(window->frSpeedButtonFirst, Qt::LeftButton); }, 0},
            {[&] { QTest::mouseClick(window->frSpeedButtonPre, Qt::LeftButton); }, 0},
            {[&] { QTest::keyClick(window, Qt::Key_PageDown); }, 1},
            {[&] { QTest::keyClick(window, Qt::Key_End); }, last},
            {[&] { QTest::keyClick(window, Qt::Key_PageUp); }, last - 1},
            {[&] { QTest::keyClick(window, Qt::Key_Home); }, 0},
        };
        for (const Step &step : steps) {
            step.act();
            QCOMPARE(preview->currentPage(), step.page);
            // The label counts from 1. For example, page index 0 of six pages reads "第 1 页 / 共 6
            // 页".
            QCOMPARE(window->findChild<QLabel *>(QStringLiteral("LabelPage"))->text(),
                     QStringLiteral("第 %1 页 / 共 %2 页").arg(step.page + 1).arg(last + 1));
        }

        const int top = preview->verticalScrollBar()->value();
        QTest::keyClick(window, Qt::Key_Down);
        QVERIFY(preview->verticalScrollBar()->value() > top);
        const double zoom = preview->zoom();
        // Plus followed by Minus must return exactly to the earlier zoom, so the zoom steps undo
        // each other.
        QTest::keyClick(window, Qt::Key_Plus);
        QVERIFY(preview->zoom() > zoom);
        QTest::keyClick(window, Qt::Key_Minus);
        QCOMPARE(preview->zoom(), zoom);
        preview->setZoomMode(ReportPreview::ZoomMode::WholePage);
        // In whole-page mode the scaled page height must fit inside the viewport.
        QVERIFY(preview->zoom() * window->document().pageSize.height() <= preview->viewport()->height());

        // Ten choices: eight ratios and the two fit modes listed in rightClickOffersZoomRatios.
        QCOMPARE(ReportPreview::zoomChoices().size(), 10);
        QTest::mouseClick(window->frSpeedButtonExit, Qt::LeftButton);
        QVERIFY(!window->isVisible());
    });
    QCOMPARE(links.reattached, 1);
}

void TestListReport::rightClickOffersZoomRatios()
{
    TRF_ListReport window;
    const FakeTableSource source = FakeTableSource::houses(60);
    // The window is built directly with a fixed date and no modal loop, so the test controls its
    // size and events itself.
    window.prepareReport(source, {QStringLiteral("列表"), {}, QDate(2024, 5, 6)});
    window.resize(1000, 800);
    window.show();
    ReportPreview *preview = window.frPreview1;
    QStringList offered;
    // Fires while the context menu is open. It records the menu's entries, triggers 页宽 (page
    // width) and closes the menu.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            offered << action->text();
        menu->actions().at(offered.indexOf(QStringLiteral("页宽")))->trigger();
        menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100), preview->viewport()->mapToGlobal(QPoint(100, 100)));
    // Sent straight to the viewport, so the preview's own context-menu handling runs.
    QApplication::sendEvent(preview->viewport(), &click);

    QCOMPARE(offered, (QStringList{"25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%", "页宽", "整页"}));
    QCOMPARE(preview->zoomMode(), ReportPreview::ZoomMode::PageWidth);
    const double width = preview->zoom() * window.document().pageSize.width();
    // Page-width zoom must fill the viewport to within 30 pixels. For a 980-pixel viewport, the
    // page must be wider than 950 and at most 980 pixels.
    QVERIFY(width <= preview->viewport()->width() && width > preview->viewport()->width() - 30);
    // The page width follows the window.
    window.resize(1200, 800);
    QCoreApplication::processEvents();
    // Widening the window by 200 pixels must widen the page by more than 100.
    QVERIFY(preview->zoom() * window.document().pageSize.width() > width + 100);
}

void TestListReport::savedReportReopensInThePreview()
{
    QTemporaryDir dir;
    DataSetLinks links;
    ReportDocument shown;
    QString saved;
    showPreview(FakeTableSource::houses(80), links, [&](TRF_ListReport *window) {
        shown = window->document();
        // saveReport with type 0 adds ".djr" to the given name and returns the full path it wrote.
        saved = window->saveReport(0, dir.filePath(QStringLiteral("列表")));
    });
    QCOMPARE(saved, dir.filePath(QStringLiteral("列表.djr")));

    TRF_ListReport window;
    // A second window reopens the file and must hold the same document, every page included.
    window.openReport(saved);
    QVERIFY(window.document() == shown);
    QCOMPARE(window.frPreview1->pageCount(), shown.pageCount());
    // A reopened report has no list behind it: a new paper does not lay it out again.
    window.applyPageSetup({QSizeF(297, 210), {}});
    QVERIFY(window.document() == shown);
    // Opening a missing file throws ReportError and leaves the loaded report as it was.
    QVERIFY_THROWS_EXCEPTION(ReportError, window.openReport(dir.filePath(QStringLiteral("none.djr"))));
    QVERIFY(window.document() == shown);
}

void TestListReport::pageSetupLaysTheReportOutAgain()
{
    DataSetLinks links;
    showPreview(FakeTableSource::houses(200), links, [](TRF_ListReport *window) {
        const int portraitPages = window->document().pageCount();
        const ReportPageSetup landscape{QSizeF(297, 210), QMarginsF(4, 4, 4, 4)};
        // A wider page holds fewer rows per page, so the 200 rows take more pages than in
        // portrait.
        window->applyPageSetup(landscape);
        QCOMPARE(window->pageSetup(), landscape);
        // The document's page size is the setup size scaled by 3.6, so 297 by 210 becomes 1069.2
        // by 756.
        QCOMPARE(window->document().pageSize, QSizeF(297 * 3.6, 210 * 3.6));
        QVERIFY(window->document().pageCount() > portraitPages);
        QCOMPARE(window->frPreview1->pageCount(), window->document().pageCount());
        const ReportPage &last = window->document().pages.back();
        // The last page must still end the list: it holds row 200's address and the count line.
        QVERIFY(texts(last).contains(QStringLiteral("幸福路6号4单元")));   // row 200
        QVERIFY(texts(last).contains(QStringLiteral("共200条")));
    });
}

void TestListReport::doubleClickOpensThePageInTheDesigner()
{
    DataSetLinks links;
    showPreview(FakeTableSource::houses(100), links, [](TRF_ListReport *window) {
        const ReportDocument before = window->document();
        bool designed = false;
        // Fires inside the designer's modal loop, which is opened by the double-click below. It
        // retitles the first page's title object and confirms with OK.
        QTimer::singleShot(0, [&] {
            auto *designer = window->findChild<ReportDesigner *>();
            QVERIFY(designer && designer->isVisible());
            designed = true;
            const int title = indexOfText(designer->work().pages[0], QStringLiteral("出租房源列表"));
            QVERIFY(title >= 0);
            designer->select(title);
            designer->EditText->selectAll();
            // Chinese arrives through the input method, as a commit string.
            QInputMethodEvent typed;
            typed.setCommitString(QStringLiteral("新标题"));
            QApplication::sendEvent(designer->EditText, &typed);
            // Only the font size is set here. The underline checked later must come from the
            // title's existing style.
            designer->SpinFontSize->setValue(16);
            QTest::mouseClick(designer->ButtonOK, Qt::LeftButton);
        });
        ReportPreview *preview = window->frPreview1;
        preview->firstPage();
        // The point is mid-width, 40 pixels from the top, on page 0 once the preview is back at
        // the first page.
        const QPoint onPage(preview->viewport()->width() / 2, 40);
        QCOMPARE(preview->pageAt(onPage), 0);
        QTest::mouseDClick(preview->viewport(), Qt::LeftButton, {}, onPage);
        QVERIFY(designed);

        const ReportDocument &after = window->document();
        const int changed = indexOfText(after.pages[0], QStringLiteral("新标题"));
        QVERIFY(changed >= 0);
        QCOMPARE(after.styles.at(after.pages[0].text(changed).style).fontSize, 16.0);
        QVERIFY(after.styles.at(after.pages[0].text(changed).style).underline);
        // Editing replaces the title in place: the object count stays the same and every later
        // page stays equal.
        QCOMPARE(after.pages[0].count(), before.pages[0].count());
        for (int page = 1; page < after.pageCount(); ++page)
            QVERIFY(after.pages[size_t(page)] == before.pages[size_t(page)]);
        // The designer is destroyed once it closes, so no ReportDesigner child remains.
        QVERIFY(!window->findChild<ReportDesigner *>());
    });
}

void TestListReport::designerChangesThePageOnlyOnOK_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("确定") << true;
    QTest::newRow("取消") << false;
}

void TestListReport::designerChangesThePageOnlyOnOK()
{
    QFETCH(bool, accept);
    // Built directly with a fixed date, so the document does not depend on the day the test runs.
    ReportDocument document = buildListReport(FakeTableSource::houses(5), {QStringLiteral("列表"), {}, QDate(2024, 5, 6)});
    const ReportDocument original = document;
    // The designer edits its own work copy of page 0. `document` may change only when OK is
    // clicked.
    ReportDesigner designer(document, 0);
    designer.show();
    const ReportPage &work = designer.work().pages[0];
    const int count = work.count();

    // A click on the canvas picks the object under it: the "区域" header cell.
    const ReportText header = work.text(indexOfText(work, QStringLiteral("区域")));
    auto *canvas = designer.findChild<QScrollArea *>()->widget();
    // A click at the header cell's centre must select that cell and load its text and frame
    // setting into the controls.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, header.rect.center().toPoint());
    QCOMPARE(designer.selected(), indexOfText(work, QStringLiteral("区域")));
    QCOMPARE(designer.EditText->text(), QStringLiteral("区域"));
    QVERIFY(designer.CheckFrame->isChecked());
    designer.moveSelected(QPointF(5, -3));
    QCOMPARE(designer.work().pages[0].text(designer.selected()).rect.topLeft(), header.rect.topLeft() + QPointF(5, -3));
    // The left spin box follows the move: the old left edge plus 5.
    QCOMPARE(designer.SpinLeft->value(), header.rect.left() + 5);
    designer.CheckBold->setChecked(true);

    designer.select(indexOfText(work, QStringLiteral("【岱霁房屋中介软件】")));
    QTest::mouseClick(designer.ButtonDelete, Qt::LeftButton);
    QTest::mouseClick(designer.ButtonAdd, Qt::LeftButton);
    // Deleting one object and adding one keeps the count the same. The new object, whose default
    // text is "文本", goes last at index count - 1.
    QCOMPARE(designer.selected(), count - 1);
    QCOMPARE(designer.EditText->text(), QStringLiteral("文本"));
    // A point outside the page hits no object.
    QCOMPARE(designer.textAt(QPointF(-50, -50)), -1);

    saveShot(designer.grab().toImage(), QStringLiteral("designer.png"));
    QTest::mouseClick(accept ? designer.ButtonOK : designer.ButtonCancel, Qt::LeftButton);
    // Cancel leaves the document equal to the original, every edit above included.
    if (!accept) {
        QVERIFY(document == original);
        return;
    }
    const ReportPage &page = document.pages[0];
    QCOMPARE(page.count(), count);
    QCOMPARE(indexOfText(page, QStringLiteral("【岱霁房屋中介软件】")), -1);
    QVERIFY(indexOfText(page, QStringLiteral("文本")) >= 0);
    const ReportText moved = page.text(indexOfText(page, QStringLiteral("区域")));
    QCOMPARE(moved.rect.topLeft(), header.rect.topLeft() + QPointF(5, -3));
    QVERIFY(document.styles.at(moved.style).bold);
    QVERIFY(document.styles.at(moved.style).framed);
    // The header cells left alone keep their style.
    const ReportText untouched = page.text(indexOfText(page, QStringLiteral("地址")));
    // The bold setting reaches only the edited cell, not the other header cells that had the same
    // style.
    QVERIFY(!document.styles.at(untouched.style).bold);
}

void TestListReport::previewShowsFirstAndLastPage()
{
    DataSetLinks links;
    showPreview(FakeTableSource::houses(100), links, [](TRF_ListReport *window) {
        window->resize(1200, 900);
        ReportPreview *preview = window->frPreview1;
        // Checks the first and the last page. Each pass grabs the window and samples every second
        // pixel of the viewport.
        for (int page : {0, window->document().pageCount() - 1}) {
            preview->showPage(page);
            QCOMPARE(preview->currentPage(), page);
            const QImage shot = window->grab().toImage();
            saveShot(shot, QStringLiteral("preview-page-%1.png").arg(page + 1));
            // Grey ground beside a white page with black text and frames on it.
            const QRect view(preview->viewport()->mapTo(window, QPoint(0, 0)), preview->viewport()->size());
            int white = 0, ink = 0, ground = 0;
            for (int y = view.top(); y <= view.bottom(); y += 2) {
                for (int x = view.left(); x <= view.right(); x += 2) {
                    const int gray = qGray(shot.pixel(x, y));
                    white += gray > 250;
                    ink += gray < 80;
                    ground += gray == 128;
                }
            }
            // A 1000 by 800 viewport gives 200000 samples. That needs more than 66666 white
            // samples, more than 1000 dark ones and more than 20000 at exactly gray 128.
            const int samples = (view.width() / 2) * (view.height() / 2);
            QVERIFY2(white > samples / 3, qPrintable(QString::number(white)));
            QVERIFY2(ink > samples / 200, qPrintable(QString::number(ink)));
            QVERIFY2(ground > samples / 10, qPrintable(QString::number(ground)));
        }
    });
}

void TestListReport::savedDataFilesHoldEachValueAsStored_data()
{
    // `type` is the index in the save dialog's list of file types. A reader containing "calc"
    // opens the file in a spreadsheet, and one containing "html" parses it with the script, so the
    // HTML table file is checked both ways.
    QTest::addColumn<int>("type");   // in the save dialog's list of file types
    QTest::addColumn<QString>("reader");
    QTest::newRow("CSV 文件") << 3 << "calc";
    QTest::newRow("HTML 文件") << 4 << "html";
    QTest::newRow("RTF 文件") << 5 << "rtf";
    QTest::newRow("Excel 文档") << 9 << "xls";
    QTest::newRow("HTML 表格文件") << 10 << "calc+html";
    QTest::newRow("高级 RTF 文件") << 11 << "rtf";
}

// 预览 → 保存报表 writes the list's values as the grid's exports do: numbers
// stay numbers, the footer's sum is a text (a spreadsheet's own sum would
// count it twice), every text is the text as stored (its line breaks and tab
// included) and a spreadsheet opening the file runs no formula and makes no
// number or date of it. Keeping a value on one line is the business of the
// painted page and of the positioned HTML that shows what it shows, with
// the value whole in its title.
void TestListReport::savedDataFilesHoldEachValueAsStored()
{
    QFETCH(int, type);
    QFETCH(QString, reader);
    const FakeTableSource source = misreadableList();
    QTemporaryDir dir;
    QString path;
    DataSetLinks links;
    showPreview(source, links, [&](TRF_ListReport *window) {
        // The dialog may add an extension, so the written file is found as the directory's only
        // entry.
        saveThroughDialog(window, type, dir.filePath(QStringLiteral("list")));
        const QStringList written = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(written.size(), 1);
        path = dir.filePath(written.first());
    });
    QVERIFY(!path.isEmpty());
    QString error;

    if (reader.contains(u"calc")) {
        // As a spreadsheet shows them: the CSV file's only mark for text is the
        // apostrophe before a formula-looking one; HTML folds a tab into a blank.
        const bool csv = type == 3;
        // CSV goes through the semicolon filter and HTML through the HTML filter.
        const QJsonArray rows = spreadsheetCells(path, csv ? CalcSemicolonFilter : CalcHtmlFilter, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QStringList &row : source.rows) {
            // CSV has no cell types, so the rows whose text would turn into a number or a date are
            // not checked there.
            if (csv && needsTypes(row[0]))
                continue;
            // A line break is expected back as LF, even where the source had CR LF.
            QString shown = QString(row[0]).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (csv && readsAsFormula(shown))
                shown.prepend(u'\'');
            if (!csv)
                shown.replace(u'\t', u' ');
            // The HTML tables keep the left margin as an empty cell.
            const auto withoutMargin = [](QJsonArray cells) {
                while (!cells.isEmpty() && cells.first() == QJsonArray{"", "", "", ""})
                    cells.removeFirst();
                return cells;
            };
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const QJsonValue &r) {
                // As read here, entry 3 of a row's first real cell is the text the spreadsheet
                // shows.
                return withoutMargin(r.toArray()).at(0).toArray().at(3).toString() == shown;
            });
            QVERIFY2(found != rows.end(), qPrintable(shown + QStringLiteral(" not shown in ") + compact(rows).left(3000)));
            const QJsonArray cells = withoutMargin(found->toArray());
            const QJsonArray text = cells.at(0).toArray();
            // Entry 0 is the type and entry 1 the numeric value. A text cell must be a string with
            // no value.
            QVERIFY2(text.at(0).toString() == u"string" && text.at(1).toString().isEmpty(), qPrintable(compact(cells)));
            if (row[1].isEmpty())
                continue;
            QVERIFY2(cells.at(1).toArray().at(0).toString() == u"float", qPrintable(compact(cells)));
            // A number cell must be a float whose entry 2 equals the stored value compared as a
            // double, so "85.5" matches 85.5.
            QCOMPARE(cells.at(1).toArray().at(2).toString().toDouble(), row[1].toDouble());
        }
    }
    if (reader.contains(u"html")) {
        // Every text object is marked as text, a number is not; the text is the value.
        const QJsonArray cells = readFile(QStringLiteral("html"), path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QStringList &row : source.rows) {
            const QString text = QString(row[0]).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            qsizetype at = 0;
            while (at < cells.size() && cells.at(at).toArray().at(1).toString() != text)
                ++at;
            // Also needs a following entry, because the number cell is expected directly after the
            // text cell.
            QVERIFY2(at + 1 < cells.size(), qPrintable(text + QStringLiteral(" missing in ") + compact(cells).left(3000)));
            QCOMPARE(cells.at(at).toArray().at(0).toBool(), true);
            if (row[1].isEmpty())
                continue;
            // The number must not be marked as text, and its value must be the stored string
            // exactly.
            QCOMPARE(cells.at(at + 1).toArray(), (QJsonArray{false, row[1]}));
        }
        // The footer's sum must be present and marked as text.
        QVERIFY2(cells.contains(QJsonArray{true, RentSum}), qPrintable(compact(cells).left(3000)));
    } else if (reader == u"xls") {
        // In xlrd's cell types, 1 is text, 2 is a number and 0 is empty.
        const QJsonArray rows = readFile(QStringLiteral("xls"), path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QStringList &row : source.rows) {
            QJsonArray expected{QJsonArray{1, row[0]}};
            if (!row[1].isEmpty())
                expected.append(QJsonArray{2, row[1].toDouble()});
            QVERIFY2(rows.contains(expected), qPrintable(compact(expected) + QStringLiteral(" missing in ") + compact(rows).left(3000)));
        }
        // The footer row has an empty first cell followed by the sum as text, not as a number.
        QVERIFY2(rows.contains(QJsonArray{QJsonArray{0, ""}, QJsonArray{1, RentSum}}), qPrintable(compact(rows).left(3000)));
    } else if (reader == u"rtf") {
        // The script gives the whole document as a single string in element 0.
        const QString text = readFile(QStringLiteral("rtf"), path, &error).at(0).toString();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QStringList &row : source.rows) {
            for (const QString &value : row) {
                // The advanced RTF shows a value as the page does, on one line.
                const QString expected = type == 11 ? QString(value).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ')
                                                    : QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in ") + text.left(3000)));
            }
        }
    }
}

QTEST_MAIN(TestListReport)
#include "tst_listreport.moc"
