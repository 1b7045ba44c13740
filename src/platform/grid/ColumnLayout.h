#pragma once
#include "platform/grid/GridColumn.h"
#include <optional>

class DataGrid;

// Column layout files keep a grid's columns between runs (field, title,
// width, visibility, footer; the order of the blocks is the grid order) in a
// readable text format of our own:
//
//   daiji-grid-columns 1
//   [column]
//   field=ihouse_id
//   title=房屋编号
//   width=64
//   visible=yes
//   footer=text
//   footer-text=房屋套数
namespace ColumnLayout {

QString toText(const QList<GridColumn> &columns);
// std::nullopt when the text is not a layout of ours or is damaged.
std::optional<QList<GridColumn>> fromText(const QString &text);
// The stored columns whose field the design has, in their stored order,
// then the designed columns the file does not mention. An empty design
// (columns made from the query) takes the stored ones as they are.
QList<GridColumn> fitToDesign(const QList<GridColumn> &stored, const QList<GridColumn> &design);

} // namespace ColumnLayout

enum class LayoutLoad { Missing, Loaded, Damaged };

// What a window calls as it opens: loads the file when it exists. A damaged,
// foreign or unreadable file leaves the designed columns, and the window's
// save on closing rewrites it.
LayoutLoad restoreColumnLayout(DataGrid *grid, const QString &fileName);
// What a window calls as it closes. A file that already holds this layout is
// not written again, nor is a missing one while the columns are the design. False when the file could not be written, which leaves
// the earlier file as it was; `reason`, when given, is then set to why (see
// writeFailureReason).
bool storeColumnLayout(const DataGrid *grid, const QString &fileName, QString *reason = nullptr);
