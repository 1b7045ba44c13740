/*
 * The ranking result window: a toolbar with preview, export and exit, a grid with a footer row,
 * and a status bar. The dialog sets the grid's data source before showing the window. Each show of
 * the window's own adds a sum footer under every Integer or Float column and widens the columns to
 * fit. Preview builds its title from the dialog's date boxes and the Tag's mode; clicking a column
 * title sorts by that column.
 */
#include "tools/P_sum_result.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/FlatButton.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include "tools/P_sum_date.h"
#include "tools/RankingModes.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

TF_sum_result *F_sum_result = nullptr;

namespace {
// Count and sum columns are Integer or Float, as DeclareRankingTotals sets them; the salesperson
// column is neither.
bool isNumeric(FieldKind kind)
{
    return kind == FieldKind::Integer || kind == FieldKind::Float;
}
} // namespace

TF_sum_result::TF_sum_result(QWidget *owner) : FormBase(owner)
{
    setObjectName(QStringLiteral("F_sum_result"));
    setWindowTitle(QStringLiteral("统计结果"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setFont(songtiFont());

    frTBButton4 = NewBarButton(this, "frTBButton4", QStringLiteral("预览"));
    frTBButton5 = NewBarButton(this, "frTBButton5", QStringLiteral("导出"));
    frTBButton2 = NewBarButton(this, "frTBButton2", QStringLiteral("退出"));
    auto *coolBar = NewCoolBar(this, {frTBButton4, frTBButton5, nullptr, frTBButton2});

    // No designed columns: the grid takes the query's fields, titled with their aliases.
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setFooterVisible(true);
    DBGridEh1->setOnDrawColumnCell([this](GridCellCanvas &cell) { DrawGridCell(DBGridEh1, cell); });
    connect(DBGridEh1, &DataGrid::titleBtnClick, this, &TF_sum_result::DBGridEh1TitleBtnClick);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Three empty panels, each stretched equally.
    for (int panel = 0; panel < 3; ++panel)
        StatusBar1->addWidget(new QLabel(StatusBar1), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(coolBar);
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(StatusBar1);
    // Starting size only: the size grip and the maximize button let the user resize the window.
    resize(600, 400);

    connect(frTBButton4, &FlatButton::clicked, this, &TF_sum_result::frTBButton4Click);
    connect(frTBButton5, &FlatButton::clicked, this, &TF_sum_result::frTBButton5Click);
    connect(frTBButton2, &FlatButton::clicked, this, &TF_sum_result::frTBButton2Click);
}

void TF_sum_result::setRankingSource(DataSource *source)
{
    DBGridEh1->setDataSource(source);
}

void TF_sum_result::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TF_sum_result::FormShow()
{
    // The columns come from the query, so footers are set at show time, after setRankingSource, by
    // looping over however many columns exist.
    centreOnScreen(this);
    // Every count and sum gets its total; the salesperson column is text and gets none.
    for (int column = 0; column < DBGridEh1->columnCount(); ++column) {
        if (isNumeric(DBGridEh1->cellKind(column)))
            DBGridEh1->setColumnFooter(column, sumFooter());
    }
    // Sales add up to figures far wider than the titles: every value and total shows whole.
    DBGridEh1->fitColumnsToContents();
}

void TF_sum_result::frTBButton4Click()
{
    // The dates are the boxes' displayed text, not their date values; with no dialog the title
    // starts with just "至".
    const QString from = F_sum_date ? F_sum_date->DBDateTimeEditEh1->displayText() : QString();
    const QString to = F_sum_date ? F_sum_date->DBDateTimeEditEh2->displayText() : QString();
    const QString title = RankingPrintTitle(Tag, from, to);
    // The title is empty only for a Tag that matches no mode, and then nothing is printed.
    if (title.isEmpty())
        return;
    PrintGridList(DBGridEh1, title, 0, QString());
}

void TF_sum_result::frTBButton5Click()
{
    ExportGrid(DBGridEh1, this);
}

void TF_sum_result::frTBButton2Click()
{
    close();
}

// The sort comes from the column title the user clicked.
void TF_sum_result::DBGridEh1TitleBtnClick(int column)
{
    SortGridByTitle(DBGridEh1, column);
}
