#pragma once
#include "platform/db/Query.h"
#include <QObject>
#include <QPointer>

// What data-aware controls and grids bind to: it forwards the notifications
// of its query, so a control can be pointed at another query by re-binding one object.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr) : QObject(parent) {}
    void setDataSet(Query *query);
    Query *dataSet() const { return m_query; }

signals:
    void dataSetChanged();
    void currentChanged(int row);
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void stateChanged(DataSetState state);
    void fieldChanged(int column);
    void updateRecord();

private:
    QPointer<Query> m_query;
    QList<QMetaObject::Connection> m_links;
};
