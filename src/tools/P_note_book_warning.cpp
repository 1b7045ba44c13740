/*
 * Builds the due-items window from two data sources passed in by its opener, so it opens no query
 * itself. Each grid draws every cell through DrawGridCell. For its date column it then redraws the
 * cell, red when the row is due: to-dos only while bis is set, rentals only while cstat reads
 * 正在出租. Clicking a column title sorts that grid.
 */
#include "tools/P_note_book_warning.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/CaptionLabel.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include "tools/NoteFields.h"
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

TF_note_book_warning *F_note_book_warning = nullptr;

namespace {
// Both grids get the same fixed size, so with the layout's fixed-size constraint the window's size
// follows from them.
DataGrid *dueGrid(QWidget *parent, const char *name, DataSource *source, const QList<GridColumn> &columns)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColumns(columns);
    grid->setDataSource(source);
    grid->setFixedSize(760, 190);
    // The grid is the connection's context, so the title-click handler goes away with the grid.
    QObject::connect(grid, &DataGrid::titleBtnClick, grid, [grid](int column) { SortGridByTitle(grid, column); });
    return grid;
}

bool isColumnOf(const GridCellCanvas &cell, const char *fieldName)
{
    // Field names are matched case-insensitively.
    return cell.column->fieldName.compare(QLatin1String(fieldName), Qt::CaseInsensitive) == 0;
}

// Due by calendar day: red from the day the moment falls on, or once it has passed.
void drawDueDate(DataGrid *grid, GridCellCanvas &cell, const QString &dateField)
{
    const QDateTime due = DateTimeAt(grid->dataSet(), cell.row, dateField);
    // The due moment is compared with today's midnight. A date-only due of today reads as midnight
    // and turns red today. A to-do planned for 15:00 today lies after today's midnight, so it
    // turns red only from the next day.
    if (QDateTime(QDate::currentDate(), QTime(0, 0)) >= due)
        cell.fontColor = Qt::red;
    grid->defaultDrawColumnCell(cell);
}
} // namespace

TF_note_book_warning::TF_note_book_warning(QWidget *owner, DataSource *dueToDos, DataSource *endingRentals)
    : FormBase(owner)
{
    setObjectName(QStringLiteral("F_note_book_warning"));
    setWindowTitle(QStringLiteral("事情报警"));
    setFont(songtiFont());

    Label1 = new QLabel(QStringLiteral("待办事情提醒"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBGridEh1 = dueGrid(this, "DBGridEh1", dueToDos,
                        {{QStringLiteral("ievent_id"), QStringLiteral("待办事情编号"), 90},
                         {QStringLiteral("cabstrcat"), QStringLiteral("待办事情摘要"), 200},
                         {QStringLiteral("ddate"), QStringLiteral("预计办事时间"), 140},
                         {QStringLiteral("cday_week"), QStringLiteral("星期"), 40},
                         {QStringLiteral("cdetail"), QStringLiteral("详细内容"), 260}});
    DBGridEh1->setOnDrawColumnCell([this](GridCellCanvas &cell) { DBGridEh1DrawColumnCell(cell); });
    SetCaptionLabel(Label1, DBGridEh1);

    Label2 = new QLabel(QStringLiteral("出租房屋到期提醒"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBGridEh2 = dueGrid(this, "DBGridEh2", endingRentals,
                        {{QStringLiteral("irent_id"), QStringLiteral("出租编号"), 60},
                         {QStringLiteral("crent_no"), QStringLiteral("合同号"), 80},
                         {QStringLiteral("drent_end"), QStringLiteral("终止日期"), 80},
                         {QStringLiteral("coperator"), QStringLiteral("业务员"), 60},
                         {QStringLiteral("ihouse_id"), QStringLiteral("房屋编号"), 60},
                         {QStringLiteral("chouse_addr"), QStringLiteral("房屋座落"), 120},
                         {QStringLiteral("cuse"), QStringLiteral("房屋用途"), 60},
                         {QStringLiteral("cfloor"), QStringLiteral("房屋楼层"), 60},
                         {QStringLiteral("cstair"), QStringLiteral("房屋梯位"), 60},
                         {QStringLiteral("chouse_no"), QStringLiteral("房号"), 50},
                         {QStringLiteral("iclient_id"), QStringLiteral("客户编号"), 60},
                         {QStringLiteral("cclient_name"), QStringLiteral("客户名称"), 80},
                         {QStringLiteral("csex"), QStringLiteral("性别"), 40},
                         {QStringLiteral("ctel"), QStringLiteral("联系电话"), 90},
                         {QStringLiteral("ddesign_date"), QStringLiteral("签订日期"), 80},
                         {QStringLiteral("drent_from"), QStringLiteral("出租起始日期"), 90},
                         {QStringLiteral("irent_month"), QStringLiteral("月租"), 60},
                         {QStringLiteral("cmemo"), QStringLiteral("备注"), 160}});
    DBGridEh2->setOnDrawColumnCell([this](GridCellCanvas &cell) { DBGridEh2DrawColumnCell(cell); });
    SetCaptionLabel(Label2, DBGridEh2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGridEh1);
    layout->addSpacing(4);
    layout->addWidget(Label2);
    layout->addWidget(DBGridEh2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TF_note_book_warning::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!event->spontaneous())
        placeOnScreen(this, DesignedPlace);
}

void TF_note_book_warning::DBGridEh1DrawColumnCell(GridCellCanvas &cell)
{
    DrawGridCell(DBGridEh1, cell);
    // Only a ddate cell of a row with reminding still on gets the due check.
    if (isColumnOf(cell, "ddate") && IsTrueAt(DBGridEh1->dataSet(), cell.row, QStringLiteral("bis")))
        drawDueDate(DBGridEh1, cell, QStringLiteral("ddate"));
}

void TF_note_book_warning::DBGridEh2DrawColumnCell(GridCellCanvas &cell)
{
    DrawGridCell(DBGridEh2, cell);
    const Query *rentals = DBGridEh2->dataSet();
    // cstat is trimmed before it is compared, so blanks around the stored status do not stop the
    // match. Rentals in any other status keep the plain drawing.
    if (isColumnOf(cell, "drent_end")
        && Trim(rentals->valueAt(cell.row, rentals->fieldIndex(QStringLiteral("cstat"))).toString())
               == QStringLiteral("正在出租"))
        drawDueDate(DBGridEh2, cell, QStringLiteral("drent_end"));
}
