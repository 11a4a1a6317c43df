#pragma once

#include "core/SqlStatement.h"

#include <QSqlDatabase>
#include <QString>

class TDMSqls;

// One write transaction on a connection, rolled back unless committed. On the embedded store
// the write lock is taken at the start (BEGIN IMMEDIATE), so that what the transaction reads
// cannot be changed by another terminal before it writes; on SQL Server the statements take
// their own update locks.
class WriteTransaction {
public:
    WriteTransaction(TDMSqls &dm, DbConnection connection);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    bool begin();
    bool commit();
    QString lastError() const { return m_lastError; }

private:
    void rollback();

    // Runs one statement of the embedded store's transaction control.
    bool execute(const QString &statement);

    TDMSqls &m_dm;
    DbConnection m_connection;
    QSqlDatabase m_db;
    bool m_sqlite;
    bool m_open = false;
    QString m_lastError;
};
