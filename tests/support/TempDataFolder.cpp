#include "support/TempDataFolder.h"
#include "db/datafolder.h"
#include <QDir>

TempDataFolder::TempDataFolder(const QString &subfolder)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    m_programDir = QDir(m_dir.path()).filePath(subfolder);
    try {
        datafolder::create(m_programDir);
        m_ok = true;
    } catch (const std::exception &error) {
        m_error = QString::fromUtf8(error.what());
    }
}
