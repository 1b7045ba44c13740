#include "platform/widgets/FileDialog.h"
#include <QDir>
#include <QFileInfo>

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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileChoice choice{dialog.selectedFiles().constFirst(), int(nameFilters.indexOf(dialog.selectedNameFilter()))};
    QDir::setCurrent(QFileInfo(choice.fileName).absolutePath());
    return choice;
}
