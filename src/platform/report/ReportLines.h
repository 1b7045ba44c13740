#pragma once
// What the report's file writers share: how a page falls into lines of text
// objects, which texts data files keep as numbers, and how a file is saved.
#include "platform/report/ReportDocument.h"
#include <QByteArray>
#include <QList>
#include <optional>

// The text objects of a page that stand on one line: those whose tops agree,
// left to right. The text, CSV, Excel and table files work line by line.
struct TextLine
{
    double top = 0;
    double bottom = 0;
    QList<ReportText> texts;
};

QList<TextLine> linesOf(const ReportPage &page);

// A line of framed cells: the column titles, a row or the footer row of a list.
bool isFramedLine(const TextLine &line, const ReportDocument &document);

// The number a text object holds for a data file: set only for a number
// cell of the list whose text (the designer may have changed it) still reads
// as a number. Data files hold every other text exactly as it stands, a
// footer's sum too, though it is a figure on paper.
std::optional<double> reportNumberOf(const ReportText &text, const ReportDocument &document);
inline bool isReportNumber(const ReportText &text, const ReportDocument &document)
{
    return reportNumberOf(text, document).has_value();
}

// The message of a file that could not be written.
QString cannotWriteReport(const QString &path, const QString &reason);
// Saves `bytes` as the whole file at `path`, or throws ReportError and leaves what was there.
void writeReportFile(const QString &path, const QByteArray &bytes);
