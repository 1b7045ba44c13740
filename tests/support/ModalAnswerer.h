#pragma once
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// Answers the modal boxes a test provokes: it polls from a timer for the
// active modal widget, records what a message box showed and presses a button.
struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString detail; // the informative text below the text
};

class QFileDialog;

// Answers a file dialog as a user does: the file type at `filter`, the name
// typed into the name box; once for each dialog, however often it is polled.
void answerFileDialog(QFileDialog *dialog, int filter, const QString &path);

class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    // `button` is pressed on each message box (Ok, Cancel, or Escape for the Esc key;
    // QMessageBox::NoButton closes it with the close box).
    explicit ModalAnswerer(QMessageBox::StandardButton button = QMessageBox::Ok, QObject *parent = nullptr);
    // For any other modal dialog: called with the dialog; it must close it.
    void setDialogHandler(std::function<void(QWidget *)> handler) { m_dialogHandler = std::move(handler); }
    void setButton(QMessageBox::StandardButton button) { m_button = button; }
    // Answer the next boxes with these buttons in turn, then with the default one.
    void queueButtons(const QList<QMessageBox::StandardButton> &buttons) { m_queue = buttons; }

    const QList<SeenBox> &seen() const { return m_seen; }
    SeenBox last() const { return m_seen.isEmpty() ? SeenBox{} : m_seen.last(); }
    int count() const { return int(m_seen.size()); }
    void clear() { m_seen.clear(); }

private:
    void poll();
    QTimer m_timer;
    QMessageBox::StandardButton m_button;
    QList<QMessageBox::StandardButton> m_queue;
    std::function<void(QWidget *)> m_dialogHandler;
    QList<SeenBox> m_seen;
};

// Has `answerer` play `script` once in the first modal window of type Form
// that shows, as soon as its one-shot set-up (Timer1) has run.
template <class Form>
void playOnceSetUp(ModalAnswerer &answerer, std::function<void(Form *)> script)
{
    answerer.setDialogHandler([script = std::move(script)](QWidget *modal) {
        auto *form = qobject_cast<Form *>(modal);
        if (!form || form->Timer1->isActive() || form->property("played").toBool())
            return;
        form->setProperty("played", true);
        QTimer::singleShot(0, form, [form, script] { script(form); });
    });
}
