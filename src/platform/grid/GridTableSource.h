#pragma once
#include "platform/export/TableSource.h"
#include <QList>

class DataGrid;

// A grid as exports and list reports read it: its visible columns in grid
// order (taken when the source is made) and every row of its data set in
// the data set's current order, whatever row is selected.
class GridTableSource : public TableSource
{
public:
    explicit GridTableSource(const DataGrid &grid);

    int columnCount() const override { return int(m_columns.size()); }
    int rowCount() const override;
    QString columnTitle(int column) const override;
    int columnWidth(int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
    QString columnFooter(int column) const override;
    bool isFigureFooter(int column) const override;
    CellKind cellKind(int column) const override;
    QVariant cell(int row, int column) const override;
    QString cellText(int row, int column) const override;
    std::optional<double> cellNumber(int row, int column) const override;

private:
    const DataGrid &m_grid;
    QList<int> m_columns; // grid positions of the visible columns
};
