/*
 * Declares the password-change form: its captions, its name and password boxes, the OK and cancel
 * buttons, the right_user query that the OK click passes on, key and show handling, and the shared
 * F_change_password pointer.
 */
#pragma once
#include "platform/widgets/FormBase.h"

class Query;
class QLabel;
class QLineEdit;
class QPushButton;

// Changes the password of "Admin"; opened from the main window's system page.
class TF_change_password : public FormBase
{
    Q_OBJECT
public:
    explicit TF_change_password(QWidget *owner = nullptr);

    QLabel *Label1;
    QLineEdit *EditName;
    QLabel *Label4;
    QLineEdit *EditOldPass;
    QLabel *Label2;
    QLineEdit *EditNewPass;
    QLabel *Label3;
    QLineEdit *EditCheckPass;
    QPushButton *Button1;
    QPushButton *Button2;
    Query *ADOQry1;

protected:
    void FormKeyDown(int &key) override;
    void showEvent(QShowEvent *event) override;

private:
    void Button1Click();
};

extern TF_change_password *F_change_password;
