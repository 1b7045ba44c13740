/*
 * Turns the text of one cell into the form each export format needs: a delimited field, HTML text
 * or attributes, or RTF bytes. readsAsFormula decides whether a delimited field gets an apostrophe
 * guard. isCrBeforeLf lets the HTML and RTF helpers turn a CR LF pair into a single line break.
 */
#include "platform/export/ExportCells.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {

// i must be a valid index. When this is true, the CR writes nothing and the following LF produces
// the one break.
bool isCrBeforeLf(QStringView text, qsizetype i)
{
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

} // namespace

bool readsAsFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
        return true;
    default:
        return false;
    }
}

bool isPlainNumber(QStringView text)
{
    // "-1,234.50" and "1234" match. "12,34" does not, because every group after a comma must have
    // exactly three digits.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]{1,3}(,[0-9]{3})+|[0-9]+)(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

QString delimitedField(const QString &text, bool isNumber, QChar delimiter)
{
    // A number cell never gets the apostrophe, so a value such as "-5" is still read as a number.
    const bool guarded = !isNumber && readsAsFormula(text);
    const bool needsQuotes = std::any_of(text.begin(), text.end(), [delimiter](QChar c) {
        return c == delimiter || c == u'"' || c == u'\n' || c == u'\r';
    });
    if (!guarded && !needsQuotes)
        return text; // most fields: shared, not copied
    // With a comma delimiter, the text =A1,"x" becomes '=A1,"x" here, and then "'=A1,""x""" once
    // inner quotes are doubled and the field is wrapped.
    QString field = guarded ? QLatin1Char('\'') + text : text;
    if (!needsQuotes)
        return field;
    return QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString htmlText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text[i].unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\n': out += QLatin1String("<br>"); break;
        // A lone CR is a break of its own. A CR before an LF writes nothing, so the pair gives a
        // single <br>.
        case u'\r':
            if (!isCrBeforeLf(text, i))
                out += QLatin1String("<br>");
            break;
        default: out += text[i];
        }
    }
    return out;
}

QString htmlAttributeText(const QString &text)
{
    // The line breaks are turned into character references after escaping, so the attribute value
    // holds no raw line break.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("&#10;")).replace(QLatin1Char('\r'), QLatin1String("&#13;"));
}

QString htmlCellAttributes(bool isNumber, QStringView style)
{
    // A text cell gets both text-format forms. A number cell with an empty style gets an empty
    // string, that is, no attributes at all.
    const QString textFormat = isNumber ? QString() : QStringLiteral("mso-number-format:'\\@';");
    QString attributes = isNumber ? QString() : QStringLiteral(" sdnum=\"2052;0;@\"");
    if (!textFormat.isEmpty() || !style.isEmpty())
        attributes += QStringLiteral(" style=\"") + textFormat + style.toString() + QLatin1Char('"');
    return attributes;
}

QByteArray rtfText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        case u'\t': out += "\\tab "; continue;
        case u'\n': out += "\\line "; continue;
        case u'\r':
            if (!isCrBeforeLf(text, i))
                out += "\\line ";
            continue;
        default: break;
        }
        // This is reached only for control characters other than tab, LF and CR, which are handled
        // above.
        if (c < 0x20)
            continue; // other control characters have no place in a document
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        // \u takes a signed 16-bit number; surrogate halves go one by one.
        // The "?" shown by readers without Unicode is hex-escaped as Word
        // writes it: some readers take a plain one for the start of a word
        // and drop the text that follows it.
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\u%d\\'3f", int(qint16(c)));
        out += escape;
    }
    return out;
}
