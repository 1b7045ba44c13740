#pragma once
#include <QDialog>

class DataGrid;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

// The column chooser: shows, hides and reorders the columns of a list grid.
class TF_SelCol : public QDialog
{
    Q_OBJECT
public:
    explicit TF_SelCol(QWidget *owner);

    QListWidget *CheckListBox;
    QToolButton *SpBtnUp;
    QToolButton *SpBtnDown;
    QWidget *Panel1;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;

    void SpBtnUpClick();
    void SpBtnDownClick();
    void ButtonOKClick();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend void LoadColumnList(TF_SelCol *chooser, DataGrid *grid);
    friend void ApplyColumnList(TF_SelCol *chooser, DataGrid *grid);
    void FormShow();
    void moveSelected(int step);

    DataGrid *FGrid = nullptr;
};

extern TF_SelCol *F_SelCol;

// The "设置列显示" button of the list windows: a new chooser owned by the
// window, filled from the grid, shown modally and freed again.
void ChooseGridColumns(QWidget *owner, DataGrid *grid);
