#pragma once
#include "platform/db/DataSource.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class DataAware;
class QWidget;

// Keeps one control in step with one field of its data source: the control is
// reloaded when the query opens, moves, changes state or the field is set
// elsewhere, and the user's edits are written into the pending row. A change
// to another field of the row leaves the user's edit as typed.
class FieldLink : public QObject
{
    Q_OBJECT
public:
    explicit FieldLink(DataAware *owner) : m_owner(owner) {}

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    void setDataField(const QString &name);
    QString dataField() const { return m_fieldName; }

    // The bound field of the row on show; none while the source is unset, its
    // query is closed or has no such field, or there is no row to show.
    std::optional<Field> field() const;
    // Whether a user's edit can reach the field.
    bool canModify() const;

    // The user changed the control: write it now, so checks see it at once;
    // the query goes into edit state first, like an auto-edit data source.
    // It is written again when a post starts, in case code changed the
    // control after the user did.
    void userChanged();
    // Reload the control from the field (drops an unwritten change).
    void reload();

private:
    void connectSource();
    void writeControl();
    void onFieldChanged(int column);
    int fieldIndex() const;

    DataAware *m_owner;
    QPointer<DataSource> m_source;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
    bool m_writing = false;
    bool m_modified = false;
};

// The part every data-aware control shares: its link and its read-only switch.
class DataAware
{
public:
    DataAware() : m_link(this) {}
    virtual ~DataAware() = default;
    DataAware(const DataAware &) = delete;
    DataAware &operator=(const DataAware &) = delete;

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setDataField(name); }
    QString dataField() const { return m_link.dataField(); }
    FieldLink &dataLink() { return m_link; }

    virtual void setReadOnly(bool readOnly) = 0;
    virtual bool isReadOnly() const = 0;

protected:
    friend class FieldLink;
    // Show the field's value, or an empty control when there is no field.
    virtual void loadFromField(const std::optional<Field> &field) = 0;
    virtual void storeToField(Field &field) = 0;

    FieldLink m_link;
};

// Read-only controls of the view modes wear the button-face colour.
void SetButtonFaceColor(QWidget *control, bool on);

// Binds every data-aware control among `form`'s children to `source`; in a
// view mode each is also made read-only and grey.
void BindDataControls(QWidget *form, DataSource *source, bool viewOnly);
