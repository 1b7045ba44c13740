#pragma once
#include "platform/db/DataSource.h"
#include "platform/grid/GridColumn.h"
#include <QAbstractTableModel>
#include <QPointer>
#include <optional>
#include <vector>

// The table a data grid shows: one row per row of the data source's query in
// its current order, one column per grid column (hidden ones included). Cells
// are read from the query when the view asks for them; nothing is copied.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    // The bound query when it is open, else nullptr.
    Query *activeQuery() const;

    const QList<GridColumn> &columns() const { return m_columns; }
    // An empty list makes the columns follow the query: one per field, in the
    // query's order, titled with the field name, rebuilt whenever it opens.
    void setColumns(const QList<GridColumn> &columns);
    bool autoColumns() const { return m_autoColumns; }
    // Changes that keep the column set: no reset of the view.
    void setColumnWidth(int column, int width);
    void setColumnVisible(int column, bool visible);
    void setColumnFooter(int column, const GridFooter &footer);
    void setSortMarker(int column, SortMarker marker);

    // Query field shown by a grid column, -1 when the query has no such field.
    int fieldOf(int column) const;
    // The field's kind, or Text for a column bound to no field.
    FieldKind kindOf(int column) const;
    Qt::Alignment alignmentOf(int column) const;

    // The cell as the grid shows it: the query's display text, yes/no as 是/否.
    QString cellText(int row, int column) const;
    // The stored value (null when empty or when the column has no field).
    QVariant cellValue(int row, int column) const;
    QString footerText(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString yesNoText(const QVariant &value);

signals:
    void footerChanged();
    void columnChanged(int column); // width or marker

private:
    void reload();
    void resolveFields();
    QList<GridColumn> columnsOfQuery() const;
    void onRowChanged(int row);
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onFieldChanged();
    void invalidateFooters();
    QString computeFooter(int column) const;
    QString sumText(int field) const;

    QPointer<DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    QList<GridColumn> m_columns;
    bool m_autoColumns = true;
    std::vector<int> m_fields;  // per grid column
    int m_rows = 0;
    mutable std::vector<std::optional<QString>> m_footerCache;
};
