#pragma once
#include <QString>
#include <stdexcept>

// An error of the data layer, carrying the database's own message. Windows do
// not catch it: the application's event dispatch shows its text in an error box.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
