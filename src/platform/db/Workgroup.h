#pragma once
#include <QString>

// The workgroup file: the account the program's connection logs on with,
// kept as a user name and a salted password hash.
namespace workgroup {
// Throws std::runtime_error when the file cannot be written.
void writeFile(const QString &path, const QString &user, const QString &password);
// False when the file is missing, damaged or the account does not match.
bool accountMatches(const QString &path, const QString &user, const QString &password);
}
