#pragma once
#include <QString>
#include <stdexcept>

// An error of the data layer, carrying the database's own message. Windows do
// not catch it: the application's event dispatch shows its text in an error box.
class DbError : public std::runtime_error
{
public:
    // A database of this system that lacks tables or columns the program
    // reads. No result code of SQLite says so, and none is this one.
    static constexpr int LacksSchema = 0xfe;

    // `resultCode` is the database's result code when the database failed
    // (extended codes are reduced to their primary code), LacksSchema, else 0.
    explicit DbError(const QString &message, int resultCode = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_resultCode(resultCode & 0xff) {}
    QString message() const { return m_message; }
    int resultCode() const { return m_resultCode; }

    // What an error box shows below its sentence. For a failure the staff can
    // act on, a line saying what happened and what to do comes first; the
    // database's own message stays below it for whoever supports the agency.
    QString detail() const;
    // The line saying what happened, without the advice, and the database's
    // own message below it: for a box whose sentence already says what to do.
    QString cause() const;
    // As detail(), for the start-up box, after which the program ends: advice
    // the user can follow with the program closed, naming `databasePath`.
    QString detailAtStartUp(const QString &databasePath) const;
    // Whether the running program mends this failure from its main window
    // (a damaged database, by 恢复数据): before that window is open, only the
    // start-up advice can be followed, and the program ends.
    bool mendedFromMainWindow() const;

private:
    QString m_message;
    int m_resultCode;
};
