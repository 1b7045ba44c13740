#pragma once
#include "platform/widgets/FormBase.h"

class DataGrid;
class DataSource;
class FlatButton;
class Query;
class QStatusBar;
struct GridCellCanvas;

// The to-do list: the `note_book` rows still to be reminded of, earliest
// first, read once when the window is shown. Its editor works on this
// window's current row.
class TF_note_book : public FormBase
{
    Q_OBJECT
public:
    explicit TF_note_book(QWidget *owner = nullptr);

    Query *ADOQry1;
    DataSource *DataSource1;
    FlatButton *frSpeedButton1; // 新增
    FlatButton *frSpeedButton2; // 删除
    FlatButton *frTBButton1;    // 修改
    FlatButton *frTBButton2;    // 退出
    DataGrid *DBGridEh1;
    QStatusBar *StatusBar1;

    void frSpeedButton1Click();
    void frSpeedButton2Click();
    void DBGridEh1DblClick();
    void frTBButton2Click();
    void DBGridEh1DrawColumnCell(GridCellCanvas &cell);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};

extern TF_note_book *F_note_book;
