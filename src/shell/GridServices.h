#pragma once
// The grid services of P_SystemModal: sorting by a title click, the shared
// cell painter, export to a file and the column chooser's fill and apply.
#include "platform/grid/DataGrid.h"
#include "platform/grid/ColumnLayout.h"
#include <QColor>
#include <QString>
#include <optional>

class QWidget;
class TF_SelCol;

// The marker a title click gives: none -> down, down -> up, up -> down.
SortMarker NextSortMarker(SortMarker marker);
// Sorts the grid's query in memory by the clicked column: down ascending,
// up descending. An empty or closed list keeps its marker and order; the
// other columns keep their markers.
void SortGridByTitle(DataGrid *grid, int column);

// Row colours by record number from 1 (odd white, even lavender 244,241,255);
// exactly {selected} or {selected, focused} is cyan 0,224,224.
QColor GridCellColor(int recNo, GridDrawStates state);
// The shared painter: the colour above, black text, then the default drawing.
void DrawGridCell(DataGrid *grid, GridCellCanvas &cell);

// The save dialog's filter, in the library's "text|mask|..." form; filter
// index 1 is the first pair.
inline constexpr const char *ExportFilter =
    "Excel 文档 (*.xls)|*.XLS|Text files (*.txt)|*.TXT|Comma separated values (*.csv)|*.CSV"
    "|HTML file (*.htm)|*.HTM|Word 文档 (*.rtf)|*.RTF";
// The file name with "." and the extension appended unless its last three
// characters already are the extension, compared without regard to case.
QString ExportFileName(const QString &chosen, const QString &extension);
// What the save dialog gave back.
struct ExportChoice
{
    QString fileName;
    int filterIndex = 1; // 1..5, the order of ExportFilter
};
// Shows the save dialog; nothing when it is cancelled. Choosing a file makes
// its folder the process's current directory, as the system's file dialogs do.
std::optional<ExportChoice> AskExportFile(QWidget *owner);
// The part after the dialog: a blank name does nothing; otherwise every row of
// the grid's data set, visible columns in grid order, goes to the file of the
// chosen type, replacing any file of that name. A write error throws.
void ExportGridToFile(DataGrid *grid, const ExportChoice &choice);
void ExportGrid(DataGrid *grid, QWidget *owner);

// The list report of the grid (visible columns, every row, its footers) in
// the preview window. The third argument is not used; callers pass 0.
void PrintGridList(DataGrid *grid, const QString &title, int unused, const QString &lister);

// What a list window or picker does as it opens: loads its column layout
// file when there is one. A damaged, foreign or unreadable file leaves the
// designed columns and is reported once the window is on screen.
void RestoreGridLayout(DataGrid *grid, const QString &fileName);
// What it does as it closes: saves the file. One that cannot be written is
// reported with the cause; the earlier file stays as it was.
void StoreGridLayout(const DataGrid *grid, const QString &fileName);

// Fills the chooser with the grid's columns in grid order, checked when visible.
void LoadColumnList(TF_SelCol *chooser, DataGrid *grid);
// Gives the grid the chooser's order and visibility.
void ApplyColumnList(TF_SelCol *chooser, DataGrid *grid);
