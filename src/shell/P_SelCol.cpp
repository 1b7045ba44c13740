/*
 * Runs the column chooser dialog: a checked list of the grid's columns beside up and down buttons
 * that reorder it, with OK and Cancel below. ChooseGridColumns creates the dialog, has
 * LoadColumnList fill it from the grid, runs it modally and deletes it. Each time the dialog is
 * shown it is centred and its first row is made current. Only OK hands the list to ApplyColumnList
 * with FGrid before the dialog closes, so a new order or new checks reach the grid only through
 * that call.
 */
#include "shell/P_SelCol.h"
#include "shell/GridServices.h"
#include "shell/ScreenCentre.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Points at the chooser only while ChooseGridColumns runs it; it is null before and after.
TF_SelCol *F_SelCol = nullptr;

TF_SelCol::TF_SelCol(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_SelCol"));
    setWindowTitle(QStringLiteral("请选择显示列"));
    setFont(songtiFont());

    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckListBox->setMinimumSize(220, 300);
    CheckListBox->setAccessibleName(QStringLiteral("显示列"));
    SpBtnUp = new QToolButton(this);
    SpBtnUp->setObjectName(QStringLiteral("SpBtnUp"));
    SpBtnUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    SpBtnUp->setIconSize(QSize(20, 20));
    SpBtnUp->setAccessibleName(QStringLiteral("上移"));
    SpBtnDown = new QToolButton(this);
    SpBtnDown->setObjectName(QStringLiteral("SpBtnDown"));
    SpBtnDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    SpBtnDown->setIconSize(QSize(20, 20));
    SpBtnDown->setAccessibleName(QStringLiteral("下移"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ButtonOK = new QPushButton(QStringLiteral("确定"), Panel1);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("取消"), Panel1);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto *arrows = new QVBoxLayout;
    arrows->addWidget(SpBtnUp);
    arrows->addWidget(SpBtnDown);
    arrows->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(CheckListBox, 1);
    top->addLayout(arrows);
    auto *buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Panel1);
    // SetFixedSize gives the dialog its layout's size hint and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(CheckListBox, SpBtnUp);
    setTabOrder(SpBtnUp, SpBtnDown);
    setTabOrder(SpBtnDown, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);

    connect(SpBtnUp, &QToolButton::clicked, this, &TF_SelCol::SpBtnUpClick);
    connect(SpBtnDown, &QToolButton::clicked, this, &TF_SelCol::SpBtnDownClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TF_SelCol::ButtonOKClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TF_SelCol::ButtonCancelClick);
}

void TF_SelCol::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TF_SelCol::FormShow()
{
    centreOnScreen(this);
    // On an empty list row 0 does not exist, so no row becomes current and both arrow buttons then
    // do nothing.
    CheckListBox->setCurrentRow(0);
}

// Moving the item moves its check mark with it; it stays selected.
void TF_SelCol::moveSelected(int step)
{
    const int from = CheckListBox->currentRow();
    const int to = from + step;
    // Nothing moves when no row is current or the move would leave the list: with 5 rows, row 0
    // going up gives -1 and row 4 going down gives 5.
    if (from < 0 || to < 0 || to >= CheckListBox->count())
        return;
    // Taking the item out shortens the list by one, so inserting at `to` lands it just past its
    // old neighbour: moving C down in A B C D E gives A B D C E.
    QListWidgetItem *item = CheckListBox->takeItem(from);
    CheckListBox->insertItem(to, item);
    CheckListBox->setCurrentRow(to);
}

void TF_SelCol::SpBtnUpClick()
{
    moveSelected(-1);
}

void TF_SelCol::SpBtnDownClick()
{
    moveSelected(+1);
}

void TF_SelCol::ButtonOKClick()
{
    // Only OK passes the edited list to ApplyColumnList with FGrid; Cancel never calls it.
    ApplyColumnList(this, FGrid);
    accept();
}

void TF_SelCol::ButtonCancelClick()
{
    reject();
}

void ChooseGridColumns(QWidget *owner, DataGrid *grid)
{
    F_SelCol = new TF_SelCol(owner);
    LoadColumnList(F_SelCol, grid);
    // F_SelCol stays set while exec runs, and the dialog is deleted and the pointer reset once
    // either button closes it.
    F_SelCol->exec();
    delete F_SelCol;
    F_SelCol = nullptr;
}
