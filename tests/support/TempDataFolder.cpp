/*
 * Gives each test a program folder of its own by copying three files from a template folder.
 * datafolder::create builds that template only once per test program. The constructor sets m_ok on
 * success or puts the reason in m_error, and no exception leaves it. m_dir removes the copy when
 * the object is destroyed.
 */
#include "support/TempDataFolder.h"
#include "db/datafolder.h"
#include <QDir>
#include <QFile>

namespace {
// Password hashing makes a new folder slow to create, so one is made per test
// program and copied for each test.
const QString &templateFolder()
{
    static QTemporaryDir dir;
    // The lambda runs only on the first call, so the template is built once; both statics last
    // until the program ends.
    static const QString folder = [] {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("template"));
        datafolder::create(path);
        return path;
    }();
    return folder;
}
} // namespace

TempDataFolder::TempDataFolder(const QString &subfolder)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    m_programDir = QDir(m_dir.path()).filePath(subfolder);
    try {
        const QDir source(templateFolder());
        QDir target(m_programDir);
        // Data is created before copying, because QFile::copy does not create missing folders.
        target.mkpath(QStringLiteral("Data"));
        for (const QString &file : {QStringLiteral("Data/lv.abc"), QStringLiteral("Data/ql.abc"), QStringLiteral("daiji.ini")}) {
            if (!QFile::copy(source.filePath(file), target.filePath(file)))
                throw std::runtime_error(("cannot copy " + file).toStdString());
            // The copies get owner read and write only, whatever permissions the template files
            // have.
            QFile::setPermissions(target.filePath(file), QFile::ReadOwner | QFile::WriteOwner);
        }
        m_ok = true;
    } catch (const std::exception &error) {
        m_error = QString::fromUtf8(error.what());
    }
}
