#pragma once
#include <QJsonArray>
#include <QString>

// Has LibreOffice open `path` with the import filter `infilter`, as a user
// opening the file in a spreadsheet would, and returns the cells of its first
// sheet row by row, each [value type, formula, value, shown text] ("" where a
// cell has none); empty rows and empty cells at the end of a row are left out.
// On failure returns an empty array and says why in *error.
QJsonArray spreadsheetCells(const QString &path, const QString &infilter, QString *error);

// The URL of the LibreOffice user profile the tests of one run share:
// setting one up is what takes LibreOffice longest.
QString libreOfficeProfileUrl();

// LibreOffice's import filters for the files the exports write.
inline const QString CalcHtmlFilter = QStringLiteral("HTML (StarCalc)");
// Comma, tab and semicolon separated, UTF-8, with quoted fields.
inline const QString CalcCsvFilter = QStringLiteral("Text - txt - csv (StarCalc):44,34,76,1");
inline const QString CalcTabFilter = QStringLiteral("Text - txt - csv (StarCalc):9,34,76,1");
inline const QString CalcSemicolonFilter = QStringLiteral("Text - txt - csv (StarCalc):59,34,76,1");
