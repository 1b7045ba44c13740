/*
 * Prints report documents and exported files to PDF, reads back every printed word with its page
 * and box, and checks those words against the report's layout. Reports print through the program's
 * own printing path into a temporary PDF. Exported files are converted by an external word
 * processor, browser or other converter run as a process. Both routes end in pdfWords, which
 * parses the bounding-box output of a text extractor into report units. misprintedFigure,
 * overlappingWords and strayWord each describe the first offending word, or return an empty string
 * when there is none.
 */
#include "support/PrintedWords.h"
#include "platform/report/ReportPrinting.h"
#include "platform/widgets/FittedText.h"
#include "support/SpreadsheetReader.h"
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QUrl>
#include <functional>

namespace {

// Describes a word for failure messages, with the page counted from 1 and the box in report units.
QString wordOnPage(const PrintedWord &word)
{
    return QStringLiteral("\"%1\" on page %2 at %3,%4 to %5,%6")
        .arg(word.text).arg(word.page + 1).arg(word.box.left()).arg(word.box.top())
        .arg(word.box.right()).arg(word.box.bottom());
}

} // namespace

QList<PrintedWord> printedWords(const ReportDocument &document)
{
    // The temporary folder and its PDF exist only until this function returns, so the words are
    // read before it ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The paper is set from the document's size in millimetres before the report is printed.
    configurePrinter(printer, {document.paperMm(), {}});
    printReport(document, printer);
    return pdfWords(path);
}

namespace {

// A program that prints a document to PDF: its Debian package, and its
// arguments for `path` printed into the folder `out`, as a file named `pdf`.
struct PdfPrinter
{
    QString program;
    QString package;
    // Builds the command line from the input path, the output folder and the expected PDF path.
    std::function<QStringList(const QString &path, const QString &out, const QString &pdf)> arguments;
    // Names the file the converter is expected to write, from the input path and the output
    // folder.
    std::function<QString(const QString &path, const QString &out)> pdf;
};

// Has `printer` print the document at `path`, and reads the words of the PDF;
// on failure empty, with the reason in *error.
QList<PrintedWord> wordsPrintedBy(const PdfPrinter &printer, const QString &path, QString *error)
{
    // A converter that is not on the search path gives an error naming its package, and no process
    // is started.
    const QString program = QStandardPaths::findExecutable(printer.program);
    if (program.isEmpty()) {
        *error = QStringLiteral("%1 is missing: install the Debian package %2").arg(printer.program, printer.package);
        return {};
    }
    QTemporaryDir out;
    // The expected PDF path is worked out before the run, so the check after it can test that this
    // file exists.
    const QString pdf = printer.pdf(path, out.path());
    QProcess process;
    process.start(program, printer.arguments(path, out.path(), pdf));
    // Ten minutes at most. A timeout, a nonzero exit code or no PDF counts as failure, and the
    // message carries the last 2000 bytes of the converter's error output.
    if (!process.waitForFinished(600000) || process.exitCode() != 0 || !QFileInfo::exists(pdf)) {
        *error = QStringLiteral("%1 (Debian package %2) could not print %3: %4")
                     .arg(printer.program, printer.package, path, QString::fromUtf8(process.readAllStandardError().right(2000)));
        return {};
    }
    const QList<PrintedWord> words = pdfWords(pdf);
    // A PDF that yields no words also sets the error; the empty list is returned either way.
    if (words.isEmpty())
        *error = QStringLiteral("pdftotext read no words from %1").arg(pdf);
    return words;
}

// For converters given the output file name directly: printed.pdf in the output folder, whatever
// the input.
QString printedPdf(const QString &, const QString &out) { return out + QStringLiteral("/printed.pdf"); }

} // namespace

QList<PrintedWord> wordProcessorWords(const QString &path, QString *error)
{
    // The word processor names its PDF after the input's base name in the output folder, so
    // report.rtf yields out/report.pdf. It runs on a profile of its own, passed as a URL.
    return wordsPrintedBy({QStringLiteral("soffice"), QStringLiteral("libreoffice-writer-nogui"),
                           [](const QString &path, const QString &out, const QString &) {
                               return QStringList{QStringLiteral("-env:UserInstallation=") + libreOfficeProfileUrl(),
                                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                                  QStringLiteral("pdf"), QStringLiteral("--outdir"), out, path};
                           },
                           [](const QString &path, const QString &out) {
                               return out + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".pdf");
                           }},
                          path, error);
}

QList<PrintedWord> browserWords(const QString &path, QString *error)
{
    // Without a sandbox, which a test run as root cannot have; a profile of its own.
    return wordsPrintedBy({QStringLiteral("chromium"), QStringLiteral("chromium"),
                           [](const QString &path, const QString &out, const QString &pdf) {
                               // The browser's profile folder lies inside the temporary output
                               // folder, and the document is passed as a file URL.
                               return QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                                  QStringLiteral("--disable-gpu"),
                                                  QStringLiteral("--user-data-dir=") + out + QStringLiteral("/profile"),
                                                  QStringLiteral("--no-pdf-header-footer"),
                                                  QStringLiteral("--print-to-pdf=") + pdf,
                                                  QUrl::fromLocalFile(path).toString()};
                           },
                           printedPdf},
                          path, error);
}

QList<PrintedWord> abiWordWords(const QString &path, QString *error)
{
    return wordsPrintedBy({QStringLiteral("abiword"), QStringLiteral("abiword"),
                           [](const QString &path, const QString &, const QString &pdf) {
                               // The output type and file name go in as options, and the input
                               // path comes last.
                               return QStringList{QStringLiteral("--to=pdf"), QStringLiteral("--to-name=") + pdf, path};
                           },
                           printedPdf},
                          path, error);
}

QList<PrintedWord> pdfWords(const QString &path)
{
    QProcess reader;
    // With -bbox the extractor writes HTML with a page element for each page and a word element,
    // boxed in points, for each word; "-" sends it to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    // Each match is either the start of a page or one word with its four coordinates and its
    // HTML-escaped text.
    static const QRegularExpression pageOrWord(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Points to report units: a point is 25.4/72 mm, about 0.353 mm, times ReportUnitsPerMm.
    constexpr double UnitsPerPoint = 25.4 / 72.0 * ReportUnitsPerMm;
    QList<PrintedWord> words;
    // Starts at -1 so that the first page element puts the words that follow on page 0.
    int page = -1;
    for (const QRegularExpressionMatch &m : pageOrWord.globalMatch(html)) {
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // The word's text is HTML-decoded, so "&amp;" becomes "&".
        words.append({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), page,
                      QRectF(topLeft * UnitsPerPoint, bottomRight * UnitsPerPoint)});
    }
    return words;
}

bool isFigureWord(const QString &text)
{
    // Accepts spaces around, an optional sign, then digits with thousands commas and an optional
    // decimal part, or a bare fraction, then an optional exponent and percent sign. "1,500", "-.5"
    // and "12%" match; "1.2.3" does not.
    static const QRegularExpression figure(
        QStringLiteral("^\\s*[+-]?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?%?\\s*$"));
    return figure.match(text).hasMatch();
}

QString misprintedFigure(const ReportDocument &document, const QList<PrintedWord> &words)
{
    // Each text is clipped to the paper before comparing, so a text running off the page is
    // matched only by its visible part.
    const QRectF paper(QPointF(0, 0), document.pageSize);
    for (const PrintedWord &word : words) {
        if (!isFigureWord(word.text))
            continue;
        bool inPlace = false;
        // A figure is in place when some text on its own page reads exactly the same and that
        // text's part on the paper, widened by one unit on each side, holds the word's box.
        for (const ReportText &text : document.pages.at(size_t(word.page)).texts()) {
            // A unit of slack for the rounding of glyph boxes.
            const QRectF onPaper = text.rect.intersected(paper);
            if (text.text == word.text && onPaper.adjusted(-1, -1, 1, 1).contains(word.box))
                inPlace = true;
        }
        if (!inPlace)
            return wordOnPage(word);
    }
    return {};
}

QString overlappingWords(const QList<PrintedWord> &words)
{
    // Each pair on the same page is compared once. A shared area wider and taller than one unit
    // counts as overlap, so words that only touch pass.
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (words[i].page != words[j].page)
                continue;
            const QRectF common = words[i].box.intersected(words[j].box);
            if (common.width() > 1 && common.height() > 1)
                return wordOnPage(words[i]) + QStringLiteral(" over ") + wordOnPage(words[j]);
        }
    }
    return {};
}

QString strayWord(const ReportDocument &document, const QList<PrintedWord> &words)
{
    // Words that start right of the page width are skipped, and a text's right end is limited to
    // that width.
    const double edge = document.pageSize.width();
    // A flowing document (the RTF's table) may set a line a page later than the report.
    QList<ReportText> texts;
    // Texts from all pages are pooled, so a word is accepted whatever page it was printed on.
    for (const ReportPage &page : document.pages)
        texts << page.texts();
    for (const PrintedWord &word : words) {
        if (word.box.left() >= edge)
            continue;
        // A text shown as the page shows it may end with an elision mark, a figure be marked "###".
        const QString shown = word.text.endsWith(u'…') ? word.text.chopped(1) : word.text;
        // A word made only of "#" marks fits the column of any text, and an elided word is matched
        // by the part before its mark.
        const bool marked = !shown.isEmpty() && shown.count(u'#') == shown.size();
        // A word processor may set a free text in a wider font than its object was measured in.
        const bool inItsColumn = std::any_of(texts.begin(), texts.end(), [&](const ReportText &text) {
            // Only horizontal position counts: the word must overlap the text's span, cut at the
            // page edge, while its height and page are ignored.
            return (marked || text.text.contains(shown)) && word.box.right() > text.rect.left()
                && word.box.left() < std::min(text.rect.right(), edge);
        });
        if (!inItsColumn)
            return wordOnPage(word);
    }
    // Empty when every word lay in some text's column.
    return {};
}
