#include "platform/widgets/FormBase.h"
#include "platform/widgets/DropDownKey.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

FormBase::FormBase(QWidget *owner) : QDialog(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

FormBase::~FormBase()
{
    if (m_keyPreview)
        qApp->removeEventFilter(this);
    clearFormVariable();
}

void FormBase::setKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    // The application sees a key before the control it is meant for.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void FormBase::setEntryButtons(QAbstractButton *registerButton, QAbstractButton *saveButton)
{
    m_registerButton = registerButton;
    m_saveButton = saveButton;
}

void FormBase::showEntryButtons(EntryButtons shown)
{
    if (shown == EntryButtons::Unchanged)
        return;
    if (m_registerButton)
        m_registerButton->setVisible(shown == EntryButtons::Register);
    if (m_saveButton)
        m_saveButton->setVisible(shown == EntryButtons::Save);
}

void FormBase::done(int result)
{
    FormClose();
    clearFormVariable();
    QDialog::done(result);
}

void FormBase::clearFormVariable()
{
    if (m_clearVariable)
        std::exchange(m_clearVariable, nullptr)();
}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // Qt lets only a default button take Enter; here a focused button takes
    // it whatever it is, also one kept from being the default (the pickers').
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    if (button && isEnterKey(event->key()) && button->isEnabled()) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_keyPreview)
        return QDialog::eventFilter(watched, event);
    // A key travels up from the focused control; preview it once, on its way in.
    auto *target = qobject_cast<QWidget *>(watched);
    QWidget *focused = QApplication::focusWidget();
    if (!target || target->window() != this || target != (focused ? focused : this))
        return QDialog::eventFilter(watched, event);

    auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Alt+Down opens the focused control's list; it moves nowhere.
    if (IsDropDownKey(keyEvent))
        return false;
    int key = keyEvent->key();
    // A focused button takes Enter as a click (keyPressEvent).
    if (isEnterKey(key) && qobject_cast<QPushButton *>(focused))
        return false;
    FormKeyDown(key);
    return key == 0;
}

QChar TypedCharacter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    default:
        break;
    }
    const QString text = event->text();
    if (event->modifiers() & Qt::ControlModifier || text.isEmpty() || !text.front().isPrint())
        return {};
    return text.front();
}
