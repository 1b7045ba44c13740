#pragma once
#include "platform/widgets/FormBase.h"

class DataSource;
class DBDateTimeEdit;
class Query;
class QFrame;
class QLabel;
class QPushButton;

// The ranking dialog: the date range of a staff ranking. "统计" runs the
// grouped query of its Tag's RankingMode and shows the result window; the
// dialog stays open to run again with other dates.
class TF_sum_date : public FormBase
{
    Q_OBJECT
public:
    explicit TF_sum_date(QWidget *owner = nullptr);

    QLabel *Label2;                    // "登记日期：", "签订日期" for the deal lists
    DBDateTimeEdit *DBDateTimeEditEh1; // from
    QLabel *Label5;                    // "到："
    DBDateTimeEdit *DBDateTimeEditEh2; // to
    QFrame *Bevel1;
    QPushButton *Button1;              // "统计"
    QPushButton *Button2;              // "取消"
    // The ranking; the result window's grid shows it.
    Query *ADOQry1;
    DataSource *DataSource1;

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void FormKeyDown(int &key) override;
};

extern TF_sum_date *F_sum_date;

// What each list's "业绩排名" does: the dialog, owned by the list, with the
// mode's caption beside the from box, Tag set to the mode, shown modally.
void OpenRankingDialog(QWidget *list, int mode);
