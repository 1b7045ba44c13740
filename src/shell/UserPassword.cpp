/*
 * Compares typed passwords with the hash stored in right_user and replaces Admin's hash.
 * PasswordMatches is the one comparison that both the login and the change go through.
 */
#include "shell/UserPassword.h"
#include "platform/db/Query.h"
#include "platform/security/PasswordHash.h"
#include "shell/P_SystemModal.h"

bool PasswordMatches(const QString &stored, const QString &typed)
{
    const QString hash = Trim(stored);
    const QString password = Trim(typed);
    // An empty stored text is matched by any typed text that trims to empty, such as "  ", and by
    // nothing else.
    if (hash.isEmpty())
        return password.isEmpty();
    return passwordhash::verify(hash, password);
}

bool LoginPasswordMatches(Query *scratch, const QString &typed)
{
    OpenQuerySQL(scratch, QStringLiteral("select cuser_password from right_user"), QString());
    const QString stored = scratch->isEmpty() ? QString() : scratch->field(0).asString();
    return PasswordMatches(stored, typed);
}

bool ChangeAdminPassword(Query *query, const QString &oldPassword, const QString &newPassword)
{
    OpenQuerySQL(query, QStringLiteral("select * from right_user where cuser_name='Admin'"), QString());
    // Without an Admin row nothing is stored, so no old password can be right.
    if (query->isEmpty())
        return false;
    Field password = query->fieldByName(QStringLiteral("cuser_password"));
    if (!PasswordMatches(password.asString(), oldPassword))
        return false;
    query->edit();
    // The new password is trimmed before hashing, just as typed text is trimmed when checked, so
    // "abc " stored here later matches a typed "abc".
    password.setAsString(passwordhash::hash(Trim(newPassword)));
    query->post();
    return true;
}
