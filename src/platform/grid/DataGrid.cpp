/*
 * A read-only table view whose cells, titles and footer are all drawn from the column list that
 * GridModel holds. Every data cell is painted by DataGrid::paintCell, which runs the window's draw
 * handler or the default one. The title bar and the footer row read each column's marker, footer
 * and visibility straight from that list. Column widths go both ways: applyColumnGeometry copies
 * the model's widths into the header, and the sectionResized handler stores a user's drag back in
 * the model. The current cell follows the query's current row (followDataSet) and moves it
 * (moveDataSet), with a flag keeping the two from echoing each other.
 */
#include "platform/grid/DataGrid.h"
#include "platform/db/DataSource.h"
#include "platform/export/TableSource.h"
#include "platform/widgets/FittedText.h"
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <cmath>

namespace {

// Room a title needs besides its text: the button's edges and the sort marker.
constexpr int TitleExtraWidth = 24;
// The floor contentWidth gives any column: a title "ID" of 12 px needs 12 + 24 = 36 and values of
// 20 px need 20 + 4 + 1 = 25, so the column still gets 64.
constexpr int MinimumTitleWidth = 64;

// The whole text as a tooltip over `area` when the cell shows less of it.
void showWholeText(QHelpEvent *event, QWidget *widget, const QRect &area, const QString &shown, const QString &whole)
{
    // Equal texts mean the cell shows everything, so a tooltip left from another cell is taken
    // down instead of moved here.
    if (shown == whole)
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), whole, widget, area);
}

} // namespace

// Hands every data cell to the grid, which runs the window's draw handler.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    explicit GridCellDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base painter is never called; selection and focus arrive through option.state and
        // are turned into GridDrawState flags in paintCell.
        m_grid->paintCell(painter, option, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // Only tooltips over a real cell are answered here; other help events keep the base
        // behaviour.
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // The fitted text is compared with the model's whole text, and the tooltip is tied to the
        // cell's rectangle so it closes when the mouse leaves that cell.
        showWholeText(event, view->viewport(), option.rect, m_grid->shownCellText(index.row(), index.column()),
                      m_grid->cellText(index.row(), index.column()));
        return true;
    }

private:
    DataGrid *m_grid;
};

// Column titles drawn as buttons with the column's own sort marker, so every
// column keeps its marker (the view's single sort indicator cannot).
class GridTitleBar : public QHeaderView
{
public:
    // Sections cannot be moved because a column's position is its index in the model's list, and
    // the last one does not stretch, so widths stay the stored ones.
    explicit GridTitleBar(DataGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionsMovable(false);
        setStretchLastSection(false);
        setSectionResizeMode(QHeaderView::Interactive);
        setMinimumSectionSize(8);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override
    {
        // Sections past the end of the column list are left blank.
        if (!rect.isValid() || logical >= m_grid->columnCount())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logical;
        // Only the button face is drawn by the style, so no style sort indicator or label appears;
        // the column's own marker and title are drawn over it.
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

        QRect textRect = rect.adjusted(3, 0, -3, 0);
        const SortMarker marker = m_grid->column(logical).marker;
        if (marker != SortMarker::None) {
            const int size = 7;
            // A 7 by 5 marker at the right of the text area, centred vertically: for a section
            // spanning x 0..99 the text area ends at 96, the marker covers 89..95 and the title
            // must end at 86.
            const QRect markerRect(textRect.right() - size, rect.center().y() - size / 2, size, size / 2 + 2);
            drawMarker(painter, markerRect, marker);
            textRect.setRight(markerRect.left() - 3);
        }
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                          fittedText(m_grid->column(logical).title, QFontMetricsF(font()), textRect.width(), false));
    }

private:
    // Down has its point at the bottom and Up at the top; the +1 is there because QRect's right()
    // and bottom() are one less than left + width and top + height.
    static void drawMarker(QPainter *painter, const QRect &r, SortMarker marker)
    {
        QPainterPath triangle;
        if (marker == SortMarker::Down) {
            triangle.moveTo(r.left(), r.top());
            triangle.lineTo(r.right() + 1, r.top());
            triangle.lineTo(r.left() + (r.width()) / 2.0, r.bottom() + 1);
        } else {
            triangle.moveTo(r.left(), r.bottom() + 1);
            triangle.lineTo(r.right() + 1, r.bottom() + 1);
            triangle.lineTo(r.left() + (r.width()) / 2.0, r.top());
        }
        triangle.closeSubpath();
        // Antialiasing is switched on only for the triangle, so the title text drawn after it is
        // not affected.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(triangle, QColor(64, 64, 64));
        painter->restore();
    }

    DataGrid *m_grid;
};

// The footer row: one cell under each visible column, lined up with the
// titles and scrolled with them.
class GridFooterRow : public QWidget
{
public:
    explicit GridFooterRow(DataGrid *grid) : QWidget(grid), m_grid(grid) {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        auto *help = static_cast<QHelpEvent *>(event);
        // The header's x positions can be used here because the footer is placed at the viewport's
        // left with the viewport's width, so both share one horizontal coordinate system.
        const int column = m_grid->horizontalHeader()->logicalIndexAt(help->pos().x());
        if (column < 0 || column >= m_grid->columnCount())
            QToolTip::hideText();
        else
            showWholeText(help, this, cellRect(column), m_grid->shownFooterText(column), m_grid->footerText(column));
        // True in both branches, so the base widget never shows a tooltip of its own here.
        return true;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        const QHeaderView *titles = m_grid->horizontalHeader();
        const QColor lineColor = palette().color(QPalette::Mid);
        // Logical and visual indexes are the same because the title bar does not let sections
        // move.
        for (int column = 0; column < m_grid->columnCount(); ++column) {
            if (titles->isSectionHidden(column))
                continue;
            const QRect cell = cellRect(column);
            // Columns scrolled fully out of the strip are skipped.
            if (cell.right() < 0 || cell.left() > width())
                continue;
            painter.setPen(lineColor);
            // The line at each cell's right stands under the data cells' grid line, and it is
            // drawn even when the column has no footer.
            painter.drawLine(cell.topRight(), cell.bottomRight());
            const GridFooter &footer = m_grid->column(column).footer;
            if (footer.kind == FooterKind::None)
                continue;
            painter.setPen(footer.color.isValid() ? footer.color : palette().color(QPalette::ButtonText));
            // Only the horizontal part of the column's alignment is taken; the footer text is
            // always centred vertically.
            const Qt::Alignment horizontal = m_grid->cellAlignment(column) & Qt::AlignHorizontal_Mask;
            // The same text area as the data cell above, whose grid line is at its right.
            const int margin = DataGrid::CellTextMargin;
            // The extra 1 px on the right keeps the text clear of the cell's line, matching the
            // width that shownFooterText fits the text to when the grid is shown.
            painter.drawText(cell.adjusted(margin, 0, -margin - 1, 0), horizontal | Qt::AlignVCenter | Qt::TextSingleLine,
                             m_grid->shownFooterText(column));
        }
        painter.setPen(lineColor);
        // The top border separates the footer from the last visible data row.
        painter.drawLine(0, 0, width(), 0);
    }

private:
    QRect cellRect(int column) const
    {
        const QHeaderView *titles = m_grid->horizontalHeader();
        return QRect(titles->sectionViewportPosition(column), 0, titles->sectionSize(column), height());
    }

    DataGrid *m_grid;
};

// m_fitter measures in the font the grid has now, and changeEvent rebuilds it when the font
// changes.
DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), m_model(new GridModel(this)), m_footer(new GridFooterRow(this)), m_fitter(font())
{
    setHorizontalHeader(new GridTitleBar(this));
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setGridStyle(Qt::SolidLine);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // Every row has the same height, the font's height plus 4 px, and the user cannot resize rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The footer stays hidden until setFooterVisible(true), which also reserves its strip.
    m_footer->hide();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleBtnClick);
    // A user's drag is written into the model, so a layout saved later has the new width; the
    // footer is repainted so its cells stay under the titles.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Hiding a section reports size 0; that is not the user's width.
        if (!m_applyingGeometry && size > 0)
            m_model->setColumnWidth(column, size);
        m_footer->update();
    });
    // A reset makes the view forget section sizes and hidden sections, which afterReset gives
    // back.
    connect(m_model, &GridModel::modelReset, this, &DataGrid::afterReset);
    connect(m_model, &GridModel::footerChanged, m_footer, qOverload<>(&QWidget::update));
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::moveDataSet);
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSource(DataSource *source)
{
    // The link to the previous source's current row is dropped first, so only the new source moves
    // this grid.
    disconnect(m_currentLink);
    if (source)
        m_currentLink = connect(source, &DataSource::currentChanged, this, &DataGrid::followDataSet);
    // The model reloads here and its reset runs afterReset, which puts the current cell on the
    // source's current row.
    m_model->setDataSource(source);
}

void DataGrid::setDesignColumns(const QList<GridColumn> &columns)
{
    // The design is kept separately, so a layout file that replaces the shown columns can still be
    // fitted against it.
    m_design = columns;
    setColumns(columns);
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    // An empty list makes the model build its columns from the query's fields.
    m_model->setColumns(columns);
}

void DataGrid::setColumnVisible(int index, bool visible)
{
    // The model only emits columnChanged, which does not reach the view, so the header section is
    // hidden or shown here directly.
    m_model->setColumnVisible(index, visible);
    horizontalHeader()->setSectionHidden(index, !visible);
    // The footer asks the header which sections are hidden, so it is repainted too.
    m_footer->update();
}

void DataGrid::setColumnFooter(int index, const GridFooter &footer)
{
    m_model->setColumnFooter(index, footer);
}

void DataGrid::setSortMarker(int index, SortMarker marker)
{
    m_model->setSortMarker(index, marker);
    // Markers are painted by GridTitleBar from the model, so the title bar's viewport is
    // repainted.
    horizontalHeader()->viewport()->update();
}

int DataGrid::columnOfField(const QString &fieldName) const
{
    // The first column whose field matches, ignoring case.
    for (int i = 0; i < columnCount(); ++i)
        if (columns()[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<int> DataGrid::visibleColumns() const
{
    QList<int> result;
    for (int i = 0; i < columnCount(); ++i)
        if (columns()[i].visible)
            result << i;
    return result;
}

void DataGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    const QModelIndex current = currentIndex();
    if (current.isValid())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect
                                                       | (on ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    viewport()->update();
}

void DataGrid::setAlwaysShowSelection(bool on)
{
    m_alwaysShowSelection = on;
    viewport()->update();
}

void DataGrid::setFooterVisible(bool on)
{
    m_footerVisible = on;
    m_footer->setVisible(on);
    updateGeometries();
}

void DataGrid::setOnDrawColumnCell(DrawColumnCellHandler handler)
{
    m_onDrawColumnCell = std::move(handler);
    viewport()->update();
}

void DataGrid::paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() >= columnCount())
        return;
    GridCellCanvas cell;
    cell.painter = painter;
    cell.rect = option.rect;
    cell.row = index.row();
    cell.dataCol = index.column();
    cell.column = &columns()[index.column()];
    // Without focus, a selected cell is drawn like any other cell unless m_alwaysShowSelection is
    // set.
    if ((option.state & QStyle::State_Selected) && (hasFocus() || m_alwaysShowSelection))
        cell.state |= GridDrawState::Selected;
    if (option.state & QStyle::State_HasFocus)
        cell.state |= GridDrawState::Focused;
    const bool selected = cell.state.testFlag(GridDrawState::Selected);
    // These colours are only defaults: a draw handler may change them before it calls
    // defaultDrawColumnCell.
    cell.brushColor = palette().color(selected ? QPalette::Highlight : QPalette::Base);
    cell.fontColor = palette().color(selected ? QPalette::HighlightedText : QPalette::Text);

    // The handler may change the pen, font or clip, so the painter is restored before the next
    // cell is drawn.
    painter->save();
    if (m_onDrawColumnCell)
        m_onDrawColumnCell(cell);
    else
        defaultDrawColumnCell(cell);
    painter->restore();
}

void DataGrid::defaultDrawColumnCell(GridCellCanvas &cell) const
{
    cell.fillRect();
    cell.painter->setFont(font());
    cell.painter->setPen(cell.fontColor);
    cell.painter->drawText(cell.rect.adjusted(CellTextMargin, 0, -CellTextMargin, 0),
                           cellAlignment(cell.dataCol) | Qt::TextSingleLine, shownCellText(cell.row, cell.dataCol));
}

// The width a cell's text has: the column less its grid line and margins.
qreal DataGrid::cellTextWidth(int column) const
{
    // For an 80 px column with the grid shown this gives 80 - 1 - 2 * 2 = 75 px of text.
    const int gridLine = showGrid() ? 1 : 0;
    return horizontalHeader()->sectionSize(column) - gridLine - 2 * CellTextMargin;
}

bool DataGrid::isNumberColumn(int column) const
{
    const FieldKind kind = cellKind(column);
    return kind == FieldKind::Integer || kind == FieldKind::Float;
}

std::optional<double> DataGrid::cellNumber(int row, int column) const
{
    return numberInCell(isNumberColumn(column), [&] { return cellValue(row, column); });
}

// A cell's figure is what files hold as a number: a telephone of digits in a
// text column is text, and ends with an elision mark when it does not fit.
QString DataGrid::shownCellText(int row, int column) const
{
    // The number flag decides how a text that does not fit is shortened: a figure becomes "###",
    // anything else is elided.
    return m_fitter.fitted(cellText(row, column), cellTextWidth(column), cellNumber(row, column).has_value());
}

// A count or a sum reads as a number whatever column it stands under; a fixed text does not.
bool DataGrid::isFigureFooter(int column) const
{
    // A column past the end of the list is treated as having no footer.
    const FooterKind kind = column < columnCount() ? this->column(column).footer.kind : FooterKind::None;
    return kind == FooterKind::Count || kind == FooterKind::Sum;
}

QString DataGrid::shownFooterText(int column) const
{
    return m_fitter.fitted(footerText(column), cellTextWidth(column), isFigureFooter(column));
}

int DataGrid::contentWidth(int column) const
{
    const QFontMetricsF metrics(font());
    const auto advance = [&metrics](const QString &text) {
        return int(std::ceil(metrics.horizontalAdvance(oneLineText(text))));
    };
    // The footer's text counts as a value, and every row of the data set is measured, so the cost
    // grows with the row count.
    int widest = advance(footerText(column));
    for (int row = 0; row < rowCount(); ++row)
        widest = std::max(widest, advance(cellText(row, column)));
    const int gridLine = showGrid() ? 1 : 0;
    // For example, a title of 40 px needs 40 + 24 = 64 and a widest value of 100 px needs 100 + 4
    // + 1 = 105, so the column becomes 105.
    return std::max({MinimumTitleWidth, advance(columns()[column].title) + TitleExtraWidth,
                     widest + 2 * CellTextMargin + gridLine});
}

void DataGrid::fitColumnsToContents()
{
    for (int i = 0; i < columnCount(); ++i)
        m_model->setColumnWidth(i, contentWidth(i));
    applyColumnGeometry();
}

// After every reset the view has forgotten widths, hidden columns and the
// current cell: give them back from the column list and the data set.
void DataGrid::afterReset()
{
    // The geometry must come first, because followDataSet picks its column by looking at which
    // sections are hidden.
    applyColumnGeometry();
    if (Query *query = dataSet())
        followDataSet(query->currentRow());
    m_footer->update();
}

void DataGrid::applyColumnGeometry()
{
    // The flag keeps the sectionResized handler from writing these sizes back into the model while
    // they are applied.
    m_applyingGeometry = true;
    QHeaderView *titles = horizontalHeader();
    for (int i = 0; i < columnCount(); ++i) {
        // Once a width is measured it is stored in the model, so later resets reuse it instead of
        // measuring again.
        if (columns()[i].width < 0) // a column made from a query field
            m_model->setColumnWidth(i, contentWidth(i));
        // The section is shown while it is resized, then hidden again when the column is not
        // visible.
        titles->setSectionHidden(i, false);
        titles->resizeSection(i, columns()[i].width);
        titles->setSectionHidden(i, !columns()[i].visible);
    }
    m_applyingGeometry = false;
}

void DataGrid::followDataSet(int row)
{
    // Rows outside the model, such as a negative row, leave the current cell where it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The current column is kept unless there is none or it is hidden; then the first visible
    // column is used, or column 0 when no column is visible.
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    if (column < 0 || horizontalHeader()->isSectionHidden(column)) {
        const QList<int> visible = visibleColumns();
        column = visible.isEmpty() ? 0 : visible.first();
    }
    // Returns early when the grid has no columns at all, so no index is set.
    if (column >= columnCount())
        return;
    // setCurrentIndex emits currentRowChanged, and the flag stops moveDataSet from sending that
    // same row back to the query.
    m_followingDataSet = true;
    setCurrentIndex(m_model->index(row, column));
    m_followingDataSet = false;
}

void DataGrid::moveDataSet(const QModelIndex &current)
{
    Query *query = dataSet();
    // Nothing is sent when the query is closed or already on that row.
    if (m_followingDataSet || !current.isValid() || !query || query->currentRow() == current.row())
        return;
    // Record numbers count from 1: view row 4 moves the query to record 5.
    query->setRecNo(current.row() + 1);
}

int DataGrid::footerHeight() const
{
    return fontMetrics().height() + 6;
}

// The view sets its viewport margins here for the titles; the footer row
// takes a strip under the viewport, above the horizontal scroll bar.
void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    const int footer = m_footerVisible ? footerHeight() : 0;
    const QMargins margins = viewportMargins();
    // The bottom margin is set only when it differs; the left, top and right margins set by the
    // base call are kept.
    if (margins.bottom() != footer)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footer);
    if (m_footerVisible) {
        const QRect area = viewport()->geometry();
        // The strip starts just below the viewport: a viewport at y 30 that is 200 px high ends at
        // 229, so the footer starts at y 230.
        m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footer);
        m_footer->update();
    }
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only horizontal scrolling moves the columns the footer cells follow.
    if (dx)
        m_footer->update();
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The text fitter and the row height both depend on the font, so they are rebuilt with it.
        m_fitter = TextFitter(font());
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        updateGeometries();
    }
}

// A grid without a caption label of its own is the list its window shows:
// assistive tools read the window's caption as its name.
void DataGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // Only an empty name is replaced, so a name set elsewhere is kept.
    if (accessibleName().isEmpty())
        setAccessibleName(window()->windowTitle());
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // The event starts out ignored, so a keyDown handler must accept it to stop the grid's own key
    // handling.
    event->ignore();
    emit keyDown(event);
    if (event->isAccepted())
        return;
    QTableView::keyPressEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Emitted after the base call, so the clicked cell is already the current one when listeners
    // run.
    emit dblClick();
}

void DataGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // paintCell shows the selection only while the grid has focus (unless always shown), so
    // gaining or losing focus repaints the cells.
    viewport()->update();
}

void DataGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}
