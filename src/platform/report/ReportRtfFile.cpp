#include "platform/report/ReportExport.h"
#include "platform/export/ExportCells.h"
#include "platform/report/ReportRtfFormats.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

// The report's pages as one flowing document, for a word processor to lay
// out its own pages: rows that grow with their values would never keep to
// the report's. The body holds every line once. The column titles that
// head each page after the first, and each page's footer, become the
// document's own page header and footer, which the word processor repeats
// on each page it makes, with its own page numbers. All pages share the
// first page's.
struct FlowingReport
{
    std::optional<TextLine> columnTitles;
    QList<TextLine> pageFooter;
    double top = 0;   // where the first line of a page begins
    double footerTop = 0, footerBottom = 0;
};

bool sameTexts(const TextLine &a, const TextLine &b)
{
    return std::equal(a.texts.begin(), a.texts.end(), b.texts.begin(), b.texts.end(),
                      [](const ReportText &x, const ReportText &y) { return x.text == y.text; });
}

// The lines of a page's footer are those below its last row; a page
// without rows has its footer where the pages before had theirs.
qsizetype pageFooterStart(const QList<TextLine> &lines, const ReportDocument &document, std::optional<double> footerTop)
{
    for (qsizetype i = lines.size(); i > 0; --i) {
        if (isFramedLine(lines.at(i - 1), document))
            return i;
    }
    if (!footerTop)
        return lines.size();
    return std::find_if(lines.begin(), lines.end(), [&](const TextLine &line) { return line.top >= *footerTop - 0.5; })
        - lines.begin();
}

FlowingReport flowingReport(const ReportDocument &document)
{
    FlowingReport report;
    report.footerTop = report.footerBottom = document.pageSize.height();
    if (document.pages.empty())
        return report;
    const QList<TextLine> lines = linesOf(document.pages.front());
    const qsizetype footerStart = pageFooterStart(lines, document, std::nullopt);
    report.top = lines.isEmpty() ? 0 : lines.first().top;
    const auto titles = std::find_if(lines.begin(), lines.begin() + footerStart,
                                     [&](const TextLine &line) { return isFramedLine(line, document); });
    if (titles != lines.begin() + footerStart)
        report.columnTitles = *titles;
    report.pageFooter = lines.mid(footerStart);
    if (!report.pageFooter.isEmpty()) {
        report.footerTop = report.pageFooter.first().top;
        report.footerBottom = report.footerTop;
        for (const TextLine &line : std::as_const(report.pageFooter))
            report.footerBottom = std::max(report.footerBottom, line.bottom);
    }
    return report;
}

// The lines of a page that the body holds: those above its footer, less the
// column titles that head a page after the first, which the page header repeats.
QList<TextLine> bodyLines(const QList<TextLine> &lines, int page, const FlowingReport &report,
                          const ReportDocument &document)
{
    const qsizetype footerStart = pageFooterStart(lines, document, report.footerTop);
    QList<TextLine> body = lines.first(footerStart);
    if (page > 0 && report.columnTitles) {
        const auto firstRow = std::find_if(body.begin(), body.end(),
                                           [&](const TextLine &line) { return isFramedLine(line, document); });
        if (firstRow != body.end() && sameTexts(*firstRow, *report.columnTitles))
            body.erase(firstRow);
    }
    return body;
}

// A paragraph of exactly `height` twips that holds nothing, to keep the
// vertical places of the lines and to end a table.
void rtfSpacer(RtfOut &out, int height)
{
    out << "{\\pard\\plain\\sl-" << std::max(height, 1) << "\\slmult0\\fs2\\par}\n";
}

constexpr char RtfCellBorders[] =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

// The page number as the list report writes it ("第1页(共3页)"), with the
// number and the count for the word processor to fill in.
std::optional<QByteArray> pageNumberFields(const QString &text)
{
    static const QRegularExpression pageNumber(QStringLiteral("^第\\d+页\\(共\\d+页\\)$"));
    if (!pageNumber.match(text).hasMatch())
        return std::nullopt;
    return rtfText(u"第") + "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}" + rtfText(u"页(共")
        + "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}" + rtfText(u"页)");
}

// A line of text objects as a table row of its designed height at least: a
// value that needs more lines makes it taller, and the row keeps together
// on one page. Cells keep the padding they have on paper. Each text is a
// cell of its own, and an empty cell stands for a gap only where the line
// has one: the part of a column the paper's edge cuts off is no cell of its own.
void rtfRow(RtfOut &out, const TextLine &line, const ReportDocument &document, const RtfFormats &formats)
{
    const QList<ReportText> texts = textsOnPaper(line, document);
    if (texts.isEmpty())
        return;
    const int padding = twips(ReportTextPadding);
    out << "\\trowd\\trgaph0\\trleft" << twips(texts.first().rect.left()) << "\\trrh" << twips(line.bottom - line.top)
        << "\\trpaddl" << padding << "\\trpaddr" << padding << "\\trpaddfl3\\trpaddfr3\\trkeep";
    constexpr int Gap = -1;
    QList<ReportText> cells;   // the texts, one of style Gap for each gap
    double right = texts.first().rect.left();
    for (const ReportText &text : texts) {
        if (text.rect.left() > right + 0.5) {   // an empty cell keeps the gap before this text
            out << "\\cellx" << twips(text.rect.left());
            cells.append({{}, {}, Gap});
        }
        right = std::max(text.rect.right(), right + 1);
        out << (formats.framed(text) ? RtfCellBorders : "") << "\\clvertalc\\cellx" << twips(right);
        cells.append(text);
    }
    out << '\n';
    for (const ReportText &text : std::as_const(cells)) {
        out << "\\pard\\intbl";
        if (text.style != Gap) {
            formats.text(out, text, formats.flowing(text));
        }
        out << "\\cell";
    }
    out << "\\row\n";
}

// The body's lines one under another, page after page, with the gaps
// between the lines of a page kept; rows after other lines begin a table of
// their own.
class RtfBody
{
public:
    RtfBody(RtfOut &out, double top, const ReportDocument &document, const RtfFormats &formats)
        : m_out(out), m_document(document), m_formats(formats), m_bottom(top) {}

    // A later page's lines go on where the last page's ended.
    void write(const QList<TextLine> &lines, bool laterPage)
    {
        if (laterPage && !lines.isEmpty())
            m_bottom = lines.first().top;
        for (const TextLine &line : lines) {
            const bool framed = isFramedLine(line, m_document);
            const int gap = twips(line.top - m_bottom);
            if (gap > 0 || framed != m_framedAbove)
                rtfSpacer(m_out, gap);
            rtfRow(m_out, line, m_document, m_formats);
            m_bottom = std::max(m_bottom, line.bottom);
            m_framedAbove = framed;
        }
    }

private:
    RtfOut &m_out;
    const ReportDocument &m_document;
    const RtfFormats &m_formats;
    double m_bottom;   // of the lines written on this page
    bool m_framedAbove = false;
};

// How a text of a page header or footer is set: as a flowing document
// sets it, or as the page shows it, on one line in its object.
using RtfSetter = RtfSetting (RtfFormats::*)(const ReportText &) const;

// The tab stop that puts a text where its alignment places it in its object.
void rtfTabStop(RtfOut &out, const ReportText &text, const ReportDocument &document)
{
    const Qt::Alignment a = document.styles.at(text.style).alignment;
    if (a & Qt::AlignHCenter)
        out << "\\tqc\\tx" << twips(text.rect.center().x());
    else if (a & Qt::AlignRight)
        out << "\\tqr\\tx" << twips(text.rect.right() - ReportTextPadding);
    else
        out << "\\tx" << twips(text.rect.left() + ReportTextPadding);
}

// A line of texts as a paragraph, each text at its place by a tab stop:
// word processors keep a page header's or footer's paragraphs there, where
// some show a table in the body instead. Its lines are as high as their
// texts, so that the header or footer keeps within its room however the
// word processor measures it. Returns the paragraph's height in twips.
int rtfParagraph(RtfOut &out, const TextLine &line, int spaceBefore, const ReportDocument &document,
                 const RtfFormats &formats, RtfSetter setter)
{
    const QList<ReportText> texts = textsOnPaper(line, document);
    if (texts.isEmpty())
        return 0;
    std::vector<RtfSetting> settings;
    int height = 0;
    for (const ReportText &text : texts) {
        settings.push_back((formats.*setter)(text));
        if (const auto fields = pageNumberFields(text.text))
            settings.back().characters = *fields;
        height = std::max(height, settings.back().halfPoints * 12);   // 1.2 times the size, in twips
    }
    out << "{\\pard\\plain\\sb" << spaceBefore << "\\sl-" << height << "\\slmult0";
    for (const ReportText &text : texts)
        rtfTabStop(out, text, document);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        out << "\\tab";
        formats.run(out, texts.at(i), settings[size_t(i)]);
    }
    out << "\\par}\n";
    return spaceBefore + height;
}

// A page header or footer: its lines as paragraphs, each at its place below `top` where the one above leaves room.
void rtfPageBand(RtfOut &out, const char *part, const QList<TextLine> &lines, double top,
                 const ReportDocument &document, const RtfFormats &formats, RtfSetter setter)
{
    out << '{' << part << '\n';
    int written = 0;   // twips below `top`
    for (const TextLine &line : lines)
        written += rtfParagraph(out, line, std::max(0, twips(line.top - top) - written), document, formats, setter);
    out << "}\n";
}

} // namespace

void writeReportRtf(const ReportDocument &document, const QString &path)
{
    const RtfFormats formats(document);
    const FlowingReport report = flowingReport(document);
    const double paperHeight = document.pageSize.height();
    RtfOut out;
    formats.header(out);
    // The column titles head every page after the first in the page header,
    // which has its room above the body; the first has them under its title.
    constexpr double HeaderRoom = 4;   // below the column titles, for word processors that do not make room themselves
    const double headerHeight = report.columnTitles ? report.columnTitles->bottom - report.columnTitles->top + HeaderRoom : 0;
    out << "\\margl0\\margr0\\margt" << twips(report.top + headerHeight) << "\\headery" << twips(report.top)
        << "\\margb" << twips(paperHeight - report.footerTop) << "\\footery" << twips(paperHeight - report.footerBottom)
        << "\\titlepg\n";
    // The column titles keep to one line there, as on the page, so that none
    // pushes the next off its tab stop. The first page's own header is empty:
    // some word processors show the other one there without it.
    if (report.columnTitles) {
        rtfPageBand(out, "\\headerf", {}, report.top, document, formats, &RtfFormats::asOnPage);
        rtfPageBand(out, "\\header", {*report.columnTitles}, report.columnTitles->top, document, formats,
                    &RtfFormats::asOnPage);
    }
    for (const char *footer : {"\\footerf", "\\footer"})
        rtfPageBand(out, footer, report.pageFooter, report.footerTop, document, formats, &RtfFormats::flowing);
    RtfBody body(out, report.top, document, formats);
    for (int page = 0; page < document.pageCount(); ++page)
        body.write(bodyLines(linesOf(document.pages[size_t(page)]), page, report, document), page > 0);
    out << "}\n";
    writeReportFile(path, out.bytes());
}
