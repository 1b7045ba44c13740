#pragma once
#include "platform/widgets/FormBase.h"

class DataGrid;
class DataSource;
class FlatButton;
class QStatusBar;

// The ranking result: the ranking dialog's query in a grid whose columns are
// the query's fields, with a total under every count and sum.
class TF_sum_result : public FormBase
{
    Q_OBJECT
public:
    explicit TF_sum_result(QWidget *owner = nullptr);

    FlatButton *frTBButton4; // "预览"
    FlatButton *frTBButton5; // "导出"
    FlatButton *frTBButton2; // "退出"
    DataGrid *DBGridEh1;
    QStatusBar *StatusBar1;

    // The ranking's data source, set by the dialog before showing the window.
    void setRankingSource(DataSource *source);

    void frTBButton4Click();
    void frTBButton5Click();
    void frTBButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void DBGridEh1TitleBtnClick(int column);
};

extern TF_sum_result *F_sum_result;
