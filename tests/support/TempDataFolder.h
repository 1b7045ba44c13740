#pragma once
#include <QString>
#include <QTemporaryDir>

// A fresh program folder with Data/lv.abc and Data/ql.abc made by the same
// tool the scripts use, for one test.
class TempDataFolder
{
public:
    // `subfolder` lets a test put the program folder under a name with blanks or Chinese characters.
    explicit TempDataFolder(const QString &subfolder = QStringLiteral("prog"));
    bool isValid() const { return m_ok; }
    QString programDir() const { return m_programDir; }
    QString databasePath() const { return m_programDir + QStringLiteral("/Data/lv.abc"); }
    QString workgroupPath() const { return m_programDir + QStringLiteral("/Data/ql.abc"); }
    QString errorText() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_programDir;
    QString m_error;
    bool m_ok = false;
};
