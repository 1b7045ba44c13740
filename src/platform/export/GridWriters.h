#pragma once
#include <QString>

class TableSource;

// The file types of a grid export, in the order of the save dialog's filter
// (filter index 1 is Xls).
enum class ExportFormat { Xls, Text, Csv, Html, Rtf };

// "xls", "txt", "csv", "htm" or "rtf".
QString exportExtension(ExportFormat format);

// Each writer puts the column titles in the first row and then every row of
// the source in its order; text and dates as the grid shows them. The file at
// path is replaced only when the whole export succeeded. Failure throws
// std::runtime_error whose text names the file.

// Excel 97-2003 workbook (BIFF8). Numbers are number cells, everything else
// (dates and yes/no included) text. A sheet holds at most 65535 data rows;
// longer lists continue on further sheets, each starting with the title row again.
void writeXls(const TableSource& source, const QString& path);
// The other writers put each cell as ExportCells.h says: the tab- and
// comma-separated files put an apostrophe before a text that reads as a
// formula, the HTML table marks every text cell as text.

// Tab-separated, UTF-8 with a byte-order mark; quoted like CSV where needed.
void writeText(const TableSource& source, const QString& path);
// Comma-separated (RFC 4180), UTF-8 with a byte-order mark.
void writeCsv(const TableSource& source, const QString& path);
// An HTML table declaring UTF-8.
void writeHtml(const TableSource& source, const QString& path);
// An RTF table; characters beyond ASCII as \uN escapes.
void writeRtf(const TableSource& source, const QString& path);

void writeTable(const TableSource& source, const QString& path, ExportFormat format);
