/*
 * Runs the login dialog for the fixed "Admin" user and records whether EditPass passes
 * LoginPasswordMatches. The check runs on a click of "确定" and also, through a FocusArrival filter,
 * whenever the focus reaches that button, so tabbing out of the password box logs in. Success sets
 * LoginOK and closes. Failure shows a message, clears LoginOK and sends the focus back to the
 * password box. Each show the program requests resets LoginOK, centres the dialog and focuses the
 * password box.
 */
#include "shell/P_pass_Login.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include "shell/UserPassword.h"
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_pass_login *F_pass_login = nullptr;

namespace {
// Runs `arrived` whenever the focus moves onto `widget`, but not when it only
// comes back with its window (after a message box, say).
class FocusArrival : public QObject
{
public:
    // Parented to the watched widget, so the filter is destroyed along with it.
    FocusArrival(QWidget *widget, std::function<void()> arrived) : QObject(widget), m_arrived(std::move(arrived))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Popup focus returns when a menu or popup closes. That reason and window activation
            // are ignored; every other reason, Tab or a setFocus call included, runs the callback.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_arrived();
        }
        // Returning false lets the widget receive the focus event as usual.
        return false;
    }

private:
    std::function<void()> m_arrived;
};
} // namespace

TF_pass_login::TF_pass_login(QWidget *owner) : FormBase(owner)
{
    // Freed by its opener, which reads LoginOK after the modal call.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("F_pass_login"));
    setWindowTitle(QStringLiteral("用户登录"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont());
    setKeyPreview(true);

    Label2 = new QLabel(QStringLiteral("用户名："), this);
    EditUserName = new QLineEdit(QStringLiteral("Admin"), this);
    EditUserName->setReadOnly(true);
    QPalette grey = EditUserName->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    EditUserName->setPalette(grey);
    Label3 = new QLabel(QStringLiteral("密码："), this);
    EditPass = new QLineEdit(this);
    makePasswordBox(EditPass);
    ButtonOk = new QPushButton(QStringLiteral("确定"), this);
    ButtonCancel = new QPushButton(QStringLiteral("取消"), this);
    // A click must run the check once, not once for the focus and again for the click.
    ButtonOk->setFocusPolicy(Qt::TabFocus);
    for (QPushButton *button : {ButtonOk, ButtonCancel})
        button->setMinimumWidth(80);
    // A focused "取消" takes Enter as a click, as buttons do everywhere; "确定"
    // moves on instead (see eventFilter).
    ButtonOk->setAutoDefault(false);
    Label2->setObjectName(QStringLiteral("Label2"));
    EditUserName->setObjectName(QStringLiteral("EditUserName"));
    Label3->setObjectName(QStringLiteral("Label3"));
    EditPass->setObjectName(QStringLiteral("EditPass"));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    Label2->setBuddy(EditUserName);
    Label3->setBuddy(EditPass);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(12);
    fields->addWidget(Label2, 0, 0, Qt::AlignRight);
    fields->addWidget(EditUserName, 0, 1);
    fields->addWidget(Label3, 1, 0, Qt::AlignRight);
    fields->addWidget(EditPass, 1, 1);
    fields->setColumnMinimumWidth(1, 180);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addSpacing(16);
    buttons->addWidget(ButtonCancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 18);
    layout->setSpacing(20);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(EditPass, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);
    setTabOrder(ButtonCancel, EditUserName);

    connect(ButtonOk, &QPushButton::clicked, this, &TF_pass_login::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    // Owned by ButtonOk, a child of the dialog, so the captured this outlives the filter.
    new FocusArrival(ButtonOk, [this] { ButtonOkClick(); });
}

void TF_pass_login::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

void TF_pass_login::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Only shows the program requests reset the result; restoring a minimised window leaves
    // everything as it was.
    if (!event->spontaneous())
        FormShow();
}

void TF_pass_login::FormShow()
{
    // Cleared so that a true from an earlier showing of the same dialog cannot carry over.
    LoginOK = false;
    centreOnScreen(this);
    EditPass->setFocus(Qt::OtherFocusReason);
}

bool TF_pass_login::eventFilter(QObject *watched, QEvent *event)
{
    // The check ran when the focus arrived on "确定": Enter there moves on like
    // in the boxes instead of pressing it.
    if (watched == ButtonOk && event->type() == QEvent::KeyPress && ButtonOk->hasFocus()) {
        const int pressed = static_cast<QKeyEvent *>(event)->key();
        if (pressed == Qt::Key_Return || pressed == Qt::Key_Enter) {
            // FormKeyDown takes the key by reference, so a copy is passed and whatever it writes
            // back is ignored. Returning true keeps the key from reaching ButtonOk.
            int key = pressed;
            FormKeyDown(key);
            return true;
        }
    }
    // All other events on any watched object go to the base filter unchanged.
    return FormBase::eventFilter(watched, event);
}

void TF_pass_login::ButtonOkClick()
{
    // The shared ADOQryTemp of F_DataModule serves as the query for the check.
    if (LoginPasswordMatches(F_DataModule->ADOQryTemp, EditPass->text())) {
        LoginOK = true;
        close();
        return;
    }
    ShowSysMessage(1, QStringLiteral("密码不对,请重新输入!"));
    LoginOK = false;
    // Back in the password box, the next Tab onto "确定" runs the check again.
    EditPass->setFocus(Qt::OtherFocusReason);
}
