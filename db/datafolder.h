#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// Makes a new Data folder beside a program: the database with its tables and
// starting rows, the workgroup file, and the settings file when there is none.
namespace datafolder {

// The password "Admin" logs in with on a new installation.
constexpr const char *InitialAdminPassword = "admin";

// Throws std::runtime_error, with nothing overwritten, when Data/lv.abc already exists.
void create(const QString &programDir);

// The tables a new database is made with, by name, each with its columns.
QMap<QString, QStringList> tables();

} // namespace datafolder
