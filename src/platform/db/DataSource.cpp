/*
 * Points the data source at a query by replacing its forwarding links. The old links are cut, and
 * each notification of the new query is relayed under the signal of the same name. dataSetChanged
 * then tells the bound controls to reload.
 */
#include "platform/db/DataSource.h"

void DataSource::setDataSet(Query *query)
{
    // Cutting the old links first keeps a previous query's signals from reaching controls that are
    // now bound elsewhere.
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_query = query;
    if (query) {
        m_links << connect(query, &Query::dataSetChanged, this, &DataSource::dataSetChanged)
                << connect(query, &Query::currentChanged, this, &DataSource::currentChanged)
                << connect(query, &Query::rowChanged, this, &DataSource::rowChanged)
                << connect(query, &Query::rowInserted, this, &DataSource::rowInserted)
                << connect(query, &Query::rowRemoved, this, &DataSource::rowRemoved)
                << connect(query, &Query::stateChanged, this, &DataSource::stateChanged)
                << connect(query, &Query::fieldChanged, this, &DataSource::fieldChanged)
                << connect(query, &Query::updateRecord, this, &DataSource::updateRecord)
                // A query dies with its window; its controls may be half destroyed by then, so they are not told.
                << connect(query, &QObject::destroyed, this, [this] { m_query = nullptr; });
    }
    // Emitted for a null query too, so bound controls can empty themselves.
    emit dataSetChanged();
}
