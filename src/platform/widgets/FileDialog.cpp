#include "platform/widgets/FileDialog.h"
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace {
// The columns of the dialog's detailed file list.
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;
} // namespace

std::optional<FileChoice> AskFile(QWidget *owner, QFileDialog::AcceptMode mode, const QStringList &nameFilters)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        dialog.selectNameFilter(nameFilters.first());
    // Room for the list's name, size, type and whole date columns.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 440)));
    if (auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        const QFontMetrics metrics(list->font());
        const QString longestDate = QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat);
        list->header()->resizeSection(TypeColumn, metrics.horizontalAdvance(QStringLiteral("Excel 电子表格")) + 24);
        list->header()->resizeSection(DateColumn, metrics.horizontalAdvance(longestDate) + 24);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileChoice choice{dialog.selectedFiles().constFirst(), int(nameFilters.indexOf(dialog.selectedNameFilter()))};
    QDir::setCurrent(QFileInfo(choice.fileName).absolutePath());
    return choice;
}
