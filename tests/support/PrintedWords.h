#pragma once
// A report as it comes out of the printer, read back by another program.
#include "platform/report/ReportDocument.h"
#include <QList>

// A word poppler reads from the printed pages: its text, page (from 0) and
// box in report units from the top-left corner of the paper.
struct PrintedWord
{
    QString text;
    int page = 0;
    QRectF box;
};

// The words of a PDF file as pdftotext -bbox reads them; empty when it fails.
QList<PrintedWord> pdfWords(const QString &path);

// Prints the report to a PDF and reads its words with pdftotext -bbox.
// Empty when the printing or the reader fails.
QList<PrintedWord> printedWords(const ReportDocument &document);

// Has LibreOffice Writer open a document (RTF) as a user would and print it
// to PDF, and reads its words; on failure empty, with the reason in *error.
QList<PrintedWord> wordProcessorWords(const QString &path, QString *error);

// Has AbiWord open a document (RTF) and print it to PDF, and reads its words;
// on failure empty, with the reason in *error.
QList<PrintedWord> abiWordWords(const QString &path, QString *error);
// Has Chromium open an HTML file and print it to PDF as its print command
// does (its own page size and margins, a page too wide shrunk to fit), and
// reads its words; on failure empty, with the reason in *error.
QList<PrintedWord> browserWords(const QString &path, QString *error);

// A word that reads as a figure: digits with an optional sign, thousands
// separators, decimals, exponent or per cent sign.
bool isFigureWord(const QString &text);

// The first word that reads as a figure and is not one of the report's texts
// whole, inside the part of that text's own object that lies on the paper;
// empty when every figure on paper is whole and in its place.
QString misprintedFigure(const ReportDocument &document, const QList<PrintedWord> &words);

// The first word on the paper that is no part of a text of the report whose
// object on the paper shares some of the word's width, described; empty when
// every word stands in a column of its own text. Only left and right count:
// a word processor grows rows with their values and moves the lines below
// down, a flowing document onto the next page.
QString strayWord(const ReportDocument &document, const QList<PrintedWord> &words);

// The first two words drawn one over the other (their boxes overlap by more
// than the rounding of glyph boxes), described; empty when none is.
QString overlappingWords(const QList<PrintedWord> &words);
