/*
 * Lists the formats a report can be saved as, in save-dialog order, each with its filter, its
 * extensions and its writer, and saves a document by the index of the chosen filter. HTML and RTF
 * each appear twice with the same extensions, so a type is known only by its index.
 */
#include "platform/report/ReportExport.h"
#include <QFileInfo>
#include <algorithm>

const QList<ReportFileType> &reportFileTypes()
{
    // Built on first call; the lambdas adapt save and writeReportImages to the two-argument write
    // pointer.
    static const QList<ReportFileType> types{
        {QStringLiteral("报表文件 (*.djr)"), {QStringLiteral("djr")},
         [](const ReportDocument &d, const QString &p) { d.save(p); }},
        {QStringLiteral("PDF 文件 (*.pdf)"), {QStringLiteral("pdf")}, writeReportPdf},
        {QStringLiteral("文本文件 (*.txt)"), {QStringLiteral("txt")}, writeReportText},
        {QStringLiteral("CSV 文件 (*.csv)"), {QStringLiteral("csv")}, writeReportCsv},
        {QStringLiteral("HTML 文件 (*.htm)"), {QStringLiteral("htm"), QStringLiteral("html")}, writeReportHtml},
        {QStringLiteral("RTF 文件 (*.rtf)"), {QStringLiteral("rtf")}, writeReportRtf},
        {QStringLiteral("BMP 图像 (*.bmp)"), {QStringLiteral("bmp")},
         [](const ReportDocument &d, const QString &p) { writeReportImages(d, p, "bmp"); }},
        {QStringLiteral("JPEG 图像 (*.jpg)"), {QStringLiteral("jpg"), QStringLiteral("jpeg")},
         [](const ReportDocument &d, const QString &p) { writeReportImages(d, p, "jpeg"); }},
        {QStringLiteral("TIFF 图像 (*.tif)"), {QStringLiteral("tif"), QStringLiteral("tiff")},
         [](const ReportDocument &d, const QString &p) { writeReportImages(d, p, "tiff"); }},
        {QStringLiteral("Excel 文档 (*.xls)"), {QStringLiteral("xls")}, writeReportXls},
        {QStringLiteral("HTML 表格文件 (*.htm)"), {QStringLiteral("htm"), QStringLiteral("html")}, writeReportHtmlTables},
        {QStringLiteral("高级 RTF 文件 (*.rtf)"), {QStringLiteral("rtf")}, writeReportRtfFrames},
    };
    return types;
}

QStringList reportFileFilters()
{
    QStringList filters;
    for (const ReportFileType &type : reportFileTypes())
        filters << type.filter;
    return filters;
}

QString saveReportAs(const ReportDocument &document, int type, const QString &path)
{
    const ReportFileType &fileType = reportFileTypes().at(type);
    const QString suffix = QFileInfo(path).suffix();
    // Suffixes are compared without regard to case. For example, "list.HTML" is kept for HTML,
    // while "list.txt" saved as JPEG becomes "list.txt.jpg".
    const bool hasExtension = std::any_of(fileType.extensions.begin(), fileType.extensions.end(),
                                          [&](const QString &e) { return suffix.compare(e, Qt::CaseInsensitive) == 0; });
    const QString target = hasExtension ? path : path + QLatin1Char('.') + fileType.extensions.first();
    fileType.write(document, target);
    return target;
}
