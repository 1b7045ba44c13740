#pragma once
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridModel.h"
#include "platform/widgets/FittedText.h"
#include <QPainter>
#include <QTableView>
#include <functional>

class DataSource;
class Query;
class GridFooterRow;

// How a cell is being drawn: selected (in the selection that is shown),
// focused (the current cell of a focused grid), fixed (title or footer).
enum class GridDrawState { Selected = 1, Focused = 2, Fixed = 4 };
Q_DECLARE_FLAGS(GridDrawStates, GridDrawState)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridDrawStates)

// The canvas of one data cell while it is painted. A draw handler sets the
// brush and font colours and calls DataGrid::defaultDrawColumnCell, which
// fills the cell with the brush and writes the text with the font colour.
struct GridCellCanvas
{
    QPainter *painter = nullptr;
    QRect rect;
    int row = -1;      // row of the data set's current order, from 0
    int dataCol = -1;  // the column's position in the grid
    const GridColumn *column = nullptr;
    GridDrawStates state;
    QColor brushColor;
    QColor fontColor;

    int recNo() const { return row + 1; } // record number of the painted row
    void fillRect() const { painter->fillRect(rect, brushColor); }
};

// A read-only data grid over a data source: title buttons with sort markers,
// an optional footer row, a paint hook per cell, and a current row that
// follows the data set's and moves it. Columns are set as a list whose order
// is the grid order; the view's own column calls are not used for them.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_model->dataSource(); }
    // The bound query when it is open, else nullptr.
    Query *dataSet() const { return m_model->activeQuery(); }

    // The designed columns: kept apart so a layout file can be checked against them.
    void setDesignColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &designColumns() const { return m_design; }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_model->columns(); }
    int columnCount() const { return int(columns().size()); }
    const GridColumn &column(int index) const { return columns().at(index); }
    void setColumnVisible(int index, bool visible);
    void setColumnFooter(int index, const GridFooter &footer);
    void setSortMarker(int index, SortMarker marker);
    // Position of the first column bound to the field, -1 when none.
    int columnOfField(const QString &fieldName) const;
    QList<int> visibleColumns() const; // positions, in grid order

    // Whole-row selection instead of a single cell.
    void setRowSelect(bool on);
    bool rowSelect() const { return selectionBehavior() == QAbstractItemView::SelectRows; }
    // Draw the selection also while the grid has no focus.
    void setAlwaysShowSelection(bool on);
    bool alwaysShowSelection() const { return m_alwaysShowSelection; }
    void setFooterVisible(bool on);
    bool footerVisible() const { return m_footerVisible; }

    QString cellText(int row, int column) const { return m_model->cellText(row, column); }
    QVariant cellValue(int row, int column) const { return m_model->cellValue(row, column); }
    FieldKind cellKind(int column) const { return m_model->kindOf(column); }
    // An integer or decimal column, whose values are right-aligned figures.
    bool isNumberColumn(int column) const;
    // The number a cell holds (see numberInCell): a figure on screen, a number in files.
    std::optional<double> cellNumber(int row, int column) const;
    Qt::Alignment cellAlignment(int column) const { return m_model->alignmentOf(column); }
    QString footerText(int column) const { return m_model->footerText(column); }
    bool isFigureFooter(int column) const;
    int rowCount() const { return m_model->rowCount(); }

    // The gap between a cell's edges and its text, on either side.
    static constexpr int CellTextMargin = 2;
    // What a data cell and a footer cell show at the column's present width:
    // the whole text, or "###" for a figure and an elided text when it does
    // not fit. Where that is not the whole text, the cell's tooltip gives it.
    QString shownCellText(int row, int column) const;
    QString shownFooterText(int column) const;
    // Makes each column as wide as its title, its widest value and its footer need.
    void fitColumnsToContents();

    // The cell painter of the window (its DrawColumnCell handler); without one
    // the grid paints in the style's colours.
    using DrawColumnCellHandler = std::function<void(GridCellCanvas &cell)>;
    void setOnDrawColumnCell(DrawColumnCellHandler handler);
    void defaultDrawColumnCell(GridCellCanvas &cell) const;

    // The rectangle of a data cell in viewport coordinates, for tests and handlers.
    QRect cellRect(int row, int column) const { return visualRect(m_model->index(row, column)); }

signals:
    void titleBtnClick(int column);
    void dblClick();
    // Emitted before the grid handles a key; a handler that accepts it ends it there.
    void keyDown(QKeyEvent *event);

protected:
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class GridCellDelegate;
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void applyColumnGeometry();
    int contentWidth(int column) const;
    qreal cellTextWidth(int column) const;
    void followDataSet(int row);
    void moveDataSet(const QModelIndex &current);
    void afterReset();
    int footerHeight() const;

    GridModel *m_model;
    GridFooterRow *m_footer;
    TextFitter m_fitter; // in the grid's font
    QList<GridColumn> m_design;
    DrawColumnCellHandler m_onDrawColumnCell;
    QMetaObject::Connection m_currentLink;
    bool m_alwaysShowSelection = false;
    bool m_footerVisible = false;
    bool m_applyingGeometry = false;
    bool m_followingDataSet = false;
};
