/*
 * Connects reports to QPrinter. configurePrinter and pageSetupOf carry the paper and the
 * unprintable margins between a ReportPageSetup and the printer. printReport paints the chosen
 * pages at their size on paper, scaled from report units to printer dots.
 */
#include "platform/report/ReportPrinting.h"
#include "platform/report/ReportRenderer.h"
#include <QPainter>
#include <QPrinter>

void configurePrinter(QPrinter &printer, const ReportPageSetup &setup)
{
    // A paper wider than it is tall is given upright and marked Landscape: 297×210 mm becomes
    // 210×297 mm in landscape.
    const bool landscape = setup.paperMm.width() > setup.paperMm.height();
    const QPageSize paper(landscape ? setup.paperMm.transposed() : setup.paperMm, QPageSize::Millimeter);
    printer.setPageLayout(QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      setup.unprintableMm, QPageLayout::Millimeter));
    // The pages carry their margins in their objects' places.
    printer.setFullPage(true);
}

ReportPageSetup pageSetupOf(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    // fullRect already takes the orientation into account, so a landscape layout comes back wider
    // than it is tall.
    return {layout.fullRect(QPageLayout::Millimeter).size(), layout.margins(QPageLayout::Millimeter)};
}

void printReport(const ReportDocument &document, QPrinter &printer)
{
    const int last = document.pageCount() - 1;
    // A fromPage of 0 means the printer has no range. A range of pages 2 to 5 prints indices 1 to
    // 4, and a toPage past the end is cut to the last page.
    const bool ranged = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = ranged ? printer.fromPage() - 1 : 0;
    const int end = ranged ? std::min(printer.toPage() - 1, last) : last;
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("无法开始打印: %1").arg(printer.printerName()));
    const double scale = printer.resolution() / 25.4 / ReportUnitsPerMm;
    for (int page = first; page <= end; ++page) {
        // A new page is started only between printed pages, so the first page goes on the sheet
        // that begin opened.
        if (page > first)
            printer.newPage();
        drawReportPage(painter, document, page, scale);
    }
    painter.end();
}
