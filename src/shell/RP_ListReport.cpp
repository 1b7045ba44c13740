/*
 * Shows a list report in a maximised preview window with a toolbar. The toolbar is built in one
 * loop from a static table of button specs: each spec's member pointer stores the new button in
 * its field, and its click pointer connects the handler. The report lives in m_document, which the
 * preview reads by address. m_layOut rebuilds the report when a new page setup arrives, and the
 * lazily made printer is reconfigured from m_setup on each use. ShowListReport wraps one window's
 * life between detaching and reattaching the data set.
 */
#include "shell/RP_ListReport.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinting.h"
#include "platform/report/ReportToolIcons.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/ScreenPlacement.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

TRF_ListReport *RF_ListReport = nullptr;

namespace {

struct ToolButton
{
    QToolButton *TRF_ListReport::*member;
    const char *name;
    QString hint;
    ReportToolIcon icon;
    void (TRF_ListReport::*click)();
    bool groupEnds;   // a little space follows
};

const QList<ToolButton> &toolButtons()
{
    using W = TRF_ListReport;
    // Built once on the first call and shared by every window; the order here is the left-to-right
    // order of the toolbar.
    static const QList<ToolButton> buttons{
        {&W::frSpeedButtonFirst, "frSpeedButtonFirst", QStringLiteral("第一页"), ReportToolIcon::First, &W::frSpeedButtonFirstClick, false},
        {&W::frSpeedButtonPre, "frSpeedButtonPre", QStringLiteral("上一页"), ReportToolIcon::Previous, &W::frSpeedButtonPreClick, false},
        {&W::frSpeedButtonNext, "frSpeedButtonNext", QStringLiteral("下一页"), ReportToolIcon::Next, &W::frSpeedButtonNextClick, false},
        {&W::frSpeedButtonLast, "frSpeedButtonLast", QStringLiteral("最后一页"), ReportToolIcon::Last, &W::frSpeedButtonLastClick, true},
        {&W::frSpeedButton8, "frSpeedButton8", QStringLiteral("打开"), ReportToolIcon::Open, &W::frSpeedButton8Click, false},
        {&W::frSpeedButton9, "frSpeedButton9", QStringLiteral("保存报表"), ReportToolIcon::Save, &W::frSpeedButton9Click, true},
        {&W::frSpeedButtonPageSetup, "frSpeedButtonPageSetup", QStringLiteral("打印设置"), ReportToolIcon::PageSetup, &W::frSpeedButtonPageSetupClick, false},
        {&W::frSpeedButton10, "frSpeedButton10", QStringLiteral("打印"), ReportToolIcon::Print, &W::frSpeedButton10Click, true},
        {&W::frSpeedButtonExit, "frSpeedButtonExit", QStringLiteral("退出"), ReportToolIcon::Exit, &W::frSpeedButtonExitClick, false},
    };
    return buttons;
}

} // namespace

TRF_ListReport::TRF_ListReport(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("RF_ListReport"));
    setWindowTitle(QStringLiteral("报表预览"));
    openMaximized(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *tools = new QHBoxLayout(Panel1);
    tools->setContentsMargins(4, 2, 4, 2);
    tools->setSpacing(1);
    for (const ToolButton &spec : toolButtons()) {
        auto *button = new QToolButton(Panel1);
        button->setObjectName(QLatin1String(spec.name));
        button->setToolTip(spec.hint);
        button->setAccessibleName(spec.hint);
        button->setIcon(reportToolIcon(spec.icon));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);   // the keys stay with the preview
        connect(button, &QToolButton::clicked, this, spec.click);
        this->*spec.member = button;
        tools->addWidget(button);
        // Groups end after the last-page, save and print buttons, giving four groups: navigation,
        // file, printing, exit.
        if (spec.groupEnds)
            tools->addSpacing(12);
    }
    tools->addStretch();
    m_pageNumber = new QLabel(Panel1);
    m_pageNumber->setObjectName(QStringLiteral("LabelPage"));
    tools->addWidget(m_pageNumber);
    tools->addSpacing(8);

    frPreview1 = new ReportPreview(this);
    frPreview1->setObjectName(QStringLiteral("frPreview1"));
    frPreview1->setToolTip(QStringLiteral("双击报表可修改，右键可按比例显示"));
    connect(frPreview1, &ReportPreview::currentPageChanged, this, &TRF_ListReport::showPageNumber);
    connect(frPreview1, &ReportPreview::pageDoubleClicked, this, &TRF_ListReport::editPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(frPreview1, 1);
    frPreview1->setFocus();
}

TRF_ListReport::~TRF_ListReport() = default;

void TRF_ListReport::prepareReport(const TableSource &source, const ListReportTexts &texts)
{
    // The source is captured by reference and the texts by copy, so each later layout reads the
    // source's current data. The first layout uses whatever m_setup holds now.
    m_layOut = [&source, texts](const ReportPageSetup &setup) { return buildListReport(source, texts, setup); };
    showDocument(m_layOut(m_setup));
}

void TRF_ListReport::applyPageSetup(const ReportPageSetup &setup)
{
    m_setup = setup;
    // For a report opened from a file m_layOut is empty. The new setup is only kept, and it
    // reaches the printer through printer().
    if (m_layOut)
        showDocument(m_layOut(m_setup));
}

void TRF_ListReport::openReport(const QString &path)
{
    ReportDocument document = ReportDocument::load(path);
    // Clearing m_layOut stops a later page setup from replacing the opened report with a layout of
    // the earlier source. The setup takes the file's paper and defaults for the rest.
    m_layOut = nullptr;
    m_setup = {document.paperMm(), {}};
    showDocument(std::move(document));
}

QString TRF_ListReport::saveReport(int type, const QString &path)
{
    return saveReportAs(m_document, type, path);
}

void TRF_ListReport::editPage(int page)
{
    ReportDesigner designer(m_document, page, this);
    // Only an accepted designer makes the preview redraw; a cancelled one leaves it as it was.
    if (designer.exec() == QDialog::Accepted)
        frPreview1->documentChanged();
}

void TRF_ListReport::showDocument(ReportDocument document)
{
    m_document = std::move(document);
    // The preview keeps the address of m_document. Move-assigning into the member keeps that
    // address the same for every new document.
    frPreview1->setDocument(&m_document);
    showPageNumber();
}

void TRF_ListReport::showPageNumber()
{
    // currentPage counts from 0, so the first of 3 pages reads "第 1 页 / 共 3 页".
    m_pageNumber->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(frPreview1->currentPage() + 1).arg(frPreview1->pageCount()));
}

QPrinter &TRF_ListReport::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Configured on every call, not only on creation, so a setup changed since the last print
    // applies.
    configurePrinter(*m_printer, m_setup);
    return *m_printer;
}

void TRF_ListReport::frSpeedButtonFirstClick() { frPreview1->firstPage(); }
void TRF_ListReport::frSpeedButtonPreClick() { frPreview1->previousPage(); }
void TRF_ListReport::frSpeedButtonNextClick() { frPreview1->nextPage(); }
void TRF_ListReport::frSpeedButtonLastClick() { frPreview1->lastPage(); }

void TRF_ListReport::frSpeedButton8Click()
{
    if (const auto chosen = AskFile(this, QFileDialog::AcceptOpen, {reportFileTypes().first().filter}))
        openReport(chosen->fileName);
}

void TRF_ListReport::frSpeedButton9Click()
{
    const auto chosen = AskFile(this, QFileDialog::AcceptSave, reportFileFilters(), ExistingFile::AskFirst);
    if (!chosen || chosen->fileName.trimmed().isEmpty())
        return;
    // A negative filter index becomes type 0, the first of reportFileTypes().
    saveReport(std::max(chosen->filterIndex, 0), chosen->fileName);
}

void TRF_ListReport::frSpeedButtonPageSetupClick()
{
    QPageSetupDialog dialog(&printer(), this);
    // The dialog edits m_printer directly. Its accepted settings are read back into a
    // ReportPageSetup and laid out again where m_layOut allows.
    if (dialog.exec() == QDialog::Accepted)
        applyPageSetup(pageSetupOf(*m_printer));
}

void TRF_ListReport::frSpeedButton10Click()
{
    QPrintDialog dialog(&printer(), this);
    // The page range runs from 1 to the page count and is at least 1, so an empty document still
    // offers 1 to 1.
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    if (dialog.exec() == QDialog::Accepted)
        printReport(m_document, *m_printer);
}

void TRF_ListReport::frSpeedButtonExitClick() { close(); }

void TRF_ListReport::FormKeyDown(QKeyEvent *event)
{
    // Keys the preview does not handle reach QDialog, where Escape closes the dialog.
    if (!frPreview1->handleKey(event))
        QDialog::keyPressEvent(event);
}

void TRF_ListReport::keyPressEvent(QKeyEvent *event) { FormKeyDown(event); }

void ShowListReport(const TableSource &source, const QString &title, const QString &lister,
                    const std::function<void()> &detachDataSet, const std::function<void()> &reattachDataSet)
{
    auto window = std::make_unique<TRF_ListReport>();
    RF_ListReport = window.get();
    const auto freeWindow = [&] {
        window.reset();
        RF_ListReport = nullptr;
    };
    // If detachDataSet throws, only this guard exists: the window is freed and nothing is
    // reattached.
    const auto freeOnFailedDetach = qScopeGuard(freeWindow);
    detachDataSet();
    // At the normal end, or on an error while building or showing, the guards run in reverse
    // order. This one frees the window and reattaches the data set; then the first guard's
    // freeWindow finds the window already gone.
    const auto atTheEnd = qScopeGuard([&] {
        freeWindow();
        reattachDataSet();
    });
    window->prepareReport(source, {title, lister});
    window->exec();
}
