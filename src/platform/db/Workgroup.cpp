/*
 * Writes and checks a small text file that holds one account. writeFile puts a fixed first line,
 * the user name and a password hash through a QSaveFile, which replaces the file only when commit
 * succeeds. accountMatches reads the file back, requires that same first line, and then compares
 * the user and verifies the password against the stored hash.
 */
#include "platform/db/Workgroup.h"
#include "platform/security/PasswordHash.h"
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <stdexcept>

namespace workgroup {

static const char *const Magic = "DAIJI-WORKGROUP 1";

void writeFile(const QString &path, const QString &user, const QString &password)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(("cannot write " + path).toStdString());
    QTextStream out(&file);
    out << Magic << "\nuser=" << user << "\nhash=" << passwordhash::hash(password) << "\n";
    out.flush();
    if (!file.commit())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

bool accountMatches(const QString &path, const QString &user, const QString &password)
{
    QFile file(path);
    // A file over 4096 bytes is refused before anything is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4096)
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.value(0) != QLatin1String(Magic))
        return false;
    QString storedUser, storedHash;
    // A later user= or hash= line overrides an earlier one.
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("user=")))
            storedUser = line.mid(5);
        else if (line.startsWith(QLatin1String("hash=")))
            storedHash = line.mid(5);
    }
    // A file with no hash= line fails here, before verify is called.
    return !storedHash.isEmpty() && storedUser == user && passwordhash::verify(storedHash, password);
}

} // namespace workgroup
