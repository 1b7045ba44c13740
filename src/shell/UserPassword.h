#pragma once
// The one user's password, kept in right_user.cuser_password as a salted hash
// of the trimmed password; an empty stored text stands for the empty password.
#include <QString>

class Query;

// The longest password: the change dialog stores no more, so the login takes no more.
inline constexpr int PasswordMaxLength = 8;

// Whether `typed` is the password that `stored` holds. Both are trimmed first,
// so blanks around the typed password (or after the stored text) never matter.
bool PasswordMatches(const QString &stored, const QString &typed);

// The login check: the first row that right_user returns, whatever its user
// name; a table without rows holds the empty password. Runs in `scratch`.
bool LoginPasswordMatches(Query *scratch, const QString &typed);

// The change of Admin's password once the dialog's own checks have passed:
// false, with nothing stored, when `oldPassword` is not the current one
// (always so when there is no Admin row); otherwise stores the new one.
// `query` is left open on the Admin row.
bool ChangeAdminPassword(Query *query, const QString &oldPassword, const QString &newPassword);
