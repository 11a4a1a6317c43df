#pragma once

#include "SqlStatement.h"

#include <QString>

class QSqlDatabase;
class QSqlQuery;

// What the terminal sets by itself on an ODBC (SQL Server) connection, whatever the
// connection string, the server's defaults or the process locale say.
namespace odbc_session {

// Seconds to wait for the login of each connection.
int loginTimeout(DbConnection connection);
// Seconds a statement of each connection may run before it is cancelled.
int commandTimeout(DbConnection connection);

// The connection string with FreeTDS's client character set, unless it names one: text then
// reaches the server intact whatever the locale of the process.
QString withClientCharset(const QString &connectionString);

// Sends the session settings as plain batches on a newly opened connection; false, with the
// server's message in `error`, when one of them fails.
bool startSession(const QSqlDatabase &db, QString *error);

// Gives a prepared statement a command time-out (0: none); false when the driver refuses it.
bool setCommandTimeout(const QSqlQuery &query, int seconds);

} // namespace odbc_session
