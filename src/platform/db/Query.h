#pragma once
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Connection;
class Query;
class RowStore;
struct QueryTableInfo;
struct sqlite3;

enum class FieldKind { Integer, Float, Text, Boolean, Date, DateTime };
enum class DataSetState { Inactive, Browse, Insert, Edit };

struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0;              // declared length of a text column, 0 when unbounded
    bool calculated = false;   // filled by the query's calc handler, never stored
    bool autoNumber = false;   // numbered by the database, never written
    QString displayLabel;      // caption used in messages about the field
    QString displayFormat;     // QDateTime/QDate format for dates, empty for the default
};

// What post() and remove() change in a data set, taken before them so that a
// caller whose transaction is rolled back can show what the database holds again.
class QuerySnapshot
{
    friend class Query;
    const RowStore *rows = nullptr;
    DataSetState state = DataSetState::Inactive;
    std::vector<int> order;
    int current = -1;
    bool bof = true;
    bool eof = true;
    std::vector<QVariant> pending;
    std::vector<bool> modified;
    std::vector<QVariant> original;
    int currentBeforeAppend = -1;
    std::vector<QVariant> currentRowValues; // the stored values behind the current row
};

// A handle on one field of the query's current row (or of the pending row
// while the query is in insert or edit state).
class Field
{
public:
    Field(Query *query, int index) : m_query(query), m_index(index) {}
    int index() const { return m_index; }
    const FieldDef &def() const;
    QString name() const { return def().name; }
    FieldKind kind() const { return def().kind; }

    bool isNull() const;
    QVariant value() const;        // qlonglong, double, QString, bool, QDate or QDateTime; null when empty
    QString asString() const;      // dates ISO, yes/no "True"/"False", numbers plain; "" when null
    QString displayText() const;   // as lists show it (display format applied)
    qlonglong asInteger() const;   // 0 when null or not a number
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;  // a null field reads as 1899-12-30 00:00, the zero of the date scale

    // Writes into the pending row; outside insert/edit state the query is put into edit state first.
    void setValue(const QVariant &value);
    // Text typed by a user: "" clears the field; text that is not a number in a
    // number field is kept and refused when the row is posted.
    void setAsString(const QString &text);
    void clear() { setValue(QVariant()); }

private:
    Query *m_query;
    int m_index;
};

// An in-memory data set over one SELECT: opening runs the statement once and
// keeps every row; moving, sorting and locating work on those rows. Editing goes
// through a pending row that post() writes back with one INSERT or UPDATE.
class Query : public QObject
{
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    void setConnection(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }

    // SQL text as lines; the statement is the lines joined by line breaks.
    QStringList sqlLines() const { return m_sql; }
    void setSqlLines(const QStringList &lines) { m_sql = lines; }
    void clearSql() { m_sql.clear(); }
    void addSqlLine(const QString &line) { m_sql << line; }
    void setSqlLine(int index, const QString &line) { m_sql[index] = line; }
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }
    // Values bound to the `?` marks of the whole text, in order.
    void setParameters(const QVariantList &values) { m_params = values; }
    QVariantList parameters() const { return m_params; }
    void setPrepared(bool prepared) { m_prepared = prepared; }
    bool prepared() const { return m_prepared; }

    // Declarations that survive close/open.
    void addCalculatedField(const QString &name, FieldKind kind, int size = 0);
    void setOnCalcFields(std::function<void(Query &)> handler) { m_onCalc = std::move(handler); }
    void setDisplayFormat(const QString &field, const QString &format);
    void setDisplayLabel(const QString &field, const QString &label);
    // The kind of a field the database declares no type for (an expression
    // such as count(*)) while no row holds a value that shows its kind.
    void setExpressionKind(const QString &field, FieldKind kind);
    // The table that post and delete write when the query joins several tables.
    void setUniqueTable(const QString &table) { m_uniqueTable = table; }
    QString uniqueTable() const { return m_uniqueTable; }
    QString updateTable() const;

    void open();   // throws DbError; positioned on the first row
    void close();
    bool isActive() const { return m_active; }
    DataSetState state() const { return m_state; }

    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &fieldDef(int index) const { return m_fields[size_t(index)]; }
    int fieldIndex(const QString &name) const; // case-insensitive, -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    Field fieldByName(const QString &name); // throws DbError when absent
    Field field(int index) { return Field(this, index); }

    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return m_current + 1; } // 1-based, 0 when there is no row
    void setRecNo(int recNo);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    enum LocateOption { NoLocateOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    bool locate(const QString &fieldName, const QVariant &value, int options = NoLocateOptions);

    void append();
    void edit();
    void post();   // throws DbError and leaves the row pending
    void cancel();
    void remove(); // deletes the current row from the database and the data set
    // Reads the current row again through the query's own statement, restricted
    // to the key of the table it writes, so that the columns it joins from
    // other tables show what the stored row now names. Sort and position stay.
    // A row the later lines (a list's search) do not select is read by the
    // first line alone; a row neither selects keeps what it shows. For a row just
    // stored: call it once the storing transaction has committed.
    void refreshCurrentRow();

    // Rows, position and pending row as they are now; restore() puts them back,
    // pending row included, and redraws the controls. A snapshot is only good
    // for the data set as it is opened now.
    QuerySnapshot snapshot() const;
    void restore(const QuerySnapshot &snapshot);

    // "field ASC" / "field DESC", several separated by commas; "" restores the loaded order.
    void setSort(const QString &sortText);
    QString sort() const { return m_sortText; }

    // While disabled the query tells its data sources nothing; enabling
    // again makes them redraw from scratch.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Row access by position in the current order (0-based), for grids, exports and reports.
    int currentRow() const { return m_current; }
    QVariant valueAt(int row, int column) const;
    QString displayTextAt(int row, int column) const;
    // Bytes held for the rows, for measuring.
    size_t storageBytes() const;

signals:
    void dataSetChanged();          // opened, closed, sorted, controls re-enabled
    void currentChanged(int row);
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void stateChanged(DataSetState state);
    void fieldChanged(int column);  // a field of the current (pending) row was set
    void updateRecord();            // post is starting: controls write their text now

private:
    friend class Field;
    QVariant currentValue(int column) const;
    void setPendingValue(int column, const QVariant &value);
    void setState(DataSetState state);
    void moveTo(int row);
    void checkActive() const;
    void checkBrowse(const char *operation) const;
    void rebuildOrder();
    int physicalRow(int row) const { return m_order[size_t(row)]; }
    QVariant typedValue(int column, const QVariant &stored) const;
    QVariant storedValue(int column, const QVariant &typed) const;
    void validatePending() const;
    void calculate(std::vector<QVariant> &typedRow);
    // The same for a row as the store keeps it.
    void calculateStored(std::vector<QVariant> &storedRow);
    qlonglong locateRowId(sqlite3 *db, const QString &table, const QueryTableInfo &info) const;
    void notifyCurrent();

    Connection *m_connection = nullptr;
    QStringList m_sql;
    QVariantList m_params;
    bool m_prepared = false;
    bool m_active = false;
    DataSetState m_state = DataSetState::Inactive;
    std::vector<FieldDef> m_fields;
    std::vector<FieldDef> m_calcDecls;
    QHash<QString, QString> m_displayFormats;
    QHash<QString, QString> m_displayLabels;
    QHash<QString, FieldKind> m_expressionKinds;
    std::function<void(Query &)> m_onCalc;
    QString m_uniqueTable;
    QString m_fromTable;
    QString m_sortText;

    std::unique_ptr<RowStore> m_rows;
    std::vector<int> m_order;   // current order -> physical row
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_disableCount = 0;

    // The pending row of insert/edit state.
    std::vector<QVariant> m_pending;
    std::vector<bool> m_modified;
    std::vector<QVariant> m_original;
    int m_currentBeforeAppend = -1;

    // The row whose calculated fields are being filled: fields read and write it.
    std::vector<QVariant> *m_calcBuffer = nullptr;
};
