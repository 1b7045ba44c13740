/*
 * FieldLink ties one control to one field. It listens to its data source's signals and reloads the
 * owner through loadFromField, and it writes the owner's text through storeToField. While it
 * writes, m_writing keeps the signals that its own write provokes from reloading the control.
 * m_modified keeps a user's edit on show until the row is stored, cancelled or left. The two free
 * functions grey and bind the data-aware children of a form.
 */
#include "platform/widgets/DataAware.h"
#include <QApplication>
#include <QPalette>
#include <QScopeGuard>
#include <QWidget>

void FieldLink::setDataSource(DataSource *source)
{
    // Setting the same source again returns at once, so a pending edit is not dropped by a reload.
    if (m_source == source)
        return;
    // The old source's signals are cut before the new one is connected, so only one source drives
    // the control.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    connectSource();
    // This also runs when `source` is null: field() is then empty and the control is emptied.
    reload();
}

void FieldLink::setDataField(const QString &name)
{
    // An empty name makes fieldIndex() -1, so the reload empties the control.
    m_fieldName = name;
    reload();
}

void FieldLink::connectSource()
{
    if (!m_source)
        return;
    // While the link writes, the signals it provokes describe its own change.
    auto follow = [this] {
        if (!m_writing)
            reload();
    };
    // Another field of the same row changed. What the user typed stays until
    // the row is stored, cancelled or left, also a text the field cannot hold
    // (half a date): the form's check must see it to refuse it.
    auto followOthers = [this] {
        if (!m_writing && !m_modified)
            reload();
    };
    // A post that starts (updateRecord) writes the control again only when the user changed it
    // since the last reload. When the source is destroyed, the control is emptied directly,
    // because no query is left to ask.
    m_connections << connect(m_source, &DataSource::dataSetChanged, this, follow)
                  << connect(m_source, &DataSource::currentChanged, this, follow)
                  << connect(m_source, &DataSource::rowChanged, this, followOthers)
                  << connect(m_source, &DataSource::rowInserted, this, follow)
                  << connect(m_source, &DataSource::rowRemoved, this, follow)
                  << connect(m_source, &DataSource::stateChanged, this, follow)
                  << connect(m_source, &DataSource::fieldChanged, this, &FieldLink::onFieldChanged)
                  << connect(m_source, &DataSource::updateRecord, this, [this] {
                         if (m_modified)
                             writeControl();
                     })
                  << connect(m_source, &QObject::destroyed, this, [this] { m_owner->loadFromField({}); });
}

int FieldLink::fieldIndex() const
{
    Query *query = m_source ? m_source->dataSet() : nullptr;
    // Gives -1 for no source, no data set, a closed query or an empty name. An unknown name is
    // left to the query's own lookup.
    if (!query || !query->isActive() || m_fieldName.isEmpty())
        return -1;
    return query->fieldIndex(m_fieldName);
}

std::optional<Field> FieldLink::field() const
{
    const int index = fieldIndex();
    if (index < 0)
        return std::nullopt;
    Query *query = m_source->dataSet();
    const DataSetState state = query->state();
    // A row being inserted or edited exists even in an empty query, for example the first row
    // added to an empty table, so its field is returned.
    const bool pending = state == DataSetState::Insert || state == DataSetState::Edit;
    if (!pending && query->isEmpty())
        return std::nullopt;
    return query->field(index);
}

bool FieldLink::canModify() const
{
    const auto bound = field();
    return bound && !bound->def().calculated && !bound->def().autoNumber;
}

void FieldLink::userChanged()
{
    // An edit to a calculated or auto-number field, or with no field, is not marked as modified.
    // The control keeps the text, but nothing is written.
    if (!canModify())
        return;
    // Set before the write, so a rowChanged signal for another field no longer reloads this
    // control.
    m_modified = true;
    writeControl();
}

void FieldLink::writeControl()
{
    auto bound = field();
    // Checked again because updateRecord reaches this without passing through userChanged.
    if (!bound || bound->def().calculated || bound->def().autoNumber)
        return;
    m_writing = true;
    // The guard clears m_writing however storeToField leaves.
    const auto done = qScopeGuard([this] { m_writing = false; });
    m_owner->storeToField(*bound);
}

void FieldLink::reload()
{
    // Any reload, from any signal, forgets the user's pending edit.
    m_modified = false;
    m_owner->loadFromField(field());
}

void FieldLink::onFieldChanged(int column)
{
    // Only a change to this link's own column reloads it; the control's own write is ignored.
    if (!m_writing && column == fieldIndex())
        reload();
}

void SetButtonFaceColor(QWidget *control, bool on)
{
    const QPalette standard = QApplication::palette(control);
    QPalette palette = control->palette();
    // With `on`, the Base role takes the application's button colour; with it off, the
    // application's Base colour returns.
    palette.setColor(QPalette::Base, standard.color(on ? QPalette::Button : QPalette::Base));
    control->setPalette(palette);
}

void BindDataControls(QWidget *form, DataSource *source, bool viewOnly)
{
    const auto children = form->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // DataAware is no QObject, so the cast is dynamic. Controls with no field name keep
        // whatever source they had.
        auto *control = dynamic_cast<DataAware *>(child);
        if (!control || control->dataField().isEmpty())
            continue;
        control->setDataSource(source);
        // A view mode only ever sets read-only; binding again with viewOnly false does not undo
        // it.
        if (viewOnly) {
            control->setReadOnly(true);
            SetButtonFaceColor(child, true);
        }
    }
}
