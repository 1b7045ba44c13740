#pragma once
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include <QObject>

// The workgroup account the connection logs on with: a setting in the program
// folder's daiji.ini, whose defaults are the account of a standard installation.
struct WorkgroupAccount
{
    QString user;
    QString password;
    static QString settingsPath(const QString &programDir);
    static WorkgroupAccount load(const QString &programDir);
    // Writes the settings file with this account when the folder has none.
    void saveIfMissing(const QString &programDir) const;
};

// The data module: owner of the program's one connection, its command and the
// scratch query. It must exist before any window is created.
class TF_DataModule : public QObject
{
    Q_OBJECT
public:
    // The program folder is that of the program file; tests pass another one.
    explicit TF_DataModule(QObject *parent = nullptr);
    TF_DataModule(const QString &programDir, QObject *parent);
    ~TF_DataModule() override;

    Connection *ADOCon;
    Command *ADOCom;
    Query *ADOQryTemp;

    // Whether DataModuleCreate opened the connection (it has already told the user if not).
    bool connected() const { return m_connected; }

    // The connection string of the program folder (ending in a separator) and workgroup account.
    static QString buildConnectionString(const QString &programDir, const QString &user, const QString &password);
    static QString programFolder(); // the program file's folder, ending in "/"

private:
    void DataModuleCreate();
    QString m_programDir;
    bool m_connected = false;
};

extern TF_DataModule *F_DataModule;

// A window's query on the program's connection, and the data source over a
// query, named like the window's components so tests and readers find them.
Query *NewQuery(QObject *owner, const QString &name);
DataSource *NewDataSource(QObject *owner, const QString &name, Query *query);
