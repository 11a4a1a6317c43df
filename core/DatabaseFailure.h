#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

class QSqlDriver;

// What the user is told when the store's database fails: one Portuguese message in a store's
// words (busy, read-only, damaged, unreachable), the driver's own text as its detail line for
// the technician.
QString databaseFailureMessage(const QSqlError &error, const QSqlDriver *driver);
inline QString databaseFailureMessage(const QSqlQuery &query)
{
    return databaseFailureMessage(query.lastError(), query.driver());
}
inline QString databaseFailureMessage(const QSqlDatabase &db)
{
    return databaseFailureMessage(db.lastError(), db.driver());
}
