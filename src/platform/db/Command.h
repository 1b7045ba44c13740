#pragma once
#include <QObject>
#include <QString>
#include <QVariant>

class Connection;

// A statement without results on a connection (the data module's `ADOCom`).
class Command : public QObject
{
    Q_OBJECT
public:
    explicit Command(QObject *parent = nullptr) : QObject(parent) {}
    void setConnection(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }
    void setCommandText(const QString &sql) { m_text = sql; }
    QString commandText() const { return m_text; }
    // Values for the `?` marks of the text, in order.
    void setParameters(const QVariantList &values) { m_params = values; }
    QVariantList parameters() const { return m_params; }
    // Throws DbError with the database's message; returns the changed row count.
    int execute();

private:
    Connection *m_connection = nullptr;
    QString m_text;
    QVariantList m_params;
};
