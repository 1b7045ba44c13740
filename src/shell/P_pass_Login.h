#pragma once
#include "platform/widgets/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog shown while the main window is being created. Its opener
// shows it modally, reads loginOK() afterwards and frees it.
class TF_pass_login : public FormBase
{
    Q_OBJECT
public:
    explicit TF_pass_login(QWidget *owner = nullptr);

    bool loginOK() const { return LoginOK; }

    QLabel *Label2;
    QLineEdit *EditUserName;
    QLabel *Label3;
    QLineEdit *EditPass;
    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;

protected:
    void FormKeyDown(int &key) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    // The login check, on a click of "确定" and whenever it receives the focus.
    void ButtonOkClick();

    bool LoginOK = false;
};

extern TF_pass_login *F_pass_login;
