#pragma once
#include "platform/widgets/FormBase.h"

class DBCheckBox;
class DBDateTimeEdit;
class DBEdit;
class DBMemo;
class QLabel;
class QPushButton;
class TF_note_book;

// The editor of one to-do: its controls work on the to-do list's current
// row, which the list put into insert or edit state before showing it.
class TF_new_note_book : public FormBase
{
    Q_OBJECT
public:
    // `owner` is the to-do list whose row is edited.
    explicit TF_new_note_book(QWidget *owner);

    DBEdit *DBEdit3;                   // ievent_id
    DBCheckBox *DBCheckBox1;           // bis
    DBEdit *DBEdit1;                   // cabstrcat
    DBDateTimeEdit *DBDateTimeEditEh2; // ddate
    DBEdit *DBEdit2;                   // cday_week
    DBMemo *DBMemo1;                   // cdetail
    QPushButton *ButtonNew;
    QPushButton *ButtonCancel;
    QPushButton *ButtonSave;

    void ButtonSaveClick();
    void ButtonNewClick();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void FormKeyDown(int &key) override;
    void FormClose() override;

private:
    // The summary and the planned date; false (the user told) when one is wrong.
    bool entryChecked();

    TF_note_book *m_list;
};

extern TF_new_note_book *F_new_note_book;
