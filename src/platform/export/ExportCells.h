#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

// How the files a spreadsheet or word processor opens carry one cell. The
// grid's exports and the list report's files write every cell through these,
// so that both hold a value exactly as it is stored: a number cell as a
// number, every other cell as the very text the list shows (line breaks and
// tabs included), never run as a formula nor read as a number or a date.
// Which cell is a number decides TableSource::cellNumber.

// A text beginning with "=", "+", "-" or "@", which a spreadsheet opening a
// file would run as a formula.
bool readsAsFormula(QStringView text);

// A number as a count or a sum shows it: an optional sign, digits (or groups
// of three between commas) and optional decimals, as "-1" or "-1,234.50". No
// spreadsheet runs it, though it begins like a formula.
bool isPlainNumber(QStringView text);

// A field of a tab-, comma- or semicolon-separated file, quoted as RFC 4180
// asks. These files have no other way to say "text" than the apostrophe
// spreadsheets know, which goes before a text that reads as a formula.
QString delimitedField(const QString &text, bool isNumber, QChar delimiter);

// The text of an HTML element, escaped; a line break (CR LF too) is <br>.
QString htmlText(QStringView text);
// The value of an HTML attribute, escaped; line breaks kept as character references.
QString htmlAttributeText(const QString &text);
// The attributes of an HTML element holding a cell, with `style` as its
// style: a text cell carries the text number format in the forms spreadsheet
// programs read (sdnum and mso-number-format); a number cell stays a number.
QString htmlCellAttributes(bool isNumber, QStringView style = {});

// Text for an RTF document: line breaks (CR LF too) as \line, tabs as \tab,
// beyond ASCII as \uN escapes; other control characters are left out.
QByteArray rtfText(QStringView text);
