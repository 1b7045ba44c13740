#pragma once
// Plays the user in the house or client picker that an entry form opens.
#include "platform/widgets/SetupTimer.h"
#include "registers/PickerBase.h"
#include "support/ModalAnswerer.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// Tabs round `window` until `control` has the focus; false when it never does.
inline bool tabTo(QWidget *window, QWidget *control)
{
    for (int tabs = 0; tabs < 20; ++tabs) {
        if (QApplication::focusWidget() == control)
            return true;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == control;
}

// Runs `choose` in the picker that `open` brings up over `form`, once the
// picker has loaded; a picker left open after it is left by "退出". True when
// `choose` said so, the picker closed and the form is active again.
inline bool inPicker(QWidget *form, const std::function<bool(PickerBase *)> &choose, const std::function<void()> &open)
{
    ModalAnswerer answerer;
    bool chosen = false;
    playOnceSetUp<PickerBase>(answerer, [&](PickerBase *picker) {
        chosen = choose(picker) && !picker->isVisible();
        if (picker->isVisible())
            picker->Button3->click();
    });
    open();
    // The desktop gives the form back its activation once the picker is gone.
    QApplication::setActiveWindow(form->window());
    return chosen && answerer.count() == 0 && QTest::qWaitForWindowActive(form->window());
}
