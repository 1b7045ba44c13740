/*
 * A filter on the box turns F4 and Alt+Down into a click of the button beside it, and swallows
 * those keys.
 */
#include "platform/widgets/DropDownKey.h"
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>

namespace {
class DropDownKeys : public QObject
{
public:
    DropDownKeys(QWidget *box, QAbstractButton *button) : QObject(box), m_button(button) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every other key passes to the box unchanged.
        if (event->type() != QEvent::KeyPress || !IsDropDownKey(static_cast<QKeyEvent *>(event)))
            return false;
        // The key is swallowed even when the button is gone.
        if (m_button)
            m_button->click();
        return true;
    }

private:
    QPointer<QAbstractButton> m_button;
};
} // namespace

bool IsDropDownKey(const QKeyEvent *event)
{
    // Keypad keys carry a modifier of their own; Alt+F4 closes the window.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    // Example: keypad Down with Alt held leaves only Alt after the mask, so it counts. Shift+F4
    // does not count.
    return (event->key() == Qt::Key_F4 && held == Qt::NoModifier) ||
           (event->key() == Qt::Key_Down && held == Qt::AltModifier);
}

void OpenWithDropDownKeys(QWidget *box, QAbstractButton *button)
{
    box->installEventFilter(new DropDownKeys(box, button));
    // The two keys are appended to the accessible name, which becomes the tooltip.
    button->setToolTip(button->accessibleName() + QStringLiteral("（F4 或 Alt+↓）"));
}
