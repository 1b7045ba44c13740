#pragma once
#include <QString>
#include <sqlite3.h>

// Another program's connection to the database file, holding it whole until released.
struct OtherProgram
{
    sqlite3 *db = nullptr;
    explicit OtherProgram(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "begin exclusive", nullptr, nullptr, nullptr);
    }
    ~OtherProgram() { sqlite3_close(db); }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;
    void release() { sqlite3_exec(db, "commit", nullptr, nullptr, nullptr); }
};
