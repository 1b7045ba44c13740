#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>
#include <type_traits>

class QAbstractButton;
class QKeyEvent;

// The character a key press types into an edit, as a key filter judges it:
// Backspace and Enter as their control characters; none for keys that only
// move or delete, and none for control combinations, which are the edit's
// commands (select all, copy, paste, cut, undo), not characters.
QChar TypedCharacter(const QKeyEvent *event);

// Which of an entry form's "登记" (register) and "保存" (save) buttons its
// opener shows; at most one of the two is visible.
enum class EntryButtons { Unchanged, Register, Save, Neither };

// The base of the program's windows: a dialog that keeps its open mode in
// `Tag`, frees itself when it closes and clears its form variable, and with
// key preview sees each key pressed in it before the focused control does.
class FormBase : public QDialog
{
    Q_OBJECT
public:
    explicit FormBase(QWidget *owner = nullptr);
    ~FormBase() override;

    // The open mode its opener sets before showing it.
    int Tag = 0;

    void setKeyPreview(bool on);
    bool keyPreview() const { return m_keyPreview; }

    // The form variable (F_...) that holds this window; it is cleared when the
    // window closes and, at the latest, when it is destroyed.
    template <class Form>
    void bindFormVariable(Form *&variable)
    {
        m_clearVariable = [&variable, this] {
            if (variable == this)
                variable = nullptr;
        };
    }

    // The form's "登记" and "保存" buttons, for showEntryButtons.
    void setEntryButtons(QAbstractButton *registerButton, QAbstractButton *saveButton);
    void showEntryButtons(EntryButtons shown);

protected:
    // The key-down handler. With key preview it gets the keys of the form's
    // controls first; setting the key to 0 keeps it from the control. A focused
    // push button, default button or not, takes Enter as a click before this
    // handler sees it, and the drop-down keys (F4, Alt+Down) go to the focused
    // control unseen.
    virtual void FormKeyDown(int &key) {}
    // Runs however the window closes (a button, Esc, the close box), before it hides.
    virtual void FormClose() {}

    void done(int result) override;
    // Esc closes a window only through its key handler; Enter that a focused
    // push button left unused clicks it.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearFormVariable();

    bool m_keyPreview = false;
    std::function<void()> m_clearVariable;
    QPointer<QAbstractButton> m_registerButton;
    QPointer<QAbstractButton> m_saveButton;
};

// What every opener does: create the window while its form variable is empty
// (owned by the opener), set its open mode and entry buttons, let `configure`
// set captions, and show it modally. Returns the modal result.
template <class Form>
int ShowModalForm(Form *&variable, QWidget *owner, int tag, EntryButtons buttons = EntryButtons::Unchanged,
                  const std::type_identity_t<std::function<void(Form &)>> &configure = {})
{
    if (!variable) {
        variable = new Form(owner);
        variable->bindFormVariable(variable);
    }
    variable->Tag = tag;
    variable->showEntryButtons(buttons);
    if (configure)
        configure(*variable);
    return variable->exec();
}
