/*
 * A flat table model that reads each cell straight from the bound query when asked, keeping only
 * the row count (m_rows), the mapping from columns to field indexes (m_fields) and a cache of
 * footer texts. A change of the whole data set resets the model; a single changed, added or
 * removed row sends a narrower notice, and falls back to a full reload when the query's record
 * count does not agree with it. Whenever the rows or columns change, the field mapping is resolved
 * again inside the reset, and the footer cache is cleared so footers are computed again only when
 * they are next read. An empty column list makes the columns follow the query's fields.
 */
#include "platform/grid/GridModel.h"
#include "platform/db/DecimalSum.h"

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setDataSource(DataSource *source)
{
    // Links to the previous source are dropped, so its signals no longer reach this model.
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_source = source;
    if (source) {
        m_links << connect(source, &DataSource::dataSetChanged, this, &GridModel::reload)
                << connect(source, &DataSource::rowChanged, this, &GridModel::onRowChanged)
                << connect(source, &DataSource::rowInserted, this, &GridModel::onRowInserted)
                << connect(source, &DataSource::rowRemoved, this, &GridModel::onRowRemoved)
                << connect(source, &DataSource::fieldChanged, this, &GridModel::onFieldChanged)
                << connect(source, &DataSource::destroyed, this, &GridModel::reload);
    }
    // The model reloads even for a null source, which leaves it with no rows.
    reload();
}

Query *GridModel::activeQuery() const
{
    Query *query = m_source ? m_source->dataSet() : nullptr;
    // A closed query is treated as no query, and every read in this model goes through here.
    return query && query->isActive() ? query : nullptr;
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    // The choice is remembered, so reload can rebuild the columns when the query's fields change.
    m_autoColumns = columns.isEmpty();
    m_columns = m_autoColumns ? columnsOfQuery() : columns;
    // Fields are resolved inside the reset, so views that read the model after endResetModel see
    // the new mapping.
    resolveFields();
    endResetModel();
    invalidateFooters();
}

void GridModel::setColumnWidth(int column, int width)
{
    // Nothing is emitted when the width is unchanged or the column does not exist.
    if (column < 0 || column >= m_columns.size() || m_columns[column].width == width)
        return;
    m_columns[column].width = width;
    emit columnChanged(column);
}

void GridModel::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].visible == visible)
        return;
    m_columns[column].visible = visible;
    emit columnChanged(column);
}

void GridModel::setColumnFooter(int column, const GridFooter &footer)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].footer = footer;
    // Unlike the other setters, this one clears the footers even when the footer is unchanged.
    invalidateFooters();
}

void GridModel::setSortMarker(int column, SortMarker marker)
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].marker == marker)
        return;
    m_columns[column].marker = marker;
    emit columnChanged(column);
    // headerDataChanged lets the title bar know that the column's title section has changed.
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QList<GridColumn> GridModel::columnsOfQuery() const
{
    QList<GridColumn> columns;
    if (Query *query = activeQuery()) {
        for (int i = 0; i < query->fieldCount(); ++i) {
            GridColumn column;
            column.fieldName = query->fieldDef(i).name;
            column.title = column.fieldName;
            column.width = -1; // the grid sizes it to its title
            columns << column;
        }
    }
    return columns;
}

// Opened, closed, sorted or re-bound: every row and possibly every field is new.
void GridModel::reload()
{
    beginResetModel();
    Query *query = activeQuery();
    // The query's record count is read once here; views see that count until the next reset,
    // insert or remove.
    m_rows = query ? query->recordCount() : 0;
    if (m_autoColumns) {
        // Keep widths and markers while the query keeps its fields (a sort, a reload).
        QList<GridColumn> fresh = columnsOfQuery();
        const auto sameField = [](const GridColumn &a, const GridColumn &b) { return a.fieldName == b.fieldName; };
        // The old columns, with their widths and markers, are kept only when the field names match
        // one for one in order: a sort keeping fields a, b, c keeps them, while a query that gains
        // a field d gets a fresh list with widths of -1 again.
        if (!std::equal(fresh.begin(), fresh.end(), m_columns.begin(), m_columns.end(), sameField))
            m_columns = std::move(fresh);
    }
    resolveFields();
    endResetModel();
    invalidateFooters();
}

void GridModel::resolveFields()
{
    Query *query = activeQuery();
    // Every column starts unbound (-1), and stays so when no query is open.
    m_fields.assign(size_t(m_columns.size()), -1);
    if (!query)
        return;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_fields[size_t(i)] = query->fieldIndex(m_columns[i].fieldName);
}

void GridModel::onRowChanged(int row)
{
    // Footers are cleared even for a row out of range, since a sum or a count may have changed.
    if (row >= 0 && row < m_rows)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    invalidateFooters();
}

void GridModel::onRowInserted(int row)
{
    Query *query = activeQuery();
    // An insert is taken as it stands only when the query grew by exactly one row at a position
    // from 0 to m_rows; with m_rows = 10, a record count of 11 and row 10 the row is appended,
    // while any other case reloads everything.
    if (!query || query->recordCount() != m_rows + 1 || row < 0 || row > m_rows)
        return reload();
    beginInsertRows({}, row, row);
    ++m_rows;
    endInsertRows();
    invalidateFooters();
}

void GridModel::onRowRemoved(int row)
{
    Query *query = activeQuery();
    // Like an insert: the query must have exactly one row fewer and the row must be an existing
    // one, else the whole data set is reloaded.
    if (!query || query->recordCount() != m_rows - 1 || row < 0 || row >= m_rows)
        return reload();
    beginRemoveRows({}, row, row);
    --m_rows;
    endRemoveRows();
    invalidateFooters();
}

void GridModel::onFieldChanged()
{
    // A field change is taken to concern the query's current row, so only that row is repainted.
    if (Query *query = activeQuery())
        onRowChanged(query->currentRow());
}

int GridModel::fieldOf(int column) const
{
    return column >= 0 && size_t(column) < m_fields.size() ? m_fields[size_t(column)] : -1;
}

FieldKind GridModel::kindOf(int column) const
{
    const int field = fieldOf(column);
    Query *query = activeQuery();
    return field >= 0 && query ? query->fieldDef(field).kind : FieldKind::Text;
}

Qt::Alignment GridModel::alignmentOf(int column) const
{
    // An alignment set on the column wins, with vertical centring always added; without one, the
    // field's kind decides.
    if (column >= 0 && column < m_columns.size() && m_columns[column].alignment)
        return m_columns[column].alignment | Qt::AlignVCenter;
    switch (kindOf(column)) {
    case FieldKind::Integer:
    case FieldKind::Float:
        return Qt::AlignRight | Qt::AlignVCenter;
    case FieldKind::Boolean:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString GridModel::yesNoText(const QVariant &value)
{
    if (value.isNull())
        return {};
    // A null value shows as an empty cell, not as the word for no.
    return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
}

QVariant GridModel::cellValue(int row, int column) const
{
    const int field = fieldOf(column);
    Query *query = activeQuery();
    // The row is checked against the query's own record count, not m_rows.
    if (field < 0 || !query || row < 0 || row >= query->recordCount())
        return {};
    return query->valueAt(row, field);
}

QString GridModel::cellText(int row, int column) const
{
    const int field = fieldOf(column);
    Query *query = activeQuery();
    if (field < 0 || !query || row < 0 || row >= query->recordCount())
        return {};
    if (query->fieldDef(field).kind == FieldKind::Boolean)
        return yesNoText(query->valueAt(row, field));
    return query->displayTextAt(row, field);
}

void GridModel::invalidateFooters()
{
    // One empty slot per column; footerChanged repaints the grid's footer row, which reads the
    // texts again.
    m_footerCache.assign(size_t(m_columns.size()), std::nullopt);
    emit footerChanged();
}

QString GridModel::footerText(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    // The cache is resized when the number of columns changed since it was last cleared, so the
    // index below stays in range.
    if (m_footerCache.size() != size_t(m_columns.size()))
        m_footerCache.assign(size_t(m_columns.size()), std::nullopt);
    auto &cached = m_footerCache[size_t(column)];
    // A footer is computed at most once between two invalidations.
    if (!cached)
        cached = computeFooter(column);
    return *cached;
}

QString GridModel::computeFooter(int column) const
{
    const GridFooter &footer = m_columns[column].footer;
    switch (footer.kind) {
    case FooterKind::None:
        return {};
    case FooterKind::Text:
        return footer.text;
    case FooterKind::Count:
        return QString::number(activeQuery() ? activeQuery()->recordCount() : 0);
    case FooterKind::Sum: {
        Query *query = activeQuery();
        if (!query)
            return {};
        // An empty field name sums the column's own field; a named field may be any field of the
        // query, shown or not.
        const int field = footer.fieldName.isEmpty() ? fieldOf(column) : query->fieldIndex(footer.fieldName);
        return field < 0 ? QString() : sumText(field);
    }
    }
    return {};
}

// Sum of the field's non-empty values over every row of the data set, exact
// for the values as the list shows them.
QString GridModel::sumText(int field) const
{
    Query *query = activeQuery();
    const int rows = query->recordCount();
    // Integer fields are added as 64-bit values; every other kind is added from its display text
    // through DecimalSum, so the total follows the digits the cells show.
    if (query->fieldDef(field).kind == FieldKind::Integer) {
        qlonglong total = 0;
        for (int row = 0; row < rows; ++row)
            total += query->valueAt(row, field).toLongLong();
        return QString::number(total);
    }
    DecimalSum total;
    for (int row = 0; row < rows; ++row)
        total.add(query->displayTextAt(row, field));
    return total.text();
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The alignment is the same one that cellAlignment gives the painted cells.
        return QVariant::fromValue(alignmentOf(index.column()));
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return {};
}
