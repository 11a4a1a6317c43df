#include "OdbcSession.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QStringList>

#include <sql.h>
#include <sqlext.h>

namespace odbc_session {
namespace {

// The statements write dates day first (style 103), so the session must read them that way;
// FreeTDS logs in as us_english (month first).
const QStringList kSessionSettings{QStringLiteral("SET DATEFORMAT dmy")};

} // namespace

int loginTimeout(DbConnection connection)
{
    // adoServer waits 900 s as the store's setup always had it; ADOComandas keeps ADO's
    // default of 15 s.
    return connection == DbConnection::Server ? 900 : 15;
}

int commandTimeout(DbConnection connection)
{
    // ADOComandas allows 600 s (inventory and sales synchronization may run long). The
    // server connection is the one the lookup screen and the time clock wait on with a person
    // in front of the terminal: ADO's default of 30 s, after which the failure is shown and
    // the screen is free again, instead of a frozen terminal behind a lock.
    return connection == DbConnection::Server ? 30 : 600;
}

QString withClientCharset(const QString &connectionString)
{
    static const QRegularExpression charsetKey(QStringLiteral("(^|;)\\s*ClientCharset\\s*="),
                                               QRegularExpression::CaseInsensitiveOption);
    if (connectionString.contains(charsetKey))
        return connectionString;
    QString result = connectionString.trimmed();
    if (!result.isEmpty() && !result.endsWith(QLatin1Char(';')))
        result += QLatin1Char(';');
    return result + QStringLiteral("ClientCharset=UTF-8");
}

bool startSession(const QSqlDatabase &db, QString *error)
{
    for (const QString &setting : kSessionSettings) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(setting)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool setCommandTimeout(const QSqlQuery &query, int seconds)
{
    const QVariant handle = query.result()->handle();
    // The ODBC driver hands out its statement handle; other drivers hand out other types.
    if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return false;
    const auto statement = *static_cast<const SQLHANDLE *>(handle.constData());
    if (!statement)
        return false;
    const SQLRETURN r = SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), SQL_IS_UINTEGER);
    return SQL_SUCCEEDED(r);
}

} // namespace odbc_session
