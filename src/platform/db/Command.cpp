/*
 * Runs the command's text and parameters on its connection, and throws when no connection is set.
 */
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

int Command::execute()
{
    if (!m_connection)
        throw DbError(QStringLiteral("命令没有连接"));
    return m_connection->execute(m_text, m_params);
}
