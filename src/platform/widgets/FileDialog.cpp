#include "platform/widgets/FileDialog.h"
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>
#include <algorithm>

namespace {
// The columns of the dialog's detailed file list.
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;
constexpr int ColumnPadding = 24;

int widestOf(const QFontMetrics &metrics, const QStringList &texts)
{
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + ColumnPadding;
}

// The size a file is listed with at its widest: just short of the next unit.
QStringList widestSizes()
{
    QStringList sizes;
    for (qint64 nextUnit = 1024; nextUnit <= (qint64(1) << 40); nextUnit *= 1024)
        sizes << QLocale().formattedDataSize(nextUnit - 1);
    return sizes;
}

// Widens the kind column when rows `first`..`last` under `parent` list a wider kind.
void widenForKinds(QTreeView *list, const QModelIndex &parent, int first, int last)
{
    QStringList kinds;
    for (int row = first; row <= last; ++row)
        kinds << list->model()->index(row, TypeColumn, parent).data().toString();
    const int needed = widestOf(QFontMetrics(list->font()), kinds);
    if (needed > list->header()->sectionSize(TypeColumn))
        list->header()->resizeSection(TypeColumn, needed);
}

// Opens the list's columns wide enough for the texts they show: sizes and
// dates are known beforehand; a file's kind comes from what the file holds,
// so the kind column also widens when a wider kind is listed.
void fitColumnsToTheirTexts(QTreeView *list)
{
    QHeaderView *header = list->header();
    const QFontMetrics metrics(list->font());
    const QString longestDate = QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat);
    header->resizeSection(SizeColumn, widestOf(metrics, widestSizes()));
    header->resizeSection(TypeColumn, widestOf(metrics, {QStringLiteral("Excel 电子表格")}));
    header->resizeSection(DateColumn, widestOf(metrics, {longestDate}));
    QAbstractItemModel *files = list->model();
    QObject::connect(files, &QAbstractItemModel::rowsInserted, list,
                     [list](const QModelIndex &parent, int first, int last) { widenForKinds(list, parent, first, last); });
    QObject::connect(files, &QAbstractItemModel::dataChanged, list,
                     [list](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                         if (topLeft.column() <= TypeColumn && bottomRight.column() >= TypeColumn)
                             widenForKinds(list, topLeft.parent(), topLeft.row(), bottomRight.row());
                     });
}
} // namespace

std::optional<FileChoice> AskFile(QWidget *owner, QFileDialog::AcceptMode mode, const QStringList &nameFilters,
                                  ExistingFile existing)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, existing == ExistingFile::Replace);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        dialog.selectNameFilter(nameFilters.first());
    // Room for the list's name, size, type and whole date columns.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 440)));
    if (auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        fitColumnsToTheirTexts(list);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileChoice choice{dialog.selectedFiles().constFirst(), int(nameFilters.indexOf(dialog.selectedNameFilter()))};
    QDir::setCurrent(QFileInfo(choice.fileName).absolutePath());
    return choice;
}
