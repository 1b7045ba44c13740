/*
 * Shows, clicks and closes windows as the program does, and waits through Qt's test utilities
 * instead of fixed sleeps. openForm prepares a form and then relies on showSettled, and
 * focusedControl reports the focus by object name.
 */
#include "support/WindowDriver.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/EntryFormBase.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace formtest {

bool showSettled(QWidget *window, const QTimer *setUp, Activation activation)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    if (activation != Activation::None) {
        window->activateWindow();
        // With Awaited, a failed activation still goes on to the set-up wait; only Required turns
        // it into false.
        if (!QTest::qWaitForWindowActive(window) && activation == Activation::Required)
            return false;
    }
    // A null timer leaves nothing to wait for; otherwise the wait lasts at most 2000 ms for the
    // timer to stop.
    return !setUp || QTest::qWaitFor([setUp] { return !setUp->isActive(); }, 2000);
}

EntryFormBase *openForm(EntryFormBase *form, int mode, DataSource *opener, Activation activation)
{
    form->prepareForMode(mode, opener);
    return showSettled(form, form->Timer1, activation) ? form : nullptr;
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void closeAndWait(QWidget *window)
{
    QPointer<QWidget> guard(window);
    // A window that already closed itself is not closed again; only its deletion is awaited.
    if (window->isVisible())
        window->close();
    QTRY_VERIFY(guard.isNull());
}

QString focusedControl(QWidget *window)
{
    QWidget *focused = window->focusWidget();
    // An editable combo box puts the focus in its child line edit; going up one level reports the
    // combo box's name instead.
    if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
        focused = focused->parentWidget();
    // Empty when no control of the window has the focus.
    return focused ? focused->objectName() : QString();
}

} // namespace formtest
