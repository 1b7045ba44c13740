/*
 * Builds the form that changes the fixed "Admin" user's password. The constructor lays out a
 * read-only name box and three password boxes in a caption/box grid above a centred OK/cancel row,
 * and prepares ADOQry1 on right_user. showEvent centres the form and puts the caret in the
 * old-password box. Button1Click checks the three boxes, compares the new password with its
 * confirmation, then hands ADOQry1 and both passwords to ChangeAdminPassword.
 */
#include "shell/P_change_password.h"
#include "platform/db/Query.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include "shell/UserPassword.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TF_change_password *F_change_password = nullptr;

namespace {
// Every password box of the form comes from here, so all three share the echo mode, the length
// limit and the tooltip that names PasswordMaxLength.
QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    makePasswordBox(edit);
    edit->setToolTip(QStringLiteral("密码最多%1个字符").arg(PasswordMaxLength));
    return edit;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

TF_change_password::TF_change_password(QWidget *owner) : FormBase(owner)
{
    setObjectName(QStringLiteral("F_change_password"));
    setWindowTitle(QStringLiteral("修改密码"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont());
    setKeyPreview(true);

    Label1 = caption(this, "Label1", QStringLiteral("用户名："));
    // The name is fixed text; the box is read-only and painted in the window colour, so it reads
    // as a label rather than an input.
    EditName = new QLineEdit(QStringLiteral("Admin"), this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setReadOnly(true);
    QPalette grey = EditName->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    EditName->setPalette(grey);
    Label4 = caption(this, "Label4", QStringLiteral("旧口令："));
    EditOldPass = passwordBox(this, "EditOldPass");
    Label2 = caption(this, "Label2", QStringLiteral("新口令："));
    EditNewPass = passwordBox(this, "EditNewPass");
    Label3 = caption(this, "Label3", QStringLiteral("确认口令："));
    EditCheckPass = passwordBox(this, "EditCheckPass");
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *button : {Button1, Button2})
        button->setMinimumWidth(80);

    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    ADOQry1->setSqlLines({QStringLiteral("select * from right_user")});

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    // Rows are filled top to bottom in array order: name, old, new, confirmation. Each caption
    // goes right-aligned in column 0 and its box in column 1.
    const std::pair<QLabel *, QLineEdit *> rows[] = {
        {Label1, EditName}, {Label4, EditOldPass}, {Label2, EditNewPass}, {Label3, EditCheckPass}};
    int row = 0;
    for (const auto &[label, edit] : rows) {
        label->setBuddy(edit);
        fields->addWidget(label, row, 0, Qt::AlignRight);
        fields->addWidget(edit, row++, 1);
    }
    fields->setColumnMinimumWidth(1, 160);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addSpacing(16);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 18);
    layout->setSpacing(18);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(EditOldPass, EditNewPass);
    setTabOrder(EditNewPass, EditCheckPass);
    setTabOrder(EditCheckPass, Button1);
    setTabOrder(Button1, Button2);
    // The read-only name box closes the Tab cycle, so tabbing from the old-password box walks the
    // three password boxes and both buttons before reaching it.
    setTabOrder(Button2, EditName);

    connect(Button1, &QPushButton::clicked, this, &TF_change_password::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void TF_change_password::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

void TF_change_password::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // A spontaneous show comes from the window system, for example restoring a minimised window.
    // Only a show the program requests re-centres the form and moves the focus.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    EditOldPass->setFocus(Qt::OtherFocusReason);
}

void TF_change_password::Button1Click()
{
    CheckEmptyEdit(EditOldPass, QStringLiteral("旧密码不能为空!"));
    CheckEmptyEdit(EditNewPass, QStringLiteral("新密码不能为空!"));
    CheckEmptyEdit(EditCheckPass, QStringLiteral("确认密码不能为空!"));
    // Trimmed texts are compared, so "abc " and "abc" count as equal. On a mismatch the
    // confirmation box gets the focus and ChangeAdminPassword is not reached.
    if (Trim(EditNewPass->text()) != Trim(EditCheckPass->text())) {
        ShowSysMessage(1, QStringLiteral("确认密码与新密码不相符,请重新输入确认密码!"));
        EditCheckPass->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Any false result is reported as a wrong old password, and the old-password box is focused
    // for another try.
    if (!ChangeAdminPassword(ADOQry1, EditOldPass->text(), EditNewPass->text())) {
        ShowSysMessage(1, QStringLiteral("旧密码不对,请重新输入旧密码!"));
        EditOldPass->setFocus(Qt::OtherFocusReason);
        return;
    }
    ShowSysMessage(2, QStringLiteral("修改密码成功!"));
    close();
}
