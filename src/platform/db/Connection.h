#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QMap>
#include <memory>

struct sqlite3;
namespace sqlitex {
class BusyWait;
}

// The one database connection of the program. It is opened from a connection
// string of `key=value;` pairs naming the database file, the workgroup file and
// the workgroup account; the account is checked against the workgroup file.
class Connection : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *RequiredProvider = "Microsoft.Jet.OLEDB.4.0";

    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    void setConnectionString(const QString &text);
    QString connectionString() const { return m_connectionString; }
    // The tables, each with its columns, that a database must hold for
    // open() to take it as this system's.
    void setRequiredSchema(const QMap<QString, QStringList> &tables) { m_requiredSchema = tables; }
    // Parses the pairs; keys are compared without regard to case.
    static QMap<QString, QString> parseConnectionString(const QString &text);

    // Throws DbError when a file is missing, is not a database of this system
    // (or lacks one of its required tables or columns), the provider is not the
    // supported one or the account is refused.
    void open();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString databasePath() const { return m_databasePath; }

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    // How long one action of the user waits for a database file another
    // program holds before its statement fails; the busy cursor is shown meanwhile.
    static constexpr int DefaultBusyTimeout = 5000;
    void setBusyTimeout(int milliseconds);

    // Raw handle for the query layer.
    sqlite3 *handle() const;

    // Runs a statement without results; values are bound to its `?` marks.
    // Returns the number of changed rows.
    int execute(const QString &sql, const QVariantList &params = {});

signals:
    void aboutToClose();

private:
    QString m_connectionString;
    QString m_databasePath;
    QMap<QString, QStringList> m_requiredSchema;
    sqlite3 *m_db = nullptr;
    bool m_inTransaction = false;
    std::unique_ptr<sqlitex::BusyWait> m_busyWait;
};
