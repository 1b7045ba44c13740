#include "support/FakeTableSource.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "shell/RP_ListReport.h"
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

struct DataSetLinks
{
    int detached = 0;
    int reattached = 0;
};

// Runs ShowListReport over `source`; once its window is up, `inspect` runs
// with it, and the window is closed whatever `inspect` found.
void showPreview(const FakeTableSource &source, DataSetLinks &links, const std::function<void(TRF_ListReport *)> &inspect)
{
    QTimer::singleShot(0, [&] {
        TRF_ListReport *window = RF_ListReport;
        QVERIFY(window);
        inspect(window);
        window->close();
    });
    ShowListReport(source, QStringLiteral("出租房源列表"), QString(), [&] { ++links.detached; },
                   [&] { ++links.reattached; });
}

QStringList texts(const ReportPage &page)
{
    QStringList result;
    for (const ReportText &text : page.texts())
        result << text.text;
    return result;
}

int indexOfText(const ReportPage &page, const QString &text)
{
    return int(texts(page).indexOf(text));
}

void saveShot(const QImage &image, const QString &name)
{
    if (!qEnvironmentVariableIsEmpty("DAIJI_SHOT_DIR"))
        image.save(qEnvironmentVariable("DAIJI_SHOT_DIR") + QLatin1Char('/') + name);
}

} // namespace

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
};

void TestListReport::previewWindowAsDesigned()
{
    DataSetLinks links;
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
        std::sort(buttons.begin(), buttons.end(), [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
        QCOMPARE(buttons.size(), expected.size());
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->objectName(), expected[i].first);
            QCOMPARE(buttons[i]->toolTip(), expected[i].second);
            QVERIFY(buttons[i]->text().isEmpty() || buttons[i]->toolButtonStyle() == Qt::ToolButtonIconOnly);
            QVERIFY(!buttons[i]->icon().isNull());
            QVERIFY(buttons[i]->autoRaise());
        }
        QCOMPARE(window->frPreview1->toolTip(), QStringLiteral("双击报表可修改，右键可按比例显示"));
        QVERIFY(window->frPreview1->horizontalScrollBar()->isVisible());
        QVERIFY(window->frPreview1->verticalScrollBar()->isVisible());
        QCOMPARE(window->frPreview1->document(), &window->document());
    });
}

void TestListReport::dataSetIsDetachedWhileTheReportRuns()
{
    DataSetLinks links;
    showPreview(FakeTableSource::houses(10), links, [&](TRF_ListReport *window) {
        QCOMPARE(links.detached, 1);
        QCOMPARE(links.reattached, 0);
        QCOMPARE(window->document().pageCount(), 1);
    });
    QCOMPARE(links.detached, 1);
    QCOMPARE(links.reattached, 1);
    QVERIFY2(!RF_ListReport, "the window is freed when the call returns");
}

void TestListReport::failedBuildStillReattaches()
{
    FakeTableSource source = FakeTableSource::houses(50);
    source.failAtRow = 30;
    DataSetLinks links;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = RF_ListReport && RF_ListReport->isVisible();
        if (RF_ListReport)
            RF_ListReport->close();
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             ShowListReport(source, QStringLiteral("列表"), QString(), [&] { ++links.detached; },
                                            [&] { ++links.reattached; }));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(links.detached, 1);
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
    QCOMPARE(int(texts(first).count(QStringLiteral("地址"))), 1);
    QCOMPARE(links.reattached, 2);
}

void TestListReport::toolbarAndKeysPageThrough()
{
    DataSetLinks links;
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
            QCOMPARE(window->findChild<QLabel *>(QStringLiteral("LabelPage"))->text(),
                     QStringLiteral("第 %1 页 / 共 %2 页").arg(step.page + 1).arg(last + 1));
        }

        const int top = preview->verticalScrollBar()->value();
        QTest::keyClick(window, Qt::Key_Down);
        QVERIFY(preview->verticalScrollBar()->value() > top);
        const double zoom = preview->zoom();
        QTest::keyClick(window, Qt::Key_Plus);
        QVERIFY(preview->zoom() > zoom);
        QTest::keyClick(window, Qt::Key_Minus);
        QCOMPARE(preview->zoom(), zoom);
        preview->setZoomMode(ReportPreview::ZoomMode::WholePage);
        QVERIFY(preview->zoom() * window->document().pageSize.height() <= preview->viewport()->height());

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
    window.prepareReport(source, {QStringLiteral("列表"), {}, QDate(2024, 5, 6)});
    window.resize(1000, 800);
    window.show();
    ReportPreview *preview = window.frPreview1;
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            offered << action->text();
        menu->actions().at(offered.indexOf(QStringLiteral("页宽")))->trigger();
        menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100), preview->viewport()->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(preview->viewport(), &click);

    QCOMPARE(offered, (QStringList{"25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%", "页宽", "整页"}));
    QCOMPARE(preview->zoomMode(), ReportPreview::ZoomMode::PageWidth);
    const double width = preview->zoom() * window.document().pageSize.width();
    QVERIFY(width <= preview->viewport()->width() && width > preview->viewport()->width() - 30);
    // The page width follows the window.
    window.resize(1200, 800);
    QCoreApplication::processEvents();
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
        saved = window->saveReport(0, dir.filePath(QStringLiteral("列表")));
    });
    QCOMPARE(saved, dir.filePath(QStringLiteral("列表.djr")));

    TRF_ListReport window;
    window.openReport(saved);
    QVERIFY(window.document() == shown);
    QCOMPARE(window.frPreview1->pageCount(), shown.pageCount());
    // A reopened report has no list behind it: a new paper does not lay it out again.
    window.applyPageSetup({QSizeF(297, 210), {}});
    QVERIFY(window.document() == shown);
    QVERIFY_THROWS_EXCEPTION(ReportError, window.openReport(dir.filePath(QStringLiteral("none.djr"))));
    QVERIFY(window.document() == shown);
}

void TestListReport::pageSetupLaysTheReportOutAgain()
{
    DataSetLinks links;
    showPreview(FakeTableSource::houses(200), links, [](TRF_ListReport *window) {
        const int portraitPages = window->document().pageCount();
        const ReportPageSetup landscape{QSizeF(297, 210), QMarginsF(4, 4, 4, 4)};
        window->applyPageSetup(landscape);
        QCOMPARE(window->pageSetup(), landscape);
        QCOMPARE(window->document().pageSize, QSizeF(297 * 3.6, 210 * 3.6));
        QVERIFY(window->document().pageCount() > portraitPages);
        QCOMPARE(window->frPreview1->pageCount(), window->document().pageCount());
        const ReportPage &last = window->document().pages.back();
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
            designer->SpinFontSize->setValue(16);
            QTest::mouseClick(designer->ButtonOK, Qt::LeftButton);
        });
        ReportPreview *preview = window->frPreview1;
        preview->firstPage();
        const QPoint onPage(preview->viewport()->width() / 2, 40);
        QCOMPARE(preview->pageAt(onPage), 0);
        QTest::mouseDClick(preview->viewport(), Qt::LeftButton, {}, onPage);
        QVERIFY(designed);

        const ReportDocument &after = window->document();
        const int changed = indexOfText(after.pages[0], QStringLiteral("新标题"));
        QVERIFY(changed >= 0);
        QCOMPARE(after.styles.at(after.pages[0].text(changed).style).fontSize, 16.0);
        QVERIFY(after.styles.at(after.pages[0].text(changed).style).underline);
        QCOMPARE(after.pages[0].count(), before.pages[0].count());
        for (int page = 1; page < after.pageCount(); ++page)
            QVERIFY(after.pages[size_t(page)] == before.pages[size_t(page)]);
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
    ReportDocument document = buildListReport(FakeTableSource::houses(5), {QStringLiteral("列表"), {}, QDate(2024, 5, 6)});
    const ReportDocument original = document;
    ReportDesigner designer(document, 0);
    designer.show();
    const ReportPage &work = designer.work().pages[0];
    const int count = work.count();

    // A click on the canvas picks the object under it: the "区域" header cell.
    const ReportText header = work.text(indexOfText(work, QStringLiteral("区域")));
    auto *canvas = designer.findChild<QScrollArea *>()->widget();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, header.rect.center().toPoint());
    QCOMPARE(designer.selected(), indexOfText(work, QStringLiteral("区域")));
    QCOMPARE(designer.EditText->text(), QStringLiteral("区域"));
    QVERIFY(designer.CheckFrame->isChecked());
    designer.moveSelected(QPointF(5, -3));
    QCOMPARE(designer.work().pages[0].text(designer.selected()).rect.topLeft(), header.rect.topLeft() + QPointF(5, -3));
    QCOMPARE(designer.SpinLeft->value(), header.rect.left() + 5);
    designer.CheckBold->setChecked(true);

    designer.select(indexOfText(work, QStringLiteral("【岱霁房屋中介软件】")));
    QTest::mouseClick(designer.ButtonDelete, Qt::LeftButton);
    QTest::mouseClick(designer.ButtonAdd, Qt::LeftButton);
    QCOMPARE(designer.selected(), count - 1);
    QCOMPARE(designer.EditText->text(), QStringLiteral("文本"));
    QCOMPARE(designer.textAt(QPointF(-50, -50)), -1);

    saveShot(designer.grab().toImage(), QStringLiteral("designer.png"));
    QTest::mouseClick(accept ? designer.ButtonOK : designer.ButtonCancel, Qt::LeftButton);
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
    QVERIFY(!document.styles.at(untouched.style).bold);
}

void TestListReport::previewShowsFirstAndLastPage()
{
    DataSetLinks links;
    showPreview(FakeTableSource::houses(100), links, [](TRF_ListReport *window) {
        window->resize(1200, 900);
        ReportPreview *preview = window->frPreview1;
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
            const int samples = (view.width() / 2) * (view.height() / 2);
            QVERIFY2(white > samples / 3, qPrintable(QString::number(white)));
            QVERIFY2(ink > samples / 200, qPrintable(QString::number(ink)));
            QVERIFY2(ground > samples / 10, qPrintable(QString::number(ground)));
        }
    });
}

QTEST_MAIN(TestListReport)
#include "tst_listreport.moc"
