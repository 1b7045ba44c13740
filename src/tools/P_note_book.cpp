/*
 * Builds the to-do list window over ADOQry1, which holds the note_book rows with bis true, ordered
 * by ddate, plus the calculated weekday. Adding and modifying put the current row into insert or
 * edit state, then show the shared editor modally, and the editor posts or cancels that row.
 * Deleting asks first. The grid redraws ddate in red for flagged rows whose planned moment has
 * passed.
 */
#include "tools/P_note_book.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/FlatButton.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include "tools/NoteFields.h"
#include "tools/P_new_note_book.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

TF_note_book *F_note_book = nullptr;

TF_note_book::TF_note_book(QWidget *owner) : FormBase(owner)
{
    setObjectName(QStringLiteral("F_note_book"));
    setWindowTitle(QStringLiteral("待办提醒事情"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setFont(songtiFont());

    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    // The weekday field is declared at construction, before FormShow opens the query, so every row
    // read carries cday_week.
    DeclareWeekdayField(ADOQry1); // ADOQry1CalcFields
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQry1);

    frSpeedButton1 = NewBarButton(this, "frSpeedButton1", QStringLiteral("新增"));
    frSpeedButton2 = NewBarButton(this, "frSpeedButton2", QStringLiteral("删除"));
    frTBButton1 = NewBarButton(this, "frTBButton1", QStringLiteral("修改"));
    frTBButton2 = NewBarButton(this, "frTBButton2", QStringLiteral("退出"));
    auto *coolBar = NewCoolBar(this, {frSpeedButton1, frSpeedButton2, frTBButton1, nullptr, frTBButton2});

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({{QStringLiteral("ievent_id"), QStringLiteral("待办事情编号"), 90},
                           {QStringLiteral("bis"), QStringLiteral("还要提醒吗？"), 80},
                           {QStringLiteral("cabstrcat"), QStringLiteral("待办事情摘要"), 200},
                           {QStringLiteral("ddate"), QStringLiteral("预计办事时间"), 140},
                           {QStringLiteral("cday_week"), QStringLiteral("星期"), 40},
                           {QStringLiteral("cdetail"), QStringLiteral("详细内容"), 260}});
    DBGridEh1->setDataSource(DataSource1);
    DBGridEh1->setOnDrawColumnCell([this](GridCellCanvas &cell) { DBGridEh1DrawColumnCell(cell); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int panel = 0; panel < 3; ++panel)
        StatusBar1->addWidget(new QLabel(StatusBar1), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(coolBar);
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(StatusBar1);
    resize(840, 460);

    connect(frSpeedButton1, &FlatButton::clicked, this, &TF_note_book::frSpeedButton1Click);
    connect(frSpeedButton2, &FlatButton::clicked, this, &TF_note_book::frSpeedButton2Click);
    // The 修改 button and a double-click on the grid go through the same handler.
    connect(frTBButton1, &FlatButton::clicked, this, &TF_note_book::DBGridEh1DblClick);
    connect(DBGridEh1, &DataGrid::dblClick, this, &TF_note_book::DBGridEh1DblClick);
    connect(frTBButton2, &FlatButton::clicked, this, &TF_note_book::frTBButton2Click);
}

void TF_note_book::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TF_note_book::FormShow()
{
    centreOnScreen(this);
    // The query is reopened on each show from code. A row whose bis was switched off in the editor
    // stays in the grid until then.
    OpenQuerySQL(ADOQry1, QStringLiteral("SELECT * FROM note_book WHERE  bIs=true "), QStringLiteral(" ORDER BY ddATE"));
}

void TF_note_book::frSpeedButton1Click()
{
    ADOQry1->append();
    // A new to-do starts with reminding on, which matches the bis=true filter the list is opened
    // with.
    ADOQry1->fieldByName(QStringLiteral("bis")).setValue(true);
    ShowModalForm(F_new_note_book, this, 0, EntryButtons::Register, [](TF_new_note_book &editor) {
        editor.setWindowTitle(QStringLiteral("新增待办提醒事情"));
    });
}

void TF_note_book::DBGridEh1DblClick()
{
    // With no rows there is no current row to edit, so 修改 and a double-click do nothing.
    if (ADOQry1->isEmpty())
        return;
    ADOQry1->edit();
    ShowModalForm(F_new_note_book, this, 0, EntryButtons::Save, [](TF_new_note_book &editor) {
        editor.setWindowTitle(QStringLiteral("修改待办提醒事情"));
    });
}

void TF_note_book::frSpeedButton2Click()
{
    // An empty list asks nothing. Otherwise the current row is removed unless ConfirmBox returns
    // 2.
    if (!ADOQry1->isEmpty() && ConfirmBox(QStringLiteral("是否真的要删除?")) != 2)
        ADOQry1->remove();
}

void TF_note_book::frTBButton2Click()
{
    close();
}

void TF_note_book::DBGridEh1DrawColumnCell(GridCellCanvas &cell)
{
    DrawGridCell(DBGridEh1, cell);
    const Query *rows = DBGridEh1->dataSet();
    // Each cell is drawn once by DrawGridCell. Only a ddate cell, matched case-insensitively, of a
    // row with bis set goes on to the second, possibly red, draw.
    if (!rows || cell.column->fieldName.compare(QLatin1String("ddate"), Qt::CaseInsensitive) != 0
        || !IsTrueAt(rows, cell.row, QStringLiteral("bis")))
        return;
    // Overdue to the second: the planned moment has passed.
    if (QDateTime::currentDateTime() > DateTimeAt(rows, cell.row, QStringLiteral("ddate")))
        cell.fontColor = Qt::red;
    DBGridEh1->defaultDrawColumnCell(cell);
}
