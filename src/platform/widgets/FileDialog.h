#pragma once
// The program's file dialogs: Qt's own dialog (so it speaks the program's
// language everywhere), wide enough for its file list's dates.
#include <QFileDialog>
#include <QStringList>
#include <optional>

struct FileChoice
{
    QString fileName;
    int filterIndex = 0; // from 0, into the filters given
};

// The file confirmed in the dialog, none when it was cancelled. An existing
// file is not asked about again: callers decide. The chosen file's folder
// becomes the process's current directory, as the system's file dialogs do;
// the list windows' layout files follow it.
std::optional<FileChoice> AskFile(QWidget *owner, QFileDialog::AcceptMode mode, const QStringList &nameFilters);
