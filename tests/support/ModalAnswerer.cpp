/*
 * Answers modal windows from a timer that polls every 20 ms. A message box gets a recorded SeenBox
 * entry and exactly one button press. Any other modal dialog goes to the dialog handler. File
 * dialogs are answered once each through answerFileDialog.
 */
#include "support/ModalAnswerer.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton button, QObject *parent)
    : QObject(parent), m_button(button)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start(20);
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // With nothing modal, or a box not yet shown, the poll waits for the next tick.
    if (!modal || !modal->isVisible())
        return;
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box) {
        if (m_dialogHandler)
            m_dialogHandler(modal);
        return;
    }
    // The poll can fire again before a clicked box has closed; the property keeps one box from
    // being recorded twice or taking several queued buttons.
    if (box->property("answered").toBool())
        return;
    box->setProperty("answered", true);
    m_seen.append({box->windowTitle(), box->text(), box->icon(), box->informativeText()});
    // Queued buttons are taken first, in order, then the default button for every later box.
    const auto button = m_queue.isEmpty() ? m_button : m_queue.takeFirst();
    if (button == QMessageBox::Escape) {
        QTest::keyClick(box, Qt::Key_Escape);
    } else if (button == QMessageBox::NoButton) {
        box->close();
    } else if (QAbstractButton *b = box->button(button)) {
        b->click();
    } else {
        // A button the box does not have closes it instead.
        box->close();
    }
}

void answerFileDialog(QFileDialog *dialog, int filter, const QString &path)
{
    if (dialog->property("answered").toBool())
        return;
    dialog->setProperty("answered", true);
    dialog->selectNameFilter(dialog->nameFilters().value(filter));
    // Typed into the name box, so accepting never waits on the folder view.
    if (auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        nameBox->setText(path);
    // Queued, so the dialog accepts from its own event loop after this call has returned.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}
