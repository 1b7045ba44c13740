/*
 * Each control sends only the user's own changes to m_link.userChanged. Its loadFromField shows a
 * field without counting as such a change, and its storeToField writes text or a bool into the
 * field.
 */
#include "platform/widgets/DataControls.h"
#include "platform/widgets/BoxText.h"
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {
QString fieldText(const std::optional<Field> &field)
{
    // No field shows as an empty string.
    return field ? field->asString() : QString();
}
} // namespace

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent)
{
    // textEdited fires for typing only, not for the setText in loadFromField, so a reload is not
    // taken for an edit.
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.userChanged(); });
}

void DBEdit::loadFromField(const std::optional<Field> &field)
{
    setText(fieldText(field));
}

void DBEdit::storeToField(Field &field)
{
    field.setAsString(text());
}

DBComboBox::DBComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // NoInsert keeps typed text out of the list; only the field receives it.
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_link.userChanged(); });
    // textActivated covers picking an item from the list.
    connect(this, &QComboBox::textActivated, this, [this] { m_link.userChanged(); });
}

void DBComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The line edit stops typing; m_readOnly stops the popup, the selection keys and the wheel.
    lineEdit()->setReadOnly(readOnly);
}

void DBComboBox::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent *event)
{
    if (m_readOnly) {
        // Only the keys that would change the selection or open the list are swallowed; the
        // others, such as the arrows inside the text, pass.
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            event->accept();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_readOnly)
        event->accept();
    else
        QComboBox::wheelEvent(event);
}

void DBComboBox::loadFromField(const std::optional<Field> &field)
{
    // Showing the stored value is not a change of the user's: no change handler runs.
    const QSignalBlocker quiet(this);
    const QString text = fieldText(field);
    // A text that is not in the list gives index -1, which means no selection, and the next line
    // still shows that text.
    setCurrentIndex(findText(text, Qt::MatchExactly));
    setEditText(text);
}

void DBComboBox::storeToField(Field &field)
{
    field.setAsString(currentText());
}

DBCheckBox::DBCheckBox(QWidget *parent) : QCheckBox(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        // clicked is still emitted while read-only, even though nextCheckState keeps the state
        // unchanged, so the edit is not reported then.
        if (!m_readOnly)
            m_link.userChanged();
    });
}

void DBCheckBox::nextCheckState()
{
    if (!m_readOnly)
        QCheckBox::nextCheckState();
}

void DBCheckBox::loadFromField(const std::optional<Field> &field)
{
    // No field, or a null one, shows clear.
    setChecked(field && !field->isNull() && field->asBoolean());
}

void DBCheckBox::storeToField(Field &field)
{
    field.setValue(isChecked());
}

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long lines scroll sideways rather than wrap, as the horizontal bar implies.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText; m_loading marks those calls as a reload.
        if (!m_loading)
            m_link.userChanged();
    });
}

void DBMemo::loadFromField(const std::optional<Field> &field)
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    setPlainText(fieldText(field));
}

void DBMemo::insertFromMimeData(const QMimeData *source)
{
    QMimeData text;
    // Only the plain text is kept when there is any; other formats in `source` are dropped. Data
    // without text is passed on as it came.
    if (source->hasText())
        text.setText(WithoutNul(source->text()));
    QPlainTextEdit::insertFromMimeData(source->hasText() ? &text : source);
}

void DBMemo::storeToField(Field &field)
{
    field.setAsString(toPlainText());
}
