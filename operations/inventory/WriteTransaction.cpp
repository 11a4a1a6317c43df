/*
 * Wraps one write transaction, which begin opens and commit ends; the destructor rolls back
 * whatever is still open, so any return after begin without commit undoes the writes. Each failure
 * leaves its message in m_lastError. On the embedded store the control statements run as text
 * through the data module, while the other connection uses the driver's transaction calls.
 */
#include "WriteTransaction.h"

#include "core/DatabaseFailure.h"
#include "core/TDMSqls.h"

#include <QSqlError>
#include <QSqlQuery>

WriteTransaction::WriteTransaction(TDMSqls &dm, DbConnection connection)
    : m_dm(dm)
    , m_connection(connection)
    , m_db(dm.database(connection))
    , m_sqlite(dm.isSqlite(connection))
{
}

WriteTransaction::~WriteTransaction() { rollback(); }

bool WriteTransaction::begin()
{
    if (!m_db.isOpen()) {
        m_lastError = databaseFailureMessage(m_db);
        return false;
    }
    if (m_sqlite) {
        // A failed BEGIN leaves m_open false, so neither commit nor the destructor touches the
        // connection.
        m_open = execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        m_open = m_db.transaction();
        if (!m_open)
            m_lastError = databaseFailureMessage(m_db);
    }
    return m_open;
}

bool WriteTransaction::commit()
{
    if (!m_open)
        return false;
    bool ok = false;
    if (m_sqlite) {
        ok = execute(QStringLiteral("COMMIT"));
    } else {
        ok = m_db.commit();
        if (!ok)
            m_lastError = databaseFailureMessage(m_db);
    }
    // After a failed commit m_open stays true, so the destructor still rolls back.
    if (ok)
        m_open = false;
    return ok;
}

void WriteTransaction::rollback()
{
    if (!m_open)
        return;
    // Cleared first, so a failing ROLLBACK is not attempted again.
    m_open = false;
    if (m_sqlite)
        execute(QStringLiteral("ROLLBACK"));
    else
        m_db.rollback();
}

bool WriteTransaction::execute(const QString &statement)
{
    QSqlQuery query = m_dm.prepareText(m_connection, statement);
    if (query.exec())
        return true;
    m_lastError = databaseFailureMessage(query);
    return false;
}
