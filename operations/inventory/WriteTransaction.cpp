#include "WriteTransaction.h"

#include "core/TDMSqls.h"

#include <QSqlError>
#include <QSqlQuery>

WriteTransaction::WriteTransaction(TDMSqls &dm, DbConnection connection)
    : m_db(dm.database(connection))
    , m_sqlite(dm.isSqlite(connection))
{
}

WriteTransaction::~WriteTransaction() { rollback(); }

bool WriteTransaction::begin()
{
    if (!m_db.isOpen()) {
        m_lastError = m_db.lastError().text();
        return false;
    }
    if (m_sqlite) {
        QSqlQuery query(m_db);
        m_open = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!m_open)
            m_lastError = query.lastError().text();
    } else {
        m_open = m_db.transaction();
        if (!m_open)
            m_lastError = m_db.lastError().text();
    }
    return m_open;
}

bool WriteTransaction::commit()
{
    if (!m_open)
        return false;
    bool ok = false;
    if (m_sqlite) {
        QSqlQuery query(m_db);
        ok = query.exec(QStringLiteral("COMMIT"));
        if (!ok)
            m_lastError = query.lastError().text();
    } else {
        ok = m_db.commit();
        if (!ok)
            m_lastError = m_db.lastError().text();
    }
    if (ok)
        m_open = false;
    return ok;
}

void WriteTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_sqlite)
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    else
        m_db.rollback();
}
