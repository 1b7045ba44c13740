/*
 * Adapts a DataGrid to the TableSource interface that exports and list reports read. Each column
 * index is mapped through m_columns to a grid position, and the call is forwarded to the grid
 * there. cellKind ranks number columns first, then date kinds, else text, and cell() picks what to
 * hand out by that kind.
 */
#include "platform/grid/GridTableSource.h"
#include "platform/grid/DataGrid.h"

// The visible columns are copied once, so showing or hiding a column later does not change this
// source; the grid is held by reference and must outlive it.
GridTableSource::GridTableSource(const DataGrid &grid) : m_grid(grid), m_columns(grid.visibleColumns()) {}

int GridTableSource::rowCount() const
{
    return m_grid.rowCount();
}

QString GridTableSource::columnTitle(int column) const
{
    return m_grid.column(m_columns[column]).title;
}

int GridTableSource::columnWidth(int column) const
{
    return m_grid.column(m_columns[column]).width;
}

Qt::Alignment GridTableSource::columnAlignment(int column) const
{
    return m_grid.cellAlignment(m_columns[column]);
}

QString GridTableSource::columnFooter(int column) const
{
    return m_grid.footerText(m_columns[column]);
}

bool GridTableSource::isFigureFooter(int column) const
{
    return m_grid.isFigureFooter(m_columns[column]);
}

TableSource::CellKind GridTableSource::cellKind(int column) const
{
    const int position = m_columns[column];
    // A number column wins over its field kind, so it exports as a number whatever its field
    // holds.
    if (m_grid.isNumberColumn(position))
        return CellKind::Number;
    const FieldKind kind = m_grid.cellKind(position);
    return kind == FieldKind::Date || kind == FieldKind::DateTime ? CellKind::Date : CellKind::Text;
}

// The grid's own rule, so that a file holds as a number what the grid shows as a figure.
std::optional<double> GridTableSource::cellNumber(int row, int column) const
{
    return m_grid.cellNumber(row, m_columns[column]);
}

QVariant GridTableSource::cell(int row, int column) const
{
    const int position = m_columns[column];
    switch (cellKind(column)) {
    case CellKind::Number:
        return m_grid.cellValue(row, position);
    case CellKind::Date: {
        const QVariant value = m_grid.cellValue(row, position);
        // A date-and-time field the grid shows without its time is exported as a date.
        if (value.typeId() == QMetaType::QDateTime && m_grid.cellText(row, position).size() <= 10)
            return value.toDateTime().date();
        return value;
    }
    case CellKind::Text:
        break;
    }
    const QString text = m_grid.cellText(row, position);
    // An empty display text becomes a null value, not an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString GridTableSource::cellText(int row, int column) const
{
    return m_grid.cellText(row, m_columns[column]);
}
