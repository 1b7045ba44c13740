/*
 * Writes a report as one PDF, or as one image file per page. Both paths render every page first
 * and touch the target files only once all of them are ready, throwing ReportError on failure.
 * Pages are drawn by drawReportPage, scaled from report units to the device's dots.
 */
#include "platform/report/ReportExport.h"
#include "platform/files/FileSaving.h"
#include "platform/report/ReportLines.h"
#include "platform/report/ReportRenderer.h"
#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <memory>
#include <vector>

void writeReportPdf(const ReportDocument &document, const QString &path)
{
    // Made in memory and saved in one piece: the PDF writer goes on past a
    // failed write and would leave a file without its end.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setCreator(QStringLiteral("岱霁房屋中介软件"));
    // ExactMatch keeps the report's own paper size instead of snapping it to a standard size, and
    // the zero margins leave the whole sheet to the painter.
    writer.setPageLayout(QPageLayout(QPageSize(document.paperMm(), QPageSize::Millimeter, QString(),
                                               QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(cannotWriteReport(path, QStringLiteral("PDF")));
    // Converts report units to device dots: dots per inch ÷ 25.4 gives dots per millimetre, which
    // is then divided by the report units in a millimetre.
    const double scale = writer.resolution() / 25.4 / ReportUnitsPerMm;
    for (int page = 0; page < document.pageCount(); ++page) {
        // A new page is started only between pages, so the first page uses the one the writer
        // opens with.
        if (page > 0)
            writer.newPage();
        drawReportPage(painter, document, page, scale);
    }
    // A failed end means the PDF could not be completed in the buffer, so nothing is saved.
    if (!painter.end())
        throw ReportError(cannotWriteReport(path, QStringLiteral("PDF")));
    writeReportFile(path, pdf.data());
}

QString reportPageImagePath(const QString &path, int page)
{
    // The first page keeps the chosen name; a later page adds its 1-based number before the last
    // suffix: "a.b.png" becomes "a.b_2.png" for the second page, and "report" becomes "report_2".
    if (page == 0)
        return path;
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_%1").arg(page + 1);
    return info.suffix().isEmpty() ? base : base + QLatin1Char('.') + info.suffix();
}

void writeReportImages(const ReportDocument &document, const QString &path, const char *format)
{
    // Checked before any page is encoded, so an unknown format creates no files.
    if (!QImageWriter::supportedImageFormats().contains(format))
        throw ReportError(cannotWriteReport(path, QStringLiteral("不支持的图像格式: %1").arg(QLatin1String(format))));
    // All pages or none: each page waits under its temporary name until every
    // page is written, so a failure leaves neither new pages nor damaged old ones.
    std::vector<std::unique_ptr<QSaveFile>> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QString pagePath = reportPageImagePath(path, page);
        QBuffer image;
        image.open(QIODevice::WriteOnly);
        QImageWriter writer(&image, format);
        writer.setQuality(90);
        if (!writer.write(reportPageImage(document, page)))
            throw ReportError(cannotWriteReport(pagePath, writer.errorString()));
        auto file = std::make_unique<QSaveFile>(pagePath);
        // QSaveFile writes to a temporary file and replaces the target only on commit. A throw
        // before the loop below destroys the uncommitted files, and QSaveFile discards them.
        if (!openForSaving(*file) || !writeAll(*file, image.data()))
            throw ReportError(cannotWriteReport(pagePath, writeFailureReason(*file)));
        pages.push_back(std::move(file));
    }
    // The commits start only after every page has been encoded and written to its temporary file.
    for (const auto &file : pages) {
        if (!file->commit())
            throw ReportError(cannotWriteReport(file->fileName(), writeFailureReason(*file)));
    }
}
