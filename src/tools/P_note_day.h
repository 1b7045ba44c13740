#pragma once
#include "platform/widgets/FormBase.h"

class DataSource;
class DBComboBox;
class Query;
class QLabel;
class QPushButton;

// The lead times of the reminder check: days ahead for to-dos and for
// rentals ending, kept in the single row of `note_day`.
class TF_note_day : public FormBase
{
    Q_OBJECT
public:
    explicit TF_note_day(QWidget *owner = nullptr);

    QLabel *Label1, *Label5;
    DBComboBox *DBComboBox1; // ievent
    QLabel *Label3, *Label7;
    DBComboBox *DBComboBox3; // irent
    QPushButton *Button1;    // 确定
    QPushButton *Button2;    // 取消
    Query *ADOQry1;
    DataSource *DataSource1;

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void FormKeyDown(int &key) override;
    void FormClose() override;

private:
    void FormShow();
};

extern TF_note_day *F_note_day;
