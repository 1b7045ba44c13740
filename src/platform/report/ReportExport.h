#pragma once
#include "platform/report/ReportDocument.h"
#include <QList>
#include <QStringList>

// A kind of file the preview saves a report as: the report itself in this
// program's own format, or an export of its pages.
struct ReportFileType
{
    QString filter;           // as the save dialog shows it
    QStringList extensions;   // without the dot; the first is added when the name has none of them
    void (*write)(const ReportDocument &document, const QString &path);
};

// In the order of the save dialog; the first is the program's own format.
const QList<ReportFileType> &reportFileTypes();
QStringList reportFileFilters();   // the save dialog's filters, in that order

// Writes `document` as file type `type` (an index into reportFileTypes()) to
// `path`, with the type's extension added when the name lacks it, and returns
// the name written. Throws ReportError.
QString saveReportAs(const ReportDocument &document, int type, const QString &path);

// The export filters. Each throws ReportError when the file cannot be written.
void writeReportPdf(const ReportDocument &document, const QString &path);
// Every text whole, on one line; framed cells in aligned columns as wide as
// their widest texts (CJK characters two columns wide); pages separated by a
// form feed.
void writeReportText(const ReportDocument &document, const QString &path);
// One record per line of text objects, fields separated by ";".
void writeReportCsv(const ReportDocument &document, const QString &path);
// Each page a box of absolutely placed texts, each showing what the page
// shows, with the whole text as its title where that is less.
void writeReportHtml(const ReportDocument &document, const QString &path);
// One flowing document for the word processor to lay out its own pages: the
// lines one table under the title, the column titles and the page footer
// (with the word processor's page numbers) repeated on each of its pages;
// what lies wholly beyond the paper left off.
void writeReportRtf(const ReportDocument &document, const QString &path);
// The same lines as the CSV export, as an Excel workbook.
void writeReportXls(const ReportDocument &document, const QString &path);
// Pages one under another; on each, the framed lines (column titles, rows,
// footer) one table in the columns their edges make, so a browser keeps every
// value under its heading, and each other line a table of its own at its place.
void writeReportHtmlTables(const ReportDocument &document, const QString &path);
// Each text object in a frame fixed on its page, of its size, showing what the
// page shows, so the pages keep the preview's layout; those wholly beyond the
// paper are left off, as printed.
void writeReportRtfFrames(const ReportDocument &document, const QString &path);
// One image per page: the first page under `path`, page N (from 2) under
// the same name with "_N" before the extension.
void writeReportImages(const ReportDocument &document, const QString &path, const char *format);
QString reportPageImagePath(const QString &path, int page);
