#include "platform/report/ListReport.h"
#include "platform/export/TableSource.h"
#include "platform/report/ReportRenderer.h"
#include <algorithm>
#include <vector>

namespace {

// The list template, in units. Objects are placed relative to their band;
// the title and the page number are centred in it, whatever their designed left.
constexpr double TitleBandHeight = 68;
constexpr double RowHeight = 20;            // header, data and footer bands alike
constexpr double PageFooterBandHeight = 53;
constexpr double FirstColumnLeft = 2;
constexpr QRectF TitleRect{35, 20, 688, 20};
constexpr QRectF DateRect{4, 52, 108, 20};
constexpr QRectF ListerRect{4, 8, 96, 20};
constexpr QRectF NameRect{-3, 25, 168, 20};
constexpr QRectF PageNumberRect{273, 25, 212, 20};

// Margins set as the build begins, inside the printable area; the right one stays 0.
constexpr double MarginLeft = 10;
constexpr double MarginTop = 10;
constexpr double MarginBottom = 10;

ReportStyle textStyle(double size, Qt::Alignment horizontal, bool wordWrap)
{
    ReportStyle style;
    style.fontSize = size;
    style.alignment = horizontal | Qt::AlignVCenter;
    style.wordWrap = wordWrap;
    return style;
}

// What a cell holds beyond its text: a figure on paper, a number in data files.
enum class CellContent { Text, Figure, Number };

ReportStyle cellStyle(Qt::Alignment horizontal, CellContent content = CellContent::Text)
{
    ReportStyle style = textStyle(10, horizontal, false);
    style.framed = true;
    style.figure = content != CellContent::Text;
    style.number = content == CellContent::Number;
    return style;
}

struct Column
{
    double left;
    double width;
};

class ListReportBuilder
{
public:
    ListReportBuilder(const TableSource &source, const ListReportTexts &texts, const ReportPageSetup &setup);
    ReportDocument build();

private:
    enum class Band { Title, Header, Data, Footer, PageFooter };

    template <class Place> void layOut(Place &&place) const;
    void fillBand(ReportPage &page, Band band, double y, int row, int pageIndex, int pageCount);
    // One cell per column with textOf(column) in styleOf(column).
    void addCells(ReportPage &page, double y, const auto &styleOf, const auto &textOf) const;
    void addText(ReportPage &page, const QRectF &rect, double y, QString text, int style) const;

    QString dateText() const { return QStringLiteral("制表日期：") + m_texts.printDate.toString(u"yyyy-MM-dd"); }
    QString listerText() const { return QStringLiteral("制表人:") + m_texts.lister; }
    // An object centred in its band, on the width of the paper actually used.
    QRectF centred(const QRectF &rect) const
    {
        return QRectF((m_bandWidth - rect.width()) / 2, rect.top(), rect.width(), rect.height());
    }
    // The title keeps its designed width unless the paper is narrower.
    QRectF titleRect() const
    {
        return centred(QRectF(TitleRect.topLeft(), QSizeF(std::min(TitleRect.width(), m_bandWidth), TitleRect.height())));
    }

    const TableSource &m_source;
    const ListReportTexts &m_texts;
    ReportDocument m_document;
    std::vector<Column> m_columns;
    QStringList m_footers;   // the grid's footer texts at the moment of the call
    double m_left = 0, m_top = 0, m_pageFooterTop = 0, m_bandWidth = 0;
    double m_titleHeight = 0, m_dateWidth = 0, m_listerHeight = 0;
    int m_titleStyle = 0, m_dateStyle = 0, m_listerStyle = 0, m_nameStyle = 0, m_pageNumberStyle = 0;
    int m_headerStyle = 0, m_dataStyle = 0, m_numberStyle = 0, m_footerStyle = 0, m_footerFigureStyle = 0;
};

ListReportBuilder::ListReportBuilder(const TableSource &source, const ListReportTexts &texts,
                                     const ReportPageSetup &setup)
    : m_source(source), m_texts(texts)
{
    m_document.pageSize = setup.paperMm * ReportUnitsPerMm;
    const QMarginsF printable = setup.unprintableMm * ReportUnitsPerMm;
    m_left = printable.left() + MarginLeft;
    m_top = printable.top() + MarginTop;
    m_bandWidth = m_document.pageSize.width() - printable.left() - printable.right() - MarginLeft;

    const ReportStyle title = [] { ReportStyle s = textStyle(11, Qt::AlignHCenter, true); s.underline = true; return s; }();
    const ReportStyle date = textStyle(9, Qt::AlignLeft, true);
    const ReportStyle lister = textStyle(10, Qt::AlignLeft, true);
    const ReportStyle name = [] { ReportStyle s = textStyle(10, Qt::AlignLeft, true); s.bold = true; return s; }();
    m_titleStyle = m_document.styleIndex(title);
    m_dateStyle = m_document.styleIndex(date);
    m_listerStyle = m_document.styleIndex(lister);
    m_nameStyle = m_document.styleIndex(name);
    m_pageNumberStyle = m_document.styleIndex(textStyle(10, Qt::AlignLeft, false));
    m_headerStyle = m_document.styleIndex(cellStyle(Qt::AlignHCenter));
    m_dataStyle = m_document.styleIndex(cellStyle(Qt::AlignLeft));
    m_numberStyle = m_document.styleIndex(cellStyle(Qt::AlignLeft, CellContent::Number));
    m_footerStyle = m_document.styleIndex(cellStyle(Qt::AlignLeft));
    m_footerFigureStyle = m_document.styleIndex(cellStyle(Qt::AlignLeft, CellContent::Figure));

    // Stretching objects grow with their texts; the title's band grows with it.
    m_titleHeight = std::max(TitleRect.height(),
                             measureReportText(m_texts.title, title, titleRect().width()).height());
    m_dateWidth = measureReportText(dateText(), date, 1e6).width();
    m_listerHeight = std::max(ListerRect.height(),
                              measureReportText(listerText(), lister, ListerRect.width()).height());
    const double pageFooterHeight = std::max(PageFooterBandHeight, ListerRect.top() + m_listerHeight);
    const double contentBottom = m_document.pageSize.height() - printable.bottom() - MarginBottom;
    m_pageFooterTop = contentBottom - pageFooterHeight;

    double left = FirstColumnLeft;
    for (int column = 0; column < source.columnCount(); ++column) {
        const double width = source.columnWidth(column);
        m_columns.push_back({left, width});
        m_footers << source.columnFooter(column);
        left += width;
    }
}

// Places the bands one under another and calls place(band, top, row, page)
// for each. A band that does not fit above the page footer starts a new page,
// unless the page holds no rows yet (a page too short for even one row).
template <class Place> void ListReportBuilder::layOut(Place &&place) const
{
    int page = 0;
    double y = m_top;
    int rowsOnPage = 0;
    auto placeBelow = [&](Band band, double height, int row) {
        if (y + height > m_pageFooterTop && rowsOnPage > 0) {
            place(Band::PageFooter, m_pageFooterTop, -1, page);
            ++page;
            y = m_top;
            rowsOnPage = 0;
            place(Band::Header, y, -1, page);
            y += RowHeight;
        }
        place(band, y, row, page);
        y += height;
    };
    placeBelow(Band::Title, TitleBandHeight + m_titleHeight - TitleRect.height(), -1);
    placeBelow(Band::Header, RowHeight, -1);
    for (int row = 0; row < m_source.rowCount(); ++row) {
        placeBelow(Band::Data, RowHeight, row);
        ++rowsOnPage;
    }
    placeBelow(Band::Footer, RowHeight, -1);
    place(Band::PageFooter, m_pageFooterTop, -1, page);
}

ReportDocument ListReportBuilder::build()
{
    // First pass: only the pages are counted, so that every page can name the total.
    int pageCount = 0;
    layOut([&](Band band, double, int, int) {
        if (band == Band::PageFooter)
            ++pageCount;
    });
    m_document.pages.resize(size_t(pageCount));
    layOut([&](Band band, double y, int row, int page) {
        fillBand(m_document.pages[size_t(page)], band, y, row, page, pageCount);
    });
    return std::move(m_document);
}

void ListReportBuilder::fillBand(ReportPage &page, Band band, double y, int row, int pageIndex, int pageCount)
{
    const double titleGrowth = m_titleHeight - TitleRect.height();
    switch (band) {
    case Band::Title:
        addText(page, titleRect().adjusted(0, 0, 0, titleGrowth), y, m_texts.title, m_titleStyle);
        addText(page, QRectF(DateRect.left(), DateRect.top() + titleGrowth, m_dateWidth, DateRect.height()), y,
             dateText(), m_dateStyle);
        break;
    case Band::Header:
        addCells(page, y, [&](int) { return m_headerStyle; }, [&](int column) { return m_source.columnTitle(column); });
        break;
    case Band::Data:
        addCells(
            page, y, [&](int column) { return m_source.cellNumber(row, column) ? m_numberStyle : m_dataStyle; },
            [&](int column) { return m_source.cellText(row, column); });
        break;
    case Band::Footer:
        // A count or a sum is a figure on paper, as in the grid.
        addCells(
            page, y,
            [&](int column) {
                return m_source.isFigureFooter(column) ? m_footerFigureStyle : m_footerStyle;
            },
            [&](int column) { return m_footers.at(column); });
        break;
    case Band::PageFooter:
        addText(page, QRectF(ListerRect.topLeft(), QSizeF(ListerRect.width(), m_listerHeight)), y, listerText(),
             m_listerStyle);
        addText(page, NameRect, y, QStringLiteral("【岱霁房屋中介软件】"), m_nameStyle);
        addText(page, centred(PageNumberRect), y, QStringLiteral("第%1页(共%2页)").arg(pageIndex + 1).arg(pageCount),
             m_pageNumberStyle);
        page.squeeze();
        break;
    }
}

void ListReportBuilder::addCells(ReportPage &page, double y, const auto &styleOf, const auto &textOf) const
{
    for (size_t column = 0; column < m_columns.size(); ++column) {
        const Column &c = m_columns[column];
        addText(page, QRectF(c.left, 0, c.width, RowHeight), y, textOf(int(column)), styleOf(int(column)));
    }
}

void ListReportBuilder::addText(ReportPage &page, const QRectF &rect, double y, QString text, int style) const
{
    page.append({rect.translated(m_left, y), std::move(text), style});
}

} // namespace

ReportDocument buildListReport(const TableSource &source, const ListReportTexts &texts,
                               const ReportPageSetup &setup)
{
    return ListReportBuilder(source, texts, setup).build();
}
