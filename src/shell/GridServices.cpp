/*
 * Grid helpers shared by the list windows. A title click flips the column's sort marker and
 * re-sorts the grid's query, and a shared painter colours rows by record number. Export turns the
 * save dialog's 1-based filter index into a writer format. The column chooser round-trips through
 * list items that carry each column's grid index. Layout files are read and written by the column
 * layout functions, and failures reach the user as system messages, not return values.
 */
#include "shell/GridServices.h"
#include "platform/db/Query.h"
#include "platform/export/GridWriters.h"
#include "platform/grid/GridTableSource.h"
#include "platform/widgets/FileDialog.h"
#include "shell/P_SelCol.h"
#include "shell/RP_ListReport.h"
#include "shell/P_SystemModal.h"
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTimer>

SortMarker NextSortMarker(SortMarker marker)
{
    return marker == SortMarker::Down ? SortMarker::Up : SortMarker::Down;
}

void SortGridByTitle(DataGrid *grid, int column)
{
    Query *query = grid->dataSet();
    if (!query || query->isEmpty() || column < 0 || column >= grid->columnCount())
        return;
    // Example: a column with no marker gets Down and sorts " ASC"; clicked again it gets Up and "
    // DESC".
    const SortMarker marker = NextSortMarker(grid->column(column).marker);
    const QString direction = marker == SortMarker::Up ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // Sort first: a refused sort (the list is being edited) leaves the marker as it was.
    query->setSort(grid->column(column).fieldName + direction);
    grid->setSortMarker(column, marker);
}

QColor GridCellColor(int recNo, GridDrawStates state)
{
    const GridDrawStates selected = GridDrawState::Selected;
    if (state == selected || state == (selected | GridDrawState::Focused))
        return QColor(0, 224, 224);
    return recNo % 2 == 0 ? QColor(244, 241, 255) : QColor(255, 255, 255);
}

void DrawGridCell(DataGrid *grid, GridCellCanvas &cell)
{
    cell.brushColor = GridCellColor(cell.recNo(), cell.state);
    cell.fontColor = Qt::black;
    grid->defaultDrawColumnCell(cell);
}

QString ExportFileName(const QString &chosen, const QString &extension)
{
    // Only the last three characters are compared: with "xls", "list.XLS" is kept and "list"
    // becomes "list.xls".
    if (chosen.right(3).compare(extension, Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + QLatin1Char('.') + extension;
}

// "text|mask|text|mask" as the dialog's name filters: the texts, each with
// its mask in brackets unless the text already shows one.
static QStringList nameFiltersOf(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts are taken two at a time, and a trailing text without a mask is dropped: "A|*.a|B
    // (*.b)|*.b" gives "A (*.a)" and "B (*.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        result << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
    return result;
}

std::optional<ExportChoice> AskExportFile(QWidget *owner)
{
    const QStringList filters = nameFiltersOf(QString::fromUtf8(ExportFilter));
    const auto chosen = AskFile(owner, QFileDialog::AcceptSave, filters);
    if (!chosen)
        return std::nullopt;
    // Shifted by one to the 1-based numbering of ExportChoice, so the first filter pair is index
    // 1.
    return ExportChoice{chosen->fileName, chosen->filterIndex + 1};
}

void ExportGridToFile(DataGrid *grid, const ExportChoice &choice)
{
    // An index outside 1..5 is treated like a blank name: nothing is written and nothing is
    // thrown.
    if (Trim(choice.fileName).isEmpty() || choice.filterIndex < 1 || choice.filterIndex > 5)
        return;
    // Formats are matched to the filter pairs by position, index 1 to the first ExportFormat
    // value.
    const auto format = ExportFormat(choice.filterIndex - 1);
    const GridTableSource source(*grid);
    writeTable(source, ExportFileName(choice.fileName, exportExtension(format)), format);
}

void ExportGrid(DataGrid *grid, QWidget *owner)
{
    if (const auto choice = AskExportFile(owner))
        ExportGridToFile(grid, *choice);
}

void PrintGridList(DataGrid *grid, const QString &title, int, const QString &lister)
{
    const GridTableSource source(*grid);
    Query *query = grid->dataSet();
    // The callbacks disable and re-enable the query's bound controls around the report; the
    // captured pointer may be null when the grid has no data set.
    ShowListReport(
        source, title, lister, [query] { if (query) query->disableControls(); },
        [query] { if (query) query->enableControls(); });
}

// Each item remembers which column it stands for, so columns that share a
// title cannot be mixed up.
void LoadColumnList(TF_SelCol *chooser, DataGrid *grid)
{
    chooser->FGrid = grid;
    QListWidget *list = chooser->CheckListBox;
    list->setUpdatesEnabled(false);
    list->clear();
    for (int i = 0; i < grid->columnCount(); ++i) {
        auto *item = new QListWidgetItem(grid->column(i).title, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(grid->column(i).visible ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, i);
    }
    list->setUpdatesEnabled(true);
}

void ApplyColumnList(TF_SelCol *chooser, DataGrid *grid)
{
    if (!grid)
        return;
    // The reference stays valid because setColumns runs only after the new list is fully built.
    const QList<GridColumn> &before = grid->columns();
    QList<GridColumn> after;
    QList<bool> placed(before.size(), false);
    for (int i = 0; i < chooser->CheckListBox->count(); ++i) {
        const QListWidgetItem *item = chooser->CheckListBox->item(i);
        const int position = item->data(Qt::UserRole).toInt();
        // Out-of-range or repeated indices are skipped, so each column is placed once.
        if (position < 0 || position >= before.size() || placed[position])
            continue;
        placed[position] = true;
        after << before[position];
        after.last().visible = item->checkState() == Qt::Checked;
    }
    // Columns no item stood for keep their visibility and follow in their old order: columns A,B,C
    // with items C checked and A unchecked give C shown, A hidden, then B.
    for (qsizetype i = 0; i < before.size(); ++i)
        if (!placed[i])
            after << before[i];
    grid->setColumns(after);
}

void RestoreGridLayout(DataGrid *grid, const QString &fileName)
{
    // Only a damaged file is reported; any other outcome returns quietly.
    if (restoreColumnLayout(grid, fileName) != LayoutLoad::Damaged)
        return;
    // The message waits for the event loop, so it appears once the window is up, and is dropped if
    // the grid is destroyed first.
    QTimer::singleShot(0, grid, [fileName] {
        ShowSysMessage(1, QStringLiteral("列设置文件“%1”已损坏或不是本系统的文件,无法读取。将显示原设计的列。").arg(fileName));
    });
}

void StoreGridLayout(const DataGrid *grid, const QString &fileName)
{
    QString reason;
    if (!storeColumnLayout(grid, fileName, &reason))
        ShowSysMessage(1, QStringLiteral("列设置文件“%1”无法保存,本次对列的改动没有保留。")
                              .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())),
                       reason);
}
