/*
 * Sets up the program's single database connection. The workgroup account is read from daiji.ini
 * in the program folder. A Jet connection string is built from that folder and account. The
 * connection is then opened against the required schema while the application's start-up is marked
 * as running. The module registers itself in F_DataModule, and NewQuery reads the connection from
 * there, so queries can only be made while a module exists.
 */
#include "shell/P_DataModule.h"
#include "db/datafolder.h"
#include "platform/app/Application.h"
#include "platform/db/DbError.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

TF_DataModule *F_DataModule = nullptr;

namespace {
// Under the program folder.
const QString DatabaseFile = QStringLiteral("Data/lv.abc");
} // namespace

QString WorkgroupAccount::settingsPath(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("daiji.ini"));
}

WorkgroupAccount WorkgroupAccount::load(const QString &programDir)
{
    QSettings settings(settingsPath(programDir), QSettings::IniFormat);
    // Missing keys fall back to built-in defaults, so a folder without the file still yields an
    // account.
    return {settings.value(QStringLiteral("Workgroup/User"), QStringLiteral("MARLTOFT")).toString(),
            settings.value(QStringLiteral("Workgroup/Password"), QStringLiteral("K7Wqa9Rt413")).toString()};
}

void WorkgroupAccount::saveIfMissing(const QString &programDir) const
{
    // An existing file is never overwritten, so an account changed there survives.
    if (QFileInfo::exists(settingsPath(programDir)))
        return;
    QSettings settings(settingsPath(programDir), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Workgroup/User"), user);
    settings.setValue(QStringLiteral("Workgroup/Password"), password);
    settings.sync();
    // The file is then limited to owner read and write, since it holds the password.
    QFile::setPermissions(settingsPath(programDir), QFile::ReadOwner | QFile::WriteOwner);
}

TF_DataModule::TF_DataModule(QObject *parent) : TF_DataModule(programFolder(), parent) {}

TF_DataModule::TF_DataModule(const QString &programDir, QObject *parent)
    : QObject(parent), ADOCon(new Connection(this)), ADOCom(new Command(this)), ADOQryTemp(new Query(this)),
      m_programDir(programDir)
{
    setObjectName(QStringLiteral("F_DataModule"));
    ADOCon->setObjectName(QStringLiteral("ADOCon"));
    ADOCom->setObjectName(QStringLiteral("ADOCom"));
    ADOQryTemp->setObjectName(QStringLiteral("ADOQryTemp"));
    ADOCom->setConnection(ADOCon);
    ADOQryTemp->setConnection(ADOCon);
    // buildConnectionString joins paths directly, so the folder must end in a slash: "C:/app"
    // becomes "C:/app/" and the database "C:/app/Data/lv.abc".
    if (!m_programDir.endsWith(QLatin1Char('/')))
        m_programDir += QLatin1Char('/');
    // Set before connecting; the destructor clears it only while it still points here, so a later
    // module is left alone.
    F_DataModule = this;
    DataModuleCreate();
}

TF_DataModule::~TF_DataModule()
{
    // A start-up this database did not see through ends with it.
    Application::endStartUp();
    ADOCon->close();
    if (F_DataModule == this)
        F_DataModule = nullptr;
}

QString TF_DataModule::programFolder()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
}

QString TF_DataModule::buildConnectionString(const QString &programDir, const QString &user, const QString &password)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=") + programDir
           + DatabaseFile + QStringLiteral(";User ID=") + user + QStringLiteral(";Password=") + password
           + QStringLiteral(";Jet OLEDB:System database=") + programDir + QStringLiteral("Data/ql.abc");
}

void TF_DataModule::DataModuleCreate()
{
    const WorkgroupAccount account = WorkgroupAccount::load(m_programDir);
    // Start-up is marked before the attempt and ended by the destructor, so a failed open is still
    // closed off when the module goes.
    Application::beginStartUp(m_programDir + DatabaseFile);
    try {
        ADOCon->close();
        ADOCon->setConnectionString(buildConnectionString(m_programDir, account.user, account.password));
        ADOCon->setRequiredSchema(datafolder::tables());
        ADOCon->open();
        m_connected = true;
    } catch (const std::exception &error) {
        // Only std::exception and its subclasses are caught; the user is told here and callers
        // learn it through connected().
        m_connected = false;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("登录失败"), QStringLiteral("找不到系统数据库!"), QMessageBox::Ok);
        // Why the database could not be used: held, damaged, refused.
        if (const auto *dbError = dynamic_cast<const DbError *>(&error))
            box.setInformativeText(Application::detailOf(*dbError));
        box.exec();
    }
}

Query *NewQuery(QObject *owner, const QString &name)
{
    auto *query = new Query(owner);
    query->setObjectName(name);
    query->setConnection(F_DataModule->ADOCon);
    return query;
}

DataSource *NewDataSource(QObject *owner, const QString &name, Query *query)
{
    auto *source = new DataSource(owner);
    source->setObjectName(name);
    source->setDataSet(query);
    return source;
}
