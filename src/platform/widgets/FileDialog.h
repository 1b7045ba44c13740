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

// Whether saving over a file that exists asks the user first.
enum class ExistingFile { Replace, AskFirst };

// The file confirmed in the dialog, none when it was cancelled. The chosen
// file's folder becomes the process's current directory, as the system's
// file dialogs do; the list windows' layout files follow it.
std::optional<FileChoice> AskFile(QWidget *owner, QFileDialog::AcceptMode mode, const QStringList &nameFilters,
                                  ExistingFile existing = ExistingFile::Replace);
